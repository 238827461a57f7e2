#pragma once
// The search over the line list: free-text words tested against the whole upper-cased
// line, column filters tested against the column's field value, rows kept as record
// numbers and sorted by one column's values. No widgets here; the main window and
// murel-query both call this.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/data_file.h"
#include "formats/layout_records.h"
#include "formats/search_words.h"

namespace murel::viewer {

// The filters of a search, per column table entry: the upper-cased texts a line's value of
// that column may hold. A line passes an entry when its value holds one of the entry's
// texts; an entry without texts (or with one empty text) does not filter.
using FilterChoices = std::vector<std::vector<std::string>>;

// Whether every line that passes `after` also passes `before`, so that a search for
// `after` needs to test only the rows `before` found: every word of `before` lies within
// a word of `after`, and every filter of `before` is kept or narrowed (each text of the
// entry in `after` holds one of the entry's texts in `before`). A search with an empty
// word, or with neither words nor filters, found nothing and narrows nothing.
bool SearchNarrows(std::string_view beforeText, const FilterChoices &before,
                   std::string_view afterText, const FilterChoices &after);

// The items of a drop-down filter, the empty item first, as views into the line list.
struct DistinctList {
  std::vector<std::string_view> items;
  bool complete = true;  // false when values were left out to bound the memory
};

// The work memory one drop-down list may take while it is built. Names and addresses take
// 5 to 9 bytes per byte of distinct text, text that shares few pieces up to about 50, so
// this holds 3 000 000 addresses (75 MB) and at least some 20 MB of any distinct text.
inline constexpr size_t kDistinctMemoryBound = size_t(1) << 30;

// Searches, cells, sorts and drop-down builds may run on several threads at once; no call
// waits for another (a sort that finds the engine's sort memory in use takes its own).
class SearchEngine {
 public:
  // lines: the prepared line list; separator: as derived from the Seperator setting;
  // columns: the column table (entry i is FIELD<i+1>; Index is the field index).
  // The engine keeps references to lines and columns; both must outlive it.
  SearchEngine(const LineList &lines, std::string separator, const std::vector<FieldDef> &columns);
  ~SearchEngine();
  SearchEngine(const SearchEngine &) = delete;
  SearchEngine &operator=(const SearchEngine &) = delete;

  // Runs a search. filterTexts[i] is the upper-cased filter text of column table entry i
  // (missing entries or empty texts do not filter). Returns nothing when the search ends
  // early (no words and every filter empty); otherwise the record numbers of the matching
  // lines in line-list order.
  std::optional<std::vector<uint32_t>> Search(std::string_view searchBoxText,
                                              const std::vector<std::string> &filterTexts) const;
  // The same with several texts per filter (see FilterChoices).
  std::optional<std::vector<uint32_t>> SearchChoices(std::string_view searchBoxText,
                                                     const FilterChoices &filters) const;
  // The same search tested only on `within` (distinct record numbers in any order): the
  // rows of `within` that pass, in the order of `within`. When SearchNarrows says the new
  // search narrows the one that found `within`, this gives the rows Search gives, in the
  // order `within` had them (already sorted when `within` was).
  std::optional<std::vector<uint32_t>> SearchWithin(std::string_view searchBoxText,
                                                    const FilterChoices &filters,
                                                    const std::vector<uint32_t> &within) const;

  // The first `max` rows of a search in the order Sort gives them by column table entry
  // `entry` (-1: line order): SearchChoices' rows, sorted, cut to `max`; nothing when the
  // search ends early. Where that order is at hand (line order, or the column's kept
  // order) the lines are walked in it and tested until `max` pass, so a text most lines
  // hold is answered after a few of them. When the walk has not found enough within its
  // share of the lines, or its words look too rare for that in a sample of the text, the
  // search runs in full and its rows are taken in the order up to `max`.
  std::optional<std::vector<uint32_t>> SearchFirst(std::string_view searchBoxText,
                                                   const FilterChoices &filters, int entry,
                                                   size_t max) const;
  // The lines that walk tests at most: a sixteenth of the list, and at least this many.
  static constexpr size_t kFirstWalkLines = 65536;
  // Tests: the walk's lines (0: as above).
  void SetFirstWalkLines(size_t lines) { firstWalkLines_ = lines; }

  // Builds an index of the lines on a thread of its own (see line_signatures.h) when the
  // list holds indexLines lines or more; once it is complete, a search that the index
  // narrows to few candidate lines tests only those. Searches give the same rows before,
  // during and after the build. The engine's destruction stops a build still running.
  void StartIndexing();
  static constexpr size_t kIndexLines = 500000;
  // Tests: the line count from which StartIndexing builds (0: any list).
  void SetIndexLines(size_t lines) { indexLines_ = lines; }
  // Waits for the index build to end (tests and benchmarks).
  void WaitForIndex();
  // Whether the last search tested only the index's candidate lines (tests and benchmarks).
  bool LastSearchUsedIndex() const;

  // Threads a search of a large text may use: 2 (the default) splits the lines into two
  // ranges scanned at once; 1 scans them all on the calling thread. Either gives the same
  // rows in the same order.
  void SetScanThreads(int threads) { scanThreads_ = threads; }
  // The sizes from which work is split between two threads. Tests lower them, so that
  // the split runs on a few lines too.
  struct Split {
    size_t scanBytes = size_t(4) << 20;     // a scan of the text
    size_t lines = size_t(1) << 16;         // index candidates, rows tested within rows
    size_t orderLines = size_t(1) << 18;    // a kept order walked for a sort
  };
  void SetSplit(const Split &split) { split_ = split; }

  // Sorts rows ascending by the value of column table entry `entry` (upper-cased bytes
  // compared as unsigned; a key that begins another comes first); equal keys keep
  // record-number order. entry < 0 leaves the order as it is. Rows are distinct record
  // numbers.
  //
  // In a large line list (orderCacheLines lines or more) the first sort of at least half
  // the lines by a column orders every line by it once and keeps that order (4 bytes a
  // line, for the two columns used last); a later sort of many rows by that column takes
  // them from it in one pass instead of comparing keys.
  void Sort(std::vector<uint32_t> &rows, int entry) const;
  static constexpr size_t kOrderCacheLines = 1000000;
  void SetOrderCacheLines(size_t lines) { orderCacheLines_ = lines; }

  // Builds the kept order of column table entry `entry` on a thread of its own, after the
  // index build when one was started, so that the first sort of many rows by that column
  // takes them from it (a large line list only; the oldest of the kept orders gives way).
  // Nothing waits for a build: a sort that needs the order while it is being built sorts
  // its rows on its own, and every search and sort gives the same rows in the same order
  // as without the build. The engine's destruction stops the build that runs half-way and
  // drops those not begun.
  void PrepareOrder(int entry);
  // Waits until the orders asked for are built (tests and benchmarks).
  void WaitForOrders();
  // Whether the order of column table entry `entry` is kept (tests and benchmarks).
  bool KeepsOrder(int entry) const;

  // The drop-down items of a column: an empty item, then every value not contained
  // (upper-cased) in an item accepted before it, sorted without regard to letter case.
  // The items are views into the line list. The work memory is bounded: once it passes
  // memoryBound, the values of the remaining lines are left out and the list is marked
  // incomplete. A build stops early, incomplete, when *cancel becomes true.
  DistinctList DistinctItems(int32_t fieldIndex, size_t memoryBound = kDistinctMemoryBound,
                             const std::atomic<bool> *cancel = nullptr) const;
  // The same items as copies, for callers that keep them apart from the line list.
  std::vector<std::string> DistinctValues(int32_t fieldIndex) const;

  // The value of a column table entry for a record (ExtractField with its Index).
  std::string_view Cell(uint32_t record, int entry) const;

  // The values of several column table entries for one record, as Cell gives them, with
  // the line split once (for showing or printing whole rows).
  void RowCells(uint32_t record, const std::vector<int> &entries,
                std::vector<std::string_view> &cells) const;

  const LineList &Lines() const { return lines_; }
  const std::string &Separator() const { return separator_; }

 private:
  struct Impl;
  const LineList &lines_;
  std::string separator_;
  const std::vector<FieldDef> &columns_;
  int scanThreads_ = 2;
  Split split_;
  // The line or row count from which a search splits its work (none with one thread).
  size_t SplitLines() const;
  size_t indexLines_ = kIndexLines;
  size_t orderCacheLines_ = kOrderCacheLines;
  size_t firstWalkLines_ = 0;
  Impl *impl_;
};

}  // namespace murel::viewer
