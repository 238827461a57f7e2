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

// What came of locking a configuration.
struct LockAttempt {
  std::optional<LockOwner> heldBy;  // another live editor's lock was there first
  std::optional<QString> failure;   // no lock file could be written (a read-only folder)
  bool Locked() const { return !heldBy && !failure; }
};

// The lock one editor holds on one configuration at a time.
class ProjectLock {
 public:
  explicit ProjectLock(LockHost host = ThisHost());
  ~ProjectLock();  // releases
  ProjectLock(ProjectLock &&other) noexcept;
  ProjectLock(const ProjectLock &) = delete;
  ProjectLock &operator=(const ProjectLock &) = delete;
  ProjectLock &operator=(ProjectLock &&) = delete;

  // The live lock of another editor on configPath; none when it is free, stale or ours.
  std::optional<LockOwner> HeldByOther(const QString &configPath) const;

  // Releases the lock held so far and writes this editor's lock beside configPath, unless
  // another live editor's lock is there, which is then named. The lock file is only ever
  // created where none is, so of two editors locking one file at the same moment one gets
  // the lock and the other is told who has it. A stale lock, one of this editor's, or a
  // file there that is no lock is replaced.
  LockAttempt Acquire(const QString &configPath);
  // Releases the lock held so far and writes this editor's lock beside configPath over
  // whatever lock is there (the user chose to go on anyway). Returns the reason when it
  // cannot be written; the editor then holds none.
  std::optional<QString> TakeOver(const QString &configPath);
  // Holds from now on the lock newer holds (newer then holds none); the lock held so far
  // is released unless it is the same one.
  void Adopt(ProjectLock &&newer);

  // Removes the lock file when it still names this editor (one that another editor took
  // over stays).
  void Release();

  // The configuration locked now; empty when none.
  const QString &Locked() const { return locked_; }
  // Whether the lock file of the configuration locked still names this editor.
  bool StillHeld() const;
  const LockHost &Host() const { return host_; }

 private:
  bool IsSelf(const LockOwner &lock) const;
  // This editor as a lock written now names it.
  LockOwner Now() const;
  void Hold(const QString &configPath, const LockOwner &owner);

  LockHost host_;
  QString locked_;
};

}  // namespace murel::editor
