// File age as a packed local date-time stamp, and the copy that keeps the modification time.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "platform/files.h"
#include "tests/common/test_support.h"

namespace {

using murel::platform::CopyFileKeepingTime;
using murel::platform::CopyOutcome;
using murel::platform::FileAge;

// setFileTime needs an open file, so the file is opened read-write first; a failed ASSERT here
// ends only this helper.
void SetTime(const std::string &path, const QDateTime &time) {
  QFile f(QString::fromStdString(path));
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
}

TEST(FileAge, PacksLocalTimeAtTwoSecondResolution) {
  murel::test::TempDir dir;
  const std::string file = dir.File("a.txt");
  murel::test::WriteFile(file, "x");
  const QDate day(2024, 3, 5);
  SetTime(file, QDateTime(day, QTime(13, 47, 31)));
  // Worked stamp: year 2024 - 1980 = 44 from bit 25, month 3 from bit 21, day 5 from bit 16, hour
  // 13 from bit 11, minute 47 from bit 5, and 31 seconds in two-second units = 15 in the low five
  // bits.
  const uint32_t expected = (44u << 25) | (3u << 21) | (5u << 16) | (13u << 11) | (47u << 5) | 15u;
  EXPECT_EQ(FileAge(QString::fromStdString(file)), expected);
  // 30 seconds also gives 15 (30 / 2), so the stamp is unchanged; 32 seconds gives 16, one more in
  // the low field.
  SetTime(file, QDateTime(day, QTime(13, 47, 30)));  // same two-second step
  EXPECT_EQ(FileAge(QString::fromStdString(file)), expected);
  SetTime(file, QDateTime(day, QTime(13, 47, 32)));
  EXPECT_EQ(FileAge(QString::fromStdString(file)), expected + 1);
  EXPECT_EQ(FileAge(QString::fromStdString(dir.File("missing"))), std::nullopt);
  // Both a missing path and a directory give no stamp instead of a value.
  EXPECT_EQ(FileAge(dir.QPath()), std::nullopt);  // a directory has no age
}

TEST(CopyFileKeepingTime, CopiesBytesAndTimeAndLeavesTheTargetOnFailure) {
  murel::test::TempDir dir;
  const std::string source = dir.File("remote/data.txt");
  const std::string target = dir.File("local.dat");
  // The contents hold a zero byte and a high byte, so the copy must be exact and binary over all
  // four bytes.
  murel::test::WriteFile(source, std::string("a\0b\xE6", 4));
  const QDateTime time(QDate(2021, 1, 2), QTime(3, 4, 6));
  SetTime(source, time);
  // The target starts out longer than the source, so the bytes compared below also show that its
  // old tail is gone.
  murel::test::WriteFile(target, "old contents that are longer");

  ASSERT_EQ(CopyFileKeepingTime(QString::fromStdString(source), QString::fromStdString(target)),
            CopyOutcome::Copied);
  EXPECT_EQ(murel::test::ReadFile(target), std::string("a\0b\xE6", 4));
  // The target must take the source's modification time, not the time of the copy.
  EXPECT_EQ(QFileInfo(QString::fromStdString(target)).lastModified(), time);

  // Three failures: a missing source, a directory as source, and a target folder that does not
  // exist.
  EXPECT_EQ(CopyFileKeepingTime(QString::fromStdString(dir.File("missing")),
                                QString::fromStdString(target)),
            CopyOutcome::Failed);
  EXPECT_EQ(CopyFileKeepingTime(dir.QPath(), QString::fromStdString(target)), CopyOutcome::Failed);
  EXPECT_EQ(CopyFileKeepingTime(QString::fromStdString(source),
                                QString::fromStdString(dir.File("no/such/folder/x"))),
            CopyOutcome::Failed);
  // After all three failures the target still holds the bytes of the earlier successful copy.
  EXPECT_EQ(murel::test::ReadFile(target), std::string("a\0b\xE6", 4));
}

}  // namespace
