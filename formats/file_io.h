#pragma once
// Reads and writes on a file descriptor that carry on after an interrupting signal.
#include <cstddef>
#include <cstdint>

namespace murel {

// One read(2): the bytes read, 0 at the end of the file, -1 on an error (errno says which).
int64_t ReadSome(int fd, char *buffer, size_t size);

// Reads until size bytes are in, fewer only at the end of the file; -1 on an error.
int64_t ReadFull(int fd, char *buffer, size_t size);

// Writes all size bytes; false on an error (errno says which, unless nothing was written).
bool WriteAll(int fd, const char *data, size_t size);

}  // namespace murel
