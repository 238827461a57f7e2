// The design surface's keys: the arrow keys move and size the current object or the
// selection, Tab goes from object to object in the order they are written.
#include "editor/surface/design_surface.h"

#include <QScrollArea>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "editor/undo/layout_command_text.h"
#include "editor/undo/move_object_command.h"
#include "editor/undo/project_undo_stack.h"
#include "editor/undo/resize_object_command.h"
#include "platform/qt_text.h"

namespace murel::editor {

using namespace Qt::StringLiterals;

bool DesignSurface::ObjectKey(int32_t current, int key, Qt::KeyboardModifiers modifiers) {
  NudgeKey nudge;
  switch (key) {
    case Qt::Key_Left:
      nudge = NudgeKey::Left;
      break;
    case Qt::Key_Right:
      nudge = NudgeKey::Right;
      break;
    case Qt::Key_Up:
      nudge = NudgeKey::Up;
      break;
    case Qt::Key_Down:
      nudge = NudgeKey::Down;
      break;
    default:
      return false;
  }
  if (current == LayoutModel::kSurface || !model_.Exists(current)) return false;
  modifiers &= ~Qt::KeypadModifier;  // arrows of the number block count the same
  const Modifiers m = {bool(modifiers & Qt::ShiftModifier), bool(modifiers & Qt::ControlModifier),
                       bool(modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier))};
  const int32_t id = MovedObject(model_, current);
  if (selected_.size() >= 2 &&
      std::find(selected_.begin(), selected_.end(), id) != selected_.end()) {
    // Several objects: one step per key.
    const std::vector<int32_t> selection = selected_;
    const UndoStep step(*undo_, tr("Move %n objects", nullptr, int(selection.size())));
    for (int32_t each : selection) NudgeOne(each, nudge, m, false);
    return true;
  }
  NudgeOne(id, nudge, m, true);
  const Rect now = model_.Bounds(id);
  host_.ShowStatus(platform::ToQString(m.ctrl ? ObjectSizeText(Size{now.width, now.height})
                            : ObjectPositionText(Point{now.left, now.top})),
                   true);
  return true;
}

// One object moved or sized by an arrow key; merge: presses on the same object merge
// into one undo step.
void DesignSurface::NudgeOne(int32_t id, NudgeKey nudge, const Modifiers &m, bool merge) {
  const ObjectKind kind = *model_.KindOf(id);
  const Rect before = model_.Bounds(id);
  Rect after = Nudge(before, nudge, m, GridStepNow(), HandlesOf(kind) == HandleSet::All);
  // The clamps of the mouse: a size shrinks to no less than the minimum, and a move stays
  // inside the container.
  if (after.width < before.width) after.width = std::max(after.width, std::min(before.width, kMinObjectSize));
  if (after.height < before.height)
    after.height = std::max(after.height, std::min(before.height, kMinObjectSize));
  // An object that lies inside its container along an axis stays inside it; one already
  // beyond an edge moves freely.
  const Rect parent = model_.Bounds(model_.Parent(id));
  const auto keepInside = [](int32_t from, int32_t to, int32_t size, int32_t room) {
    if (to == from || from < 0 || int64_t(from) + size > room) return to;
    return std::clamp(to, 0, room - size);
  };
  after.left = keepInside(before.left, after.left, after.width, parent.width);
  after.top = keepInside(before.top, after.top, after.height, parent.height);
  if (after.left != before.left || after.top != before.top)
    Push(new MoveObjectCommand(document_, id, Point{after.left, after.top}, merge));
  if (model_.ResizedSize(id, after.width, after.height) != Size{before.width, before.height})
    Push(new ResizeObjectCommand(document_, id, Size{after.width, after.height}, merge));
}

void DesignSurface::TabTo(bool forward) {
  const std::vector<int32_t> order = WriterOrder(model_);
  if (order.empty()) return;
  const auto at = current_ ? std::find(order.begin(), order.end(), *current_) : order.end();
  size_t next;
  if (at == order.end())
    next = forward ? 0 : order.size() - 1;
  else if (forward)
    next = (size_t(at - order.begin()) + 1) % order.size();
  else
    next = (size_t(at - order.begin()) + order.size() - 1) % order.size();
  Reveal(order[next]);
  SetCurrent(order[next]);
  host_.ShowStatus(KindText(*model_.KindOf(order[next])) + u" "_s +
                       platform::ToQString(model_.Entry(order[next]).ObjectName),
                   true);
}

// Shows the tab pages an object lies on and scrolls it into view.
void DesignSurface::Reveal(int32_t id) {
  for (int32_t at = id; at != LayoutModel::kSurface; at = model_.Parent(at)) {
    if (model_.KindOf(at) != ObjectKind::TabSheet) continue;
    if (auto *tabs = qobject_cast<QTabWidget *>(WidgetOf(model_.Parent(at))))
      tabs->setCurrentWidget(WidgetOf(at));
  }
  QWidget *viewport = panel_->parentWidget();
  if (auto *area = qobject_cast<QScrollArea *>(viewport ? viewport->parentWidget() : nullptr))
    area->ensureWidgetVisible(WidgetOf(id), 8, 8);
}

}  // namespace murel::editor
