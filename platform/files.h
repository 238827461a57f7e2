#pragma once
// File services of the desktop platform: existence tests, the file age as a packed local
// date-time stamp (two-second resolution), and a copy that keeps the modification time.
#include <QString>
#include <cstdint>
#include <optional>

namespace murel::platform {

bool FileExists(const QString &path);
bool DirectoryExists(const QString &path);

// The last-modification time of a file in local time, packed as a date-time stamp with
// two-second resolution: bits 25-31 year - 1980, 21-24 month, 16-20 day, 11-15 hour,
// 5-10 minute, 0-4 seconds / 2. Nothing for a missing file (or a directory).
std::optional<uint32_t> FileAge(const QString &path);

// Copies source over target (overwriting) and gives the target the source's modification
// time. The bytes go to a temporary file beside the target first, so a failed copy leaves
// an existing target as it was. Returns false on any failure.
bool CopyFileKeepingTime(const QString &source, const QString &target);

}  // namespace murel::platform
