#pragma once
// Mail buttons: the address an entry's button mails to, and the "mailto:" link for it.
#include <QUrl>
#include <string>
#include <string_view>

class QWidget;

namespace murel::platform {
class Dialogs;
class UrlOpener;
}  // namespace murel::platform

namespace murel::viewer {

// With dataField set: the display text of the field-number list in value, with mailDomain
// appended when that text holds no "@". With dataField clear: value unchanged.
std::string ComputeMailAddress(std::string_view value, bool dataField, std::string_view line,
                               std::string_view separator, std::string_view mailDomain);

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
