// Files written by temporary file and rename, whole or in pieces, tolerant of file systems
// that keep no permissions or cannot flush.
#include "formats/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "formats/error.h"

namespace murel {

namespace {

std::string FolderOf(const std::string &path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a path finally names: symbolic links followed (also a dangling one, whose
// target is then created). A loop of links stops after the system's usual 40 steps and
// names the last link, whose rename then replaces it.
std::string FinalTarget(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string link(size_t(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n <= 0 || size_t(n) >= link.size()) return path;
    link.resize(size_t(n));
    path = link.front() == '/' ? link : FolderOf(path) + '/' + link;
  }
  return path;
}

// Refusals that mean "this file system has no such thing", not "the write failed":
// permission bits on a share or FUSE folder without modes, flushing where none is offered.
bool UnsupportedHere(int error) {
  return error == EOPNOTSUPP || error == ENOTSUP || error == ENOSYS || error == EPERM;
}
bool FlushUnsupported(int error) {
  return error == EINVAL || error == EOPNOTSUPP || error == ENOTSUP || error == ENOSYS;
}

// A new, empty temporary file beside target, created with 0666 less the umask (the
// kernel applies it, so no process-wide umask() call is needed). -1 with errno set.
int CreateTemporary(const std::string &target, std::string &name) {
  static std::atomic<unsigned> counter{0};
  const std::string stem = FolderOf(target) + "/.murel-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "%06x%02x",
                  unsigned(uint64_t(now) ^ uint64_t(::getpid()) << 8) & 0xFFFFFFu,
                  counter.fetch_add(1) & 0xFFu);
    name = stem + suffix;
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

Error UnableToWrite(const std::string &path, int error) {
  return Error(Message(MUREL_TEXT("murel::AtomicFile", "Unable to write to %1\n%2"),
                       {path, std::strerror(error)}));
}

// Bytes gathered before they go to the file in one write.
constexpr size_t kBufferBytes = size_t(1) << 20;

}  // namespace

int RenameNoReplace(const char *from, const char *to) {
  return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

FileSystemCalls SystemFileCalls() {
  return FileSystemCalls{&::fchmod, &::fsync, &::link, &RenameNoReplace};
}

AtomicFile::AtomicFile(std::string path, const FileSystemCalls &calls)
    : path_(std::move(path)), target_(FinalTarget(path_)), calls_(calls) {
  fd_ = CreateTemporary(target_, temp_);
  if (fd_ < 0) {
    const int error = errno;
    temp_.clear();
    Fail(error);
  }
}

AtomicFile::~AtomicFile() { Discard(); }

void AtomicFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  buffer_.clear();
}

void AtomicFile::Fail(int error) {
  Discard();
  throw UnableToWrite(path_, error);
}

void AtomicFile::WriteOut(std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(errno);
    if (n == 0) Fail(EIO);
    done += size_t(n);
  }
}

void AtomicFile::Flush() {
  WriteOut(buffer_);
  buffer_.clear();
}

void AtomicFile::Write(std::string_view bytes) {
  if (fd_ < 0) Fail(EBADF);
  if (buffer_.size() + bytes.size() <= kBufferBytes) {
    if (buffer_.capacity() < kBufferBytes) buffer_.reserve(kBufferBytes);
    buffer_.append(bytes);
    return;
  }
  Flush();
  if (bytes.size() >= kBufferBytes) WriteOut(bytes);
  else buffer_.append(bytes);
}

void AtomicFile::Close() {
  if (calls_.fsync(fd_) != 0 && !FlushUnsupported(errno)) Fail(errno);
  const int fd = fd_;
  fd_ = -1;
  // A network file system may report a failed write only when the file is closed.
  if (::close(fd) != 0 && errno != EINTR) Fail(errno);
}

void AtomicFile::Commit() {
  if (fd_ < 0) Fail(EBADF);
  Flush();
  // Keep the permissions of an existing target; the new file already has the default.
  struct stat st {};
  if (::stat(target_.c_str(), &st) == 0 && calls_.fchmod(fd_, st.st_mode & 07777) != 0 &&
      !UnsupportedHere(errno))
    Fail(errno);
  Close();
  if (std::rename(temp_.c_str(), target_.c_str()) != 0) Fail(errno);
  temp_.clear();
}

bool AtomicFile::CommitNew() {
  if (fd_ < 0) Fail(EBADF);
  Flush();
  Close();
  const auto lost = [this] {
    Discard();
    return false;
  };
  // A hard link fails where the target exists and never replaces it; the temporary name
  // then goes.
  if (calls_.link(temp_.c_str(), target_.c_str()) == 0) {
    Discard();
    return true;
  }
  if (errno == EEXIST) return lost();
  if (!UnsupportedHere(errno) && errno != EMLINK) Fail(errno);
  if (calls_.renameNoReplace(temp_.c_str(), target_.c_str()) == 0) {
    temp_.clear();
    return true;
  }
  if (errno == EEXIST) return lost();
  if (!UnsupportedHere(errno) && errno != EINVAL) Fail(errno);
  // Neither: the exclusive creation of the target decides, and the content replaces the
  // empty file it made.
  const int fd = ::open(target_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == EEXIST) return lost();
    Fail(errno);
  }
  ::close(fd);
  if (std::rename(temp_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    ::unlink(target_.c_str());
    Fail(error);
  }
  temp_.clear();
  return true;
}

void WriteFileAtomically(const std::string &path, std::string_view bytes,
                         const FileSystemCalls &calls) {
  AtomicFile file(path, calls);
  file.Write(bytes);
  file.Commit();
}

bool WriteNewFileAtomically(const std::string &path, std::string_view bytes,
                            const FileSystemCalls &calls) {
  AtomicFile file(path, calls);
  file.Write(bytes);
  return file.CommitNew();
}

void RemoveFile(const std::string &path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw UnableToWrite(path, errno);
}

bool ReadFileBytes(const std::string &path, std::string &bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  bytes.clear();
  if (ok) bytes.reserve(size_t(st.st_size));
  char buffer[1 << 16];
  while (ok) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    bytes.append(buffer, size_t(n));
  }
  ::close(fd);
  return ok;
}

bool CopyFileAtomically(const std::string &source, const std::string &target, std::string *reason) {
  std::string bytes;
  if (!ReadFileBytes(source, bytes)) {
    if (reason) *reason = "Cannot read " + source;
    return false;
  }
  try {
    WriteFileAtomically(target, bytes);
  } catch (const Error &e) {
    if (reason) *reason = e.what();
    return false;
  }
  return true;
}

}  // namespace murel
