#pragma once
// The viewer's local copies of its configuration file and data file: refreshed at every
// start from the remote file when the copy is missing or no longer matches the remote
// file, and never left as half a file in place of a good copy.
#include <QString>
#include <chrono>

#include "platform/files.h"

namespace murel::viewer {

// How long a refresh waits before its second try when the remote file changed while it
// was being copied (an export rewriting it, for example).
inline constexpr std::chrono::milliseconds kCopyRetryPause{1000};

// Copies remote to local when local is missing, or when remote is a regular file whose
// size or full-precision modification time differs from local's. The copy carries the
// remote modification time, so an unchanged remote file is not copied again. A copy
// during which the remote file changed or ended early is dropped and tried once more
// after the pause; when that fails too, the old copy stays (with no old copy, the bytes
// read are kept without the remote's time, so the next start copies again). Remote files
// that are not regular files (FIFOs, devices) are never read. Failures are silent: the
// viewer then works on the copy it already has.
void RefreshLocalCopy(const QString &remote, const QString &local,
                      const platform::CopyRead &read = {},
                      std::chrono::milliseconds retryPause = kCopyRetryPause);

}  // namespace murel::viewer
