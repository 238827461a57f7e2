#pragma once
// File services of the desktop platform: existence tests, the file age as a packed local
// date-time stamp (two-second resolution), the size and full-precision modification time
// of a regular file, and a copy that keeps the modification time and never leaves half a
// file in place of a good one.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace murel::platform {

bool FileExists(const QString &path);
bool DirectoryExists(const QString &path);

// The last-modification time of a file in local time, packed as a date-time stamp with
// two-second resolution: bits 25-31 year - 1980, 21-24 month, 16-20 day, 11-15 hour,
// 5-10 minute, 0-4 seconds / 2. Nothing for a missing file (or a directory).
std::optional<uint32_t> FileAge(const QString &path);

// Size and modification time (nanoseconds) of a regular file. Two stamps that agree say
// the file was not written in between, within the file system's own time resolution.
struct FileStamp {
  int64_t size = 0;
  int64_t seconds = 0;
  int64_t nanoseconds = 0;
  bool operator==(const FileStamp &) const = default;
};

// The stamp of a regular file (symbolic links followed); nothing for a missing file, a
// directory, a FIFO, a device or a socket.
std::optional<FileStamp> StampOf(const QString &path);

// How a copy reads its source: up to size bytes from the open descriptor fd into buffer;
// the count, 0 at the end of the file, -1 on an error. Tests replace it to end a read
// early or to change the source while it is being copied.
using CopyRead = std::function<int64_t(int fd, char *buffer, size_t size)>;

struct CopyOptions {
  CopyRead read;  // empty: the system's read
  // When the source changed during the copy: still put the bytes read in place of the
  // target, dated at the start of the epoch instead of the source's time (so the next
  // refresh replaces them). Meant for a target that does not exist yet, where a partial
  // copy is better than none.
  bool keepUnstable = false;
};

enum class CopyOutcome {
  Copied,    // target replaced, with the source's modification time
  Unstable,  // the source changed or ended early during the copy; target left as it was
             // (or, with keepUnstable, replaced without the source's time)
  Failed,    // source not a readable regular file, or the target could not be written
};

// Copies source over target and gives the target the source's modification time, to the
// nanosecond. Only regular files are copied. The bytes go to a temporary file beside the
// target first; the target is replaced only when every byte of the size at open arrived
// and the source's size and modification time were the same after the copy as before.
CopyOutcome CopyFileKeepingTime(const QString &source, const QString &target,
                                const CopyOptions &options = {});

}  // namespace murel::platform
