#include "platform/large_buffers.h"

#include <cstdlib>  // defines __GLIBC__ with the C library's version

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace murel::platform {

void GiveLargeBuffersBack() {
#if defined(__GLIBC__)
  // Setting the size also stops the library from raising it on its own.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace murel::platform
