// The process-wide operator new and delete of the programs that hold large data (the
// viewer, murel-query, the search benchmarks): a buffer of a megabyte or more (the loaded
// text's line arrays, the search index, result rows, sort arrays and kept orders) comes
// from AllocateLarge, aligned to 2 MB and advised for huge pages, and goes back to the
// system when freed; everything smaller comes from the C library as before. Linked into
// each such program as an object of its own (see platform/CMakeLists.txt).
#include <cstdlib>
#include <new>

#include "formats/large_memory.h"

namespace {

void *Allocate(std::size_t bytes) {
  if (bytes >= murel::kLargeBlockBytes) {
    if (void *block = murel::NewLargeBlock(bytes)) return block;
  }
  for (;;) {
    if (void *p = std::malloc(bytes ? bytes : 1)) return p;
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

void Free(void *p) noexcept {
  if (p && !murel::DeleteLargeBlock(p)) std::free(p);
}

}  // namespace

void *operator new(std::size_t bytes) { return Allocate(bytes); }
void *operator new[](std::size_t bytes) { return Allocate(bytes); }
void *operator new(std::size_t bytes, const std::nothrow_t &) noexcept {
  try {
    return Allocate(bytes);
  } catch (...) {
    return nullptr;
  }
}
void *operator new[](std::size_t bytes, const std::nothrow_t &) noexcept {
  try {
    return Allocate(bytes);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void *p) noexcept { Free(p); }
void operator delete[](void *p) noexcept { Free(p); }
void operator delete(void *p, std::size_t) noexcept { Free(p); }
void operator delete[](void *p, std::size_t) noexcept { Free(p); }
void operator delete(void *p, const std::nothrow_t &) noexcept { Free(p); }
void operator delete[](void *p, const std::nothrow_t &) noexcept { Free(p); }
