// The lock file beside an open configuration: its name, its text, the rules for a stale
// lock and the lock one editor holds.
#include "editor/project_lock.h"

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStringList>
#include <QSysInfo>
#include <QThread>
#include <cerrno>
#include <utility>

#include "formats/atomic_file.h"
#include "formats/error.h"
#include "platform/qt_text.h"
#include "platform/translations.h"

using namespace Qt::StringLiterals;

namespace murel::editor {

namespace {

// A lock file is a few lines; anything longer is not one of ours.
constexpr qint64 kMaxLockBytes = 4096;
// Attempts to create a lock while other editors remove and create locks of the same file.
constexpr int kLockRounds = 50;
// A breaker file older than this was left by an editor that ended while it broke a lock.
constexpr qint64 kBreakerSeconds = 10;

QString FirstLine(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readLine(256)).trimmed();
}

QString UserName() {
  if (const passwd *pw = getpwuid(getuid()); pw && pw->pw_name && *pw->pw_name)
    return QString::fromLocal8Bit(pw->pw_name);
  return qEnvironmentVariable("USER");
}

// The boot time from the kernel's statistics ("btime <seconds since the epoch>").
QDateTime BootTime() {
  QFile stat(u"/proc/stat"_s);
  if (!stat.open(QIODevice::ReadOnly)) return {};
  while (!stat.atEnd()) {
    const QByteArray line = stat.readLine(1024);
    if (line.startsWith("btime ")) {
      bool ok = false;
      const qint64 seconds = line.mid(6).trimmed().toLongLong(&ok);
      if (ok) return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    }
  }
  return {};
}

bool ProcessRunning(qint64 pid) {
  if (pid <= 0 || pid != pid_t(pid)) return false;
  // No signal is sent; EPERM means the process exists but belongs to someone else.
  return kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

LockHost ThisHost() {
  LockHost host;
  host.self.user = UserName();
  host.self.host = QSysInfo::machineHostName();
  host.self.process = getpid();
  host.self.boot = FirstLine(u"/proc/sys/kernel/random/boot_id"_s);
  host.self.instance = QString::number(QRandomGenerator::system()->generate64(), 16);
  host.bootTime = BootTime();
  host.processRunning = ProcessRunning;
  host.now = [] { return QDateTime::currentDateTimeUtc(); };
  return host;
}

QString LockPathOf(const QString &configPath) {
  const QFileInfo info(configPath);
  return info.absolutePath() + u"/."_s + info.fileName() + u".lock"_s;
}

QString LockText(const LockOwner &owner) {
  // One key a line; values are single lines, so a line break in a name cannot add a key.
  const auto line = [](const QString &key, QString value) {
    value.replace(u'\n', u' ').replace(u'\r', u' ');
    return key + u'=' + value + u'\n';
  };
  return line(u"User"_s, owner.user) + line(u"Host"_s, owner.host) +
         line(u"Time"_s, owner.since.toUTC().toString(Qt::ISODate)) +
         line(u"Process"_s, QString::number(owner.process)) + line(u"Boot"_s, owner.boot) +
         line(u"Instance"_s, owner.instance);
}

std::optional<LockOwner> ParseLock(const QString &text) {
  LockOwner owner;
  for (const QString &line : text.split(u'\n')) {
    const qsizetype equals = line.indexOf(u'=');
    if (equals <= 0) continue;
    const QString key = line.left(equals).trimmed();
    const QString value = line.mid(equals + 1).trimmed();
    if (key == u"User") owner.user = value;
    else if (key == u"Host") owner.host = value;
    else if (key == u"Time") owner.since = QDateTime::fromString(value, Qt::ISODate).toUTC();
    else if (key == u"Process") owner.process = value.toLongLong();
    else if (key == u"Boot") owner.boot = value;
    else if (key == u"Instance") owner.instance = value;
  }
  if (owner.host.isEmpty()) return std::nullopt;
  return owner;
}

std::optional<LockOwner> ReadLock(const QString &configPath) {
  QFile file(LockPathOf(configPath));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return ParseLock(QString::fromUtf8(file.read(kMaxLockBytes)));
}

namespace {

// The lock beside a configuration once it is whole. Where a file system makes the lock
// exclusive by creating it empty first (see AtomicFile::CommitNew), a lock just being
// written reads empty for a moment: an unreadable one is read again for half a second
// before it counts as no lock.
std::optional<LockOwner> SettledLock(const QString &configPath) {
  for (int attempt = 0;; ++attempt) {
    if (std::optional<LockOwner> lock = ReadLock(configPath)) return lock;
    if (attempt == 25 || !QFileInfo(LockPathOf(configPath)).isFile()) return std::nullopt;
    QThread::msleep(20);
  }
}

}  // namespace

bool IsStale(const LockOwner &lock, const LockHost &host) {
  // Another host's boots and processes cannot be seen from here: its lock holds.
  if (lock.host.compare(host.self.host, Qt::CaseInsensitive) != 0) return false;
  if (!lock.boot.isEmpty() && !host.self.boot.isEmpty() && lock.boot != host.self.boot)
    return true;
  if (lock.since.isValid() && host.bootTime.isValid() && lock.since < host.bootTime) return true;
  return !host.processRunning || !host.processRunning(lock.process);
}

bool ProjectLock::IsSelf(const LockOwner &lock) const {
  return lock.host.compare(host_.self.host, Qt::CaseInsensitive) == 0 &&
         lock.process == host_.self.process && lock.instance == host_.self.instance;
}

ProjectLock::ProjectLock(LockHost host) : host_(std::move(host)) {}

ProjectLock::ProjectLock(ProjectLock &&other) noexcept
    : host_(other.host_), locked_(std::exchange(other.locked_, QString())) {}

ProjectLock::~ProjectLock() { Release(); }

std::optional<LockOwner> ProjectLock::HeldByOther(const QString &configPath) const {
  const std::optional<LockOwner> lock = ReadLock(configPath);
  if (!lock || IsStale(*lock, host_)) return std::nullopt;
  if (IsSelf(*lock)) return std::nullopt;
  return lock;
}

LockOwner ProjectLock::Now() const {
  LockOwner owner = host_.self;
  owner.since = host_.now ? host_.now() : QDateTime::currentDateTimeUtc();
  return owner;
}

void ProjectLock::Hold(const QString &configPath, const LockOwner &owner) {
  host_.self.since = owner.since;
  locked_ = configPath;
}

LockAttempt ProjectLock::Acquire(const QString &configPath) {
  Release();
  const std::string lockPath = platform::LocalFilePath(LockPathOf(configPath));
  const std::string breakPath = lockPath + ".break";
  try {
    // Each round creates the lock where none is.
    for (int round = 0; round < kLockRounds; ++round) {
      const LockOwner owner = Now();
      if (WriteNewFileAtomically(lockPath, LockText(owner).toStdString())) {
        Hold(configPath, owner);
        return {};
      }
      if (const std::optional<LockOwner> there = SettledLock(configPath);
          there && !IsStale(*there, host_) && !IsSelf(*there))
        return {there, std::nullopt};
      // A lock nobody holds goes, removed by one editor at a time: the one that creates the
      // breaker file looks at the lock once more (another editor may have replaced it by
      // now) and removes it only while it is still not live. The next round creates ours,
      // unless another editor's creation comes first.
      if (WriteNewFileAtomically(breakPath, LockText(owner).toStdString())) {
        const auto done = qScopeGuard([&breakPath] { ::unlink(breakPath.c_str()); });
        const std::optional<LockOwner> still = SettledLock(configPath);
        if (!still || IsStale(*still, host_) || IsSelf(*still)) RemoveFile(lockPath);
        continue;
      }
      // Another editor breaks the lock now; a breaker file left by an editor that ended
      // while it broke one goes after a while.
      const QFileInfo breaker(QString::fromStdString(breakPath));
      if (breaker.exists() && breaker.lastModified().secsTo(QDateTime::currentDateTime()) >
                                  kBreakerSeconds)
        ::unlink(breakPath.c_str());
      QThread::msleep(10);
    }
  } catch (const Error &e) {
    return {std::nullopt, platform::TranslatedText(e.Text())};
  }
  // Files that keep appearing and are no live lock: ours is written over them.
  if (std::optional<QString> failure = TakeOver(configPath)) return {std::nullopt, failure};
  return {};
}

std::optional<QString> ProjectLock::TakeOver(const QString &configPath) {
  Release();
  const LockOwner owner = Now();
  try {
    WriteFileAtomically(platform::LocalFilePath(LockPathOf(configPath)),
                        LockText(owner).toStdString());
  } catch (const Error &e) {
    return platform::TranslatedText(e.Text());
  }
  Hold(configPath, owner);
  return std::nullopt;
}

void ProjectLock::Adopt(ProjectLock &&newer) {
  // The same file by another spelling is the same lock: the newer one stays.
  const QString held = QFileInfo(locked_).canonicalFilePath();
  if (newer.locked_ != locked_ &&
      (held.isEmpty() || held != QFileInfo(newer.locked_).canonicalFilePath()))
    Release();
  host_.self.since = newer.host_.self.since;
  locked_ = std::exchange(newer.locked_, QString());
}

bool ProjectLock::StillHeld() const {
  if (locked_.isEmpty()) return false;
  const std::optional<LockOwner> lock = ReadLock(locked_);
  return lock && IsSelf(*lock);
}

void ProjectLock::Release() {
  if (locked_.isEmpty()) return;
  if (StillHeld()) QFile::remove(LockPathOf(locked_));
  locked_.clear();
}

}  // namespace murel::editor
