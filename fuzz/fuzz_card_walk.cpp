// Any bytes as the [DESIGN] records of a card, one record per line: the walk that orders
// the card's objects (containers, depth bound, ids, records inside themselves). Checks that
// every step lies inside the container its record names, one level below it, within the
// depth bound, and that the walk ends at a record inside itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/card/card_walk.h"
#include "formats/error.h"
#include "formats/layout_index.h"
#include "formats/layout_records.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::vector<std::string> layout;
  const std::string_view text(reinterpret_cast<const char *>(data), size);
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    layout.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  using namespace murel;
  using namespace murel::viewer;
  const LayoutIndex index(layout);
  for (const int maxDepth : {3, kMaxCardDepth}) {
    CardWalk walk;
    try {
      walk = WalkCard(layout, index, maxDepth);
    } catch (const Error &) {
      continue;  // more objects than the bound
    }
    for (size_t s = 0; s < walk.steps.size(); ++s) {
      const CardStep &step = walk.steps[s];
      Check(step.record >= 1 && step.record < layout.size());
      Check(step.depth >= 1 && step.depth <= maxDepth);
      if (step.insideItself) Check(s + 1 == walk.steps.size());
      const std::string_view parentName = Token(layout[step.record], 2);
      if (step.parent == kOnCard) {
        Check(step.depth == 1 && parentName == kRootName);
      } else {
        Check(step.parent < s);
        const CardStep &container = walk.steps[step.parent];
        Check(IsContainerKind(container.kind));
        Check(step.depth == container.depth + 1);
        Check(Token(layout[container.record], 1) == parentName);
      }
      try {
        (void)ObjectId(layout[step.record]);
      } catch (const Error &) {
      }
    }
    for (const size_t record : walk.tooDeep) Check(record >= 1 && record < layout.size());
    (void)TooDeepMessage(layout, walk);
  }
  return 0;
}
