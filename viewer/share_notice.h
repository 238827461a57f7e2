#pragma once
// The viewer's notice about shares it could not mount: a line above the result list that
// wraps and grows rather than being cut at the window's edge, and the login dialog asked
// for when a share's server wants a user and password.
#include <QString>
#include <atomic>
#include <memory>
#include <optional>

#include "platform/share_mount.h"
#include "viewer/startup/viewer_startup.h"

class QLabel;
class QWidget;

namespace murel::viewer {

// A hidden notice (objectName "ShareNotice"), shown by ShowShareNotice.
QLabel *NewShareNotice(QWidget *parent);
// Shows the text, wrapped, or hides the notice when the text is empty.
void ShowShareNotice(QLabel *notice, const QString &text);

// Asks for a login to the share (dialog "ShareLogin"): user, domain, password. Nothing
// when the user cancels.
std::optional<platform::ShareCredentials> AskShareLogin(QWidget *parent,
                                                       const platform::ShareAddress &share,
                                                       const QString &detail);

// A login prompt for the start-up thread: it asks through AskShareLogin on window's thread
// and waits for the answer; it gives up (nothing) when cancel is set or the window goes.
CredentialsPrompt LoginPromptFor(QWidget *window, std::shared_ptr<const std::atomic<bool>> cancel);

}  // namespace murel::viewer
