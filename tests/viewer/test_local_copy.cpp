// The local copy refresh: a copy is replaced only by a complete, stable copy of the remote
// file; a copy that no longer matches the remote file is replaced at the next start;
// only regular files are read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "formats/data_file.h"
#include "viewer/startup/local_copy.h"
#include "tests/common/test_support.h"

namespace murel::viewer {
namespace {

using namespace std::chrono_literals;
using platform::StampOf;

int64_t SystemRead(int fd, char *buffer, size_t size) { return ::read(fd, buffer, size); }

class LocalCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteFile(remote, Contents('n', 300000));
    test::WriteFile(local, "the good copy of an earlier start\r\n");
  }
  static std::string Contents(char c, size_t size) { return std::string(size, c); }
  QString Q(const std::string &path) const { return QString::fromStdString(path); }
  void Refresh(const platform::CopyRead &read = {}) { RefreshLocalCopy(Q(remote), Q(local), read, 0ms); }
  bool InStep() const { return StampOf(Q(local)) == StampOf(Q(remote)); }

  test::TempDir dir;
  std::string remote = dir.File("share/people.txt");
  std::string local = dir.File("Murel.Dat");
};

TEST_F(LocalCopy, AReadThatEndsEarlyNeverReplacesTheCopy) {
  const std::string good = test::ReadFile(local);
  int attempts = 0;
  // Every attempt gets end-of-file after 100 000 of the 300 000 bytes.
  Refresh([&, delivered = int64_t(0)](int fd, char *buffer, size_t size) mutable -> int64_t {
    if (delivered == 0) ++attempts;
    const size_t n = size_t(std::min<int64_t>(int64_t(size), 100000 - delivered));
    if (n == 0) {
      delivered = 0;
      return 0;
    }
    const int64_t got = ::read(fd, buffer, n);
    delivered += got;
    return got;
  });
  EXPECT_EQ(attempts, 2);  // tried once more after the pause
  EXPECT_EQ(test::ReadFile(local), good);
  EXPECT_FALSE(InStep());

  Refresh();  // the next start reads the whole file
  EXPECT_EQ(test::ReadFile(local), test::ReadFile(remote));
  EXPECT_TRUE(InStep());
}

TEST_F(LocalCopy, ARemoteFileRewrittenDuringTheCopyIsCopiedOnceItIsStable) {
  // The export appends to the file while the first attempt reads it.
  bool grown = false;
  Refresh([&](int fd, char *buffer, size_t size) -> int64_t {
    if (!grown) {
      grown = true;
      std::this_thread::sleep_for(5ms);  // a later modification time on coarse clocks
      std::ofstream(remote, std::ios::binary | std::ios::app) << Contents('m', 1000);
    }
    return SystemRead(fd, buffer, size);
  });
  EXPECT_EQ(test::ReadFile(local), test::ReadFile(remote));
  EXPECT_EQ(test::ReadFile(local).size(), 301000u);
  EXPECT_TRUE(InStep());
}

TEST_F(LocalCopy, ARemoteFileThatKeepsChangingLeavesTheOldCopyOrAnUnstampedFirstCopy) {
  const std::string good = test::ReadFile(local);
  // Every attempt sees the file grow once it has started reading.
  auto growing = [&, started = false](int fd, char *buffer, size_t size) mutable -> int64_t {
    if (!started) {
      started = true;
      std::this_thread::sleep_for(5ms);
      std::ofstream(remote, std::ios::binary | std::ios::app) << 'x';
    }
    const int64_t n = SystemRead(fd, buffer, size);
    if (n == 0) started = false;
    return n;
  };
  Refresh(growing);
  EXPECT_EQ(test::ReadFile(local), good);

  // Without an earlier copy the bytes read are kept, but not as an up-to-date copy: the
  // next start copies again.
  std::filesystem::remove(local);
  Refresh(growing);
  EXPECT_FALSE(test::ReadFile(local).empty());
  EXPECT_FALSE(InStep());
  Refresh();
  EXPECT_TRUE(InStep());
  EXPECT_EQ(test::ReadFile(local), test::ReadFile(remote));
}

TEST_F(LocalCopy, ACopyIsReplacedWhenItsSizeOrTimeDiffersFromTheRemoteFile) {
  Refresh();
  ASSERT_TRUE(InStep());
  const auto stamp = std::filesystem::last_write_time(remote);

  // A copy taken while the export rewrote the file: the remote's time, half its bytes.
  test::WriteFile(local, Contents('n', 150000));
  std::filesystem::last_write_time(local, stamp);
  Refresh();
  EXPECT_EQ(test::ReadFile(local).size(), 300000u);

  // The rewrite ended within the same two seconds: only the fine time tells.
  test::WriteFile(remote, Contents('r', 300000));
  std::filesystem::last_write_time(remote, stamp + 1ms);
  Refresh();
  EXPECT_EQ(test::ReadFile(local), Contents('r', 300000));

  // Same size and time: the copy is kept, whatever its bytes.
  test::WriteFile(local, Contents('k', 300000));
  std::filesystem::last_write_time(local, stamp + 1ms);
  Refresh();
  EXPECT_EQ(test::ReadFile(local), Contents('k', 300000));
}

TEST_F(LocalCopy, OnlyRegularFilesAreRead) {
  const std::string good = test::ReadFile(local);
  const std::string fifo = dir.File("share/fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Should a refresh wait for a writer, one comes after a while and closes at once, so
  // the test ends in either case.
  std::atomic<bool> done = false;
  std::thread writer([&] {
    const auto deadline = std::chrono::steady_clock::now() + 3s;
    while (!done && std::chrono::steady_clock::now() < deadline) {
      const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) {
        ::close(fd);
        return;
      }
      std::this_thread::sleep_for(10ms);
    }
  });
  RefreshLocalCopy(Q(fifo), Q(local), {}, 0ms);
  done = true;
  writer.join();
  EXPECT_EQ(test::ReadFile(local), good);

  RefreshLocalCopy(QStringLiteral("/dev/zero"), Q(local), {}, 0ms);
  EXPECT_EQ(test::ReadFile(local), good);
  RefreshLocalCopy(dir.QPath(), Q(local), {}, 0ms);
  EXPECT_EQ(test::ReadFile(local), good);
}

TEST_F(LocalCopy, AShareThatStopsAnsweringIsGivenUpAfterTheStallLimit) {
  const std::string good = test::ReadFile(local);
  // The first block comes, then the share answers no more until it is let go.
  auto release = std::make_shared<std::atomic<bool>>(false);
  auto blocks = std::make_shared<std::atomic<int>>(0);
  const platform::CopyRead hanging = [release, blocks](int fd, char *buffer, size_t size) {
    if (blocks->fetch_add(1) == 1)
      while (!release->load()) std::this_thread::sleep_for(10ms);
    return SystemRead(fd, buffer, std::min<size_t>(size, 4096));
  };
  std::vector<std::chrono::seconds> told;
  CopyWatch watch;
  watch.stallLimit = 1500ms;
  watch.waiting = [&](std::chrono::seconds waited) { told.push_back(waited); };
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(RefreshLocalCopy(Q(remote), Q(local), hanging, 0ms, watch));
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, 1500ms);
  EXPECT_LT(took, 5s);
  EXPECT_EQ(told, (std::vector<std::chrono::seconds>{1s}));
  EXPECT_EQ(test::ReadFile(local), good);

  // The share answers again: the left thread finishes its copy on its own.
  release->store(true);
  for (int i = 0; i < 500 && !InStep(); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(InStep());

  // Cancelled (the program closing): given up at once, long before the limit.
  release->store(false);
  blocks->store(0);
  test::WriteFile(remote, Contents('c', 300000));
  auto cancel = std::make_shared<std::atomic<bool>>(true);
  watch.stallLimit = 60s;
  watch.cancel = cancel;
  const auto cancelled = std::chrono::steady_clock::now();
  EXPECT_FALSE(RefreshLocalCopy(Q(remote), Q(local), hanging, 0ms, watch));
  EXPECT_LT(std::chrono::steady_clock::now() - cancelled, 2s);
  release->store(true);
}

// ---- Copies of UTF-8 exports, kept decoded ----------------------------------------------

const std::string kDanish =
    "Navn;By\r\nS\xC3\xB8ren Kj\xC3\xA6r;K\xC3\xB8" "benhavn\r\n\xC3\x85se \xE2\x82\xAC;\xC5\x81\xC3\xB3" "d\xC5\xBA\r\n";
const std::string kMark = "\xEF\xBB\xBF";

// The lines the viewer reads from its copy (in the encoding CopyEncoding gives) against
// those it reads from the file itself with the setting.
::testing::AssertionResult ReadsAsTheFile(const std::string &local, const std::string &remote,
                                          TextEncoding setting) {
  const LineList copy = LineList::Load(local, LineList::Access::Read,
                                       CopyEncoding(QString::fromStdString(local), setting));
  const LineList file = LineList::Load(remote, LineList::Access::Read, setting);
  if (copy.size() != file.size())
    return ::testing::AssertionFailure() << copy.size() << " lines against " << file.size();
  for (size_t i = 0; i < copy.size(); ++i)
    if (copy[i] != file[i]) return ::testing::AssertionFailure() << "line " << i << ": " << copy[i];
  return ::testing::AssertionSuccess();
}

class DecodedCopy : public LocalCopy {
 protected:
  // A refresh that counts the blocks read from the remote file.
  void Refresh(TextEncoding setting) {
    RefreshLocalCopy(Q(remote), Q(local),
                     [this](int fd, char *buffer, size_t size) {
                       ++reads;
                       return SystemRead(fd, buffer, size);
                     },
                     0ms, {}, setting);
  }
  int reads = 0;
};

// The copy holds what the viewer reads (decoded where decoding changes anything), stands
// for the remote file by its record, and is not taken again while the file is unchanged.
TEST_F(DecodedCopy, EachExportReadsFromItsCopyAsFromTheFile) {
  struct Case {
    const char *what;
    std::string text;
    TextEncoding setting;
    bool decoded;  // the copy's bytes differ from the file's
  };
  const std::string windows = "Navn;By\r\nS\xF8ren;K\xF8" "benhavn\r\n";
  // Valid UTF-8 beyond the head the loader looks at first, then a Windows-1252 byte.
  const std::string late = std::string(100000, 'a') + "\xC3\xB8\r\nS\xF8ren\r\n";
  const Case cases[] = {
      {"UTF-8, Automatic", kDanish, TextEncoding::Automatic, true},
      {"UTF-8 with a mark, Automatic", kMark + kDanish, TextEncoding::Automatic, true},
      {"UTF-8 with a mark, UTF-8", kMark + kDanish, TextEncoding::Utf8, true},
      // Decoded, these bytes would look like UTF-8 again: the copy is read as it is.
      {"UTF-8 spelling out mojibake", "L\xC3\x83\xC2\xB8n\r\n", TextEncoding::Automatic, true},
      {"Windows-1252, Automatic", windows, TextEncoding::Automatic, false},
      {"Windows-1252 late, Automatic", late, TextEncoding::Automatic, false},
      {"Windows-1252 with a mark, Automatic", kMark + windows, TextEncoding::Automatic, true},
      {"Windows-1252, UTF-8", windows, TextEncoding::Utf8, true},
      {"ASCII, Automatic", "Navn;By\r\nAnna;Vejle\r\n", TextEncoding::Automatic, false},
      {"UTF-8, Windows-1252", kDanish, TextEncoding::Windows1252, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(local);
    std::filesystem::remove(local + ".stamp");
    test::WriteFile(remote, c.text);
    reads = 0;
    Refresh(c.setting);
    EXPECT_GT(reads, 0);
    EXPECT_EQ(test::ReadFile(local) != c.text, c.decoded);
    EXPECT_TRUE(ReadsAsTheFile(local, remote, c.setting));
    EXPECT_EQ(CopiedStamp(Q(local)), StampOf(Q(remote)));
    if (c.setting != TextEncoding::Windows1252) {
      // Known to read as Windows-1252: the quick way.
      EXPECT_EQ(CopyEncoding(Q(local), c.setting), TextEncoding::Windows1252);
    }
    reads = 0;
    Refresh(c.setting);
    EXPECT_EQ(reads, 0);
    EXPECT_TRUE(ReadsAsTheFile(local, remote, c.setting));
  }
}

TEST_F(DecodedCopy, ANewExportOrAnotherSettingTakesTheCopyAgainOrDecodesItWhereItLies) {
  test::WriteFile(remote, kDanish);
  Refresh(TextEncoding::Automatic);
  const std::string decoded = test::ReadFile(local);
  ASSERT_NE(decoded, kDanish);

  // The export rewritten (a later time, another size): copied and decoded again.
  test::WriteFile(remote, kDanish + "Bo;Ry\r\n");
  std::filesystem::last_write_time(remote, std::filesystem::last_write_time(remote) + 1s);
  Refresh(TextEncoding::Automatic);
  EXPECT_EQ(test::ReadFile(local), decoded + "Bo;Ry\r\n");
  EXPECT_EQ(CopiedStamp(Q(local)), StampOf(Q(remote)));

  // Windows-1252 wants the bytes themselves: the decoded copy is taken again.
  reads = 0;
  Refresh(TextEncoding::Windows1252);
  EXPECT_GT(reads, 0);
  EXPECT_EQ(test::ReadFile(local), test::ReadFile(remote));
  EXPECT_TRUE(ReadsAsTheFile(local, remote, TextEncoding::Windows1252));

  // Back to Automatic: the copy holds the file's bytes, so it is decoded where it lies.
  reads = 0;
  Refresh(TextEncoding::Automatic);
  EXPECT_EQ(reads, 0);
  EXPECT_EQ(test::ReadFile(local), decoded + "Bo;Ry\r\n");
  EXPECT_TRUE(ReadsAsTheFile(local, remote, TextEncoding::Automatic));

  // A copy changed behind the record's back is not trusted: it no longer stands for the
  // file, is read by the setting, and is taken again.
  test::WriteFile(local, "Anna;Vejle\r\n");
  EXPECT_NE(CopiedStamp(Q(local)), StampOf(Q(remote)));
  EXPECT_EQ(CopyEncoding(Q(local), TextEncoding::Automatic), TextEncoding::Automatic);
  Refresh(TextEncoding::Automatic);
  EXPECT_EQ(test::ReadFile(local), decoded + "Bo;Ry\r\n");
}

}  // namespace
}  // namespace murel::viewer
