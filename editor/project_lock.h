#pragma once
// The lock file the editor keeps beside the configuration it has open, so that a second
// administrator opening the same file learns who has it and since when. The lock is a
// small hidden text file (".<name>.lock") naming the user, the host, the time, the process
// and the host's boot; it is written atomically and removed when the editor closes the
// file. A lock whose editor can no longer be running on this host (the host booted since,
// or its process is gone) is stale and is replaced without asking; a lock from another
// host is believed. No widget in here.
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace murel::editor {

// Who holds a lock.
struct LockOwner {
  QString user;
  QString host;
  QDateTime since;  // UTC
  qint64 process = 0;
  QString boot;      // the host's boot id when the lock was written
  QString instance;  // tells apart two editors in one process

  bool operator==(const LockOwner &) const = default;
};

// What the editor knows of the host it runs on; tests give their own.
struct LockHost {
  LockOwner self;               // user, host, process, boot and instance of this editor
  QDateTime bootTime;           // UTC; invalid when unknown
  std::function<bool(qint64)> processRunning;
  std::function<QDateTime()> now;
};

// This host, this process and a fresh instance token.
LockHost ThisHost();

// The lock file of a configuration: ".<name>.lock" in its folder.
QString LockPathOf(const QString &configPath);

// The text of a lock file, and back; ParseLock gives none for a text that names no host
// (an empty or foreign file).
QString LockText(const LockOwner &owner);
std::optional<LockOwner> ParseLock(const QString &text);

// The owner named by the lock file of a configuration; none without a readable lock.
std::optional<LockOwner> ReadLock(const QString &configPath);

// Whether a lock can no longer be held by a running editor.
bool IsStale(const LockOwner &lock, const LockHost &host);

// The lock one editor holds on one configuration at a time.
class ProjectLock {
 public:
  explicit ProjectLock(LockHost host = ThisHost());
  ~ProjectLock();  // releases
  ProjectLock(const ProjectLock &) = delete;
  ProjectLock &operator=(const ProjectLock &) = delete;

  // The live lock of another editor on configPath; none when it is free, stale or ours.
  std::optional<LockOwner> HeldByOther(const QString &configPath) const;

  // Releases the lock held so far and writes this editor's lock beside configPath (over
  // any lock there). Returns the reason when it cannot be written (a read-only folder);
  // the editor then holds none.
  std::optional<QString> Acquire(const QString &configPath);

  // Removes the lock file when it still names this editor (one that another editor took
  // over stays).
  void Release();

  // The configuration locked now; empty when none.
  const QString &Locked() const { return locked_; }
  const LockHost &Host() const { return host_; }

 private:
  bool IsSelf(const LockOwner &lock) const;

  LockHost host_;
  QString locked_;
};

}  // namespace murel::editor
