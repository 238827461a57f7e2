#pragma once
// The selected entry of the result list, kept so that it can be found again in a newer
// data set: the same line at the same place, else a line with the same values in the
// columns the user sees.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace murel::viewer {

class DataSet;

struct KeptEntry {
  uint32_t record = 0;
  std::string line;  // the whole line as it stood
  // The values of the visible columns: field index and value, as the line holds them.
  std::vector<std::pair<int32_t, std::string>> values;
};

// The entry of record in data.
KeptEntry KeepEntry(const DataSet &data, uint32_t record);

// The record of the kept entry among rows (record numbers of data): the same record when
// it is among them with the same line, else the first of them whose visible values are
// the kept ones; -1 when none is. An entry with no visible values is found only by its
// line.
int64_t FindKeptEntry(const DataSet &data, const std::vector<uint32_t> &rows,
                      const KeptEntry &entry);

}  // namespace murel::viewer
