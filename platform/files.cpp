#include "platform/files.h"

#include <QDateTime>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QSaveFile>

namespace murel::platform {

bool FileExists(const QString &path) {
  const QFileInfo info(path);
  return info.exists() && !info.isDir();
}

bool DirectoryExists(const QString &path) { return QFileInfo(path).isDir(); }

std::optional<uint32_t> FileAge(const QString &path) {
  const QFileInfo info(path);
  if (!info.exists() || info.isDir()) return std::nullopt;
  const QDateTime local = info.lastModified().toLocalTime();
  const QDate d = local.date();
  const QTime t = local.time();
  const int year = d.year() - 1980;
  // A time outside the stamp's range (before 1980 or after 2107) is clamped to its ends,
  // so such files still compare by their representable age.
  if (year < 0) return 0u;
  if (year > 127) return 0xFFFFFFFFu;
  return (uint32_t(year) << 25) | (uint32_t(d.month()) << 21) | (uint32_t(d.day()) << 16) |
         (uint32_t(t.hour()) << 11) | (uint32_t(t.minute()) << 5) | uint32_t(t.second() / 2);
}

bool CopyFileKeepingTime(const QString &source, const QString &target) {
  if (source.isEmpty() || target.isEmpty()) return false;
  QFile in(source);
  const QFileInfo sourceInfo(source);
  if (sourceInfo.isDir() || !in.open(QIODevice::ReadOnly)) return false;
  const QDateTime modified = sourceInfo.lastModified();

  QSaveFile out(target);
  if (!out.open(QIODevice::WriteOnly)) return false;
  char buffer[1 << 16];
  for (;;) {
    const qint64 n = in.read(buffer, sizeof buffer);
    if (n < 0) {
      out.cancelWriting();
      return false;
    }
    if (n == 0) break;
    if (out.write(buffer, n) != n) {
      out.cancelWriting();
      return false;
    }
  }
  if (!out.commit()) return false;

  QFile written(target);
  if (!written.open(QIODevice::ReadWrite)) return false;
  return written.setFileTime(modified, QFileDevice::FileModificationTime);
}

}  // namespace murel::platform
