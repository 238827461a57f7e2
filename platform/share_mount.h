#pragma once
// Mounting an SMB share the way the desktop's file manager does: GIO asks the user's GVFS
// daemon to mount smb://host/share (through the `gio mount` tool), and the share then
// appears below the user's GVFS folder, where network paths are looked up. Shares are
// mounted per user and on demand, so at login a share the programs need is often not
// mounted yet.
#include <QString>
#include <chrono>
#include <optional>

namespace murel::platform {

// The share of a network path: \\host\share\rest or //host/share/rest.
struct ShareAddress {
  QString host;
  QString share;
  // smb://host/share, the form the file manager and GIO use.
  QString Url() const;
  // \\host\share, the form the configuration uses.
  QString Universal() const;
  // Host and share names compare without regard to letter case, as SMB names do.
  bool operator==(const ShareAddress &other) const {
    return host.compare(other.host, Qt::CaseInsensitive) == 0 &&
           share.compare(other.share, Qt::CaseInsensitive) == 0;
  }
};
// Nothing when the path is no network path or its host or share name is not one a URL
// can carry.
std::optional<ShareAddress> ShareOfPath(const QString &path);

struct ShareCredentials {
  QString user;
  QString domain;
  QString password;
};

enum class MountStatus {
  Mounted,        // mounted now, or it was already
  NeedsPassword,  // the server wants a user and password (or refused the ones given)
  Failed,         // anything else: no server, no desktop session, no GIO, a timeout
};

struct MountOutcome {
  MountStatus status = MountStatus::Failed;
  QString detail;  // what GIO said, for the message; empty when mounted
};

// Mounts the share. Without credentials a guest login is tried and a server that wants a
// password gives NeedsPassword; with them, they are handed to GIO's prompt (never on a
// command line). Waits at most `timeout`.
MountOutcome MountShare(const ShareAddress &share, const std::optional<ShareCredentials> &credentials,
                        std::chrono::milliseconds timeout);

}  // namespace murel::platform
