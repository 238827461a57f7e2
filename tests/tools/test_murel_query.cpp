// murel-query as a program: its rows must be the rows the search engine gives for the same
// configuration, data, search text, filters and sort column.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "viewer/search/search_engine.h"
#include "viewer/search/status_format.h"
#include "viewer/startup/viewer_config.h"
#include "formats/text.h"
#include "tests/common/test_support.h"

namespace murel::viewer {
namespace {

// FIELD1 (the phone) is hidden, so visible column k is column table entry k + 1.
constexpr std::string_view kConfig =
    "[Global]\r\nSeperator=;\r\nDetailsSeperator=\"\r\nDataFile=data\\people.txt\r\nIgnoreLine=1\r\n"
    "Statusbar=%d of %d\r\nFieldCount=4\r\n"
    "[FIELD1]\r\nIndex=3\r\nCaption=Phone\r\nWidth=50\r\nVisible=False\r\n"
    "[FIELD2]\r\nIndex=1\r\nCaption=First\r\nWidth=100\r\nVisible=True\r\n"
    "[FIELD3]\r\nIndex=2\r\nCaption=Last\r\nWidth=100\r\nVisible=True\r\n"
    "[FIELD4]\r\nIndex=4\r\nCaption=City\r\nWidth=100\r\nVisible=True\r\nDropdown=True\r\n";

// Builds a 60-row export in Windows-1252 behind a quoted header row, which the configuration skips
// with IgnoreLine=1. The first name cycles through 7 entries, the last name is entry (i*3)%5, the
// phone is 20000000 + i*7919, and the city changes every two rows through (i/2)%4. For example,
// row 0 is Anna, Hansen, 20000000, Odense, and row 1 takes last[3], Østergaard, with phone
// 20007919.
std::string People() {
  // Windows-1252: \xF8 ø, \xD8 Ø, \xE6 æ, \xC5 Å.
  const char *first[] = {"Anna", "S\xF8ren", "Joanna", "Bo", "\xC5se", "Lars", "Mette"};
  const char *last[] = {"Hansen", "Jensen", "Kj\xE6r", "\xD8stergaard", "Berg"};
  const char *city[] = {"Odense", "K\xF8" "benhavn", "Aarhus", "Vejle"};
  std::string text = "\"First\";\"Last\";\"Phone\";\"City\"\r\n";
  for (int i = 0; i < 60; ++i)
    text += std::string("\"") + first[i % 7] + "\";\"" + last[(i * 3) % 5] + "\";\"" +
            std::to_string(20000000 + i * 7919) + "\";\"" + city[(i / 2) % 4] + "\"\r\n";
  return text;
}

struct Result {
  int exitCode = -1;
  std::string out, err;
};

class MurelQuery : public ::testing::Test {
 protected:
  // The configuration names its data file as data\people.txt, so the export is written into the
  // data folder beside it.
  void SetUp() override {
    test::WriteFile(dir_.File("people.cfg"), kConfig);
    test::WriteFile(dir_.File("data/people.txt"), People());
  }

  // Arguments are UTF-8.
  Result Run(const std::vector<std::string> &arguments, const std::string &input = {},
             const char *config = "people.cfg", const QString &outputFile = {}) {
    QProcess process;
    // With an output file set, standard output goes there and the returned out stays empty; the
    // failure test points it at /dev/full.
    if (!outputFile.isEmpty()) process.setStandardOutputFile(outputFile);
    // Relative --config names and the paths inside the configuration resolve from the temporary
    // folder.
    process.setWorkingDirectory(dir_.QPath());
    QStringList args = {QStringLiteral("--config"), QString::fromUtf8(config)};
    for (const std::string &a : arguments) args.append(QString::fromStdString(a));
    process.start(QStringLiteral(MUREL_QUERY_PATH), args);
    EXPECT_TRUE(process.waitForStarted());
    // Closing the write channel ends standard input, so --batch stops after the last line instead
    // of waiting until the 30 s limit.
    process.write(input.data(), qint64(input.size()));
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
  }

  // The block the engine gives for the same input (search text in Windows-1252).
  std::string Expected(const std::string &search, const std::map<int, std::string> &filters, int sort) {
    // Rebuilds the answer in this process through the same steps: read the configuration with the
    // temporary folder as base, load the lines, search, and sort on the column entry behind
    // visible column sort. Each row is printed as the record number, then a tab before each
    // visible cell converted to UTF-8. The block ends with the status line.
    const ViewerConfig config = ReadViewerConfig(IniFile(dir_.File("people.cfg")), dir_.Path() + "/");
    const LineList lines = LoadViewerLines(dir_.File("data/people.txt"), config);
    const SearchEngine engine(lines, config.separator, config.columns);
    std::vector<std::string> texts(config.columns.size());
    // A filter key is a visible column index, which visibleEntries maps to a column table entry.
    // Key 1 (Last) lands on entry 2, because the hidden phone takes entry 0. Filter texts reach
    // the engine upper-cased.
    for (const auto &[k, text] : filters) texts[size_t(config.visibleEntries[size_t(k)])] = UpperCase(text);
    auto rows = engine.Search(search, texts);
    // When the engine gives no row list, the expected output is empty.
    if (!rows) return {};
    engine.Sort(*rows, config.visibleEntries[size_t(sort)]);
    std::string block;
    for (uint32_t record : *rows) {
      block += std::to_string(record);
      for (int entry : config.visibleEntries) block += "\t" + Cp1252ToUtf8(engine.Cell(record, entry));
      block += "\n";
    }
    // With Statusbar=%d of %d this yields, for example, "3 of 60", with 60 counting the data lines
    // without the header.
    return block + FormatStatus(config.statusFormat, int32_t(rows->size()), int32_t(lines.size())) + "\n";
  }

  test::TempDir dir_;
};

TEST_F(MurelQuery, RowsAreTheEnginesRows) {
  struct Case {
    std::vector<std::string> args;
    std::string search;  // Windows-1252
    std::map<int, std::string> filters;
    int sort = 0;
  };
  // Each case pairs arguments in UTF-8 with the same search in Windows-1252, as Expected takes it.
  // The cases include a trailing space, an explicitly empty search and no arguments at all.
  const std::vector<Case> cases = {
      {{"--search", "hansen"}, "hansen", {}, 0},
      {{"--search", "S\xC3\x98REN"}, "S\xD8REN", {}, 0},
      {{"--search", "\xC3\xB8ster anna"}, "\xF8ster anna", {}, 0},
      {{"--filter", "1=sen", "--sort", "2"}, "", {{1, "sen"}}, 2},
      {{"--search", "a", "--filter", "2=aarhus", "--filter", "0=nn", "--sort", "1"}, "a", {{2, "aarhus"}, {0, "nn"}}, 1},
      {{"--search", "hansen "}, "hansen ", {}, 0},
      {{"--search", ""}, "", {}, 0},
      {{}, "", {}, 0},
  };
  for (const Case &c : cases) {
    const Result r = Run(c.args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string expected = Expected(c.search, c.filters, c.sort);
    EXPECT_EQ(r.out, expected) << c.search;
    // Anna Hansen of Odense is row 0; her hidden phone must not appear between the names.
    if (c.search == "hansen") {
      EXPECT_NE(expected.find("\tAnna\tHansen\tOdense\n"), std::string::npos);  // cells under their columns
    }
  }
}

// A letter as separator: a filter matches inside its own field only, never the separator;
// a word is looked for in the whole line, where it may take in the separator.
TEST_F(MurelQuery, LetterSeparatorIsNeverFieldText) {
  // The separator x splits only on lower-case x, so XavierxOslo gives Xavier and Oslo, while
  // Alexanderx splits inside the name.
  test::WriteFile(dir_.File("letters.cfg"),
                  "[Global]\r\nSeperator=x\r\nDetailsSeperator={none}\r\nDataFile=letters.txt\r\n"
                  "IgnoreLine=0\r\nStatusbar=%d of %d\r\nFieldCount=2\r\n"
                  "[FIELD1]\r\nIndex=1\r\nCaption=Name\r\nWidth=100\r\nVisible=True\r\n"
                  "[FIELD2]\r\nIndex=2\r\nCaption=City\r\nWidth=100\r\nVisible=True\r\n");
  test::WriteFile(dir_.File("letters.txt"), "XavierxOslo\r\nAlexanderxAarhus\r\nBoxVejle\r\n");
  // 0=x matches Xavier because filters ignore letter case. 0=ox fails since Bo ends at the
  // separator, and 1=xa fails since no second field starts with xa. The search for x finds all
  // three lines, and boxv spans the separator in BoxVejle.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--filter", "0=x"}, "0\tXavier\tOslo\n1 of 3\n"},
      {{"--filter", "0=ox"}, "0 of 3\n"},
      {{"--filter", "1=xa"}, "0 of 3\n"},
      {{"--filter", "1=an"}, "1\tAle\tander\n1 of 3\n"},
      {{"--search", "x"}, "1\tAle\tander\n2\tBo\tVejle\n0\tXavier\tOslo\n3 of 3\n"},
      {{"--search", "boxv", "--filter", "0=o"}, "2\tBo\tVejle\n1 of 3\n"},
  };
  for (const auto &[args, expected] : cases) {
    const Result r = Run(args, {}, "letters.cfg");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, expected) << args.back();
  }
}

// The same export in UTF-8, with or without a byte order mark, gives the same answers.
TEST_F(MurelQuery, AUtf8ExportAnswersAsItsWindows1252Twin) {
  const std::vector<std::string> searches = {"S\xC3\xB8ren", "\xC3\xB8ster", "k\xC3\xB8" "benhavn"};
  std::vector<std::string> twin;
  // The answers from the Windows-1252 export are the reference for both UTF-8 versions below.
  for (const std::string &search : searches) twin.push_back(Run({"--search", search}).out);
  EXPECT_NE(twin[0].find("\tS\xC3\xB8ren\t"), std::string::npos);
  // Rewrites the export twice, first without and then with a UTF-8 byte order mark; each search
  // must give byte-identical output.
  for (const std::string &bom : {std::string(), std::string("\xEF\xBB\xBF")}) {
    test::WriteFile(dir_.File("data/people.txt"), bom + Cp1252ToUtf8(People()));
    for (size_t i = 0; i < searches.size(); ++i) {
      const Result r = Run({"--search", searches[i]});
      EXPECT_EQ(r.exitCode, 0) << r.err;
      EXPECT_EQ(r.out, twin[i]) << searches[i];
    }
  }
}

TEST_F(MurelQuery, BatchRunsOneSearchPerLine) {
  // There are four input lines, one empty and one ending in CRLF. Each line is one search under
  // the same filter, the empty line runs with the filter alone, and the blocks are separated by an
  // empty line.
  const Result r = Run({"--batch", "--filter", "2=vejle"}, "hansen\n\n\xC3\xB8ster\r\nzzz\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, Expected("hansen", {{2, "vejle"}}, 0) + "\n" + Expected("", {{2, "vejle"}}, 0) + "\n" +
                       Expected("\xF8ster", {{2, "vejle"}}, 0) + "\n" + Expected("zzz", {{2, "vejle"}}, 0) + "\n");
  // zzz matches nothing, which leaves the status line "0 of 60".
  EXPECT_NE(r.out.find("0 of 60\n"), std::string::npos);
}

TEST_F(MurelQuery, DistinctItemsOfAColumn) {
  // Column 2 is City; the output holds an empty line followed by the four cities in order.
  const Result r = Run({"--distinct", "2"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "\nAarhus\nK\xC3\xB8" "benhavn\nOdense\nVejle\n");
}

TEST_F(MurelQuery, Errors) {
  std::string badStatus(kConfig);
  // %s cannot take the counts, so the run exits with 1 after printing its rows.
  badStatus.replace(badStatus.find("%d of %d"), 8, "%s found");
  test::WriteFile(dir_.File("bad-status.cfg"), badStatus);
  const Result bad = Run({"--search", "kj\xC3\xA6r"}, {}, "bad-status.cfg");
  EXPECT_EQ(bad.exitCode, 1);
  const std::string block = Expected("kj\xE6r", {}, 0);  // the rows, without the status line
  ASSERT_GT(block.size(), 20u);
  // rfind from size-2 finds the newline that ends the last row, so the substring drops only the
  // status line.
  EXPECT_EQ(bad.out, block.substr(0, block.rfind('\n', block.size() - 2) + 1));
  EXPECT_EQ(bad.err, "Format '%s found' invalid or incompatible with argument\n");

  // Usage errors exit with 2 and a missing data file with 1; in every case nothing reaches
  // standard output.
  const std::vector<std::pair<std::vector<std::string>, int>> cases = {
      {{"--search", "x", "--sort", "3"}, 2},   // three visible columns: 0 to 2
      {{"--filter", "1"}, 2},
      {{"--search", "a", "--batch"}, 2},
      {{"--bogus"}, 2},
      {{"--data", "missing.txt", "--search", "a"}, 1},
  };
  for (const auto &[args, code] : cases) {
    const Result r = Run(args);
    EXPECT_EQ(r.exitCode, code) << args.front();
    EXPECT_TRUE(r.out.empty());
    EXPECT_FALSE(r.err.empty());
  }
  EXPECT_EQ(Run({}, {}, "nowhere.cfg").exitCode, 1);
}

TEST_F(MurelQuery, ErrorsNameThePathAsResolved) {
  // Relative paths count from the working folder; the message gives the absolute path.
  EXPECT_NE(Run({"--data", "data/../missing.txt"}).err.find(dir_.File("missing.txt")), std::string::npos);
  EXPECT_NE(Run({}, {}, "nowhere.cfg").err.find(dir_.File("nowhere.cfg")), std::string::npos);
  std::string gone(kConfig);
  gone.replace(gone.find("people.txt"), 10, "gone.txt");
  test::WriteFile(dir_.File("gone.cfg"), gone);
  EXPECT_NE(Run({}, {}, "gone.cfg").err.find(dir_.File("data/gone.txt")), std::string::npos);
}

TEST_F(MurelQuery, HelpDescribesEveryOptionAndVersionPrintsTheVersion) {
  const Result help = Run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  // Each option must appear with its argument name, along with both section headings.
  for (const char *option : {"--config FILE", "--data FILE", "--search TEXT", "--batch",
                             "--filter K=TEXT", "--sort K", "--distinct K", "--help", "--version",
                             "Output:", "Exit status:"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;

  QProcess process;
  process.start(QStringLiteral(MUREL_QUERY_PATH), {QStringLiteral("--version")});
  ASSERT_TRUE(process.waitForFinished(30000));
  EXPECT_EQ(process.exitCode(), 0);
  EXPECT_EQ(process.readAllStandardOutput().toStdString(), "murel-query " MUREL_VERSION "\n");
}

// The manual page and --help describe the same options: an option added to one of them
// and forgotten in the other fails here.
TEST_F(MurelQuery, ManualPageAndHelpNameTheSameOptions) {
  const auto options = [](const std::string &text) {
    std::set<std::string> found;
    // Help writes options as -- and the manual page as \-\-; only the name after the dashes is
    // kept, so --filter K=TEXT yields filter.
    const std::regex option(R"((?:--|\\-\\-)([a-z]+))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
         it != std::sregex_iterator(); ++it)
      found.insert((*it)[1]);
    return found;
  };
  const std::set<std::string> help = options(Run({"--help"}).out);
  std::ifstream manual(MUREL_QUERY_MANUAL);
  ASSERT_TRUE(manual) << MUREL_QUERY_MANUAL;
  const std::string page((std::istreambuf_iterator<char>(manual)), std::istreambuf_iterator<char>());
  EXPECT_EQ(options(page), help);
  // Requires at least nine names, so two empty sets cannot pass as equal.
  EXPECT_GE(help.size(), 9u);
}

TEST_F(MurelQuery, FailuresToReadOrWriteEndWithAnError) {
  // Output that cannot be written.
  for (const auto &args : {std::vector<std::string>{"--search", "a"},
                           std::vector<std::string>{"--distinct", "2"},
                           std::vector<std::string>{"--batch"}}) {
    // Every write to /dev/full fails with ENOSPC; each of the three modes must report it and exit
    // with 1.
    const Result full = Run(args, "anna\nbo\n", "people.cfg", QStringLiteral("/dev/full"));
    EXPECT_EQ(full.exitCode, 1) << args.front();
    EXPECT_EQ(full.err, "murel-query: Cannot write the output: No space left on device\n");
  }

  // A configuration that opens but cannot be read is no empty configuration.
  const Result unreadable = Run({"--data", dir_.File("data/people.txt")}, {}, "/proc/self/mem");
  EXPECT_EQ(unreadable.exitCode, 1);
  EXPECT_EQ(unreadable.err, "murel-query: Cannot open file /proc/self/mem\n");
  if (::geteuid() != 0) {  // the super-user reads every file
    // Mode 0 removes read permission for the owner too.
    ASSERT_EQ(::chmod(dir_.File("people.cfg").c_str(), 0), 0);
    const Result denied = Run({"--search", "a"});
    EXPECT_EQ(denied.exitCode, 1);
    EXPECT_EQ(denied.err, "murel-query: Cannot open file " + dir_.File("people.cfg") + "\n");
  }

  // A configuration whose section numbers and ids are huge costs what it holds.
  test::WriteFile(dir_.File("huge.cfg"),
                  "[Global]\r\nSeperator=;\r\nDataFile=data\\people.txt\r\nFieldCount=2147483647\r\n"
                  "[FIELD2147483647]\r\nIndex=1\r\nVisible=True\r\n"
                  "[DESIGN]\r\nDETAILVIEW\xA7SELF\xA7" "1\xA7" "1\xA7" "2147483647\xA7\xA7\xA7\xA7\xA7\xA7=\r\n");
  // FieldCount, the section number and the design id all sit at the 32-bit maximum, yet the run
  // must succeed. The one field, Index=1, shows the first cell as it stands in the export, quotes
  // included.
  const Result huge = Run({"--search", "bo"}, {}, "huge.cfg");
  EXPECT_EQ(huge.exitCode, 0) << huge.err;
  EXPECT_NE(huge.out.find("\t\"Bo\"\n"), std::string::npos) << huge.out;
}

}  // namespace
}  // namespace murel::viewer
