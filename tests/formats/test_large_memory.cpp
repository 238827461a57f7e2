// Memory for large buffers: 2 MB aligned, zeroed, advised for huge pages only where the
// system offers them, and remembered by address for the process-wide operator new.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "formats/large_memory.h"

namespace murel {
namespace {

// The VmFlags of the mapping holding `address`, from /proc/self/smaps ("" when not found).
std::string MappingFlags(const void *address) {
  std::ifstream smaps("/proc/self/smaps");
  const uintptr_t a = reinterpret_cast<uintptr_t>(address);
  std::string line;
  bool inside = false;
  while (std::getline(smaps, line)) {
    uintptr_t lo = 0, hi = 0;
    char dash = 0;
    std::istringstream range(line);
    if (range >> std::hex >> lo >> dash >> hi && dash == '-' && line.find(':') > line.find(' ')) {
      inside = a >= lo && a < hi;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      return line;
    }
  }
  return "";
}

struct ModeReset {
  ~ModeReset() { SetHugePagesAvailableForTesting(std::nullopt); }
};

TEST(LargeMemory, AlignedZeroedAndAdvisedOnlyWhereHugePagesAreOffered) {
  ModeReset reset;
  SetHugePagesAvailableForTesting(std::nullopt);
  const bool systemOffers = HugePagesAvailable();
  for (const bool available : {true, false}) {
    SCOPED_TRACE(available ? "huge pages offered" : "huge pages off");
    SetHugePagesAvailableForTesting(available);
    const size_t bytes = (size_t(5) << 20) + 123;
    char *block = static_cast<char *>(AllocateLarge(bytes));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % kHugePageBytes, 0u);
    EXPECT_EQ(block[0], 0);
    EXPECT_EQ(block[bytes - 1], 0);
    std::memset(block, 'x', bytes);  // every byte is writable
    const bool advised = MappingFlags(block).find(" hg") != std::string::npos;
    if (!available) {
      EXPECT_FALSE(advised);
    } else if (systemOffers) {
      EXPECT_TRUE(advised);
    }
    FreeLarge(block, bytes);
  }
}

TEST(LargeMemory, BlocksAreFoundByAddressAndNothingElseIsFreed) {
  void *block = NewLargeBlock(size_t(3) << 20);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % kHugePageBytes, 0u);
  // Aligned memory the table never gave out, and ordinary heap memory, are left alone.
  void *foreign = AllocateLarge(size_t(1) << 20);
  void *small = std::malloc(64);
  EXPECT_FALSE(DeleteLargeBlock(foreign));
  EXPECT_FALSE(DeleteLargeBlock(small));
  EXPECT_FALSE(DeleteLargeBlock(nullptr));
  EXPECT_TRUE(DeleteLargeBlock(block));
  EXPECT_FALSE(DeleteLargeBlock(block));  // already freed
  FreeLarge(foreign, size_t(1) << 20);
  std::free(small);
}

TEST(LargeMemory, AFullTableRefusesAndTakesBlocksAgainOnceOnesAreFreed) {
  // Address space only: no page of these blocks is touched.
  std::vector<void *> blocks;
  while (void *block = NewLargeBlock(kLargeBlockBytes)) {
    blocks.push_back(block);
    ASSERT_LT(blocks.size(), 100000u);
  }
  ASSERT_GE(blocks.size(), 100u);
  // Freed out of order: every block is still found.
  for (size_t i = 0; i < blocks.size(); i += 2) ASSERT_TRUE(DeleteLargeBlock(blocks[i]));
  void *again = NewLargeBlock(kLargeBlockBytes);
  EXPECT_NE(again, nullptr);
  EXPECT_TRUE(DeleteLargeBlock(again));
  for (size_t i = 1; i < blocks.size(); i += 2) ASSERT_TRUE(DeleteLargeBlock(blocks[i]));
}

}  // namespace
}  // namespace murel
