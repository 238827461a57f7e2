#pragma once
// The viewer's local copies of its configuration file and data file: refreshed at every
// start from the remote file when the copy is missing or no longer matches the remote
// file, and never left as half a file in place of a good copy. A share that stops
// answering (a hung server) cannot hold the start-up: the refresh gives up after a while
// without progress and the viewer goes on with the copy it has.
//
// A data file in UTF-8 is kept decoded: its copy holds the Windows-1252 text the viewer
// reads (the text loading the file with the encoding setting gives), so starting on it
// costs what starting on a Windows-1252 export does. Beside such a copy a small record
// (the copy's name and ".stamp") holds the size and time of the file it was taken from,
// the copy's own size and time (a copy changed since is not trusted), the setting it was
// made for and whether its bytes differ from the file's.
#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "formats/text_encoding.h"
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
// size or full-precision modification time differs from the file local was taken from
// (CopiedStamp). The copy carries the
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
//
// encoding: the data file's encoding setting. Windows-1252 keeps the copy byte for byte.
// Automatic and UTF-8 keep it decoded where decoding changes it (a file that is not UTF-8
// under Automatic stays as it is) and record it; a copy decoded for another setting is
// taken afresh, one kept as it is is decoded where it lies.
bool RefreshLocalCopy(const QString &remote, const QString &local,
                      const platform::CopyRead &read = {},
                      std::chrono::milliseconds retryPause = kCopyRetryPause,
                      const CopyWatch &watch = {},
                      TextEncoding encoding = TextEncoding::Windows1252);

// The size and time of the file the copy at local was taken from: those of the copy
// itself, or, for a decoded copy, those its record holds. Nothing when there is no copy.
std::optional<platform::FileStamp> CopiedStamp(const QString &local);

// The encoding to read the copy at local with, for the encoding setting: Windows-1252 for
// a copy the refresh decoded (for any setting: its bytes are Windows-1252) or found to
// read the same as Windows-1252 under this setting; otherwise the setting.
TextEncoding CopyEncoding(const QString &local, TextEncoding setting);

}  // namespace murel::viewer
