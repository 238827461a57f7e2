// The caption rule of fixed layouts.
#include "platform/widgets/caption_rule.h"

namespace murel::platform {

namespace {

// A label may end this many pixels into its field and still stand beside it or above it.
constexpr int kOverlap = 4;
// A caption above a field lies at most this far above it...
constexpr int kMaxGapAbove = 24;
// ...and starts at most this far left of the field's left edge.
constexpr int kIndentAbove = 8;

using Kind = PlacedObject::Kind;

int Middle(const QRect &box) { return box.top() + box.height() / 2; }

// A caption beside the target, on its line, ending at the target's left edge.
bool Beside(const QRect &caption, const QRect &target) {
  const int middle = Middle(caption);
  return middle >= target.top() && middle <= target.bottom() && caption.left() < target.left() &&
         caption.right() < target.left() + kOverlap;
}

// A caption above the target, starting over it.
bool Above(const QRect &caption, const QRect &target) {
  return caption.bottom() < target.top() + kOverlap &&
         target.top() - caption.bottom() <= kMaxGapAbove &&
         caption.left() >= target.left() - kIndentAbove && caption.left() <= target.right();
}

// Whether another target lies between a caption and the target it stands beside / above.
bool TargetBetween(const std::vector<PlacedObject> &objects, size_t target, const QRect &caption,
                   bool beside) {
  const QRect &t = objects[target].box;
  for (size_t o = 0; o < objects.size(); ++o) {
    if (o == target || objects[o].kind != Kind::Target) continue;
    const QRect &b = objects[o].box;
    if (beside) {
      const int middle = Middle(b);
      if (middle >= t.top() && middle <= t.bottom() && b.left() >= caption.right() - kOverlap &&
          b.right() < t.left() + kOverlap)
        return true;
    } else {
      const bool overColumn = b.left() <= t.right() && b.right() >= t.left();
      if (overColumn && b.top() >= caption.bottom() - kOverlap && b.bottom() < t.top() + kOverlap)
        return true;
    }
  }
  return false;
}

}  // namespace

std::vector<int> CaptionsOf(const std::vector<PlacedObject> &objects) {
  std::vector<int> captions(objects.size(), -1);
  std::vector<bool> usedBeside(objects.size(), false);
  // The nearest caption in place; a target between it and the target lies between every
  // farther one too, so one look between them settles it (and the rule stays quadratic
  // in the controls of a container).
  const auto nearest = [&](size_t target, bool beside) {
    int best = -1;
    for (size_t c = 0; c < objects.size(); ++c) {
      if (objects[c].kind != Kind::Caption || (!beside && usedBeside[c])) continue;
      const QRect &box = objects[c].box;
      const QRect &t = objects[target].box;
      if (!(beside ? Beside(box, t) : Above(box, t))) continue;
      if (best < 0 || (beside ? box.right() > objects[size_t(best)].box.right()
                              : box.bottom() > objects[size_t(best)].box.bottom()))
        best = int(c);
    }
    if (best >= 0 && TargetBetween(objects, target, objects[size_t(best)].box, beside)) best = -1;
    return best;
  };
  for (size_t t = 0; t < objects.size(); ++t) {
    if (objects[t].kind != Kind::Target) continue;
    captions[t] = nearest(t, true);
    if (captions[t] >= 0) usedBeside[size_t(captions[t])] = true;
  }
  for (size_t t = 0; t < objects.size(); ++t)
    if (objects[t].kind == Kind::Target && captions[t] < 0) captions[t] = nearest(t, false);
  return captions;
}

}  // namespace murel::platform
