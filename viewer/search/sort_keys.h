#pragma once
// Ordering of result rows by one field of their lines: the field's bytes upper-cased (a to
// z) and compared as unsigned; a key that begins another comes first; equal keys keep
// record-number order.
#include <atomic>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/data_file.h"

namespace murel::viewer {

// Sorts rows (record numbers of `lines`, each at most once, in any order). Keeps its
// working arrays between calls, so that sorting a large list again touches no fresh
// memory; one sorter serves one thread at a time.
//
// Lines are read once, in record order (sequential memory). A column with few distinct
// values (names, cities, departments) is ranked through a table of its distinct keys and
// placed by a counting sort; a column of many distinct values (addresses, phone numbers)
// is radix-sorted by the first sixteen key bytes kept from that one pass, and only keys
// that agree that far are read again.
class RowSorter {
 public:
  // everyLine: the rows are every line of the list, ordered once to be kept; a column of up
  // to some two million distinct values then goes through the table of distinct keys too.
  // A sort stops early when *stop becomes true and returns false: the rows are then the
  // same record numbers, in no particular order.
  bool Sort(const LineList &lines, std::string_view separator, int32_t fieldIndex,
            std::vector<uint32_t> &rows, bool everyLine = false,
            const std::atomic<bool> *stop = nullptr);
  // Gives the working arrays back to the system.
  void Release();

 private:
  bool SortByDistinctKeys(const LineList &lines, std::string_view separator, int32_t fieldIndex,
                          std::vector<uint32_t> &rows, size_t maxDistinct);
  bool Stopped() const { return stop_ && stop_->load(std::memory_order_relaxed); }
  void SortByPrefixes(const LineList &lines, std::string_view separator, int32_t fieldIndex,
                      std::vector<uint32_t> &rows);

  std::vector<uint32_t> ids_;
  std::vector<uint64_t> first_;   // key bytes 0-7, as a number that orders like the bytes
  std::vector<uint64_t> second_;  // key bytes 8-15
  std::vector<uint32_t> size_;
  std::vector<uint32_t> order_;
  std::vector<uint32_t> sorted_;
  const std::atomic<bool> *stop_ = nullptr;  // of the sort that runs
};

// The comparison itself: negative, zero or positive.
int CompareKeys(std::string_view a, std::string_view b);

}  // namespace murel::viewer
