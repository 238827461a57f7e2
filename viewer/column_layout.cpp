#include "viewer/column_layout.h"

namespace murel::viewer {

std::vector<int> FitColumnWidths(const std::vector<int32_t> &weights, int64_t totalWeight,
                                 int innerWidth) {
  std::vector<int> widths(weights.size(), 0);
  if (weights.empty()) return widths;
  if (totalWeight == 0) totalWeight = 1;
  int64_t used = 0;
  for (size_t i = 0; i + 1 < weights.size(); ++i) {
    const int64_t percent = int64_t(weights[i]) * 100 / totalWeight;
    widths[i] = int(percent * innerWidth / 100);
    used += widths[i];
  }
  widths.back() = int(innerWidth - used);
  return widths;
}

std::vector<ColumnPlace> PlaceColumns(const std::vector<int> &columnWidths, int listLeft,
                                      int listWidth) {
  std::vector<ColumnPlace> places(columnWidths.size());
  int x = listLeft + 2;
  for (size_t i = 0; i < columnWidths.size(); ++i) {
    const bool last = i + 1 == columnWidths.size();
    places[i] = {x, last ? listWidth - x : columnWidths[i]};
    x += columnWidths[i];
  }
  return places;
}

}  // namespace murel::viewer
