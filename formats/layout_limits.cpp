// Messages of the layout bounds; see layout_limits.h.
#include "formats/layout_limits.h"

#include "formats/text.h"

namespace murel {

// Joins at most kNamed names with ", " and counts the rest: with 13 names the first ten are listed
// and the second text ends in "and 3 more". An empty list gives a default Message.
Message TooDeepText(int maxDepth, const std::vector<std::string_view> &names) {
  if (names.empty()) return Message();
  constexpr size_t kNamed = 10;
  std::string list;
  for (size_t k = 0; k < names.size() && k < kNamed; ++k) {
    if (k > 0) list += ", ";
    list += names[k];
  }
  // Ten names or fewer use the text without a remainder, so "and 0 more" is never produced.
  if (names.size() <= kNamed)
    return Message(MUREL_TEXT("murel::LayoutLimits",
                              "The layout nests objects deeper than %1 levels; these records are "
                              "left out: %2."),
                   {IntToStr(maxDepth), list});
  return Message(MUREL_TEXT("murel::LayoutLimits",
                            "The layout nests objects deeper than %1 levels; these records are "
                            "left out: %2 and %3 more."),
                 {IntToStr(maxDepth), list, IntToStr(int64_t(names.size() - kNamed))});
}

Message TooManyObjectsText() {
  return Message(MUREL_TEXT("murel::LayoutLimits", "The layout holds more than %1 objects to build."),
                 {IntToStr(int64_t(kMaxLayoutObjects))});
}

// The English forms render the translatable Text forms, so both carry the same wording and
// arguments.
std::string TooDeepMessage(int maxDepth, const std::vector<std::string_view> &names) {
  return TooDeepText(maxDepth, names).English();
}

std::string TooManyObjectsMessage() { return TooManyObjectsText().English(); }

}  // namespace murel
