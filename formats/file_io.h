#pragma once
// File descriptors: one closed when it goes out of scope, and reads and writes that carry
// on after an interrupting signal.
#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace murel {

// A descriptor closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor &) = delete;
  Descriptor &operator=(const Descriptor &) = delete;
  int get() const { return fd_; }
  // Closes it now; false when close reports an error.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// One read(2): the bytes read, 0 at the end of the file, -1 on an error (errno says which).
int64_t ReadSome(int fd, char *buffer, size_t size);

// Reads until size bytes are in, fewer only at the end of the file; -1 on an error.
int64_t ReadFull(int fd, char *buffer, size_t size);

// Writes all size bytes; false on an error (errno says which, unless nothing was written).
bool WriteAll(int fd, const char *data, size_t size);

}  // namespace murel
