#include "viewer/startup/local_copy.h"

#include <thread>

namespace murel::viewer {

void RefreshLocalCopy(const QString &remote, const QString &local, const platform::CopyRead &read,
                      std::chrono::milliseconds retryPause) {
  const std::optional<platform::FileStamp> remoteStamp = platform::StampOf(remote);
  if (!remoteStamp) return;  // missing, unreachable or not a regular file
  if (platform::StampOf(local) == remoteStamp) return;

  platform::CopyOptions options{read, false};
  if (platform::CopyFileKeepingTime(remote, local, options) != platform::CopyOutcome::Unstable)
    return;
  std::this_thread::sleep_for(retryPause);
  options.keepUnstable = !platform::FileExists(local);
  platform::CopyFileKeepingTime(remote, local, options);
}

}  // namespace murel::viewer
