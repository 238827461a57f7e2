#pragma once
// Ordering of result rows by one field of their lines: the field's bytes upper-cased (a to
// z) and compared as unsigned; a key that begins another comes first; equal keys keep
// record-number order.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/data_file.h"

namespace murel::client {

// Sorts rows (record numbers of `lines`, each at most once, in any order). Keeps its
// working arrays between calls, so that sorting a large list again touches no fresh
// memory; one sorter serves one thread at a time.
class RowSorter {
 public:
  void Sort(const LineList &lines, std::string_view separator, int32_t fieldIndex,
            std::vector<uint32_t> &rows);

 private:
  void Refine(uint32_t *begin, uint32_t *end, size_t depth);

  std::vector<uint64_t> prefixes_;
  std::vector<const char *> keyData_;
  std::vector<uint32_t> keySize_;
  std::vector<uint32_t> ids_;
  std::vector<uint32_t> order_;
  std::vector<uint32_t> sorted_;
};

// The comparison itself: negative, zero or positive.
int CompareKeys(std::string_view a, std::string_view b);

}  // namespace murel::client
