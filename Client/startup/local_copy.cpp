/*
 * Copies remote over local when local is missing or their file ages differ.
 */
#include "Client/startup/local_copy.h"

#include "platform/files.h"

namespace murel::client {

void RefreshLocalCopy(const QString &remote, const QString &local) {
  if (!platform::FileExists(local)) platform::CopyFileKeepingTime(remote, local);
  if (!platform::FileExists(remote)) return;
  const auto remoteAge = platform::FileAge(remote);
  const auto localAge = platform::FileAge(local);
  // A fresh copy keeps the remote time, so the ages then match and no second copy follows.
  if (remoteAge != localAge) platform::CopyFileKeepingTime(remote, local);
}

}  // namespace murel::client
