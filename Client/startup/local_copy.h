#pragma once
// The viewer's local copies of its configuration file and data file: refreshed at every
// start from the remote file when the copy is missing or the file ages differ.
#include <QString>

namespace murel::client {

// Copies remote to local when local is missing, or when remote exists and its file age
// (two-second resolution, local time) differs from local's in either direction. The copy
// keeps the remote modification time, so an unchanged remote file is not copied again.
// Failures are silent: the viewer then works on the copy it already has.
void RefreshLocalCopy(const QString &remote, const QString &local);

}  // namespace murel::client
