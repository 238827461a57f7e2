// Any bytes as a search over a data file: the first line is the search box text, the second
// the filter of the second column, the rest the lines. The index and the scan must find the
// same rows, and a sort through a kept order must equal a sort of the rows themselves.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/search/search_engine.h"
#include "formats/data_file.h"
#include "formats/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string_view text(reinterpret_cast<const char *>(data), size);
  const size_t first = text.find('\n');
  if (first == std::string_view::npos) return 0;
  const size_t second = text.find('\n', first + 1);
  if (second == std::string_view::npos) return 0;
  const std::string_view search = text.substr(0, first);
  const std::string filter = murel::UpperCase(text.substr(first + 1, second - first - 1));
  const murel::LineList lines = murel::LineList::FromText(text.substr(second + 1));

  std::vector<murel::FieldDef> columns(2);
  columns[0].Index = 1;
  columns[1].Index = 2;
  murel::viewer::SearchEngine scan(lines, ";", columns);
  murel::viewer::SearchEngine indexed(lines, ";", columns);
  indexed.StartIndexing();
  indexed.WaitForIndex();
  indexed.SetOrderCacheLines(0);
  const std::vector<std::string> filters = {"", filter};
  auto fromScan = scan.Search(search, filters);
  auto fromIndex = indexed.Search(search, filters);
  if (fromScan.has_value() != fromIndex.has_value()) __builtin_trap();
  if (!fromScan) return 0;
  if (*fromScan != *fromIndex) __builtin_trap();

  // Every line, then the rows found, sorted by each column both ways.
  for (int entry : {0, 1}) {
    std::vector<uint32_t> all(lines.size()), direct;
    for (uint32_t i = 0; i < all.size(); ++i) all[i] = uint32_t(all.size() - 1 - i);
    direct = all;
    scan.Sort(direct, entry);
    indexed.Sort(all, entry);
    if (all != direct) __builtin_trap();
    std::vector<uint32_t> rows = *fromIndex;
    scan.Sort(*fromScan, entry);
    indexed.Sort(rows, entry);
    if (rows != *fromScan) __builtin_trap();
  }
  return 0;
}
