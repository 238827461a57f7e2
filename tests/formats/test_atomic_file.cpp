// The atomic writer streamed in pieces: the target changes only on Commit, and a writer
// dropped without it leaves the target as it was and no temporary file behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "formats/atomic_file.h"
#include "formats/error.h"
#include "tests/common/test_support.h"

namespace murel {
namespace {

size_t FilesIn(const std::string &dir) {
  size_t n = 0;
  for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

TEST(AtomicFile, PiecesLandWholeOnCommitAndNotAtAllWithout) {
  test::TempDir dir;
  const std::string target = dir.File("out.csv");
  test::WriteFile(target, "old");
  // Small pieces, and pieces larger than the writer's buffer.
  const std::string big(3 << 20, 'x');
  {
    AtomicFile file(target);
    file.Write("a,b\r\n");
    file.Write(big);
    EXPECT_EQ(test::ReadFile(target), "old");  // nothing shows before the commit
  }
  EXPECT_EQ(test::ReadFile(target), "old");
  EXPECT_EQ(FilesIn(dir.Path()), 1u);

  AtomicFile file(target);
  file.Write("a,b\r\n");
  file.Write(big);
  file.Write("\r\nend");
  file.Commit();
  EXPECT_EQ(test::ReadFile(target), "a,b\r\n" + big + "\r\nend");
  EXPECT_EQ(FilesIn(dir.Path()), 1u);
}

TEST(AtomicFile, AFolderThatIsNotThereFailsWithTheMessage) {
  test::TempDir dir;
  const std::string target = dir.File("missing/out.csv");
  try {
    WriteFileAtomically(target, "x");
    FAIL() << "no error";
  } catch (const Error &e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + target);
  }
}

}  // namespace
}  // namespace murel
