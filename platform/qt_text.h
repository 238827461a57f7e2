#pragma once
// Windows-1252 bytes <-> QString, used wherever a control shows or takes text.
#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace murel::platform {

QString ToQString(std::string_view cp1252);
std::string FromQString(const QString &text);

// The first character of text that Windows-1252 cannot hold (a whole surrogate pair for
// characters beyond the basic plane), or nothing when all of it can be stored.
std::optional<QString> FirstUnencodable(const QString &text);

// A path read from the configuration or locator file: a backslash is a directory
// separator on this platform.
QString PathFromSetting(std::string_view cp1252Path);

// A path in the form the plain C++ readers open: the bytes of the local file-name encoding.
std::string LocalFilePath(const QString &path);

}  // namespace murel::platform
