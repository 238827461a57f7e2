#include "formats/large_memory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace murel {

namespace {

// -1: not asked yet; 0: no huge pages; 1: huge pages may be advised.
std::atomic<int> hugePages{-1};

int AskSystem() {
  // "always [madvise] never": the bracketed word is the mode in force.
  const int fd = open("/sys/kernel/mm/transparent_hugepage/enabled", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[128] = {};
  const ssize_t n = read(fd, text, sizeof text - 1);
  close(fd);
  if (n <= 0) return 0;
  return std::strstr(text, "[never]") || !std::strchr(text, '[') ? 0 : 1;
}

size_t PageRounded(size_t bytes) {
  const size_t page = size_t(sysconf(_SC_PAGESIZE));
  return (bytes + page - 1) / page * page;
}

// The blocks NewLargeBlock gave out. They are few (large buffers are few at any time), so
// a list searched from the end serves; only 2 MB-aligned pointers are looked up.
struct Block {
  void *address;
  size_t bytes;
};
constexpr size_t kMaxBlocks = 1024;
std::mutex blocksLock;
Block blocks[kMaxBlocks];
size_t blockCount = 0;

}  // namespace

bool HugePagesAvailable() {
  int known = hugePages.load(std::memory_order_relaxed);
  if (known < 0) {
    known = AskSystem();
    hugePages.store(known, std::memory_order_relaxed);
  }
  return known == 1;
}

void SetHugePagesAvailableForTesting(std::optional<bool> available) {
  hugePages.store(available ? int(*available) : -1, std::memory_order_relaxed);
}

void *AllocateLarge(size_t bytes) {
  if (bytes == 0 || bytes > SIZE_MAX / 2) return nullptr;
  const size_t length = PageRounded(bytes);
  // Room to move the start to the next 2 MB boundary; the parts before and after the
  // aligned span are given back at once.
  const size_t reserved = length + kHugePageBytes;
  void *raw = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
  const uintptr_t aligned = (start + kHugePageBytes - 1) & ~uintptr_t(kHugePageBytes - 1);
  if (aligned > start) munmap(raw, aligned - start);
  const uintptr_t end = start + reserved;
  if (end > aligned + length) munmap(reinterpret_cast<void *>(aligned + length), end - aligned - length);
  void *block = reinterpret_cast<void *>(aligned);
#ifdef MADV_HUGEPAGE
  // Refused advice (a kernel without huge pages) leaves ordinary pages: nothing to do.
  if (HugePagesAvailable()) madvise(block, length, MADV_HUGEPAGE);
#endif
#if defined(__SANITIZE_ADDRESS__)
  // The leak checker looks for pointers in this memory too (containers of heap objects).
  __lsan_register_root_region(block, length);
#endif
  return block;
}

void FreeLarge(void *block, size_t bytes) {
  if (!block) return;
  const size_t length = PageRounded(bytes);
#if defined(__SANITIZE_ADDRESS__)
  __lsan_unregister_root_region(block, length);
#endif
  munmap(block, length);
}

void *NewLargeBlock(size_t bytes) {
  // Mapping takes no time worth sharing out (the pages come when first touched).
  std::lock_guard lock(blocksLock);
  if (blockCount == kMaxBlocks) return nullptr;
  void *block = AllocateLarge(bytes);
  if (block) blocks[blockCount++] = {block, bytes};
  return block;
}

bool DeleteLargeBlock(void *block) {
  if ((reinterpret_cast<uintptr_t>(block) & (kHugePageBytes - 1)) != 0 || !block) return false;
  size_t bytes = 0;
  {
    std::lock_guard lock(blocksLock);
    size_t i = blockCount;
    while (i-- > 0 && blocks[i].address != block) {
    }
    if (i == SIZE_MAX) return false;
    bytes = blocks[i].bytes;
    // The last block moves into the freed slot.
    blocks[i] = blocks[blockCount - 1];
    blocks[blockCount - 1] = {};
    --blockCount;
  }
  FreeLarge(block, bytes);
  return true;
}

}  // namespace murel
