/*
 * Converts text between Windows-1252 bytes and QString, one byte per UTF-16 unit, and turns
 * configured paths into local ones.
 */
#include "platform/qt_text.h"

#include <QFile>

#include "formats/text.h"

namespace murel::platform {

QString ToQString(std::string_view cp1252) {
  QString out;
  out.reserve(qsizetype(cp1252.size()));
  // One byte gives one UTF-16 unit, so the reserved size is exact.
  for (char c : cp1252) out.append(QChar(char16_t(Cp1252ToUnicode(static_cast<unsigned char>(c)))));
  return out;
}

std::string FromQString(const QString &text) {
  std::string out;
  out.reserve(size_t(text.size()));
  for (QChar ch : text) {
    const auto byte = UnicodeToCp1252(ch.unicode());
    // A character Windows-1252 cannot hold becomes '?', keeping one byte per UTF-16 unit.
    out.push_back(byte ? char(*byte) : '?');
  }
  return out;
}

std::optional<QString> FirstUnencodable(const QString &text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar ch = text.at(i);
    // A surrogate pair is returned whole, not as its lone high half.
    if (ch.isHighSurrogate() && i + 1 < text.size()) return text.mid(i, 2);
    if (!UnicodeToCp1252(ch.unicode())) return QString(ch);
  }
  return std::nullopt;
}

QString PathFromSetting(std::string_view cp1252Path) {
  QString path = ToQString(cp1252Path);
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return path;
}

std::string LocalFilePath(const QString &path) { return QFile::encodeName(path).toStdString(); }

}  // namespace murel::platform
