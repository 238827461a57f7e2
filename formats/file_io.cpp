/*
 * Wraps read and write so that a call interrupted by a signal (EINTR) is made again; ReadFull and
 * WriteAll loop until the whole size is done and stop at the end of the file or the first other
 * error.
 */
#include "formats/file_io.h"

#include <unistd.h>

#include <cerrno>

namespace murel {

int64_t ReadSome(int fd, char *buffer, size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd, buffer, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

int64_t ReadFull(int fd, char *buffer, size_t size) {
  size_t done = 0;
  while (done < size) {
    const int64_t n = ReadSome(fd, buffer + done, size - done);
    // Bytes already read before the error are not reported; the caller sees only -1.
    if (n < 0) return -1;
    if (n == 0) break;
    done += size_t(n);
  }
  return int64_t(done);
}

bool WriteAll(int fd, const char *data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    // A write that returns 0 for a nonzero size counts as failure, so the loop never repeats
    // without progress.
    if (n <= 0) return false;
    data += n;
    size -= size_t(n);
  }
  return true;
}

}  // namespace murel
