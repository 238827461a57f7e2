/*
 * Tests IniFile on text built with FromText or read from a path. It covers lookups that ignore
 * letter case with fallback defaults, parsing of integers and booleans, write order and in-place
 * replacement, and the cut of keys at the first '=' and of read values at 2047 characters. It also
 * checks that odd lines are tolerated and that saving replaces the target file whole or leaves it
 * untouched on failure. Writes are checked through the CR LF text that ToText produces.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "formats/config.h"
#include "formats/error.h"
#include "tests/common/test_support.h"

namespace murel {
namespace {

TEST(IniFile, SectionAndKeyNamesIgnoreLetterCase) {
  const IniFile ini = IniFile::FromText(
      "[GLOBAL]\r\nStatusbar=Found\r\n[Global]\r\nPictureDir=pics\r\n[field1]\nVisible=True\n");
  // "[GLOBAL]" and "[Global]" merge into one section, and keys match in any case. ReadSection
  // still returns each key as it was spelled in the text.
  EXPECT_EQ(ini.ReadString("Global", "STATUSBAR", "-"), "Found");
  EXPECT_EQ(ini.ReadString("global", "Picturedir", "-"), "pics");
  EXPECT_EQ(ini.ReadString("FIELD1", "visible", "-"), "True");
  // Both headers land in one section, keys in first-written order.
  EXPECT_EQ(ini.ReadSection("Global"), (std::vector<std::string>{"Statusbar", "PictureDir"}));
}

TEST(IniFile, MissingFileSectionOrKeyGivesTheDefault) {
  test::TempDir dir;
  // A path that does not exist gives an empty file, not an error.
  const IniFile missing(dir.File("none.cfg"));
  EXPECT_EQ(missing.ReadString("Global", "DataFile", "d"), "d");
  EXPECT_EQ(missing.ReadInteger("Global", "FieldCount", 1), 1);
  EXPECT_TRUE(missing.ReadSection("DESIGN").empty());
  const IniFile ini = IniFile::FromText("[Global]\nA=1\n");
  EXPECT_EQ(ini.ReadString("Other", "A", "x"), "x");
  EXPECT_EQ(ini.ReadString("Global", "B", "y"), "y");
}

struct IntCase {
  const char *text;
  int32_t expected;
};

void PrintTo(const IntCase &c, std::ostream *os) { *os << ::testing::PrintToString(std::string(c.text)); }

class IniInteger : public ::testing::TestWithParam<IntCase> {};

TEST_P(IniInteger, ReadsDecimalAndHexOtherwiseDefault) {
  const IniFile ini = IniFile::FromText(std::string("[G]\nK=") + GetParam().text + "\n");
  EXPECT_EQ(ini.ReadInteger("G", "K", -7), GetParam().expected) << GetParam().text;
}

// Decimal and 0x/0X hex values parse. Letters, empty text and values outside int32, such as
// 2147483648, fall back to the default -7. 2147483647 itself is accepted.
INSTANTIATE_TEST_SUITE_P(Cases, IniInteger,
                         ::testing::Values(IntCase{"10", 10}, IntCase{"0x0A", 10},
                                           IntCase{"0X1f", 31}, IntCase{"-3", -3},
                                           IntCase{"TRUE", -7}, IntCase{"", -7},
                                           IntCase{"12abc", -7}, IntCase{"2147483648", -7},
                                           IntCase{"2147483647", 2147483647}));

TEST(IniFile, BooleansAreWrittenAsDigitsAndReadAsIntegers) {
  IniFile ini = IniFile::FromText("[Global]\nMinimize=TRUE\nIgnoreLine=2\nZero=0\n");
  // ReadBool goes through the integer reading, so "2" counts as true and "TRUE" falls back to the
  // default.
  EXPECT_FALSE(ini.ReadBool("Global", "Minimize", false));  // text is no number: default
  EXPECT_TRUE(ini.ReadBool("Global", "IgnoreLine", false));
  EXPECT_FALSE(ini.ReadBool("Global", "Zero", true));
  ini.WriteBool("Global", "Minimize", true);
  ini.WriteBool("Global", "Zero", false);
  EXPECT_EQ(ini.ToText(), "[Global]\r\nMinimize=1\r\nIgnoreLine=2\r\nZero=0\r\n");
}

TEST(IniFile, WritingKeepsOrderAndReplacesInPlace) {
  IniFile ini;
  // "GLOBAL" adds to the Global section. "SEPERATOR" replaces Seperator's value at its first
  // position. Erasing DESIGN removes the Design section written first, so the later DESIGN section
  // is appended last with the new spelling.
  ini.WriteString("Design", "GridSize", "8");
  ini.WriteString("Global", "Seperator", "44");
  ini.WriteString("GLOBAL", "Statusbar", "s");
  ini.WriteString("Global", "SEPERATOR", "59");
  ini.WriteString("FIELD1", "Index", "1");
  ini.EraseSection("DESIGN");
  ini.WriteString("DESIGN", "DETAILVIEW\xA7SELF\xA7", "");
  EXPECT_EQ(ini.ToText(),
            "[Global]\r\nSeperator=59\r\nStatusbar=s\r\n[FIELD1]\r\nIndex=1\r\n"
            "[DESIGN]\r\nDETAILVIEW\xA7SELF\xA7=\r\n");
}

TEST(IniFile, KeyEndsAtItsFirstEqualsSign) {
  IniFile ini;
  // The key holds an '='. After the round trip, everything before the first '=' is the key, and
  // the rest becomes its value.
  ini.WriteString("DESIGN", "OBJECT1\xA7" "DETAILVIEW\xA7*LABEL\xA7Name=Value\xA7", "");
  const IniFile back = IniFile::FromText(ini.ToText());
  EXPECT_EQ(back.ReadSection("DESIGN"),
            std::vector<std::string>{"OBJECT1\xA7" "DETAILVIEW\xA7*LABEL\xA7Name"});
}

TEST(IniFile, ValuesReadAsAtMost2047Characters) {
  const std::string longValue(3000, 'v');
  const IniFile ini = IniFile::FromText("[G]\nK=" + longValue + "\nExact=" +
                                        std::string(2047, 'e') + "\n");
  // A 3000-character value comes back cut to 2047 characters, while a value of exactly 2047 comes
  // back whole.
  EXPECT_EQ(ini.ReadString("G", "K", ""), std::string(2047, 'v'));
  EXPECT_EQ(ini.ReadString("G", "Exact", "").size(), 2047u);
}

TEST(IniFile, LineEndsAndOddLinesAreTolerated) {
  const IniFile ini = IniFile::FromText(
      "stray=line\n[Global]\rA = 1 \r\n\r\n[Empty]\n[Global]\nB=x=y\nno equals sign\n[bad\nC=2");
  // A lone CR ends a line, and blanks around the key and value are trimmed. "B=x=y" keeps "x=y" as
  // its value, and a line with no '=' still lists as a key. The unclosed "[bad" still opens
  // section "bad". A key written before any header cannot be read, not even under an empty section
  // name.
  EXPECT_EQ(ini.ReadInteger("Global", "A", 0), 1);
  EXPECT_EQ(ini.ReadString("Global", "B", ""), "x=y");
  EXPECT_EQ(ini.ReadSection("Global"), (std::vector<std::string>{"A", "B", "no equals sign"}));
  EXPECT_TRUE(ini.SectionExists("Empty"));
  EXPECT_EQ(ini.ReadInteger("bad", "C", 0), 2);
  EXPECT_EQ(ini.ReadString("", "stray", "-"), "-");
}

// All 100000 keys of one section come back in order.
TEST(IniFile, LargeSectionsHaveNoSizeBound) {
  std::string text = "[DESIGN]\n";
  for (int i = 0; i < 100000; ++i) text += "OBJECT" + std::to_string(i) + "\xA7x\xA7=\n";
  const IniFile ini = IniFile::FromText(text);
  const auto keys = ini.ReadSection("DESIGN");
  ASSERT_EQ(keys.size(), 100000u);
  EXPECT_EQ(keys.back(), "OBJECT99999\xA7x\xA7");
}

TEST(IniFile, SaveRoundTripsAndReplacesTheFileWhole) {
  test::TempDir dir;
  const std::string path = dir.File("project.cfg");
  test::WriteFile(path, "[Old]\nGone=1\n");
  IniFile ini(path);
  ini.EraseSection("Old");
  ini.WriteString("Global", "DataFile", "\\\\server\\Import\\archive.txt");
  ini.WriteInteger("Global", "FieldCount", 2);
  // Save writes only what is in memory, so the erased Old section is gone and the file is
  // rewritten with CR LF endings.
  ini.Save();
  EXPECT_EQ(test::ReadFile(path),
            "[Global]\r\nDataFile=\\\\server\\Import\\archive.txt\r\nFieldCount=2\r\n");
  const IniFile back(path);
  EXPECT_EQ(back.ReadInteger("Global", "FieldCount", 0), 2);
}

TEST(IniFile, FailedWriteRaisesAndLeavesTheTargetAsItWas) {
  // root can write into a read-only folder, so for root the failure comes from a folder that does
  // not exist. The message joins the path and the system error text with a newline.
  if (geteuid() == 0) {
    // root ignores folder permissions; a folder that does not exist fails for everyone.
    test::TempDir dir;
    IniFile ini;
    ini.WriteString("Global", "A", "1");
    const std::string path = dir.File("missing/project.cfg");
    try {
      ini.SaveAs(path);
      FAIL() << "no error";
    } catch (const Error &e) {
      EXPECT_EQ(std::string(e.what()),
                "Unable to write to " + path + "\nNo such file or directory");
    }
    return;
  }
  test::TempDir dir;
  const std::string path = dir.File("project.cfg");
  test::WriteFile(path, "[Global]\r\nA=old\r\n");
  // With the folder read-only, Save must throw. Write permission is restored afterwards so TempDir
  // can remove the folder.
  ASSERT_EQ(chmod(dir.Path().c_str(), 0500), 0);
  IniFile ini(path);
  ini.WriteString("Global", "A", "new");
  EXPECT_THROW(ini.Save(), Error);
  chmod(dir.Path().c_str(), 0700);
  // The old content must be intact after the failed save.
  EXPECT_EQ(test::ReadFile(path), "[Global]\r\nA=old\r\n");
}

TEST(IniFile, FailedRenameLeavesTheTargetAndNoTemporaryFile) {
  // A target that is a folder cannot be replaced by a file: the rename fails after the
  // temporary file was written, which must be cleaned up.
  test::TempDir dir;
  const std::string path = dir.File("target.cfg");
  ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
  test::WriteFile(path + "/inside", "keep");
  IniFile ini;
  ini.WriteString("Global", "A", "1");
  EXPECT_THROW(ini.SaveAs(path), Error);
  EXPECT_EQ(test::ReadFile(path + "/inside"), "keep");
  // Only the target folder may remain in dir. Any extra entry would be the temporary file that was
  // left behind.
  int entries = 0;
  for (const auto &e : std::filesystem::directory_iterator(dir.Path())) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

}  // namespace
}  // namespace murel
