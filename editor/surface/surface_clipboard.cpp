// The design surface's Cut, Copy, Paste and Duplicate: a cut object moves into the
// container it is pasted into; copies take new ids and names.
#include "editor/surface/design_surface.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/undo/copy_object_command.h"
#include "editor/undo/layout_command_text.h"
#include "editor/undo/project_undo_stack.h"
#include "editor/undo/reparent_object_command.h"
#include "formats/error.h"
#include "platform/translations.h"

namespace murel::editor {

namespace {

// The levels a copied object spans with everything inside it: 1 for an object holding none.
int SubtreeLevels(const LayoutSubtree &subtree) {
  std::map<int32_t, int> level;  // id -> level below the copied object
  int levels = 0;
  for (const LayoutObject &object : subtree.objects) {
    const auto parent = level.find(object.parent);
    const int own = parent == level.end() ? 1 : parent->second + 1;
    level[object.id] = own;
    levels = std::max(levels, own);
  }
  return levels;
}

}  // namespace

void DesignSurface::Cut1Click() {
  if (!current_ || *current_ == LayoutModel::kSurface) return;
  const std::vector<int32_t> selection = Selection();
  cut_ = selection.front();
  cutOthers_.assign(selection.begin() + 1, selection.end());
}

void DesignSurface::Copy1Click() {
  if (!current_ || *current_ == LayoutModel::kSurface) return;
  cut_.reset();  // Paste now copies rather than moves
  copied_.clear();
  for (int32_t id : Selection()) copied_.push_back(model_.Subtree(id));
}

// Copies of subtrees into a container as one undo step, the first at `at` and the others
// at their places relative to it; the copies become the selection.
void DesignSurface::PutCopies(const std::vector<LayoutSubtree> &originals, int32_t container,
                              Point at, const char *action) {
  size_t objects = 0;
  for (const LayoutSubtree &original : originals) objects += original.objects.size();
  // Copies take new ids and must stay within the layout's bounds: else nothing is added.
  int levels = 0;
  for (const LayoutSubtree &original : originals) levels = std::max(levels, SubtreeLevels(original));
  try {
    if (!model_.HasIdsLeft(int32_t(std::min<size_t>(objects, size_t(std::numeric_limits<int32_t>::max())))))
      throw Error(Message(kNoIdsLeft));
    model_.CheckRoom(container, levels, objects,
                     std::string_view(action) == "Duplicate" ? "duplicated" : "pasted");
  } catch (const Error &e) {
    ShowError(platform::TranslatedText(e.Text()));
    return;
  }
  const bool duplicate = std::string_view(action) == "Duplicate";
  const int count = int(originals.size());
  const QString text =
      count == 1 ? LayoutCommandText(duplicate ? kDuplicateStep : kPasteStep,
                                     originals.front().objects.front().kind)
                 : duplicate ? tr("Duplicate %n objects", nullptr, count)
                             : tr("Paste %n objects", nullptr, count);
  const UndoStep step(*undo_, text);
  const Rect &first = originals.front().objects.front().bounds;
  std::vector<int32_t> copies;
  for (const LayoutSubtree &original : originals) {
    const Rect &b = original.objects.front().bounds;
    const auto offset = [](int32_t base, int64_t by) {
      return int32_t(std::clamp<int64_t>(base + by, std::numeric_limits<int32_t>::min(),
                                         std::numeric_limits<int32_t>::max()));
    };
    auto *command = new CopyObjectCommand(
        document_, original, container,
        Point{offset(at.x, int64_t(b.left) - first.left), offset(at.y, int64_t(b.top) - first.top)},
        text);
    Push(command);
    copies.push_back(command->CopyId());
  }
  SelectObjects(copies);
}

void DesignSurface::Duplicate1Click() {
  if (!current_ || *current_ == LayoutModel::kSurface) return;
  const std::vector<int32_t> selection = Selection();
  const int32_t original = selection.front();
  const Rect bounds = model_.Bounds(original);
  const Rect parent = model_.Bounds(model_.Parent(original));
  // One grid step right of and below the original, inside its container.
  const int32_t step = GridStepNow();
  const auto beside = [step](int32_t v) {
    return int32_t(std::min<int64_t>(int64_t(v) + step, std::numeric_limits<int32_t>::max()));
  };
  const Point at = PullInside(Rect{beside(bounds.left), beside(bounds.top), bounds.width,
                                   bounds.height},
                              parent.width, parent.height);
  std::vector<LayoutSubtree> originals;
  for (int32_t id : selection) originals.push_back(model_.Subtree(id));
  PutCopies(originals, model_.Parent(original), at, "Duplicate");
}

void DesignSurface::Paste1Click() {
  if (!cut_ && !copied_.empty() && current_ && model_.IsContainer(*current_)) {
    PutCopies(copied_, *current_, lastPointer_, "Paste");
    return;
  }
  if (!cut_ || !current_) return;
  const int32_t cut = *cut_;
  const int32_t target = *current_;
  cut_.reset();
  if (!model_.IsContainer(target)) return;
  if (!CanPasteInto(model_, cut, target)) {
    ShowError(tr("Error. Object can not be moved inside itself!"));
    return;
  }
  std::vector<int32_t> ids = {cut};
  for (int32_t other : std::exchange(cutOthers_, {}))
    if (model_.Exists(other)) ids.push_back(other);
  // Others that the target lies inside stay where they are.
  std::erase_if(ids, [&](int32_t id) { return !CanPasteInto(model_, id, target); });
  MoveInto(ids, target, lastPointer_);
}

bool DesignSurface::MoveInto(const std::vector<int32_t> &ids, int32_t container, Point at) {
  if (ids.empty() || !model_.IsContainer(container)) return false;
  for (int32_t id : ids) {
    if (!CanPasteInto(model_, id, container)) {
      ShowError(tr("Error. Object can not be moved inside itself!"));
      return false;
    }
  }
  // Moving past the layout's bounds says so and moves nothing.
  try {
    for (int32_t id : ids) model_.CheckRoom(container, model_.Levels(id), 0, "pasted");
  } catch (const Error &e) {
    ShowError(platform::TranslatedText(e.Text()));
    return false;
  }
  if (ids.size() == 1) {
    Push(new ReparentObjectCommand(document_, ids.front(), container, at));
    return true;
  }
  // Several objects keep their places relative to the first.
  const UndoStep step(*undo_, tr("Paste %n objects", nullptr, int(ids.size())));
  const Rect first = model_.Bounds(ids.front());
  for (int32_t id : ids) {
    const Rect b = model_.Bounds(id);
    Push(new ReparentObjectCommand(document_, id, container,
                                   Point{at.x + b.left - first.left, at.y + b.top - first.top}));
  }
  return true;
}

}  // namespace murel::editor
