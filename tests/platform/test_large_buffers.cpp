// The allocation setting for large data: once set, a buffer of a megabyte or more comes
// from the system on its own (and goes back when freed), even after a larger buffer came
// and went, which would otherwise raise the size served from the pool.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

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

}  // namespace
}  // namespace murel::platform
