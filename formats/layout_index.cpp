// Index of layout records by parent name; see layout_index.h.
#include "formats/layout_index.h"

#include "formats/layout_records.h"

namespace murel {

LayoutIndex::LayoutIndex(const std::vector<std::string> &records) {
  children_.reserve(records.size());
  for (size_t i = records.size(); i-- > 1;) children_[Token(records[i], 2)].push_back(i);
}

std::span<const size_t> LayoutIndex::Children(std::string_view parentName) const {
  const auto found = children_.find(parentName);
  if (found == children_.end()) return {};
  return found->second;
}

}  // namespace murel
