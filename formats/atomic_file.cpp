// Whole-file writes by temporary file and rename, tolerant of file systems that keep no
// permissions or cannot flush.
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

// Writes and flushes; 0 or the errno of the step that failed.
int FillTemporary(int fd, const std::string &target, std::string_view bytes,
                  const FileSystemCalls &calls) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    done += size_t(n);
  }
  // Keep the permissions of an existing target; the new file already has the default.
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0 && calls.fchmod(fd, st.st_mode & 07777) != 0 &&
      !UnsupportedHere(errno))
    return errno;
  if (calls.fsync(fd) != 0 && !FlushUnsupported(errno)) return errno;
  return 0;
}

}  // namespace

void WriteFileAtomically(const std::string &path, std::string_view bytes) {
  WriteFileAtomically(path, bytes, FileSystemCalls{&::fchmod, &::fsync});
}

void WriteFileAtomically(const std::string &path, std::string_view bytes,
                         const FileSystemCalls &calls) {
  const std::string target = FinalTarget(path);
  std::string temporary;
  int error = 0;
  const int fd = CreateTemporary(target, temporary);
  if (fd < 0) {
    error = errno;
  } else {
    error = FillTemporary(fd, target, bytes, calls);
    // A network file system may report a failed write only when the file is closed.
    if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
    if (error == 0 && std::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) ::unlink(temporary.c_str());
  }
  if (error != 0) throw Error("Unable to write to " + path + "\n" + std::strerror(error));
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
