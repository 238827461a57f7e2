// Every way the search finds and orders rows, against a model written plainly from the
// rules: each line split with ExtractField, each word and filter tested by brute force on
// upper-cased copies, the rows sorted by a stable sort of upper-cased keys.
//
// The input builds a small directory and a few searches on it, line by line:
//   line 1  the separator (any bytes, possibly none or several)
//   line 2  the text qualifier; an empty line is "{none}"
//   line 3  the column table: one byte per entry, a digit its field index, '-' the last
//           field, any other byte field 1 (at most 8 entries; none gives one of field 1)
//   line 4  options: the sort entry (a digit, anything else: no sort), then '1' to
//           ignore the first data line
//   then    steps, up to a line "==": "s<text>" sets the search box text, "<k><texts>"
//           sets the filter of entry k (several texts apart by byte 01), "o<k>" sorts the
//           rows found by entry k, as a click on its header does (a digit of no entry
//           is no header: nothing happens); each step runs the search (or the sort) on
//           every path and compares rows, order and counts with the model
//   then    the data file, as it stands
//
// The paths: the plain scan on one thread; the scan split between two threads with the
// rarest pattern (a word or a filter) leading; the pair index; a search within the rows of
// the step before when it narrows that one, as typing does; a search within other rows;
// sorts through the sorter and through kept orders, some built ahead; and a search and
// sort on a thread of their own while another search and a sort run on the same engine.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "viewer/search/search_engine.h"
#include "formats/data_file.h"
#include "formats/text.h"

namespace {

using murel::viewer::FilterChoices;
using murel::viewer::SearchEngine;
using Rows = std::vector<uint32_t>;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

std::string Upper(std::string_view text) {
  std::string s(text);
  for (char &c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}

bool Holds(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

struct Directory {
  std::string separator;
  std::vector<murel::FieldDef> columns;
  murel::LineList lines;
};

struct Search {
  std::string text;
  FilterChoices filters;
  int sortEntry = -1;
};

// The words of the search box text: upper-cased, the capitals Æ Ø Å made small, each blank
// ending a word.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  if (text.empty()) return words;
  std::string word;
  for (char c : Upper(text)) {
    if (c == '\xC6') c = '\xE6';
    if (c == '\xD8') c = '\xF8';
    if (c == '\xC5') c = '\xE5';
    if (c == ' ') {
      words.push_back(word);
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  words.push_back(word);
  return words;
}

// Whether a filter entry filters: it has texts and none of them is empty.
bool Filters(const std::vector<std::string> &texts) {
  return !texts.empty() && std::none_of(texts.begin(), texts.end(), [](const std::string &t) { return t.empty(); });
}

std::string Key(const Directory &d, uint32_t record, int entry) {
  return Upper(murel::ExtractField(d.lines[record], d.columns[size_t(entry)].Index, d.separator));
}

void SortModel(const Directory &d, Rows &rows, int entry) {
  if (entry < 0 || size_t(entry) >= d.columns.size()) return;
  std::sort(rows.begin(), rows.end());
  std::stable_sort(rows.begin(), rows.end(),
                   [&](uint32_t a, uint32_t b) { return Key(d, a, entry) < Key(d, b, entry); });
}

// The rows the rules give, in line order; nothing when there is nothing to search for.
std::optional<Rows> Model(const Directory &d, const Search &s) {
  const std::vector<std::string> words = Words(s.text);
  bool anyFilter = false;
  for (size_t i = 0; i < s.filters.size() && i < d.columns.size(); ++i) anyFilter = anyFilter || Filters(s.filters[i]);
  if (words.empty() && !anyFilter) return std::nullopt;
  Rows rows;
  for (uint32_t r = 0; r < d.lines.size(); ++r) {
    const std::string line = Upper(d.lines[r]);
    bool pass = std::all_of(words.begin(), words.end(),
                            [&](const std::string &w) { return !w.empty() && Holds(line, w); });
    for (size_t i = 0; pass && i < s.filters.size() && i < d.columns.size(); ++i) {
      if (!Filters(s.filters[i])) continue;
      const std::string value = Upper(murel::ExtractField(d.lines[r], d.columns[i].Index, d.separator));
      pass = std::any_of(s.filters[i].begin(), s.filters[i].end(),
                         [&](const std::string &t) { return Holds(value, Upper(t)); });
    }
    if (pass) rows.push_back(r);
  }
  return rows;
}

// The rows of `within` that are in `found`, in the order of `within`.
Rows Kept(const Rows &within, const Rows &found) {
  Rows rows;
  for (uint32_t r : within)
    if (std::binary_search(found.begin(), found.end(), r)) rows.push_back(r);
  return rows;
}

std::vector<std::string_view> SplitLines(std::string_view text, size_t &used, size_t most) {
  std::vector<std::string_view> lines;
  while (used < text.size() && lines.size() < most) {
    const size_t end = text.find('\n', used);
    if (end == std::string_view::npos) return lines;
    lines.push_back(text.substr(used, end - used));
    used = end + 1;
  }
  return lines;
}

// The engines, one per way of working, and the state a narrowing search starts from.
struct Paths {
  SearchEngine plain, split, indexed;
  std::optional<std::pair<Search, Rows>> narrowBase;  // the search and its sorted rows

  explicit Paths(const Directory &d)
      : plain(d.lines, d.separator, d.columns),
        split(d.lines, d.separator, d.columns),
        indexed(d.lines, d.separator, d.columns) {
    plain.SetScanThreads(1);
    plain.SetOrderCacheLines(SIZE_MAX);
    split.SetSplit({0, 0, 0});
    split.SetOrderCacheLines(0);
    indexed.SetSplit({0, 0, 0});
    indexed.SetOrderCacheLines(0);
    indexed.SetIndexLines(0);
    indexed.StartIndexing();
    indexed.WaitForIndex();
  }
};

void RunSearch(const Directory &d, Paths &p, const Search &s, uint32_t step) {
  const std::optional<Rows> found = Model(d, s);
  std::optional<Rows> sorted = found;
  if (sorted) SortModel(d, *sorted, s.sortEntry);
  const size_t n = d.lines.size();

  for (SearchEngine *engine : {&p.plain, &p.split, &p.indexed}) {
    std::optional<Rows> rows = engine->SearchChoices(s.text, s.filters);
    Check(rows == found);
    if (!rows) continue;
    std::reverse(rows->begin(), rows->end());  // the sort must not depend on the order it gets
    engine->Sort(*rows, s.sortEntry);
    if (s.sortEntry < 0) std::reverse(rows->begin(), rows->end());
    Check(rows == sorted);
  }

  // Typing: a search that narrows the one before tests only its rows, which stay in order
  // when they were sorted by the same entry.
  if (p.narrowBase) {
    const auto &[before, beforeRows] = *p.narrowBase;
    if (murel::viewer::SearchNarrows(before.text, before.filters, s.text, s.filters)) {
      std::optional<Rows> rows = p.split.SearchWithin(s.text, s.filters, beforeRows);
      Check(rows.has_value() == found.has_value());
      if (rows && before.sortEntry == s.sortEntry) Check(rows == sorted);
      if (rows && before.sortEntry != s.sortEntry) {
        p.split.Sort(*rows, s.sortEntry);
        Check(rows == sorted);
      }
    }
  }
  if (found) {
    const std::vector<std::string> words = Words(s.text);
    if (std::none_of(words.begin(), words.end(), [](const std::string &w) { return w.empty(); }))
      p.narrowBase = {s, *sorted};
  } else {
    p.narrowBase.reset();
  }

  // Within other rows: most lines backwards (tested through a search of all lines), and a
  // few lines (tested one by one; on two threads below).
  Rows most, few;
  for (uint32_t r = uint32_t(n); r-- > 0;) {
    if ((r + step) % 5 != 0) most.push_back(r);
    if ((r + step) % 11 == 0) few.push_back(r);
  }
  for (auto [engine, within] : {std::pair{&p.split, &most}, std::pair{&p.plain, &few}}) {
    const std::optional<Rows> rows = engine->SearchWithin(s.text, s.filters, *within);
    Check(rows.has_value() == found.has_value());
    if (rows) Check(*rows == Kept(*within, *found));
  }

  // The worker thread: a search and its sort on a thread of their own while the calling
  // thread sorts every line and searches within rows on the same engine, with the order of
  // the sort entry being built ahead meanwhile.
  p.indexed.PrepareOrder(s.sortEntry);
  std::optional<Rows> fromWorker;
  std::thread worker([&] {
    fromWorker = p.indexed.SearchChoices(s.text, s.filters);
    if (fromWorker) p.indexed.Sort(*fromWorker, s.sortEntry);
  });
  Rows all(n);
  for (uint32_t r = 0; r < n; ++r) all[r] = uint32_t(n - 1 - r);
  Rows allSorted = all;
  std::reverse(allSorted.begin(), allSorted.end());
  SortModel(d, allSorted, s.sortEntry);
  p.indexed.Sort(all, s.sortEntry);
  if (s.sortEntry >= 0) Check(all == allSorted);
  const std::optional<Rows> within = p.indexed.SearchWithin(s.text, s.filters, few);
  worker.join();
  Check(fromWorker == sorted);
  Check(within.has_value() == found.has_value());
  if (within) Check(*within == Kept(few, *found));
  p.indexed.WaitForOrders();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string_view input(reinterpret_cast<const char *>(data), size);
  size_t used = 0;
  const std::vector<std::string_view> head = SplitLines(input, used, 4);
  if (head.size() < 4) return 0;

  Directory d;
  d.separator = std::string(head[0]);
  const std::string qualifier = head[1].empty() ? std::string(murel::kNoQualifier) : std::string(head[1]);
  for (char c : head[2].substr(0, 8)) {
    murel::FieldDef column;
    column.Index = c >= '0' && c <= '9' ? c - '0' : c == '-' ? -1 : 1;
    column.Visible = true;
    d.columns.push_back(column);
  }
  if (d.columns.empty()) d.columns.resize(1);
  Search search;
  search.filters.resize(d.columns.size());
  const std::string_view options = head[3];
  if (!options.empty() && options[0] >= '0' && size_t(options[0] - '0') < d.columns.size())
    search.sortEntry = options[0] - '0';
  const bool ignoreFirstLine = options.size() > 1 && options[1] == '1';

  // The steps, up to "==" (at most 8 run).
  std::vector<std::string_view> steps;
  for (;;) {
    const std::vector<std::string_view> line = SplitLines(input, used, 1);
    if (line.empty()) return 0;
    if (line[0] == "==") break;
    steps.push_back(line[0]);
  }
  d.lines = murel::LineList::FromText(input.substr(used));
  murel::PrepareLines(d.lines, ignoreFirstLine, d.separator, qualifier);

  Paths paths(d);
  Rows shown;  // the rows of the last search, sorted
  uint32_t number = 0;
  for (std::string_view step : steps) {
    if (++number > 8) break;
    if (step.empty()) continue;
    const char kind = step[0];
    const std::string_view rest = step.substr(1);
    if (kind == 'o') {
      // A click on a column header: the rows shown are sorted again. Only a column's
      // header can be clicked: a sort entry, once there, stays one.
      if (rest.empty() || rest[0] < '0' || size_t(rest[0] - '0') >= d.columns.size()) continue;
      search.sortEntry = rest[0] - '0';
      Rows expected = shown;
      SortModel(d, expected, search.sortEntry);
      for (SearchEngine *engine : {&paths.plain, &paths.split, &paths.indexed}) {
        Rows rows = shown;
        engine->Sort(rows, search.sortEntry);
        Check(rows == expected);
      }
      shown = expected;
      continue;
    }
    if (kind == 's') {
      search.text = std::string(rest);
    } else if (kind >= '0' && size_t(kind - '0') < d.columns.size()) {
      std::vector<std::string> &texts = search.filters[size_t(kind - '0')];
      texts.clear();
      if (!rest.empty()) {
        size_t from = 0;
        for (size_t apart = rest.find('\x01'); apart != std::string_view::npos; apart = rest.find('\x01', from)) {
          texts.emplace_back(rest.substr(from, apart - from));
          from = apart + 1;
        }
        texts.emplace_back(rest.substr(from));
      }
    } else {
      continue;
    }
    RunSearch(d, paths, search, number);
    const std::optional<Rows> found = Model(d, search);
    shown = found.value_or(Rows{});
    SortModel(d, shown, search.sortEntry);
  }
  return 0;
}
