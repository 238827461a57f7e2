#pragma once
// The object records of a layout indexed once by parent name, so a builder that fills
// every container finds each container's children directly instead of scanning the whole
// list per container (which is quadratic in the number of containers).
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace murel {

class LayoutIndex {
 public:
  // Indexes records[1..]; records[0] is the head record and never an object. The index
  // keeps views into the records: they must outlive it and stay unchanged.
  explicit LayoutIndex(const std::vector<std::string> &records);

  // Positions in the record list of the records whose token 2 equals parentName exactly,
  // in the order builders visit them: from the last record to the second.
  std::span<const size_t> Children(std::string_view parentName) const;

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string_view, std::vector<size_t>, Hash, std::equal_to<>> children_;
};

}  // namespace murel
