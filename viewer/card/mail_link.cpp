/*
 * Builds a mailto link from a Windows-1252 address by converting it to UTF-8 and percent-encoding
 * every byte outside a small kept set. It then hands the link to the URL opener and, when that
 * fails, reports it through the dialogs seam.
 */
#include "viewer/card/mail_link.h"

#include <QByteArray>
#include <QCoreApplication>

#include "formats/text.h"
#include "platform/dialogs.h"

namespace murel::viewer {

using namespace Qt::StringLiterals;

namespace {
bool KeptInLink(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '-' || c == '.' || c == '_' || c == '~' || c == '@';
}
}  // namespace

QUrl MailtoLink(std::string_view address) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const std::string utf8 = Cp1252ToUtf8(address);
  QByteArray link("mailto:");
  // Reserves the worst case, where every byte becomes three characters.
  link.reserve(link.size() + qsizetype(utf8.size()) * 3);
  for (const char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    if (KeptInLink(c)) {
      link.append(ch);
    } else {
      link.append('%');
      // Example: a blank (0x20) becomes "%20", and "é" (UTF-8 C3 A9) becomes "%C3%A9".
      link.append(kHex[c >> 4]);
      link.append(kHex[c & 0x0F]);
    }
  }
  return QUrl::fromEncoded(link, QUrl::StrictMode);
}

bool SendMail(QWidget *parent, std::string_view address, platform::UrlOpener &opener,
              platform::Dialogs &dialogs) {
  if (opener.Open(MailtoLink(address))) return true;
  dialogs.ShowMessage(
      parent, QCoreApplication::translate("murel::viewer::MailLink", "Unable to launch mail client!"));
  return false;
}

}  // namespace murel::viewer
