// Messages of the layout bounds; see layout_limits.h.
#include "formats/layout_limits.h"

#include "formats/text.h"

namespace murel {

std::string TooDeepMessage(int maxDepth, const std::vector<std::string_view> &names) {
  if (names.empty()) return {};
  constexpr size_t kNamed = 10;
  std::string list;
  for (size_t k = 0; k < names.size() && k < kNamed; ++k) {
    if (k > 0) list += ", ";
    list += names[k];
  }
  if (names.size() > kNamed) list += " and " + IntToStr(int64_t(names.size() - kNamed)) + " more";
  return "The layout nests objects deeper than " + IntToStr(maxDepth) +
         " levels; these records are left out: " + list + ".";
}

std::string TooManyObjectsMessage() {
  return "The layout holds more than " + IntToStr(int64_t(kMaxLayoutObjects)) +
         " objects to build.";
}

}  // namespace murel
