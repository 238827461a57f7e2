#pragma once
// The arithmetic that sizes the result list's columns and lines the header buttons and
// filter boxes up over them. Plain integers, no widgets.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "formats/data_file.h"

namespace murel::viewer {

// Column widths for a list of inner width innerWidth: every column but the last gets
// (weight * 100 div totalWeight) * innerWidth div 100 - the weight becomes a whole
// percentage first -, the last column takes what is left. totalWeight 0 counts as 1.
std::vector<int> FitColumnWidths(const std::vector<int32_t> &weights, int64_t totalWeight,
                                 int innerWidth);

struct ColumnPlace {
  int left = 0;
  int width = 0;
};

// Where the filter box of each column goes (the header button sits one pixel further
// right with the same width): x starts at the list's left edge + 2 and grows by each
// column's width; the last box reaches to listWidth - x.
std::vector<ColumnPlace> PlaceColumns(const std::vector<int> &columnWidths, int listLeft,
                                      int listWidth);

// The smallest inner list width at which FitColumnWidths gives every column at least its
// content width (contentWidths in the order of weights). A column whose weight gives it
// no room is left out. 0 when there are no columns; never more than maxWidth.
int InnerWidthForContent(const std::vector<int32_t> &weights, int64_t totalWeight,
                         const std::vector<int> &contentWidths, int maxWidth);

// The widest value of each field (fieldIndexes, counted from 1) as measure gives it, over
// at most sampleLines lines spread evenly over the list: a first window sized from them
// costs the same for ten lines and for ten million.
std::vector<int> ContentWidths(const LineList &lines, std::string_view separator,
                               const std::vector<int32_t> &fieldIndexes,
                               const std::function<int(std::string_view)> &measure,
                               size_t sampleLines);

}  // namespace murel::viewer
