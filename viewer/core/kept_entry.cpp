// Finding the selected entry again in a newer data set.
#include "viewer/core/kept_entry.h"

#include <algorithm>

#include "viewer/core/data_set.h"

namespace murel::viewer {

// Copies the line and its visible values so they outlive the data set; a record past the end keeps
// only its number.
KeptEntry KeepEntry(const DataSet &data, uint32_t record) {
  KeptEntry entry;
  entry.record = record;
  const LineList &lines = data.Lines();
  if (record >= lines.size()) return entry;
  entry.line = std::string(lines[record]);
  const ViewerConfig &config = data.Config();
  for (int visible : config.visibleEntries) {
    // Keyed by the column's field index in the line, not by column table entry, so the values are
    // looked up by field position in the newer data set.
    const int32_t field = config.columns[size_t(visible)].Index;
    entry.values.emplace_back(field, std::string(ExtractField(entry.line, field, config.separator)));
  }
  return entry;
}

int64_t FindKeptEntry(const DataSet &data, const std::vector<uint32_t> &rows,
                      const KeptEntry &entry) {
  const LineList &lines = data.Lines();
  // Fast path: the same record, its line unchanged, and still among the rows (a linear scan of
  // rows).
  if (entry.record < lines.size() && lines[entry.record] == entry.line &&
      std::find(rows.begin(), rows.end(), entry.record) != rows.end())
    return entry.record;
  if (entry.values.empty()) {
    for (uint32_t row : rows)
      if (lines[row] == entry.line) return row;
    return -1;
  }
  const std::string &separator = data.Config().separator;
  // Returns the first row, in the order of rows, whose every kept field matches.
  for (uint32_t row : rows) {
    const std::string_view line = lines[row];
    const bool same = std::all_of(entry.values.begin(), entry.values.end(), [&](const auto &value) {
      return ExtractField(line, value.first, separator) == value.second;
    });
    if (same) return row;
  }
  return -1;
}

}  // namespace murel::viewer
