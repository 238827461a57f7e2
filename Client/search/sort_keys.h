#pragma once
// Ordering of result rows by one field of their lines: the field's bytes upper-cased (a to
// z) and compared as unsigned; a key that begins another comes first; equal keys keep
// record-number order.
#include <cstdint>
#include <string_view>
#include <vector>

#include "formats/data_file.h"

namespace murel::client {

// rows: record numbers of `lines`, each at most once, in any order.
void SortRowsByField(const LineList &lines, std::string_view separator, int32_t fieldIndex,
                     std::vector<uint32_t> &rows);

// The comparison itself: negative, zero or positive.
int CompareKeys(std::string_view a, std::string_view b);

}  // namespace murel::client
