// The search over the line list: words, filters, sorting and drop-down items, on small
// tables of lines and, against plain reference code, on a few megabytes of random lines
// (long enough for the two-thread scan).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <random>
#include <sstream>

#include "viewer/search/danish_order.h"
#include "viewer/search/search_engine.h"
#include "viewer/search/sort_keys.h"
#include "bench/generator.h"
#include "formats/text.h"

namespace murel::viewer {
namespace {

using Rows = std::vector<uint32_t>;

std::vector<FieldDef> Columns(std::vector<int32_t> indexes) {
  std::vector<FieldDef> columns(indexes.size());
  for (size_t i = 0; i < indexes.size(); ++i) {
    columns[i].Index = indexes[i];
    columns[i].Visible = true;
  }
  return columns;
}

// Windows-1252: \xF8 ø, \xD8 Ø, \xE5 å, \xC5 Å.
const char *const kPeople =
    "Anna,Hansen,Oslo\r\n"
    "S\xF8ren,Jensen,\xC5rhus\r\n"
    "Joanna,Berg,\xD8stergade\r\n"
    "Anne,Hansen,Bergen\r\n"
    "\r\n"
    "Bo,hansen,Lund";

TEST(SplitSearchWords, BlanksAndDanishCapitals) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"", {}},
      {"anna hansen", {"ANNA", "HANSEN"}},
      {"hansen ", {"HANSEN", ""}},
      {" a  b", {"", "A", "", "B"}},
      {"\xC6\xD8\xC5 \xE6\xF8\xE5", {"\xE6\xF8\xE5", "\xE6\xF8\xE5"}},
  };
  for (const auto &[text, words] : cases) EXPECT_EQ(SplitSearchWords(text), words) << text;
}

TEST(SearchEngine, WordsAndFilters) {
  const LineList lines = LineList::FromText(kPeople);
  const auto columns = Columns({1, 2, 3});
  const SearchEngine engine(lines, ",", columns);
  struct Case {
    std::string text;
    std::vector<std::string> filters;
    std::optional<Rows> rows;
  };
  const std::vector<Case> cases = {
      {"", {}, std::nullopt},
      {"", {"", "", ""}, std::nullopt},
      {"hansen", {}, Rows{0, 3, 5}},
      {"hansen ", {}, Rows{}},  // the trailing blank is an empty word
      {" ", {}, Rows{}},
      {"anna hansen", {}, Rows{0}},
      {"hansen anna", {}, Rows{0}},
      {"S\xD8REN", {}, Rows{1}},
      {"s\xF8ren", {}, Rows{1}},
      {"\xF8stergade", {}, Rows{}},  // the line's capital Ø stays capital
      {"\xD8stergade", {}, Rows{}},
      {"stergade", {}, Rows{2}},
      {"a,h", {}, Rows{0}},  // a word may span a separator
      {"", {"ANN"}, Rows{0, 2, 3}},
      {"hansen", {"ANN"}, Rows{0, 3}},
      {"", {"", "HANSEN", "LUND"}, Rows{5}},
      {"", {"", "", "\xC5RHUS"}, Rows{1}},
      {"", {"", "", "\xE5RHUS"}, Rows{}},  // filters get no Danish letter handling
      {"berg", {"", "HANSEN"}, Rows{3}},
      {"oslo", {"", "", "", "", "X"}, Rows{0}},  // texts past the column table do not filter
      // A filter's text found first in another field.
      {"", {"", "", "BERG"}, Rows{3}},
      {"", {"", "BERG"}, Rows{2}},
      {"", {"", "", "A"}, Rows{2}},
      {"", {"", "AN"}, Rows{0, 3, 5}},  // first found in the first field, then in its own
  };
  for (const Case &c : cases) EXPECT_EQ(engine.Search(c.text, c.filters), c.rows) << c.text;

  // Separators counted over a long line: 2 999 of them before the text (two lines, the
  // text in field 3 000 of the first and field 2 999 of the second).
  std::string wide;
  for (int i = 0; i < 2999; ++i) wide += "xy,";
  wide += "Hansen\r\n" + wide.substr(3) + "Hansen";
  const LineList wideLines = LineList::FromText(wide);
  const auto wideColumns = Columns({3000, 2999});
  const SearchEngine wideEngine(wideLines, ",", wideColumns);
  EXPECT_EQ(wideEngine.Search("", {"HANSEN"}), Rows{0});
  EXPECT_EQ(wideEngine.Search("", {"", "HANSEN"}), Rows{1});
}

// Several texts for one column: a line passes when its value holds one of them; an empty
// text among them, or none, does not filter.
TEST(SearchEngine, SeveralValuesOfOneFilter) {
  const LineList lines = LineList::FromText(kPeople);
  const auto columns = Columns({1, 2, 3});
  const SearchEngine engine(lines, ",", columns);
  const std::vector<std::pair<FilterChoices, std::optional<Rows>>> cases = {
      {{{}, {"BERG", "JENSEN"}}, Rows{1, 2}},
      {{{}, {}, {"OSLO", "LUND", "NOWHERE"}}, Rows{0, 5}},
      {{{"ANN"}, {"HANSEN", "BERG"}}, Rows{0, 2, 3}},
      {{{}, {"BERG", ""}}, std::nullopt},  // the empty item chosen: no filter at all
      {{{}, {}}, std::nullopt},
  };
  for (const auto &[filters, rows] : cases) EXPECT_EQ(engine.SearchChoices("", filters), rows);
  EXPECT_EQ(engine.SearchChoices("anna", {{}, {"BERG", "HANSEN"}}), (Rows{0, 2}));
}

// Whether a search needs to test only the rows of the one before it.
TEST(SearchNarrows, WordsThatGrowAndFiltersThatNarrow) {
  struct Case {
    std::string before;
    FilterChoices beforeFilters;
    std::string after;
    FilterChoices afterFilters;
    bool narrows;
  };
  const std::vector<Case> cases = {
      {"h", {}, "ha", {}, true},
      {"hansen", {}, "hansen a", {}, true},
      {"hansen", {}, "anders hansen", {}, true},
      {"ansen", {}, "HANSEN", {}, true},       // letter case does not matter
      {"hansen", {}, "hanse", {}, false},      // a letter taken back widens the search
      {"hansen ", {}, "hansen a", {}, false},  // an empty word found nothing to narrow
      {"hansen", {}, "", {}, false},
      {"", {}, "h", {}, false},  // nothing searched before
      {"", {{"SALG"}}, "anna", {{"SALG"}}, true},
      {"", {{"SALG", "IT"}}, "", {{"IT"}}, true},
      {"", {{"IT"}}, "", {{"SALG", "IT"}}, false},
      {"", {{"AL"}}, "", {{"SALG"}}, true},  // a longer filter text holds the shorter one
      {"", {{"SALG"}}, "", {{}}, false},
      {"anna", {}, "anna", {{"SALG"}}, true},
  };
  for (const Case &c : cases)
    EXPECT_EQ(SearchNarrows(c.before, c.beforeFilters, c.after, c.afterFilters), c.narrows)
        << c.before << " -> " << c.after;
}

TEST(SearchEngine, FieldsSplitTheLineAsStored) {
  // The separator is the small letter x: upper-casing the line must not move fields.
  const LineList lines = LineList::FromText("axbXc\nAXBxc\n");
  const auto columns = Columns({2});
  const SearchEngine engine(lines, "x", columns);
  EXPECT_EQ(engine.Search("", {"X"}), Rows{0});  // field 2 of line 0 is bXc
  EXPECT_EQ(engine.Search("", {"AXB"}), Rows{});
  EXPECT_EQ(engine.Cell(1, 0), "c");
}

TEST(SearchEngine, MatchesStayInsideOneLine) {
  // Qualifier removal packs the prepared lines end to end in the buffer.
  LineList lines = LineList::FromText("'ka'\n'bz'\n'ab'\n'a','b'\n");
  PrepareLines(lines, false, ",", "'");
  ASSERT_EQ(lines[0], "ka,");
  ASSERT_EQ(lines.Start(1), lines.Start(0) + 3);
  const auto columns = Columns({1});
  const SearchEngine engine(lines, ",", columns);
  EXPECT_EQ(engine.Search("a,b", {}), Rows{3});
  EXPECT_EQ(engine.Search(",b", {}), Rows{3});
  EXPECT_EQ(engine.Search("", {"A,"}), Rows{});
}

// A field never holds its separator, whatever byte it is: a filter matches inside its own
// field only, on the scan, the index and a search within earlier rows alike, with and
// without a qualifier. Words are tested against the whole line and may span the separator.
TEST(SearchEngine, FiltersNeverMatchTheSeparator) {
  struct Case {
    std::string separator;
    std::string qualifier;
  };
  // A small and a capital letter, a blank, a digit, a qualifier's byte, Danish æ and Æ.
  const std::vector<Case> cases = {{"x", "{none}"}, {"X", "{none}"}, {"x", "\""},  {" ", "{none}"},
                                   {"7", "'"},      {"'", "\""},     {"\"", "{none}"}, {"\xE6", "\""},
                                   {"\xC6", "{none}"}};
  const auto columns = Columns({1, 2});
  for (const Case &c : cases) {
    const std::string sep = c.separator;
    const std::string q = c.qualifier == "{none}" ? "" : c.qualifier;
    const std::string upper(1, UpperAscii(sep[0]));
    // The capital of a small-letter separator is field text; the third line holds it.
    const bool inField = upper != sep;
    LineList lines = LineList::FromText(q + "Bo" + q + sep + q + "Vejle" + q + "\n" + q + "Ale" + q + sep + q +
                                        "Aarhus" + q + "\n" + q + "Q" + (inField ? upper : "") + q + sep + q +
                                        "Lund" + q + "\n");
    PrepareLines(lines, false, sep, c.qualifier);
    SearchEngine scan(lines, sep, columns);
    SearchEngine indexed(lines, sep, columns);
    indexed.SetIndexLines(0);
    indexed.StartIndexing();
    indexed.WaitForIndex();
    const Rows all = {0, 1, 2};
    struct Query {
      std::string text;
      std::vector<std::string> filters;
      Rows rows;
    };
    const std::vector<Query> queries = {
        {"", {upper}, inField ? Rows{2} : Rows{}},
        {"", {"O" + upper}, {}},        // Bo, then the separator
        {"", {"", upper + "V"}, {}},    // the separator, then Vejle
        {"", {"E" + upper}, {}},        // Ale, then the separator
        {"", {"B"}, {0}},
        // A word may span two fields (a typed capital Æ is looked for as æ).
        {"O" + upper + "V", {}, sep == "\xC6" ? Rows{} : Rows{0}},
        {"o" + upper + "v", {"O" + upper}, {}},
    };
    for (const Query &query : queries) {
      std::string where = "separator " + sep + " qualifier " + c.qualifier + " search " + query.text + " filters";
      for (const std::string &f : query.filters) where += " [" + f + "]";
      EXPECT_EQ(scan.Search(query.text, query.filters), query.rows) << where;
      EXPECT_EQ(indexed.Search(query.text, query.filters), query.rows) << "indexed " << where;
      FilterChoices choices;
      for (const std::string &f : query.filters) choices.push_back(f.empty() ? std::vector<std::string>{} : std::vector{f});
      EXPECT_EQ(scan.SearchWithin(query.text, choices, all), query.rows) << "within " << where;
    }
  }
}

TEST(SearchEngine, SortOrders) {
  struct Case {
    std::string text;
    Rows input;
    Rows sorted;
  };
  const std::vector<Case> cases = {
      {"9\n10\n100\n", {0, 1, 2}, {1, 2, 0}},                      // text, not numbers
      {"apple\nApple\nAPPLE\n", {2, 0, 1}, {0, 1, 2}},             // equal keys: record order
      {"abc\nab\n\nb\n", {0, 1, 2, 3}, {2, 1, 0, 3}},              // a beginning comes first
      {"\xE9t\xE9\nzoo\n_x\n", {0, 1, 2}, {1, 2, 0}},              // unsigned bytes: é after z
      {"CHRISTIANSEN\nchristensen\nChristensen\nCHRISTENSENS\nchristens\n",
       {0, 1, 2, 3, 4}, {4, 1, 2, 3, 0}},                          // long shared beginnings
      {"Vestergade 1234567890 b\nvestergade 1234567890 a\nVestergade 1234567890\n",
       {0, 1, 2}, {2, 1, 0}},
      {std::string(300, 'k') + "b\n" + std::string(300, 'K') + "a\n" + std::string(300, 'k') + "\n" +
           std::string(300, 'k') + "A\n",
       {0, 1, 2, 3}, {2, 1, 3, 0}},
  };
  for (const Case &c : cases) {
    const LineList lines = LineList::FromText(c.text);
    const auto columns = Columns({1});
    const SearchEngine engine(lines, ";", columns);
    Rows rows = c.input;
    engine.Sort(rows, 0);
    EXPECT_EQ(rows, c.sorted) << c.text;
    engine.Sort(rows, -1);
    EXPECT_EQ(rows, c.sorted) << "a negative entry leaves the order";
  }
}

TEST(SearchEngine, SortsByTheGivenColumnEntry) {
  const LineList lines = LineList::FromText(kPeople);
  const auto columns = Columns({1, 2, 3});
  const SearchEngine engine(lines, ",", columns);
  Rows rows = *engine.Search("n", {});
  engine.Sort(rows, 2);  // cities: Bergen, Lund, Oslo, Århus, Østergade
  EXPECT_EQ(rows, (Rows{3, 5, 0, 1, 2}));
  EXPECT_EQ(engine.Cell(1, 2), "\xC5rhus");
  EXPECT_EQ(engine.Cell(4, 1), "");
  EXPECT_EQ(engine.Cell(0, 7), "");
}

TEST(SearchEngine, RowCellsAreTheCells) {
  const LineList lines = LineList::FromText("a;b;c\n\nx;;\n;\nlast");
  const auto columns = Columns({-1, 0, 1, 2, 3, 4, 9});
  const std::vector<int> entries = {6, 5, 4, 3, 2, 1, 0, 7, -1};
  for (const std::string &sep : {std::string(";"), std::string(";;"), std::string()}) {
    const SearchEngine engine(lines, sep, columns);
    std::vector<std::string_view> cells;
    for (uint32_t record = 0; record <= lines.size(); ++record) {
      engine.RowCells(record, entries, cells);
      ASSERT_EQ(cells.size(), entries.size());
      for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(cells[i], engine.Cell(record, entries[i])) << record << " " << entries[i] << " '" << sep << "'";
    }
  }
}

TEST(SearchEngine, DistinctValues) {
  struct Case {
    std::string text;
    std::vector<std::string> items;
  };
  const std::vector<Case> cases = {
      {"Joanna\nAnn\nBo\n", {"", "Bo", "Joanna"}},  // Ann lies inside Joanna
      {"Ann\nJoanna\n", {"", "Ann", "Joanna"}},      // only earlier items count
      {"bo\nAnna\nANNA\nanna\n\nBO\n", {"", "Anna", "bo"}},
      {"", {""}},
      {"nana\nanan\nnan\nnanan\n", {"", "anan", "nana", "nanan"}},
      // Danish order: Æ, Ø, Å after Z, each with its small form; Ä with Æ, É with E.
      {"Århus\nZebra\nåby\nÆble\nanna\nØstby\nærø\nøster\nBo\nÉmile\nEva\nÄrlig\n3x\n",
       {"", "3x", "anna", "Bo", "Émile", "Eva", "Zebra", "Æble", "Ärlig", "ærø", "Østby", "øster",
        "åby", "Århus"}},
  };
  for (Case c : cases) {
    c.text = Utf8ToCp1252(c.text);
    for (std::string &item : c.items) item = Utf8ToCp1252(item);
    const LineList lines = LineList::FromText(c.text);
    const auto columns = Columns({1});
    const SearchEngine engine(lines, ";", columns);
    EXPECT_EQ(engine.DistinctValues(1), c.items) << c.text;
  }
}

TEST(SearchEngine, DistinctItemsStopAtTheMemoryBound) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "value " + std::to_string(i) + "\n";
  const LineList lines = LineList::FromText(text);
  const auto columns = Columns({1});
  const SearchEngine engine(lines, ";", columns);
  const DistinctList whole = engine.DistinctItems(1);
  EXPECT_TRUE(whole.complete);
  EXPECT_EQ(whole.items.size(), 5000u + 1);

  // The values of the first lines only, still sorted, the empty item first.
  const DistinctList cut = engine.DistinctItems(1, 64 * 1024);
  EXPECT_FALSE(cut.complete);
  ASSERT_GT(cut.items.size(), 2u);
  EXPECT_LT(cut.items.size(), whole.items.size());
  EXPECT_EQ(cut.items[0], "");
  EXPECT_TRUE(std::is_sorted(cut.items.begin(), cut.items.end(),
                             [](std::string_view a, std::string_view b) { return CompareDanish(a, b) < 0; }));
  for (std::string_view item : cut.items) {
    EXPECT_TRUE(std::find(whole.items.begin(), whole.items.end(), item) != whole.items.end()) << item;
  }

  std::atomic<bool> cancel{true};
  EXPECT_FALSE(engine.DistinctItems(1, kDistinctMemoryBound, &cancel).complete);
}

TEST(CompareDanish, LettersThenAccentsThenCase) {
  const std::vector<std::string> ordered = {
      "", "-", "0", "a", "A", "à", "ab", "b", "e", "é", "É", "z", "Ž", "æ", "Æ", "ä", "ø",
      "Ø", "œ", "ö", "øa", "å", "Å", "åa"};
  for (size_t i = 0; i < ordered.size(); ++i) {
    for (size_t j = 0; j < ordered.size(); ++j) {
      const int c = CompareDanish(Utf8ToCp1252(ordered[i]), Utf8ToCp1252(ordered[j]));
      EXPECT_EQ(c < 0 ? -1 : c > 0 ? 1 : 0, i < j ? -1 : i > j ? 1 : 0)
          << ordered[i] << " / " << ordered[j];
    }
  }
}

// Random lines of a small alphabet, so that words, filters and shared beginnings are common.
std::string RandomLines(std::mt19937 &rng, size_t count) {
  const std::string alphabet = "abAB;; \xE6\xC6nN";
  std::uniform_int_distribution<size_t> length(0, 40), letter(0, alphabet.size() - 1), end(0, 9);
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    for (size_t n = length(rng); n > 0; --n) text.push_back(alphabet[letter(rng)]);
    text += end(rng) == 0 ? "\r" : end(rng) == 1 ? "\n" : "\r\n";
  }
  return text;
}

TEST(SearchEngine, AgreesWithPlainReferenceOnRandomLines) {
  std::mt19937 rng(7);
  const LineList lines = LineList::FromText(RandomLines(rng, 230000));  // about 5 MB
  const auto columns = Columns({2, 4});
  const SearchEngine engine(lines, ";", columns);
  SearchEngine indexed(lines, ";", columns);
  indexed.SetIndexLines(0);
  indexed.StartIndexing();
  indexed.WaitForIndex();
  // The reference works on upper-cased copies.
  std::vector<std::string> upperLines, upperFields[2];
  for (uint32_t i = 0; i < lines.size(); ++i) {
    upperLines.push_back(UpperCase(lines[i]));
    for (size_t c = 0; c < 2; ++c) upperFields[c].push_back(UpperCase(ExtractField(lines[i], columns[c].Index, ";")));
  }
  auto contains = [](const std::string &text, const std::string &upperPattern) {
    return text.find(upperPattern) != std::string::npos;
  };
  const std::vector<std::pair<std::string, std::vector<std::string>>> queries = {
      {"ab", {}}, {"n;", {}}, {"AbNa b", {}}, {"\xC6" "a", {}}, {"", {"B"}}, {"a", {"", "AN"}},
      {"ba;ab;", {"A"}}, {"b", {"N", "A"}}};
  for (const auto &[text, filters] : queries) {
    Rows expected;
    const std::vector<std::string> words = SplitSearchWords(text);
    for (uint32_t i = 0; i < lines.size(); ++i) {
      bool pass = std::all_of(words.begin(), words.end(),
                              [&](const std::string &w) { return !w.empty() && contains(upperLines[i], w); });
      for (size_t c = 0; c < filters.size(); ++c)
        if (!filters[c].empty()) pass = pass && contains(upperFields[c][i], filters[c]);
      if (pass) expected.push_back(i);
    }
    Rows rows = engine.Search(text, filters).value();
    EXPECT_EQ(rows, expected) << text;
    // The one-line test of the editor's preview finds the lines a search without filters finds.
    if (filters.empty()) {
      for (uint32_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(LineHoldsWords(lines[i], words), std::binary_search(rows.begin(), rows.end(), i))
            << text << " line " << i;
      }
    }
    EXPECT_EQ(indexed.Search(text, filters).value(), expected) << "indexed " << text;

    std::stable_sort(expected.begin(), expected.end(), [&](uint32_t a, uint32_t b) {
      return upperFields[0][a] < upperFields[0][b];
    });
    std::reverse(rows.begin(), rows.end());  // the sort must not depend on the order it gets
    engine.Sort(rows, 0);
    EXPECT_EQ(rows, expected) << "sorted " << text;
  }
}

// Sorting large row lists (two threads) by a column of few distinct values and by one of
// many, with long shared beginnings and letter-case variants, against a plain stable sort.
TEST(SearchEngine, SortAgreesWithPlainReferenceOnLargeLists) {
  std::mt19937 rng(5);
  const std::vector<std::string> few = {"Christensen", "CHRISTENSENS", "christensen", "Christiansen",
                                        "Forskning og Udvikling", "Forskning og udvikling A", "Bo", "",
                                        "bo", "\xD8stergade", "9", "10"};
  std::uniform_int_distribution<size_t> pick(0, few.size() - 1), length(0, 30), letter(0, 5);
  std::string text;
  for (int i = 0; i < 300000; ++i) {
    text += few[pick(rng)] + ";";
    std::string many = i % 3 == 0 ? "Frederiksberg All\xE9 " : "";
    for (size_t n = length(rng); n > 0; --n) many.push_back("aAbB1 "[letter(rng)]);
    text += many + "\n";
  }
  const LineList lines = LineList::FromText(text);
  const auto columns = Columns({1, 2});
  const SearchEngine engine(lines, ";", columns);
  for (int entry : {0, 1}) {
    Rows rows(lines.size());
    for (uint32_t i = 0; i < rows.size(); ++i) rows[i] = uint32_t(rows.size() - 1 - i);
    std::vector<std::string> keys;
    for (uint32_t i = 0; i < lines.size(); ++i) keys.push_back(UpperCase(engine.Cell(i, entry)));
    Rows expected = rows;
    std::sort(expected.begin(), expected.end());
    std::stable_sort(expected.begin(), expected.end(), [&](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
    engine.Sort(rows, entry);
    EXPECT_EQ(rows, expected) << entry;
  }
}

// Ordering every line once (to keep the order) takes a column of tens of thousands of
// distinct values through the table of distinct keys: keys that agree in their first
// sixteen bytes and differ after, or only in letter case, against a plain stable sort.
TEST(RowSorter, EveryLineOfManyDistinctValuesAgreesWithPlainReference) {
  std::mt19937 rng(9);
  std::vector<std::string> pool;
  for (int i = 0; i < 30000; ++i)
    pool.push_back((i % 2 ? "Frederiksberg All\xE9 " : "Vej ") + std::to_string(i));
  std::uniform_int_distribution<size_t> pick(0, pool.size() - 1), variant(0, 6);
  std::string text;
  for (int i = 0; i < 300000; ++i) {
    const std::string &value = pool[pick(rng)];
    text += std::to_string(i) + ";" + (variant(rng) == 0 ? UpperCase(value) : value) + "\n";
  }
  const LineList lines = LineList::FromText(text);
  Rows rows(lines.size());
  for (uint32_t i = 0; i < rows.size(); ++i) rows[i] = i;
  std::vector<std::string> keys;
  for (uint32_t i = 0; i < lines.size(); ++i) keys.push_back(UpperCase(ExtractField(lines[i], 2, ";")));
  Rows expected = rows;
  std::stable_sort(expected.begin(), expected.end(), [&](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
  RowSorter sorter;
  sorter.Sort(lines, ";", 2, rows, true);
  EXPECT_EQ(rows, expected);
}

// A sort told to stop returns false and leaves the same record numbers (it stops the
// build of a kept order when the engine goes); told nothing, it sorts. Both ways of
// sorting: a column of few distinct values and one of many.
TEST(RowSorter, StoppedSortKeepsTheRows) {
  std::ostringstream out;
  bench::GeneratorOptions options;
  options.lines = 200000;
  bench::GeneratePeople(out, options);
  const LineList lines = LineList::FromText(out.str());
  Rows all(lines.size());
  for (uint32_t i = 0; i < all.size(); ++i) all[i] = i;
  std::mt19937 rng(5);
  std::shuffle(all.begin(), all.end(), rng);
  for (int32_t field : {1, 5, 7}) {  // first names, phone numbers, addresses
    const std::atomic<bool> stop = true, go = false;
    Rows rows = all;
    RowSorter stopped;
    EXPECT_FALSE(stopped.Sort(lines, ";", field, rows, true, &stop)) << field;
    std::sort(rows.begin(), rows.end());
    Rows ascending = all;
    std::sort(ascending.begin(), ascending.end());
    EXPECT_EQ(rows, ascending) << field;
    RowSorter running;
    rows = all;
    EXPECT_TRUE(running.Sort(lines, ";", field, rows, true, &go)) << field;
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [&](uint32_t a, uint32_t b) {
      return CompareKeys(ExtractField(lines[a], field, ";"), ExtractField(lines[b], field, ";")) < 0;
    })) << field;
  }
}

// On a generated export large enough for two threads, every search gives exactly the rows,
// and after sorting the order, of a scan on one thread.
TEST(SearchEngine, TwoThreadScanEqualsOneThreadScanOnGeneratedFile) {
  std::ostringstream out;
  bench::GeneratorOptions options;
  options.lines = 60000;  // about 6 MB
  bench::GeneratePeople(out, options);
  const LineList lines = LineList::FromText(out.str());
  const auto columns = Columns({1, 2, 3, 4, 5, 7, 8});
  const SearchEngine parallel(lines, ";", columns);
  SearchEngine single(lines, ";", columns);
  single.SetScanThreads(1);
  const std::vector<std::pair<std::string, std::vector<std::string>>> queries = {
      {"en", {}}, {"hansen", {}}, {"s\xF8ren hansen", {}}, {"anna", {"", "", "", "", "", "", "AARHUS"}},
      {"", {"", "SEN"}}, {";", {}}, {"61\r", {}}, {"zzz", {}}};
  for (const auto &[text, filters] : queries) {
    Rows fromTwo = parallel.Search(text, filters).value();
    Rows fromOne = single.Search(text, filters).value();
    EXPECT_EQ(fromTwo, fromOne) << text;
    parallel.Sort(fromTwo, 5);
    single.Sort(fromOne, 5);
    EXPECT_EQ(fromTwo, fromOne) << "sorted " << text;
  }
}

// Typing narrows: each search tested on the sorted rows of the one before it gives the
// rows the full search gives, sorted, with one thread or two.
TEST(SearchEngine, SearchWithinTheRowsBeforeEqualsTheFullSearch) {
  std::ostringstream out;
  bench::GeneratorOptions options;
  options.lines = 150000;
  bench::GeneratePeople(out, options);
  const LineList lines = LineList::FromText(out.str());
  const auto columns = Columns({1, 2, 3, 8});
  SearchEngine engine(lines, ";", columns);
  for (int threads : {1, 2}) {
    engine.SetScanThreads(threads);
    const std::string typed = "hansen anders";
    Rows before;
    std::string beforeText;
    for (size_t n = 1; n <= typed.size(); ++n) {
      const std::string text = typed.substr(0, n);
      Rows full = engine.Search(text, {}).value();
      engine.Sort(full, 1);
      if (SearchNarrows(beforeText, {}, text, {})) {
        EXPECT_EQ(engine.SearchWithin(text, {}, before).value(), full) << text;
      }
      if (text.back() != ' ') {
        before = full;
        beforeText = text;
      }
    }
    EXPECT_FALSE(before.empty());
  }
  Rows all(lines.size());
  for (uint32_t i = 0; i < all.size(); ++i) all[i] = i;
  const FilterChoices twoCities = {{}, {}, {"MARKETING", "PRODUKTION"}, {"AALBORG", "ODENSE"}};
  const Rows found = engine.SearchChoices("", twoCities).value();
  EXPECT_GT(found.size(), 100u);
  EXPECT_LT(found.size(), lines.size() / 10);
  EXPECT_EQ(engine.SearchWithin("", twoCities, all).value(), found);
  EXPECT_EQ(engine.SearchWithin("x ", {}, all), Rows{});
  EXPECT_EQ(engine.SearchWithin("", {}, all), std::nullopt);
}

// A kept order of every line gives the same rows in the same order as sorting the rows
// themselves: for a column of few and one of many distinct values, for row lists that
// make the order, use it, or are too small for it, and after a third column pushed the
// oldest order out.
TEST(SearchEngine, KeptColumnOrderGivesTheSortedRows) {
  // Large enough for two halves walked at once, and small enough for one.
  for (size_t count : {300000, 5000}) {
    std::ostringstream out;
    bench::GeneratorOptions options;
    options.lines = count;
    bench::GeneratePeople(out, options);
    const LineList lines = LineList::FromText(out.str());
    const auto columns = Columns({1, 2, 5, 7});
    SearchEngine keeping(lines, ";", columns);
    keeping.SetOrderCacheLines(0);
    SearchEngine direct(lines, ";", columns);
    direct.SetOrderCacheLines(SIZE_MAX);
    std::mt19937 rng(3);
    // About perMille thousandths of the lines, shuffled.
    auto subset = [&](uint32_t perMille) {
      Rows rows;
      for (uint32_t i = 0; i < lines.size(); ++i)
        if (rng() % 1000 < perMille) rows.push_back(i);
      std::shuffle(rows.begin(), rows.end(), rng);
      return rows;
    };
    // (column entry, share of the lines): make, use, make more than two, lose the oldest,
    // sort too few rows for an order.
    const std::vector<std::pair<int, uint32_t>> steps = {
        {0, 1000}, {0, 700}, {3, 1000}, {3, 100}, {1, 1000}, {0, 100}, {3, 5}, {2, 1000}, {3, 700}, {0, 1000}};
    for (const auto &[entry, perMille] : steps) {
      Rows rows = subset(perMille);
      Rows expected = rows;
      direct.Sort(expected, entry);
      keeping.Sort(rows, entry);
      EXPECT_EQ(rows, expected) << count << " lines, column " << entry << ", share " << perMille;
    }
  }
}

// Orders built ahead on their own thread: searches and sorts while they are being built,
// and after, give the rows that sorting the rows themselves gives; the orders asked for
// are kept (the oldest gives way to a third); an engine destroyed with builds asked for
// ends at once.
TEST(SearchEngine, OrdersBuiltAheadGiveTheSortedRows) {
  std::ostringstream out;
  bench::GeneratorOptions options;
  options.lines = 200000;
  bench::GeneratePeople(out, options);
  const LineList lines = LineList::FromText(out.str());
  const auto columns = Columns({1, 2, 5, 7});
  SearchEngine direct(lines, ";", columns);
  direct.SetOrderCacheLines(SIZE_MAX);
  SearchEngine ahead(lines, ";", columns);
  ahead.SetOrderCacheLines(0);
  ahead.SetIndexLines(0);
  ahead.StartIndexing();
  ahead.PrepareOrder(0);
  ahead.PrepareOrder(3);
  ahead.PrepareOrder(0);  // asked for again while waiting: built once
  // Searches finding most, some and few lines, each sorted by both columns, at once with
  // the builds and again once they are done.
  const std::vector<std::string> texts = {"e", "hansen", "s\xF8ren hansen"};
  for (int round = 0; round < 2; ++round) {
    if (round == 1) ahead.WaitForOrders();
    for (const std::string &text : texts) {
      const Rows found = direct.Search(text, {}).value();
      ASSERT_EQ(ahead.Search(text, {}).value(), found) << text;
      for (int entry : {0, 3}) {
        Rows expected = found;
        direct.Sort(expected, entry);
        Rows rows = found;
        ahead.Sort(rows, entry);
        EXPECT_EQ(rows, expected) << "round " << round << ", " << text << ", column " << entry;
      }
    }
  }
  EXPECT_TRUE(ahead.KeepsOrder(0));
  EXPECT_TRUE(ahead.KeepsOrder(3));
  EXPECT_FALSE(ahead.KeepsOrder(1));
  ahead.PrepareOrder(1);
  ahead.WaitForOrders();
  EXPECT_TRUE(ahead.KeepsOrder(1));
  EXPECT_EQ(int(ahead.KeepsOrder(0)) + int(ahead.KeepsOrder(3)), 1);
  Rows all = direct.Search("e", {}).value();
  Rows expected = all;
  direct.Sort(expected, 1);
  ahead.Sort(all, 1);
  EXPECT_EQ(all, expected);

  // A small list keeps no order; a destroyed engine stops the builds not yet begun.
  SearchEngine small(lines, ";", columns);
  small.PrepareOrder(0);
  small.WaitForOrders();
  EXPECT_FALSE(small.KeepsOrder(0));
  {
    SearchEngine leaving(lines, ";", columns);
    leaving.SetOrderCacheLines(0);
    leaving.SetIndexLines(0);
    leaving.StartIndexing();
    for (int entry : {0, 1, 2, 3}) leaving.PrepareOrder(entry);
  }
}

// A search through the index finds what the scan finds: rare words, two words, a word with
// a filter, words with Danish letters in either case, words without a letter pair (digits,
// one letter), a word spread over two fields and a word found nowhere. The index must be
// what answers the rare ones, and a word in most lines is left to the scan.
TEST(SearchEngine, IndexedSearchEqualsScan) {
  std::ostringstream out;
  bench::GeneratorOptions options;
  options.lines = 60000;
  bench::GeneratePeople(out, options);
  const LineList lines = LineList::FromText(out.str());
  const auto columns = Columns({1, 2, 3, 4, 5, 7, 8});
  const SearchEngine scan(lines, ";", columns);
  SearchEngine indexed(lines, ";", columns);
  indexed.Search("s\xF8ren hansen", {});
  EXPECT_FALSE(indexed.LastSearchUsedIndex());  // not built yet
  indexed.SetIndexLines(0);
  indexed.StartIndexing();
  indexed.WaitForIndex();
  // through: 1 when the index must answer, 0 when the scan must, -1 either (a word in a
  // few percent of the lines, where the candidates decide).
  struct Case {
    std::string text;
    std::vector<std::string> filters;
    int through;
  };
  const std::vector<Case> cases = {
      {"s\xF8ren hansen", {}, 1}, {"S\xD8REN Hansen", {}, 1}, {"anna", {"", "", "", "", "", "", "AARHUS"}, 1},
      {"larsen;forskning", {}, 1}, {"qqxq", {}, 1}, {"k\xF8" "benhavn niels", {}, 1},
      {"", {"", "", "", "", "", "", "AARHUS"}, -1}, {"hansen", {}, -1}, {"en", {}, 0}, {"61", {}, 0},
      {"a 61", {}, 0}, {"\xE6", {}, 0}};
  for (const Case &c : cases) {
    const Rows expected = scan.Search(c.text, c.filters).value();
    EXPECT_EQ(indexed.Search(c.text, c.filters).value(), expected) << c.text;
    if (c.through >= 0) {
      EXPECT_EQ(indexed.LastSearchUsedIndex(), c.through == 1) << c.text;
    }
  }
}

// The first rows of a search in a column's order are those of the full search, sorted and
// cut: walking the kept order (with and without the index's signatures), walking line
// order, stopping the walk early and searching in full, and sorting where no order is
// kept, for texts most, some, few and no lines hold, filters, and cuts larger than what
// is found.
TEST(SearchEngine, FirstRowsAreTheSortedSearchCut) {
  std::ostringstream out;
  bench::GeneratorOptions options;
  options.lines = 20000;
  bench::GeneratePeople(out, options);
  const LineList lines = LineList::FromText(out.str());
  const auto columns = Columns({1, 2, 5, 7, 8});
  SearchEngine direct(lines, ";", columns);
  direct.SetOrderCacheLines(SIZE_MAX);
  SearchEngine plain(lines, ";", columns);
  SearchEngine indexed(lines, ";", columns);
  indexed.SetIndexLines(0);
  indexed.StartIndexing();
  for (SearchEngine *engine : {&plain, &indexed}) {
    engine->SetOrderCacheLines(0);
    engine->PrepareOrder(0);
    engine->PrepareOrder(3);
    engine->WaitForOrders();
  }
  indexed.WaitForIndex();
  struct Case {
    std::string text;
    FilterChoices filters;
  };
  const std::vector<Case> cases = {
      {"e", {}},
      {"hansen", {}},
      {"s\xF8ren hansen", {}},
      {"S\xD8REN", {}},
      {"a 61", {}},
      {"qqxq", {}},
      {"anna", {{}, {}, {}, {}, {"AARHUS"}}},
      {"", {{}, {}, {}, {}, {"AARHUS"}}},
      {"n", {{}, {}, {}, {}, {"AALBORG", "ODENSE"}}},
      {"", {{}, {}, {}, {}, {"AALBORG", "ODENSE"}}},
      {"x ", {}},
  };
  // Entries 0 and 3 are kept, 1 and 2 are sorted as found (a large sort may keep them
  // too), -1 and one past the table keep line order.
  for (int entry : {0, 3, 1, -1, 5}) {
    for (const Case &c : cases) {
      Rows expected = direct.SearchChoices(c.text, c.filters).value();
      direct.Sort(expected, entry);
      for (size_t walk : {size_t(0), size_t(300)}) {
        for (SearchEngine *engine : {&plain, &indexed}) {
          engine->SetFirstWalkLines(walk);
          for (size_t max : {size_t(1), size_t(20), size_t(100000)}) {
            Rows cut(expected.begin(), expected.begin() + std::min(max, expected.size()));
            EXPECT_EQ(engine->SearchFirst(c.text, c.filters, entry, max).value(), cut)
                << c.text << ", column " << entry << ", walk " << walk << ", first " << max
                << (engine == &indexed ? ", indexed" : "");
          }
        }
      }
    }
  }
  EXPECT_EQ(plain.SearchFirst("", {}, 0, 20), std::nullopt);
  EXPECT_EQ(plain.SearchFirst("e", {}, 0, 0).value(), Rows{});
}

TEST(SearchEngine, DistinctValuesAgreeWithPlainReference) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<size_t> length(0, 9), letter(0, 3);
  std::string text;
  for (int i = 0; i < 3000; ++i) {
    for (size_t n = length(rng); n > 0; --n) text.push_back("abAB"[letter(rng)]);
    text.push_back('\n');
  }
  const LineList lines = LineList::FromText(text);
  std::vector<std::string> expected, upper;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string v(lines[i]);
    const std::string u = UpperCase(v);
    if (u.empty() || std::any_of(upper.begin(), upper.end(),
                                 [&](const std::string &item) { return item.find(u) != std::string::npos; }))
      continue;
    upper.push_back(u);
    expected.push_back(v);
  }
  std::stable_sort(expected.begin(), expected.end(),
                   [](const std::string &a, const std::string &b) { return UpperCase(a) < UpperCase(b); });
  expected.insert(expected.begin(), "");
  const auto columns = Columns({1});
  const SearchEngine engine(lines, ";", columns);
  EXPECT_EQ(engine.DistinctValues(1), expected);
}

}  // namespace
}  // namespace murel::viewer
