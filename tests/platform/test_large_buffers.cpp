// The allocation setting for large data: once set, a buffer of a megabyte or more comes
// from the system on its own (and goes back when freed), even after a larger buffer came
// and went, which would otherwise raise the size served from the pool.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "formats/large_memory.h"

#include "platform/large_buffers.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace murel::platform {
namespace {

#if defined(__GLIBC__)
TEST(LargeBuffers, MegabyteBuffersComeFromTheSystemAfterLargerOnes) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's allocator stands in for the C library's";
#endif
  GiveLargeBuffersBack();
  void *large = std::malloc(size_t(24) << 20);
  std::memset(large, 1, 4096);
  std::free(large);
  const size_t before = mallinfo2().hblkhd;
  void *buffer = std::malloc(size_t(2) << 20);
  ASSERT_NE(buffer, nullptr);
  EXPECT_GE(mallinfo2().hblkhd, before + (size_t(2) << 20));
  std::free(buffer);
  EXPECT_EQ(mallinfo2().hblkhd, before);
}
#endif

// The programs' operator new (linked into this test too): buffers of a megabyte or more
// are blocks of their own, 2 MB aligned, freed back to the system; smaller ones, and the
// arrays, nothrow and sized forms, pair up with their deletes as before.
TEST(LargeBuffers, OperatorNewGivesMegabyteBuffersBlocksOfTheirOwn) {
  for (const bool hugePages : {true, false}) {
    SetHugePagesAvailableForTesting(hugePages);
    std::vector<uint32_t> rows(size_t(1) << 20, 7);  // 4 MB
    EXPECT_EQ(reinterpret_cast<uintptr_t>(rows.data()) % kHugePageBytes, 0u);
    rows.push_back(8);  // grows into a new block; the old one goes back
    EXPECT_EQ(rows[0], 7u);
    EXPECT_EQ(rows.back(), 8u);
    const std::unique_ptr<char[]> bytes(new (std::nothrow) char[kLargeBlockBytes]);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(bytes.get()) % kHugePageBytes, 0u);
    const auto small = std::make_unique<std::vector<int>>(1000, 1);
    EXPECT_EQ((*small)[999], 1);
  }
  SetHugePagesAvailableForTesting(std::nullopt);
  // Every block went back: the table takes a new one at once.
  void *block = NewLargeBlock(kLargeBlockBytes);
  EXPECT_NE(block, nullptr);
  EXPECT_TRUE(DeleteLargeBlock(block));
}

}  // namespace
}  // namespace murel::platform
