// What the viewer reads at start-up: settings with its defaults, the column table, the
// layout list, and the prepared line list.
#include <gtest/gtest.h>

#include "viewer/startup/viewer_config.h"
#include "formats/error.h"
#include "tests/common/test_support.h"

namespace murel::viewer {
namespace {

// Every test parses its INI text with the program folder "/opt/murel/", so the default picture
// folder becomes "/opt/murel\\": the last slash is dropped and a backslash ends the path.
ViewerConfig Read(std::string_view ini) { return ReadViewerConfig(IniFile::FromText(ini), "/opt/murel/"); }

TEST(ViewerConfig, DefaultsOfTheViewer) {
  const ViewerConfig c = Read("");
  EXPECT_EQ(c.pictureDir, "/opt/murel\\");
  EXPECT_EQ(c.qualifier, "{none}");
  EXPECT_EQ(c.statusFormat, "Found %d matches in %d entries.");
  EXPECT_EQ(c.searchCaption, "Free text &search");
  EXPECT_EQ(c.fieldCount, 1);
  EXPECT_EQ(c.separator, ",");
  EXPECT_FALSE(c.minimize);
  EXPECT_FALSE(c.ignoreLine);
  EXPECT_TRUE(c.layout.empty());
  EXPECT_EQ(c.nextObjectId, -1);
  EXPECT_TRUE(c.columns.empty());  // no [FIELD1] section: nothing to show
  // A sum of zero visible widths is reported as 1, even with no columns at all.
  EXPECT_EQ(c.totalColumnWidth, 1);
  EXPECT_FALSE(c.error);
}

TEST(ViewerConfig, GlobalSettings) {
  // Seperator and DetailsSeperator differ in form: 59 is taken as a character code and gives ';',
  // while '"' is taken as it stands.
  const ViewerConfig c = Read(
      "[GLOBAL]\nSeperator=59\nDetailsSeperator=\"\nMailDomain=@example.dk\nStatusbar=%d/%d\n"
      "FullSearch=&Find\nMinimize=2\nIgnoreLine=1\nDataFile=\\\\server\\share\\people.txt\n");
  EXPECT_EQ(c.separator, ";");
  EXPECT_EQ(c.qualifier, "\"");
  EXPECT_EQ(c.mailDomain, "@example.dk");
  EXPECT_EQ(c.statusFormat, "%d/%d");
  EXPECT_EQ(c.searchCaption, "&Find");
  EXPECT_TRUE(c.minimize);
  EXPECT_TRUE(c.ignoreLine);
  EXPECT_EQ(c.dataFile, "\\\\server\\share\\people.txt");
}

TEST(ViewerConfig, PictureDirectory) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"PictureDir=C:\\pics\\", "C:\\pics\\"},
      {"PictureDir=C:\\pics", "C:\\pics\\"},
      {"PictureDir=", "/opt/murel\\"},
      {"PictureDir=/srv/pics/", "/srv/pics/\\"},
  };
  // A backslash is added only when the path does not already end in one, so "/srv/pics/" gains one
  // after its slash, and an empty value falls back to the default.
  for (const auto &[line, dir] : cases) EXPECT_EQ(Read("[Global]\n" + line + "\n").pictureDir, dir) << line;
}

TEST(ViewerConfig, ColumnDefinitions) {
  // Only the spellings of "true" count as visible or as a drop-down; "1" and "yes" leave a column
  // hidden or without a drop-down.
  const ViewerConfig c = Read(
      "[Global]\nFieldCount=6\n"
      "[FIELD1]\nIndex=3\nCaption=Name\nWidth=100\nAlignment=Center\nDropdown=true\n"  // no Visible
      "[FIELD2]\nIndex=1\nCaption=City\nWidth=50\nVisible=True\nAlignment=Right\nDropdown=TRUE\n"
      "[FIELD3]\nWidth=30\nVisible=true\nAlignment=middle\n"
      "[FIELD4]\nWidth=40\nVisible=1\n"
      "[FIELD5]\nWidth=40\nVisible=yes\n"
      "[FIELD6]\nWidth=20\nVisible=TRUE\nDropdown=yes\n");
  ASSERT_EQ(c.columns.size(), 6u);
  // Entries 1, 2 and 5 are FIELD2, FIELD3 and FIELD6, the ones marked true; their widths 50 + 30 +
  // 20 give the 100 below.
  EXPECT_EQ(c.visibleEntries, (std::vector<int>{1, 2, 5}));
  EXPECT_EQ(c.totalColumnWidth, 100);  // hidden columns count 0
  EXPECT_EQ(c.columns[0].Index, 3);
  // A hidden column's width reads as 0, whatever its Width says.
  EXPECT_EQ(c.columns[0].Width, 0);
  EXPECT_FALSE(c.columns[0].Visible);
  EXPECT_EQ(c.columns[0].Alignment, "CENTER");
  EXPECT_EQ(c.columns[1].Caption, "City");
  EXPECT_EQ(c.columns[1].Alignment, "RIGHT");
  EXPECT_TRUE(c.columns[1].Dropdown);
  EXPECT_EQ(c.columns[2].Alignment, "MIDDLE");
  EXPECT_EQ(c.columns[2].Caption, "");
  EXPECT_EQ(c.columns[2].Index, 0);
  EXPECT_EQ(c.columns[3].Alignment, "LEFT");
  EXPECT_FALSE(c.columns[5].Dropdown);
}

TEST(ViewerConfig, TotalWidthOfZeroBecomesOne) {
  EXPECT_EQ(Read("[FIELD1]\nVisible=True\nWidth=0\n").totalColumnWidth, 1);
  EXPECT_EQ(Read("[FIELD1]\nVisible=False\nWidth=70\n").totalColumnWidth, 1);
}

TEST(ViewerConfig, ColumnTableFollowsTheSectionsPresent) {
  std::string many = "[Global]\nFieldCount=60\n";
  for (int n = 1; n <= 55; ++n) many += "[FIELD" + std::to_string(n) + "]\nVisible=True\nWidth=1\n";
  const ViewerConfig big = Read(many);
  EXPECT_EQ(big.columns.size(), 55u);  // more than 51 definitions are kept
  EXPECT_EQ(big.visibleEntries.size(), 55u);

  // The table is sized by the sections present, not by FieldCount.
  const ViewerConfig huge = Read("[Global]\nFieldCount=2000000000\n[FIELD1]\nVisible=True\n[Field3]\n[FIELD07]\n");
  EXPECT_EQ(huge.fieldCount, 2000000000);
  EXPECT_EQ(huge.columns.size(), 2u);  // FIELD1 and FIELD3; FIELD07 is no column's name
  // Each entry is the section number minus one: FIELD1 gives 0 and Field3 gives 2. ColumnPosition
  // finds an entry's place in the table, or -1 when there is none.
  EXPECT_EQ(huge.columnEntries, (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(ColumnPosition(huge, 2), 1);
  EXPECT_EQ(ColumnPosition(huge, 1), -1);

  // Nor by the highest section number.
  const ViewerConfig far = Read(
      "[Global]\nFieldCount=2147483647\n[FIELD2147483647]\nVisible=True\nIndex=2\n[FIELD5000000]\n");
  ASSERT_EQ(far.columns.size(), 2u);
  EXPECT_EQ(far.columnEntries, (std::vector<int32_t>{4999999, 2147483646}));
  EXPECT_EQ(far.visibleEntries, std::vector<int>{1});
  EXPECT_EQ(far.columns[1].Index, 2);

  const ViewerConfig few = Read("[Global]\nFieldCount=1\n[FIELD1]\nVisible=True\n[FIELD2]\nVisible=True\n");
  EXPECT_EQ(few.columns.size(), 1u);  // sections past FieldCount are ignored
  // A FieldCount below 1 keeps no column.
  EXPECT_TRUE(Read("[Global]\nFieldCount=-3\n[FIELD1]\nVisible=True\n").columns.empty());
}

TEST(ViewerConfig, LayoutList) {
  // The head record's fields are separated by the byte \xA7, and its fifth field, 12, becomes
  // nextObjectId. The layout keeps each key without the "=" and its empty value.
  const std::string head = "DETAILVIEW\xA7SELF\xA7" "669\xA7" "246\xA7" "12\xA7" "Detail View\xA7\xA7";
  const ViewerConfig c = Read("[DESIGN]\n" + head + "=\nOBJECT1\xA7x\xA7=\n");
  EXPECT_EQ(c.layout, (std::vector<std::string>{head, "OBJECT1\xA7x\xA7"}));
  EXPECT_EQ(c.nextObjectId, 12);

  // The layout list has no size bound: 20 KB of records are all read, in file order.
  std::string design = "[DESIGN]\n" + head + "=\n";
  // 200 records of 99 bytes each follow the head, the last starting "299".
  for (int i = 0; i < 200; ++i) design += std::to_string(100 + i) + std::string(96, 'k') + "=\n";
  const ViewerConfig big = Read(design);
  ASSERT_EQ(big.layout.size(), 201u);
  EXPECT_EQ(big.layout.back().substr(0, 3), "299");
}

TEST(ViewerConfig, HeadRecordWithoutNumberStopsTheReading) {
  const ViewerConfig c = Read(
      "[Global]\nFieldCount=1\nSeperator=59\nMailDomain=@x\n[FIELD1]\nVisible=True\n"
      "[DESIGN]\nDETAILVIEW\xA7SELF\xA7" "1\xA7" "2\xA7" "abc\xA7=\n");
  ASSERT_TRUE(c.error);
  // The message names the text that failed to convert, "abc" in the head record.
  EXPECT_EQ(c.error->English(), "'abc' is not a valid integer value");
  EXPECT_EQ(c.mailDomain, "@x");  // read before the layout
  EXPECT_EQ(c.separator, ",");    // later steps keep their defaults
  EXPECT_TRUE(c.columns.empty());
}

TEST(LoadViewerLines, PreparesAsConfigured) {
  test::TempDir dir;
  // A data file that does not exist gives an empty list, not an error.
  EXPECT_TRUE(LoadViewerLines(dir.File("missing.dat"), Read("")).empty());

  test::WriteFile(dir.File("people.dat"), "\"Name\";\"City\"\r\n\"Anna\";\"Oslo\"\r\n");
  // With IgnoreLine the header row is dropped, the quotes are stripped from each field, and every
  // field is followed by the separator, giving "Anna;Oslo;".
  const ViewerConfig c = Read("[Global]\nSeperator=59\nDetailsSeperator=\"\nIgnoreLine=1\n");
  const LineList lines = LoadViewerLines(dir.File("people.dat"), c);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Anna;Oslo;");

  try {
    // A folder passes as a path but cannot be read as data, so it throws an Error naming the path.
    LoadViewerLines(dir.Path(), c);
    ADD_FAILURE() << "a folder was read as a data file";
  } catch (const Error &e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open file " + dir.Path());
  }
}

}  // namespace
}  // namespace murel::viewer
