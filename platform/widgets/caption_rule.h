#pragma once
// The caption rule of fixed layouts: which label names which input control of the same
// container. Used by the detail card for its fields and pictures and by the windows of
// both programs to make each label the buddy of its edit.
#include <QRect>
#include <vector>

namespace murel::platform {

// One control of a container, as the caption rule sees it.
struct PlacedObject {
  enum class Kind {
    Caption,  // a label showing a caption
    Target,   // an input control or a picture: what a caption names
    Other,    // anything else; never a caption, never between a caption and its target
  };
  Kind kind = Kind::Other;
  QRect box;
};

// The caption rule over the controls of one container: for every control, the position of
// the caption naming it, or -1 for none (and for controls that are not targets).
//  1. Beside: a caption whose vertical middle lies within the target's height, ending at
//     most a few pixels right of the target's left edge, with no other target between
//     them on that line; of several, the nearest.
//  2. Above: for a target with no caption beside it, a caption not already used beside
//     another target, ending at most 24 pixels above the target's top, starting between 8
//     pixels left of the target's left edge and its right edge, with no other target
//     between them; of several, the lowest.
std::vector<int> CaptionsOf(const std::vector<PlacedObject> &objects);

}  // namespace murel::platform
