/*
 * Turns column weights into pixel widths and positions for the result list. FitColumnWidths rounds
 * each weight to a whole percentage and gives the last column the remainder. InnerWidthForContent
 * searches for the smallest width at which that rounding still fits measured content widths.
 * ContentWidths takes those measurements from evenly spaced sample lines, and PlaceColumns turns
 * widths into left edges.
 */
#include "viewer/column_layout.h"

#include <algorithm>

namespace murel::viewer {

std::vector<int> FitColumnWidths(const std::vector<int32_t> &weights, int64_t totalWeight,
                                 int innerWidth) {
  std::vector<int> widths(weights.size(), 0);
  if (weights.empty()) return widths;
  // Treating a zero total as 1 avoids a division by zero.
  if (totalWeight == 0) totalWeight = 1;
  int64_t used = 0;
  for (size_t i = 0; i + 1 < weights.size(); ++i) {
    // Example: weights {1,2,1}, total 4, innerWidth 203 give percents 25 and 50, widths 50 and
    // 101, and 52 for the last column.
    const int64_t percent = int64_t(weights[i]) * 100 / totalWeight;
    widths[i] = int(percent * innerWidth / 100);
    used += widths[i];
  }
  widths.back() = int(innerWidth - used);
  return widths;
}

int InnerWidthForContent(const std::vector<int32_t> &weights, int64_t totalWeight,
                         const std::vector<int> &contentWidths, int maxWidth) {
  if (weights.empty()) return 0;
  if (totalWeight == 0) totalWeight = 1;
  // A first guess from the percentages, then a few pixels more until rounding agrees.
  int64_t guess = 0;
  int64_t percentBefore = 0;
  std::vector<bool> counted(weights.size(), false);
  for (size_t i = 0; i < weights.size() && i < contentWidths.size(); ++i) {
    const bool last = i + 1 == weights.size();
    // The last column's percentage is whatever the others leave, matching the remainder it
    // receives; a non-positive percentage leaves the column uncounted.
    const int64_t percent = last ? 100 - percentBefore : int64_t(weights[i]) * 100 / totalWeight;
    percentBefore += percent;
    if (percent <= 0) continue;
    counted[i] = true;
    // Ceiling division: content 50 at 25% needs at least 200. Because FitColumnWidths rounds down,
    // this is only a lower bound that the loop below raises.
    guess = std::max(guess, (int64_t(contentWidths[i]) * 100 + percent - 1) / percent);
  }
  const auto fits = [&](int width) {
    const std::vector<int> widths = FitColumnWidths(weights, totalWeight, width);
    for (size_t i = 0; i < widths.size() && i < contentWidths.size(); ++i)
      if (counted[i] && widths[i] < contentWidths[i]) return false;
    return true;
  };
  int width = int(std::min<int64_t>(guess, maxWidth));
  while (width < maxWidth && !fits(width)) ++width;
  return width;
}

std::vector<int> ContentWidths(const LineList &lines, std::string_view separator,
                               const std::vector<int32_t> &fieldIndexes,
                               const std::function<int(std::string_view)> &measure,
                               size_t sampleLines) {
  std::vector<int> widths(fieldIndexes.size(), 0);
  const size_t n = lines.size();
  if (n == 0 || sampleLines == 0) return widths;
  const size_t step = std::max<size_t>(1, n / sampleLines);
  for (size_t i = 0; i < n; i += step) {
    for (size_t k = 0; k < fieldIndexes.size(); ++k)
      widths[k] = std::max(widths[k], measure(ExtractField(lines[i], fieldIndexes[k], separator)));
  }
  return widths;
}

std::vector<ColumnPlace> PlaceColumns(const std::vector<int> &columnWidths, int listLeft,
                                      int listWidth) {
  std::vector<ColumnPlace> places(columnWidths.size());
  int x = listLeft + 2;
  for (size_t i = 0; i < columnWidths.size(); ++i) {
    const bool last = i + 1 == columnWidths.size();
    // The last column's own width is ignored. Widths {50,101,52} with listLeft 0 and listWidth 210
    // give places {2,50}, {52,101} and {153,57}.
    places[i] = {x, last ? listWidth - x : columnWidths[i]};
    x += columnWidths[i];
  }
  return places;
}

}  // namespace murel::viewer
