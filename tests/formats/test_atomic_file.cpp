// The atomic writer: pieces land whole on Commit and not at all without it; permissions and
// flushing refused the way shares refuse them, failures that are real, symbolic links, and
// no temporary file left behind; a new file put in place only where none is, by one of
// several writers at once.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "formats/atomic_file.h"
#include "formats/error.h"
#include "tests/common/test_support.h"

namespace murel {
namespace {

namespace fs = std::filesystem;

// This counts every directory entry. The tests use it to prove that no temporary file is left next
// to the target.
int EntriesIn(const std::string &dir) {
  int n = 0;
  for (const auto &e : fs::directory_iterator(dir)) {
    (void)e;
    ++n;
  }
  return n;
}

TEST(AtomicFile, PiecesLandWholeOnCommitAndNotAtAllWithout) {
  test::TempDir dir;
  const std::string target = dir.File("out.csv");
  test::WriteFile(target, "old");
  // Small pieces, and pieces larger than the writer's buffer.
  const std::string big(3 << 20, 'x');
  {
    // This writer goes out of scope without Commit, so the target keeps its old content and the
    // temporary file is gone.
    AtomicFile file(target);
    file.Write("a,b\r\n");
    file.Write(big);
    EXPECT_EQ(test::ReadFile(target), "old");  // nothing shows before the commit
  }
  EXPECT_EQ(test::ReadFile(target), "old");
  EXPECT_EQ(EntriesIn(dir.Path()), 1);

  AtomicFile file(target);
  file.Write("a,b\r\n");
  file.Write(big);
  file.Write("\r\nend");
  // Only after Commit does the target hold every piece, in the order they were written.
  file.Commit();
  EXPECT_EQ(test::ReadFile(target), "a,b\r\n" + big + "\r\nend");
  EXPECT_EQ(EntriesIn(dir.Path()), 1);
}

// The error a refused call gives; set by each case before the write.
int g_refusal = 0;
int RefusedFchmod(int, mode_t) {
  errno = g_refusal;
  return -1;
}
int RefusedFsync(int) {
  errno = g_refusal;
  return -1;
}

struct RefusalCase {
  const char *call;  // "fchmod" or "fsync"
  int error;
  // If the reason is empty, the write must succeed. Otherwise the reason is the second line of the
  // error message.
  const char *reason;  // empty: the write goes on; else the message's second line
};

class AtomicWriteRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(AtomicWriteRefusal, ToleratesWhatTheFileSystemLacksAndFailsOnTheRest) {
  const RefusalCase &c = GetParam();
  test::TempDir dir;
  const std::string path = dir.File("project.cfg");
  test::WriteFile(path, "old");
  g_refusal = c.error;
  const bool chmodRefused = std::string(c.call) == "fchmod";
  // Only the call named by the case is replaced. The other call is the real system call.
  const FileSystemCalls calls{chmodRefused ? &RefusedFchmod : &::fchmod,
                              chmodRefused ? &::fsync : &RefusedFsync};
  std::string message;
  try {
    WriteFileAtomically(path, "new", calls);
  } catch (const Error &e) {
    message = e.what();
  }
  if (*c.reason == '\0') {
    EXPECT_EQ(message, "");
    EXPECT_EQ(test::ReadFile(path), "new");
  } else {
    // On failure the old content stays in place, and the message names the path and then the
    // system's text for the error.
    EXPECT_EQ(message, "Unable to write to " + path + "\n" + c.reason);
    EXPECT_EQ(test::ReadFile(path), "old");
  }
  EXPECT_EQ(EntriesIn(dir.Path()), 1) << "a temporary file was left";
}

// fchmod failing with EOPNOTSUPP, EPERM or ENOSYS is put up with, and so is fsync failing with
// EINVAL. EIO and ENOSPC abort the write.
INSTANTIATE_TEST_SUITE_P(Cases, AtomicWriteRefusal,
                         testing::Values(RefusalCase{"fchmod", EOPNOTSUPP, ""},
                                         RefusalCase{"fchmod", EPERM, ""},
                                         RefusalCase{"fchmod", ENOSYS, ""},
                                         RefusalCase{"fchmod", EIO, "Input/output error"},
                                         RefusalCase{"fsync", EINVAL, ""},
                                         RefusalCase{"fsync", EIO, "Input/output error"},
                                         RefusalCase{"fsync", ENOSPC, "No space left on device"}));

TEST(AtomicWrite, KeepsPermissionsAndGivesNewFilesTheUmaskDefault) {
  test::TempDir dir;
  const std::string kept = dir.File("kept.cfg");
  test::WriteFile(kept, "old");
  ASSERT_EQ(chmod(kept.c_str(), 0640), 0);
  // Rewriting the file keeps its existing mode 0640 instead of giving it a fresh default.
  WriteFileAtomically(kept, "new");
  struct stat st {};
  ASSERT_EQ(stat(kept.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(test::ReadFile(kept), "new");

  // A new file gets 0666 minus the umask: 0666 & ~027 = 0640. The old umask is put back right
  // after the write.
  const mode_t mask = umask(027);
  const std::string fresh = dir.File("fresh.cfg");
  WriteFileAtomically(fresh, "x");
  umask(mask);
  ASSERT_EQ(stat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(AtomicWrite, ASymbolicLinkStaysALinkAndItsTargetGetsTheContent) {
  test::TempDir dir;
  fs::create_directory(dir.File("real"));
  test::WriteFile(dir.File("real/Murel.cfg"), "old");
  fs::create_symlink("real/Murel.cfg", dir.File("link.cfg"));
  fs::create_symlink("link.cfg", dir.File("chain.cfg"));
  // chain.cfg points to link.cfg, which points to real/Murel.cfg. The write follows the whole
  // chain, and both links stay links.
  WriteFileAtomically(dir.File("chain.cfg"), "new");
  EXPECT_TRUE(fs::is_symlink(dir.File("chain.cfg")));
  EXPECT_TRUE(fs::is_symlink(dir.File("link.cfg")));
  EXPECT_EQ(test::ReadFile(dir.File("real/Murel.cfg")), "new");
  // The temporary file is made beside the final target inside real, and none is left there after
  // the write.
  EXPECT_EQ(EntriesIn(dir.File("real")), 1);

  // A dangling link: the file it names is created.
  fs::create_symlink("real/Later.cfg", dir.File("later.cfg"));
  WriteFileAtomically(dir.File("later.cfg"), "first");
  EXPECT_TRUE(fs::is_symlink(dir.File("later.cfg")));
  EXPECT_EQ(test::ReadFile(dir.File("real/Later.cfg")), "first");
}

TEST(AtomicWrite, RealFailuresNameTheReasonAndLeaveTheOldFile) {
  test::TempDir dir;
  const std::string path = dir.File("project.cfg");
  test::WriteFile(path, "old");

  // A full disk: the write stops after 16 bytes.
  std::string message;
  try {
    // The limit lasts only inside this block. Writing 100 bytes past 16 fails with the text for
    // EFBIG, File too large.
    const test::FileSizeLimit full(16);
    WriteFileAtomically(path, std::string(100, 'x'));
  } catch (const Error &e) {
    message = e.what();
  }
  EXPECT_EQ(message, "Unable to write to " + path + "\nFile too large");
  EXPECT_EQ(test::ReadFile(path), "old");
  EXPECT_EQ(EntriesIn(dir.Path()), 1);

  const std::string missing = dir.File("missing/x.cfg");
  try {
    WriteFileAtomically(missing, "x");
    FAIL() << "no error";
  } catch (const Error &e) {
    EXPECT_EQ(std::string(e.what()),
              "Unable to write to " + missing + "\nNo such file or directory");
  }
}

TEST(AtomicWrite, AFailedCopyLeavesTheOlderTarget) {
  test::TempDir dir;
  const std::string source = dir.File("Layout.cfg");
  const std::string backup = dir.File("Layout.BCK");
  test::WriteFile(backup, "previous backup");
  test::WriteFile(source, std::string(200, 's'));

  std::string reason;
  bool copied = true;
  {
    const test::FileSizeLimit full(64);
    // The copy into the backup hits the 64-byte limit, reports through reason, and leaves the
    // previous backup as it was.
    copied = CopyFileAtomically(source, backup, &reason);
  }
  EXPECT_FALSE(copied);
  EXPECT_EQ(reason, "Unable to write to " + backup + "\nFile too large");
  EXPECT_EQ(test::ReadFile(backup), "previous backup");

  EXPECT_TRUE(CopyFileAtomically(source, backup));
  EXPECT_EQ(test::ReadFile(backup), std::string(200, 's'));
  // A source that cannot be read gives a reason with no second line.
  EXPECT_FALSE(CopyFileAtomically(dir.File("none.cfg"), backup, &reason));
  EXPECT_EQ(reason, "Cannot read " + dir.File("none.cfg"));
  EXPECT_FALSE(CopyFileAtomically(dir.Path(), backup));  // a folder is no file
  // Only Layout.cfg and Layout.BCK remain, so none of the failed copies left a file behind.
  EXPECT_EQ(EntriesIn(dir.Path()), 2);
}

// File systems without hard links, and without a rename that refuses to replace either.
int NoLink(const char *, const char *) {
  errno = EPERM;
  return -1;
}
int NoRenameNoReplace(const char *, const char *) {
  errno = EINVAL;
  return -1;
}

struct NewFileCase {
  const char *what;
  // Each case supplies a set of calls, so every variant of the file-system functions runs the same
  // test body.
  FileSystemCalls calls;
};
// Parameter values print as their short name in gtest's output.
void PrintTo(const NewFileCase &c, std::ostream *out) { *out << c.what; }

class NewFileWrite : public testing::TestWithParam<NewFileCase> {};

TEST_P(NewFileWrite, LandsWholeOnlyWhereNoFileIsAndOneOfManyWritersWins) {
  const FileSystemCalls &calls = GetParam().calls;
  test::TempDir dir;
  const std::string path = dir.File(".Murel.cfg.lock");
  EXPECT_TRUE(WriteNewFileAtomically(path, "first", calls));
  // A second write to a path that already exists returns false and leaves the first content there.
  EXPECT_FALSE(WriteNewFileAtomically(path, "second", calls));
  EXPECT_EQ(test::ReadFile(path), "first");
  EXPECT_EQ(EntriesIn(dir.Path()), 1) << "a temporary file was left";

  // Writers starting together on a file nobody has: exactly one puts its content there.
  for (int round = 0; round < 20; ++round) {
    const std::string racing = dir.File("race" + std::to_string(round));
    // Each writer counts itself in and then spins until all four are ready, so the four calls
    // start as close together as possible.
    std::atomic<int> ready{0};
    std::vector<int> won(4, 0);
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w)
      writers.emplace_back([&, w] {
        ++ready;
        while (ready < 4) std::this_thread::yield();
        won[size_t(w)] = WriteNewFileAtomically(racing, "writer" + std::to_string(w), calls);
      });
    for (std::thread &t : writers) t.join();
    int winners = 0;
    for (int w = 0; w < 4; ++w)
      if (won[size_t(w)]) {
        ++winners;
        // The file holds the winner's own text, never a mix or another writer's text.
        EXPECT_EQ(test::ReadFile(racing), "writer" + std::to_string(w));
      }
    ASSERT_EQ(winners, 1) << "round " << round;
  }
  // Twenty-one entries: the lock file and the 20 race files, with no temporary file left.
  EXPECT_EQ(EntriesIn(dir.Path()), 21);

  // A folder that takes no files: the reason, as for any write.
  try {
    WriteNewFileAtomically(dir.File("missing/x"), "x", calls);
    FAIL() << "no error";
  } catch (const Error &e) {
    EXPECT_EQ(std::string(e.what()),
              "Unable to write to " + dir.File("missing/x") + "\nNo such file or directory");
  }
}

// Three variants: the real system calls; link refused, so the write must rely on RenameNoReplace;
// and both link and the no-replace rename refused.
INSTANTIATE_TEST_SUITE_P(
    FileSystems, NewFileWrite,
    testing::Values(NewFileCase{"links", SystemFileCalls()},
                    NewFileCase{"no links", {&::fchmod, &::fsync, &NoLink, &RenameNoReplace}},
                    NewFileCase{"neither", {&::fchmod, &::fsync, &NoLink, &NoRenameNoReplace}}),
    [](const testing::TestParamInfo<NewFileCase> &info) {
      // Spaces become underscores because gtest test names may only hold letters, digits and
      // underscores.
      std::string name = info.param.what;
      for (char &c : name)
        if (c == ' ') c = '_';
      return name;
    });

TEST(AtomicWrite, RemovingAFileThatIsGoneIsNoFailure) {
  test::TempDir dir;
  test::WriteFile(dir.File("a"), "x");
  RemoveFile(dir.File("a"));
  // Removing a path that is already gone does not throw. Removing a directory does throw, with the
  // system's reason.
  RemoveFile(dir.File("a"));
  EXPECT_EQ(EntriesIn(dir.Path()), 0);
  fs::create_directory(dir.File("folder"));
  try {
    RemoveFile(dir.File("folder"));
    FAIL() << "no error";
  } catch (const Error &e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + dir.File("folder") + "\nIs a directory");
  }
}

}  // namespace
}  // namespace murel
