#pragma once
// Mail buttons: the "mailto:" link of an address (formats/display_text.h gives the
// address an entry's button mails to), and handing it to the desktop.
#include <QUrl>
#include <string>
#include <string_view>

class QWidget;

namespace murel::platform {
class Dialogs;
class UrlOpener;
}  // namespace murel::platform

namespace murel::viewer {

// "mailto:" followed by the address (Windows-1252) as percent-encoded UTF-8: every byte
// other than letters, digits, "-", ".", "_", "~" and "@" is encoded, so text from the data
// file ("?", "&", "#", "%", blanks, control characters) cannot add header fields such as
// cc, bcc or body to the mail.
QUrl MailtoLink(std::string_view address);

// Hands the link for the address to the desktop; when that fails, shows
// "Unable to launch mail client!". Returns whether the link was handed over.
bool SendMail(QWidget *parent, std::string_view address, platform::UrlOpener &opener,
              platform::Dialogs &dialogs);

}  // namespace murel::viewer
