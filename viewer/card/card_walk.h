#pragma once
// The order in which a detail card's objects are built, worked out without any widget:
// from the card down, each container's children from the last record to the second. The
// walk is bounded in depth and in the number of objects, so that no layout can exhaust
// the stack or the memory of the viewer, and it never recurses.
#include <cstddef>
#include <string>
#include <vector>

#include "formats/layout_index.h"
#include "formats/layout_limits.h"
#include "formats/layout_records.h"

namespace murel::viewer {

// The bounds of the layout readers: deeper records are left out; records that name the
// same container many times over could otherwise multiply the objects beyond any memory.
inline constexpr int kMaxCardDepth = kMaxLayoutDepth;
inline constexpr size_t kMaxCardObjects = kMaxLayoutObjects;
// The parent of an object that lies directly on the card.
inline constexpr size_t kOnCard = size_t(-1);

struct CardStep {
  size_t record = 0;          // position in the layout list
  ObjectKind kind = ObjectKind::Label;
  size_t parent = kOnCard;    // the step of its container (always an earlier step)
  int depth = 1;              // 1 for an object lying directly on the card
  bool insideItself = false;  // the record is its own container's ancestor: the walk ends
                              // here, and building it is an error
};

struct CardWalk {
  std::vector<CardStep> steps;  // in build order: every container before its children
  std::vector<size_t> tooDeep;  // records left out because they lie deeper than the bound
  int maxDepth = kMaxCardDepth;
};

// Walks the layout (element 0 the head record) from the card. Records of an unknown kind,
// and those whose container is never built, are not reached. Throws murel::Error when
// the walk would build more than kMaxCardObjects objects.
CardWalk WalkCard(const std::vector<std::string> &layout, const LayoutIndex &index,
                  int maxDepth = kMaxCardDepth);

// The message naming the records left out for their depth; empty when there are none.
Message TooDeepMessage(const std::vector<std::string> &layout, const CardWalk &walk);

}  // namespace murel::viewer
