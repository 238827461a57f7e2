#include "viewer/card/card_walk.h"

#include <optional>
#include <span>

#include "formats/error.h"

namespace murel::viewer {

namespace {

// A container whose children are being walked.
struct Frame {
  std::span<const size_t> children;
  size_t next = 0;
  size_t step = kOnCard;  // the container's step; kOnCard for the card
  size_t record = 0;      // the container's record (unused for the card)
  int depth = 1;          // depth of its children
};

}  // namespace

CardWalk WalkCard(const std::vector<std::string> &layout, const LayoutIndex &index, int maxDepth) {
  CardWalk walk;
  walk.maxDepth = maxDepth;
  std::vector<bool> onPath(layout.size(), false);  // records of the containers being walked
  std::vector<Frame> stack;
  stack.push_back({index.Children(kRootName), 0, kOnCard, 0, 1});
  while (!stack.empty()) {
    Frame &frame = stack.back();
    if (frame.next == frame.children.size()) {
      if (frame.step != kOnCard) onPath[frame.record] = false;
      stack.pop_back();
      continue;
    }
    const size_t i = frame.children[frame.next++];
    const ObjectRecord record(layout[i]);
    const std::optional<ObjectKind> kind = record.Kind();
    if (!kind) continue;
    if (frame.depth > maxDepth) {
      walk.tooDeep.push_back(i);
      continue;
    }
    if (walk.steps.size() == kMaxCardObjects) {
      throw Error(TooManyObjectsText());
    }
    walk.steps.push_back({i, *kind, frame.step, frame.depth, onPath[i]});
    if (onPath[i]) break;
    if (IsContainerKind(*kind)) {
      onPath[i] = true;
      const int depth = frame.depth + 1;  // frame is invalidated by the push below
      stack.push_back({index.Children(record.Name()), 0, walk.steps.size() - 1, i, depth});
    }
  }
  return walk;
}

Message TooDeepMessage(const std::vector<std::string> &layout, const CardWalk &walk) {
  std::vector<std::string_view> names;
  names.reserve(walk.tooDeep.size());
  for (const size_t record : walk.tooDeep) names.push_back(Token(layout[record], 1));
  return murel::TooDeepText(walk.maxDepth, names);
}

}  // namespace murel::viewer
