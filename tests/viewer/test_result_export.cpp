// Rows taken elsewhere: CSV fields quoted as RFC 4180 says in both encodings, the export
// with its header, byte-order mark and cancellation, and tab-separated rows for the
// clipboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/atomic_file.h"
#include "formats/data_file.h"
#include "tests/common/test_support.h"
#include "viewer/result_export.h"
#include "viewer/search/search_engine.h"

namespace murel::viewer {
namespace {

// Every case starts as Windows-1252 text and is written in both encodings. A value is quoted only
// when it holds the separator, a quote, CR/LF or a leading space, and inner quotes are doubled.
// For example, 6" pipe becomes "6"" pipe". In the UTF-8 output only the bytes are re-encoded, so
// \xF8 turns into \xC3\xB8 and the quoting stays the same.
TEST(CsvField, QuotedOnlyWhereNeededInEitherEncoding) {
  struct Case {
    std::string cp1252;
    std::string utf8;
    std::string ansi;
  };
  // Windows-1252: \xF8 ø, \xC6 Æ, \x80 €.
  const std::vector<Case> cases = {
      {"", "", ""},
      {"Hansen", "Hansen", "Hansen"},
      {"S\xF8ren", "S\xC3\xB8ren", "S\xF8ren"},
      {"\x80 5", "\xE2\x82\xAC 5", "\x80 5"},
      {"Berg, Anna", "\"Berg, Anna\"", "\"Berg, Anna\""},
      {"6\" pipe", "\"6\"\" pipe\"", "\"6\"\" pipe\""},
      {"two\r\nlines", "\"two\r\nlines\"", "\"two\r\nlines\""},
      {" padded", "\" padded\"", "\" padded\""},
      {"\xC6\"", "\"\xC3\x86\"\"\"", "\"\xC6\"\"\""},
  };
  // Each encoding gets a fresh string, because AppendCsvField adds to whatever is already in its
  // target.
  for (const Case &c : cases) {
    std::string utf8;
    AppendCsvField(utf8, c.cp1252, CsvEncoding::Utf8WithBom);
    EXPECT_EQ(utf8, c.utf8) << c.cp1252;
    std::string ansi;
    AppendCsvField(ansi, c.cp1252, CsvEncoding::Windows1252);
    EXPECT_EQ(ansi, c.ansi) << c.cp1252;
  }
  // A record ends in CRLF, and an empty last field still leaves its separator before the CRLF.
  EXPECT_EQ(CsvRecord({"a", "b,c", ""}, CsvEncoding::Windows1252), "a,\"b,c\",\r\n");
  // Another separator: values holding it are quoted, commas are plain text then.
  EXPECT_EQ(CsvRecord({"1,5", "a;b", "x"}, CsvEncoding::Windows1252, ';'),
            "1,5;\"a;b\";x\r\n");
  // With tab as the separator, a tab inside a value forces quoting, while the comma in c,d is
  // plain text.
  EXPECT_EQ(CsvRecord({"a\tb", "c,d"}, CsvEncoding::Windows1252, '\t'), "\"a\tb\"\tc,d\r\n");
}

TEST(CsvField, TheLocalesSeparatorComesFirst) {
  // Passing ',' puts ';' ahead of ','. With '.', no ';' is offered at all.
  EXPECT_EQ(CsvSeparators(','), (std::vector<char>{';', ',', '\t'}));  // Danish, German...
  EXPECT_EQ(CsvSeparators('.'), (std::vector<char>{',', '\t'}));
}

class ExportTest : public ::testing::Test {
 protected:
  // The third line holds a quoted "Bo" and a field that starts with a tab, so both quoting and tab
  // handling are exercised.
  LineList lines = LineList::FromText("Anna;Hansen;Salg\r\nS\xF8ren;Berg, jr.;IT\r\nBo;\"Bo\";\tLager\r\n");
  std::vector<FieldDef> columns = [] {
    std::vector<FieldDef> c(3);
    // FieldDef::Index counts from 1, so column c reads field c + 1 of the ';'-split line.
    for (int i = 0; i < 3; ++i) c[size_t(i)].Index = i + 1;
    return c;
  }();
  SearchEngine engine{lines, ";", columns};
  test::TempDir dir;
};

TEST_F(ExportTest, CsvHasTheCaptionsAndTheRowsInTheChosenEncoding) {
  const std::string path = dir.File("out.csv");
  {
    AtomicFile file(path);
    ASSERT_TRUE(WriteCsv(file, engine, {1, 0}, {0, 1}, {"Fornavn", "Efternavn"},
                         CsvFormat{CsvEncoding::Utf8WithBom, ','}, nullptr));
    file.Commit();
  }
  EXPECT_EQ(test::ReadFile(path),
            "\xEF\xBB\xBF" "Fornavn,Efternavn\r\nS\xC3\xB8ren,\"Berg, jr.\"\r\nAnna,Hansen\r\n");
  {
    AtomicFile file(path);
    // In Windows-1252 the caption byte \xF8 passes through unchanged. The value "Bo" with its
    // quotes becomes """Bo""", while \tLager stays unquoted.
    ASSERT_TRUE(WriteCsv(file, engine, {2}, {0, 1, 2}, {"F\xF8rst", "B", "C"},
                         CsvFormat{CsvEncoding::Windows1252, ';'}, nullptr));
    file.Commit();
  }
  EXPECT_EQ(test::ReadFile(path), "F\xF8rst;B;C\r\nBo;\"\"\"Bo\"\"\";\tLager\r\n");
}

TEST_F(ExportTest, ACancelledExportLeavesTheFileAsItWas) {
  const std::string path = dir.File("out.csv");
  test::WriteFile(path, "before");
  std::vector<uint32_t> many;
  // There are 40000 rows that cycle through the three lines, enough to reach the progress callback
  // more than once.
  for (int i = 0; i < 40000; ++i) many.push_back(uint32_t(i % 3));
  std::vector<size_t> calls;
  {
    AtomicFile file(path);
    // The callback gets the number of rows written so far. The first call returns true and the
    // second returns false, which cancels the export.
    const bool done = WriteCsv(file, engine, many, {0}, {"A"}, CsvFormat{CsvEncoding::Windows1252},
                               [&](size_t written) {
                                 calls.push_back(written);
                                 return calls.size() < 2;
                               });
    // Because Commit is never called, the AtomicFile's destructor leaves the target file
    // untouched.
    EXPECT_FALSE(done);
  }
  // Progress is reported once every 16384 rows.
  EXPECT_EQ(calls, (std::vector<size_t>{16384, 32768}));
  EXPECT_EQ(test::ReadFile(path), "before");
}

TEST_F(ExportTest, ClipboardRowsAreTabSeparatedWithOneCellPerValue) {
  // Clipboard rows use LF and never quote. The tab inside \tLager becomes a space so that each
  // value keeps one cell, and "Bo" keeps its quotes literally.
  EXPECT_EQ(TabSeparatedRows(engine, {2, 1}, {0, 2, 1}),
            "Bo\t Lager\t\"Bo\"\nS\xF8ren\tIT\tBerg, jr.\n");
  // An empty row list yields an empty string with no trailing newline.
  EXPECT_EQ(TabSeparatedRows(engine, {}, {0}), "");
}

}  // namespace
}  // namespace murel::viewer
