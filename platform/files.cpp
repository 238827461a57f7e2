#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <memory>

#include "formats/file_io.h"

namespace murel::platform {

namespace {

FileStamp StampFromStat(const struct stat &st) {
  return {int64_t(st.st_size), int64_t(st.st_mtim.tv_sec), int64_t(st.st_mtim.tv_nsec)};
}

}  // namespace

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

std::optional<FileStamp> StampOf(const QString &path) {
  if (path.isEmpty()) return std::nullopt;
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
    return std::nullopt;
  return StampFromStat(st);
}

CopyOutcome CopyFileKeepingTime(const QString &source, const QString &target,
                                const CopyOptions &options) {
  if (source.isEmpty() || target.isEmpty()) return CopyOutcome::Failed;
  // Opened without blocking, so a FIFO without a writer cannot hang the caller; anything
  // but a regular file (FIFO, device, directory) is refused before a byte is read.
  Descriptor in(::open(QFile::encodeName(source).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (in.get() < 0) return CopyOutcome::Failed;
  struct stat before {};
  if (::fstat(in.get(), &before) != 0 || !S_ISREG(before.st_mode)) return CopyOutcome::Failed;
  ::fcntl(in.get(), F_SETFL, ::fcntl(in.get(), F_GETFL) & ~O_NONBLOCK);
  // Read ahead: the source is usually on a share, where every small read is a round trip.
  ::posix_fadvise(in.get(), 0, 0, POSIX_FADV_SEQUENTIAL);

  const QByteArray targetName = QFile::encodeName(target);
  QByteArray tempName = targetName + ".XXXXXX";
  Descriptor out(::mkostemp(tempName.data(), O_CLOEXEC));
  if (out.get() < 0) return CopyOutcome::Failed;
  bool keepTemp = false;
  struct RemoveUnlessKept {
    const QByteArray &name;
    const bool &kept;
    ~RemoveUnlessKept() {
      if (!kept) ::unlink(name.constData());
    }
  } removeTemp{tempName, keepTemp};

  const CopyRead &read = options.read ? options.read : CopyRead(ReadSome);
  // Large blocks: a FUSE share (GVFS) answers each read request on its own, so few large
  // reads cost much less than many small ones.
  static constexpr size_t kChunk = size_t(1) << 20;
  std::unique_ptr<char[]> buffer(new char[kChunk]);
  int64_t copied = 0;
  for (;;) {
    const int64_t n = read(in.get(), buffer.get(), kChunk);
    if (n < 0) return CopyOutcome::Failed;
    if (n == 0) break;
    if (!WriteAll(out.get(), buffer.get(), size_t(n))) return CopyOutcome::Failed;
    copied += n;
  }
  struct stat after {};
  if (::fstat(in.get(), &after) != 0) return CopyOutcome::Failed;
  const bool stable = copied == int64_t(before.st_size) &&
                      StampFromStat(after) == StampFromStat(before);
  if (!stable && !options.keepUnstable) return CopyOutcome::Unstable;

  // The copy keeps the mode of the file it replaces; a new one gets the usual 0644.
  struct stat old {};
  const mode_t mode = ::stat(targetName.constData(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  ::fchmod(out.get(), mode);
  // A stable copy takes the source's time. An unstable one is dated at the start of the
  // epoch: its own write time could equal the source's on a coarse clock and make it pass
  // for an up-to-date copy.
  const struct timespec times[2] = {{0, UTIME_OMIT}, stable ? before.st_mtim : timespec{0, 0}};
  if (::futimens(out.get(), times) != 0) return CopyOutcome::Failed;
  if (!out.Close()) return CopyOutcome::Failed;
  if (::rename(tempName.constData(), targetName.constData()) != 0) return CopyOutcome::Failed;
  keepTemp = true;
  return stable ? CopyOutcome::Copied : CopyOutcome::Unstable;
}

}  // namespace murel::platform
