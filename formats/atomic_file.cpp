#include "formats/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "formats/error.h"

namespace murel {

namespace {

// Bytes gathered before they go to the file in one write.
constexpr size_t kBufferBytes = size_t(1) << 20;

}  // namespace

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
  std::string dir = ".";
  if (const size_t slash = path_.find_last_of('/'); slash != std::string::npos)
    dir = slash == 0 ? "/" : path_.substr(0, slash);
  temp_ = dir + "/.murel-XXXXXX";
  fd_ = mkstemp(temp_.data());
  if (fd_ < 0) {
    temp_.clear();
    throw Error("Unable to write to " + path_);
  }
  buffer_.reserve(kBufferBytes);
}

AtomicFile::~AtomicFile() { Discard(); }

void AtomicFile::Discard() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temp_.empty()) unlink(temp_.c_str());
  temp_.clear();
  buffer_.clear();
}

void AtomicFile::Fail() {
  Discard();
  throw Error("Unable to write to " + path_);
}

void AtomicFile::Flush() {
  size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t n = write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail();
    done += size_t(n);
  }
  buffer_.clear();
}

void AtomicFile::Write(std::string_view bytes) {
  if (fd_ < 0) Fail();
  if (buffer_.size() + bytes.size() > kBufferBytes) {
    Flush();
    if (bytes.size() >= kBufferBytes) {
      buffer_.assign(bytes);
      Flush();
      return;
    }
  }
  buffer_.append(bytes);
}

void AtomicFile::Commit() {
  if (fd_ < 0) Fail();
  Flush();
  // Keep the permissions of an existing target; new files get the usual 0666 less umask.
  struct stat st {};
  bool ok = true;
  if (stat(path_.c_str(), &st) == 0) {
    ok = fchmod(fd_, st.st_mode & 07777) == 0;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    ok = fchmod(fd_, 0666 & ~mask) == 0;
  }
  if (ok) ok = fsync(fd_) == 0;
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0) ok = false;
  if (ok) ok = std::rename(temp_.c_str(), path_.c_str()) == 0;
  if (!ok) Fail();
  temp_.clear();
}

void WriteFileAtomically(const std::string &path, std::string_view bytes) {
  AtomicFile file(path);
  file.Write(bytes);
  file.Commit();
}

}  // namespace murel
