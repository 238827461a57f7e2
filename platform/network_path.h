#pragma once
// The universal form of a path and the way back. A path that lies inside a mounted
// SMB/CIFS share is written \\host\share\rest, so that every machine that mounts the share
// elsewhere still finds the file; any other path stays as it is (made absolute). The way
// back turns \\host\share\rest into the local path of a mounted share.
//
// Shares are found in the system's mount table (/proc/self/mountinfo: file systems cifs,
// smb3 and smbfs, source //host/share[/prefix]) and in GVFS folders named
// "smb-share:server=host,share=name[,...]" below a "gvfs" folder.
#include <QString>
#include <optional>
#include <string_view>
#include <vector>

namespace murel::platform {

struct ShareMount {
  QString mountPoint;  // local folder, absolute, no closing slash (except "/")
  QString host;
  QString share;
  QString prefix;      // folder of the share mounted there, '/'-separated, may be empty
};

// The SMB/CIFS mounts of a mount table in the /proc/<pid>/mountinfo format; other lines
// are skipped, malformed ones too.
std::vector<ShareMount> ParseShareMounts(std::string_view mountInfo);

// The universal form of path, with the given mounts. The path is made absolute (relative
// to the current folder) and cleaned; inside a share mount (the longest matching mount
// point wins) or a GVFS smb-share folder it becomes \\host\share\rest with backslashes.
QString UniversalPath(const QString &path, const std::vector<ShareMount> &mounts);
// The same with this process's mount table.
QString UniversalPath(const QString &path);

// The way back: \\host\share\rest (or //host/share/rest) as a local path below a mount
// of that share (host and share compared without regard to letter case), or below the
// GVFS folder gvfsDir when it holds that share. Nothing when the path is no network path
// or its share is not mounted.
std::optional<QString> LocalPathOfUniversal(const QString &path,
                                            const std::vector<ShareMount> &mounts,
                                            const QString &gvfsDir = {});
// The same with this process's mount table and the user's GVFS folder.
std::optional<QString> LocalPathOfUniversal(const QString &path);

// This process's share mounts (empty where the mount table cannot be read).
std::vector<ShareMount> SystemShareMounts();

}  // namespace murel::platform
