// The lock file beside an open configuration: its name, its text, the rules for a stale
// lock and the lock one editor holds.
#include "editor/project_lock.h"

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>
#include <QSysInfo>
#include <cerrno>

#include "formats/atomic_file.h"
#include "formats/error.h"
#include "platform/qt_text.h"
#include "platform/translations.h"

using namespace Qt::StringLiterals;

namespace murel::editor {

namespace {

// A lock file is a few lines; anything longer is not one of ours.
constexpr qint64 kMaxLockBytes = 4096;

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

ProjectLock::~ProjectLock() { Release(); }

std::optional<LockOwner> ProjectLock::HeldByOther(const QString &configPath) const {
  const std::optional<LockOwner> lock = ReadLock(configPath);
  if (!lock || IsStale(*lock, host_)) return std::nullopt;
  if (IsSelf(*lock)) return std::nullopt;
  return lock;
}

std::optional<QString> ProjectLock::Acquire(const QString &configPath) {
  Release();
  LockOwner owner = host_.self;
  owner.since = host_.now ? host_.now() : QDateTime::currentDateTimeUtc();
  try {
    WriteFileAtomically(platform::LocalFilePath(LockPathOf(configPath)),
                        LockText(owner).toStdString());
  } catch (const Error &e) {
    return platform::TranslatedText(e.Text());
  }
  host_.self.since = owner.since;
  locked_ = configPath;
  return std::nullopt;
}

void ProjectLock::Release() {
  if (locked_.isEmpty()) return;
  const std::optional<LockOwner> lock = ReadLock(locked_);
  if (lock && IsSelf(*lock)) QFile::remove(LockPathOf(locked_));
  locked_.clear();
}

}  // namespace murel::editor
