#pragma once
// The viewer's local copies of its configuration file and data file: refreshed at every
// start from the remote file when the copy is missing or no longer matches the remote
// file, and never left as half a file in place of a good copy. A share that stops
// answering (a hung server) cannot hold the start-up: the refresh gives up after a while
// without progress and the viewer goes on with the copy it has.
#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

#include "platform/files.h"

namespace murel::viewer {

// How long a refresh waits before its second try when the remote file changed while it
// was being copied (an export rewriting it, for example).
inline constexpr std::chrono::milliseconds kCopyRetryPause{1000};
// How long a refresh waits for a share that gives no answer at all (no file status, no
// bytes) before it gives up.
inline constexpr std::chrono::milliseconds kCopyStallLimit{30000};

// How a refresh watches the share while it waits.
struct CopyWatch {
  std::chrono::milliseconds stallLimit = kCopyStallLimit;
  // Called on the calling thread for every further whole second without an answer.
  std::function<void(std::chrono::seconds waited)> waiting;
  // Set by another thread: give up now (the program is closing).
  std::shared_ptr<const std::atomic<bool>> cancel;
};

// Copies remote to local when local is missing, or when remote is a regular file whose
// size or full-precision modification time differs from local's. The copy carries the
// remote modification time, so an unchanged remote file is not copied again. A copy
// during which the remote file changed or ended early is dropped and tried once more
// after the pause; when that fails too, the old copy stays (with no old copy, the bytes
// read are kept without the remote's time, so the next start copies again). Remote files
// that are not regular files (FIFOs, devices) are never read. Failures are silent: the
// viewer then works on the copy it already has.
//
// The work runs on a thread of its own: when it gets no answer from the share for the
// watch's stall limit, the call returns false and leaves the thread to end whenever the
// share answers (it then finishes or drops its copy as above). True when the refresh
// ended, copied or not.
bool RefreshLocalCopy(const QString &remote, const QString &local,
                      const platform::CopyRead &read = {},
                      std::chrono::milliseconds retryPause = kCopyRetryPause,
                      const CopyWatch &watch = {});

}  // namespace murel::viewer
