/*
 * Tests how data files are split into lines, how single fields are taken from a line, how
 * separator settings are read, and how lines are prepared in place. Every case is checked through
 * both LineList::FromText and LineList::Load, so splitting in memory and splitting from a file
 * must agree. The large-file tests compare Load, under both access modes, against a splitter that
 * reads one byte at a time. PrepareLines changes a LineList in place, and the results are read
 * back through ExtractField, so prepared lines must still read correctly after packing.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "formats/data_file.h"
#include "formats/error.h"
#include "tests/common/test_support.h"

namespace murel {
namespace {

// Copies each line into its own std::string, so whole lists can be compared with EXPECT_EQ and
// printed on failure. It relies only on size() and indexing.
std::vector<std::string> Lines(const LineList &list) {
  std::vector<std::string> out;
  for (size_t i = 0; i < list.size(); ++i) out.emplace_back(list[i]);
  return out;
}

using V = std::vector<std::string>;

struct LoadCase {
  std::string text;
  V lines;
};

// Makes gtest name a failing case by its text, with control bytes escaped, instead of dumping the
// raw bytes of the struct.
void PrintTo(const LoadCase &c, std::ostream *os) { *os << ::testing::PrintToString(c.text); }

class DataFileLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(DataFileLoad, SplitsLinesAtEveryTerminatorKind) {
  const LoadCase &c = GetParam();
  EXPECT_EQ(Lines(LineList::FromText(c.text)), c.lines);
  // The same through a real file.
  test::TempDir dir;
  // Writing the same bytes to disk checks that Load splits exactly as FromText does, including the
  // cases with zero bytes.
  test::WriteFile(dir.File("d.dat"), c.text);
  EXPECT_EQ(Lines(LineList::Load(dir.File("d.dat"))), c.lines);
}

// A line ends at CR, at LF or at the pair CR LF, and a final terminator adds no empty line. For
// example, "\r\n\r\nx" closes two empty lines before "x". The std::string(ptr, 9) form keeps the
// embedded zero bytes, so the cut at the first zero is really exercised.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFileLoad,
    ::testing::Values(LoadCase{"", {}}, LoadCase{"a", {"a"}}, LoadCase{"a\r\n", {"a"}},
                      LoadCase{"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
                      // A final double terminator leaves one empty last line.
                      LoadCase{"a\r\n\r\n", {"a", ""}}, LoadCase{"a\n\n", {"a", ""}},
                      LoadCase{"a\r\r", {"a", ""}}, LoadCase{"\n", {""}},
                      LoadCase{"\r\n\r\nx", {"", "", "x"}},
                      // LF CR is two terminators; CR LF is one.
                      LoadCase{"a\n\rb", {"a", "", "b"}},
                      // A zero byte ends the text.
                      LoadCase{std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},
                      LoadCase{std::string("\0\0\0", 3), {}},
                      // Long lines cross the 16-byte scanning blocks.
                      LoadCase{std::string(40, 'x') + "\r\n" + std::string(17, 'y') + "\r",
                               {std::string(40, 'x'), std::string(17, 'y')}}));

// The error text must carry the full path that was passed to Load.
TEST(DataFile, LoadingAMissingFileFailsWithItsName) {
  test::TempDir dir;
  try {
    LineList::Load(dir.File("none.dat"));
    FAIL();
  } catch (const Error &e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open file " + dir.File("none.dat"));
  }
}

// One separator setting and the separator text it must turn into.
struct SeparatorCase {
  const char *setting;
  std::string separator;
};

void PrintTo(const SeparatorCase &c, std::ostream *os) { *os << ::testing::PrintToString(std::string(c.setting)); }

class Separator : public ::testing::TestWithParam<SeparatorCase> {};

TEST_P(Separator, FromSetting) {
  EXPECT_EQ(SeparatorFromSetting(GetParam().setting), GetParam().separator) << GetParam().setting;
}

// Each of these forms gives the character with that code: a decimal code, hex written with 0x, $
// or x, leading blanks, or a plus sign. "9" gives a tab, and "0" gives one zero byte. Codes
// outside the byte range, such as 300 and -212, fall back to ",". Text that is not a whole number,
// such as "59 ", ";", "::" or empty text, is used as it stands.
INSTANTIATE_TEST_SUITE_P(
    Cases, Separator,
    ::testing::Values(SeparatorCase{"44", ","}, SeparatorCase{",", ","},
                      SeparatorCase{"0x2C", ","}, SeparatorCase{"$2c", ","},
                      SeparatorCase{"x2C", ","}, SeparatorCase{"  59", ";"},
                      SeparatorCase{"+59", ";"}, SeparatorCase{"9", "\t"},
                      SeparatorCase{"300", ","}, SeparatorCase{"-212", ","},
                      SeparatorCase{"59 ", "59 "}, SeparatorCase{";", ";"},
                      SeparatorCase{"", ""}, SeparatorCase{"::", "::"},
                      SeparatorCase{"0", std::string(1, '\0')}));

// One extraction case: n counts fields from 1, and the separator defaults to a comma.
struct FieldCase {
  const char *line;
  int32_t n;
  const char *field;
  const char *separator = ",";
};

void PrintTo(const FieldCase &c, std::ostream *os) { *os << ::testing::PrintToString(std::string(c.line)) << " n=" << c.n; }

class Field : public ::testing::TestWithParam<FieldCase> {};

TEST_P(Field, Extract) {
  const FieldCase &c = GetParam();
  EXPECT_EQ(ExtractField(c.line, c.n, c.separator), c.field)
      << c.line << " n=" << c.n << " sep=" << c.separator;
}

// A field number past the end gives empty text, even at 2147483647. Zero or a negative n gives the
// last field. A trailing separator leaves an empty last field, as in "x,y," field 3. With "::",
// the text "a:::b" matches at its first two colons, so field 2 is ":b".
INSTANTIATE_TEST_SUITE_P(
    Cases, Field,
    ::testing::Values(FieldCase{"a,b,c", 2, "b"}, FieldCase{"a,b,c", 3, "c"},
                      FieldCase{"a,b,c", 4, ""}, FieldCase{"a,b,c", 0, "c"},
                      FieldCase{"a,b,c", -5, "c"}, FieldCase{"abc", 1, "abc"},
                      FieldCase{"abc", 0, "abc"}, FieldCase{"", 1, ""}, FieldCase{"a,,c", 2, ""},
                      FieldCase{"a,,c", 3, "c"}, FieldCase{"x,y,", 3, ""},
                      FieldCase{"a,b,c", 2147483647, ""},
                      // Several characters delimit at the whole text only.
                      FieldCase{"a::b:c::d", 2, "b:c", "::"}, FieldCase{"a::b", 0, "b", "::"},
                      FieldCase{"a:::b", 2, ":b", "::"},
                      // An empty separator delimits nothing.
                      FieldCase{"a,b", 1, "a,b", ""}, FieldCase{"a,b", 2, "", ""},
                      // A letter may separate: fields split the line as stored.
                      FieldCase{"AxbXc", 2, "bXc", "x"}));

// The input text, whether to skip the first line, the separator and qualifier for PrepareLines,
// and the lines expected after it runs.
struct PrepareCase {
  std::string text;
  bool ignoreFirst;
  std::string separator;
  std::string qualifier;
  V lines;
};

void PrintTo(const PrepareCase &c, std::ostream *os) { *os << ::testing::PrintToString(c.text) << " q=" << c.qualifier; }

class Prepare : public ::testing::TestWithParam<PrepareCase> {};

TEST_P(Prepare, Lines) {
  const PrepareCase &c = GetParam();
  LineList list = LineList::FromText(c.text);
  // PrepareLines rewrites list in place, so the result is read from the same object.
  PrepareLines(list, c.ignoreFirst, c.separator, c.qualifier);
  EXPECT_EQ(Lines(list), c.lines);
}

// Every occurrence of the qualifier text is removed and one separator is appended to each line:
// "'x','y'" becomes "x,y,". With "{none}", lines stay as they are. A one-line text keeps its line
// even when the first line is to be skipped. An empty qualifier removes nothing but still appends.
// With "<<", the ">>" stays. The empty last line of "\n\n" becomes just "::".
INSTANTIATE_TEST_SUITE_P(
    Cases, Prepare,
    ::testing::Values(
        PrepareCase{"'Hansen, Anna','Oslo'\r\n", false, ",", "'", {"Hansen, Anna,Oslo,"}},
        PrepareCase{"'x','y'", false, ",", "'", {"x,y,"}},
        PrepareCase{"h\r\n'x','y'\n", true, ",", "'", {"x,y,"}},
        PrepareCase{"a,b\r\nc", false, ",", "{none}", {"a,b", "c"}},
        PrepareCase{"only", true, ",", "{none}", {"only"}},
        PrepareCase{"only", true, ",", "\"", {"only,"}},
        PrepareCase{"head\nrow", true, ";", "{none}", {"row"}},
        // "{none}" is compared exactly; any other text is a qualifier.
        PrepareCase{"a{NONE}b", false, ",", "{NONE}", {"ab,"}},
        PrepareCase{"\"a\"\"b\"", false, ",", "", {"\"a\"\"b\","}},
        PrepareCase{"<<a>>;<<b>>\n\n", false, "::", "<<", {"a>>;b>>::", "::"}},
        PrepareCase{"\"a\";\"b\"\n\"c\"\n", false, ";", "\"", {"a;b;", "c;"}},
        // Packed lines grow by one separator each; CR-only and no final terminator.
        PrepareCase{"a\rb\rc", false, "|", "\"", {"a|", "b|", "c|"}},
        PrepareCase{"", true, ",", "'", {}}));

// Line i becomes "i;x;" after preparing. So among the 2000 packed lines, field 1 must still be
// that line's own number and field 3 must be empty.
TEST(DataFile, PreparedLinesKeepWorkingAfterInPlacePacking) {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "\"" + std::to_string(i) + "\";\"x\"\n";
  LineList list = LineList::FromText(text);
  PrepareLines(list, false, ";", "\"");
  ASSERT_EQ(list.size(), 2000u);
  for (size_t i = 0; i < list.size(); ++i) {
    ASSERT_EQ(ExtractField(list[i], 1, ";"), std::to_string(i));
    ASSERT_EQ(ExtractField(list[i], 3, ";"), "");
  }
}

}  // namespace
}  // namespace murel

namespace murel {
namespace {

// Reference splitter: one byte at a time, as the loading rules read.
std::vector<std::string> ReferenceLines(std::string_view text) {
  // Everything from the first zero byte on is dropped, as Load does.
  if (const size_t zero = text.find('\0'); zero != std::string_view::npos) text = text.substr(0, zero);
  std::vector<std::string> out;
  std::string current;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      out.push_back(current);
      current.clear();
      // A CR directly followed by LF is one terminator, so the LF is skipped. An LF followed by a
      // CR stays two.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      current.push_back(text[i]);
    }
  }
  // A last line with no terminator is kept only when it is non-empty, so a trailing terminator
  // adds no empty line.
  if (!current.empty()) out.push_back(current);
  return out;
}

// Large files are split in parts (halves of a mapped file, blocks of a read one); the
// parts must join seamlessly.
TEST(DataFile, LargeFilesSplitLikeSmallOnes) {
  std::string text;
  const char *ends[] = {"\r\n", "\n", "\r", "\r\n\r\n"};
  // Line i gets i % 150 extra x's and ends with one of four terminators in turn. The fourth, a
  // doubled CR LF, adds an empty line. This repeats until the text passes 9 MiB.
  for (int i = 0; text.size() < (size_t(9) << 20); ++i)
    text += "line " + std::to_string(i) + std::string(size_t(i % 150), 'x') + ends[i % 4];
  test::TempDir dir;
  // Read files are split block by block as they arrive (blocks of a few megabytes): a CR
  // LF, and a line, across a block boundary.
  std::string crlfAcross = text;
  // Puts a CR at the last byte of each of the first eight MiB and an LF at the first byte of the
  // next MiB. Each pair then straddles a boundary but must still count as one terminator.
  for (size_t mb = 1; mb <= 8; ++mb) {
    crlfAcross[(mb << 20) - 1] = '\r';
    crlfAcross[mb << 20] = '\n';
  }
  // The last variant ends exactly at a page boundary (large files are mapped).
  for (const std::string &variant : {text, text.substr(0, text.size() / 2 + 3) + '\0' + "tail",
                                     std::string("a\0", 2) + text, crlfAcross,
                                     text.substr(0, size_t(8) << 20)}) {
    test::WriteFile(dir.File("big.dat"), variant);
    // The expected lines come from the reference splitter for each variant. The variants are: the
    // plain text, the text cut by a zero byte just past its middle, the text after a leading "a"
    // and zero byte (no lines), the straddling pairs, and the text cut to exactly 8 MiB.
    const auto expected = ReferenceLines(variant);
    // Reading and mapping must give identical lines for every variant.
    for (const LineList::Access access : {LineList::Access::Read, LineList::Access::MapOwnFile}) {
      const LineList list = LineList::Load(dir.File("big.dat"), access);
      ASSERT_EQ(list.size(), expected.size());
      for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(list[i], expected[i]) << i;
    }
  }
}

// Preparing a large loaded file gives what preparing the same text in memory gives.
TEST(DataFile, LargeFilesPrepareLikeText) {
  std::string text;
  // Line i is "'i','x" plus i % 40 y's and a closing quote, ended by CR LF, until the text passes
  // 5 MiB.
  for (int i = 0; text.size() < (size_t(5) << 20); ++i)
    text += "'" + std::to_string(i) + "','x" + std::string(size_t(i % 40), 'y') + "'\r\n";
  test::TempDir dir;
  test::WriteFile(dir.File("big.dat"), text);
  // The two-character separator makes each line grow by two bytes, not one, during packing.
  for (const std::string &separator : {std::string(","), std::string(",,")}) {
    LineList loaded = LineList::Load(dir.File("big.dat"), LineList::Access::MapOwnFile);
    LineList inMemory = LineList::FromText(text);
    // Both lists drop their first line and are prepared with the same settings, so any difference
    // comes only from how the lines were loaded.
    PrepareLines(loaded, true, separator, "'");
    PrepareLines(inMemory, true, separator, "'");
    ASSERT_EQ(loaded.size(), inMemory.size());
    for (size_t i = 0; i < loaded.size(); ++i) ASSERT_EQ(loaded[i], inMemory[i]) << i;
    // Each prepared line ends with the separator, so field 3 splits off as empty. For example,
    // "i,,x…,," with ",," gives "i", "x…" and "".
    EXPECT_EQ(ExtractField(loaded[loaded.size() - 1], 3, separator), "");
  }
}

}  // namespace
}  // namespace murel
