// The design surface's current object and selection, the outline drawn around them, and
// the handles that resize the current object.
#include "editor/surface/design_surface.h"

#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "editor/surface/surface_marks.h"
#include "editor/undo/layout_command_text.h"
#include "editor/undo/move_object_command.h"
#include "editor/undo/project_undo_stack.h"
#include "platform/qt_text.h"

namespace murel::editor {

namespace {

// The handles shown for a set, in the order HandleRects gives their squares.
std::vector<Handle> HandlesShown(HandleSet set) {
  // HandleAt pairs these handles with HandleRects' squares by index, which holds because
  // HandleRects walks this same list.
  switch (set) {
    case HandleSet::All:
      return {Handle::TopLeft,    Handle::Top,    Handle::TopRight,   Handle::Right,
              Handle::BottomRight, Handle::Bottom, Handle::BottomLeft, Handle::Left};
    case HandleSet::WidthOnly:
      return {Handle::Left, Handle::Right};
    case HandleSet::None:
      return {};
  }
  return {};
}

// The 7 x 7 squares of the handles around box (surface coordinates).
std::vector<QRect> HandleRects(const QRect &box, HandleSet set) {
  constexpr int kHalf = 3;
  // The handle centres lie 2 pixels outside the left and top edges and 1 past the exclusive right
  // and bottom ones: a box at x 10 with width 20 gives left 8, right 31 and midX 19, so a Left
  // square covers x 5 to 11.
  const int left = box.left() - 2, right = box.left() + box.width() + 1;
  const int top = box.top() - 2, bottom = box.top() + box.height() + 1;
  const int midX = (left + right) / 2, midY = (top + bottom) / 2;
  std::vector<QRect> rects;
  for (Handle handle : HandlesShown(set)) {
    // A handle that names no side on an axis stays at that axis's middle: Top gets midX, Left gets
    // midY.
    int x = midX, y = midY;
    if (handle == Handle::TopLeft || handle == Handle::Left || handle == Handle::BottomLeft)
      x = left;
    if (handle == Handle::TopRight || handle == Handle::Right || handle == Handle::BottomRight)
      x = right;
    if (handle == Handle::TopLeft || handle == Handle::Top || handle == Handle::TopRight)
      y = top;
    if (handle == Handle::BottomLeft || handle == Handle::Bottom || handle == Handle::BottomRight)
      y = bottom;
    rects.emplace_back(x - kHalf, y - kHalf, 2 * kHalf + 1, 2 * kHalf + 1);
  }
  return rects;
}

Qt::CursorShape HandleCursor(Handle handle) {
  switch (handle) {
    case Handle::TopLeft:
    case Handle::BottomRight:
      return Qt::SizeFDiagCursor;
    case Handle::TopRight:
    case Handle::BottomLeft:
      return Qt::SizeBDiagCursor;
    case Handle::Top:
    case Handle::Bottom:
      return Qt::SizeVerCursor;
    case Handle::Left:
    case Handle::Right:
      return Qt::SizeHorCursor;
  }
  return Qt::ArrowCursor;
}

}  // namespace

// The surface id and an empty reference never count as gone. A selection cut to one object is
// dropped, since selected_ holds either none or at least two. SelectionChanged fires only if the
// current object went or the selection shrank, not for the cut object alone.
void DesignSurface::ForgetRemoved() {
  const auto gone = [this](const std::optional<int32_t> &id) {
    return id && *id != LayoutModel::kSurface && !model_.Exists(*id);
  };
  const bool wasCurrent = gone(current_);
  if (wasCurrent) current_.reset();
  if (gone(cut_)) cut_.reset();
  const auto removed = [this](int32_t id) { return !model_.Exists(id); };
  const size_t selected = selected_.size();
  std::erase_if(selected_, removed);
  std::erase_if(cutOthers_, removed);
  if (selected_.size() < 2) selected_.clear();
  if (wasCurrent || selected_.size() != selected) emit SelectionChanged();
}

// Selection entries are moved objects, so picking a page whose tab group is selected keeps the
// selection; the surface or a removed id always ends it.
void DesignSurface::SetCurrent(int32_t id) {
  // An object outside the selection ends it.
  if (id == LayoutModel::kSurface || !model_.Exists(id) ||
      std::find(selected_.begin(), selected_.end(), MovedObject(model_, id)) == selected_.end())
    selected_.clear();
  current_ = id;
  UpdateOutline();
  emit SelectionChanged();
}

// With fewer than two selected, a current tab page gives its tab group, and the surface or a
// removed object gives nothing.
std::vector<int32_t> DesignSurface::Selection() const {
  if (selected_.size() >= 2) return selected_;
  if (!current_ || *current_ == LayoutModel::kSurface || !model_.Exists(*current_)) return {};
  return {MovedObject(model_, *current_)};
}

// A single id makes that object current with no selection, keeping selected_ at none or at least
// two.
void DesignSurface::SelectObjects(const std::vector<int32_t> &ids) {
  if (ids.empty()) return;
  selected_ = ids.size() >= 2 ? ids : std::vector<int32_t>{};
  current_ = ids.front();
  UpdateOutline();
  emit SelectionChanged();
}

void DesignSurface::ToggleSelected(int32_t id) {
  std::vector<int32_t> selection = Selection();
  // Only siblings are selected together: an object of another container starts anew.
  if (selection.empty() || model_.Parent(selection.front()) != model_.Parent(id)) {
    SelectObjects({id});
    return;
  }
  // Toggling off the only selected object does nothing; going from two to one leaves that one
  // current with no selection, so {4, 7} toggled on 7 gives current 4.
  if (const auto at = std::find(selection.begin(), selection.end(), id); at != selection.end()) {
    if (selection.size() == 1) return;
    selection.erase(at);
  } else {
    selection.push_back(id);
  }
  SelectObjects(selection);
}

// The first object of the selection is the reference the others align to, and all moves and
// resizes form one undo step whose caption counts the objects.
void DesignSurface::AlignSelection(AlignKind kind) {
  const std::vector<int32_t> selection = Selection();
  if (selection.size() < 2) return;
  std::vector<Rect> bounds;
  for (int32_t id : selection) bounds.push_back(model_.Bounds(id));
  const std::vector<Rect> aligned = Align(bounds, kind, 0);
  const UndoStep step(*undo_, tr("Align %n objects", nullptr, int(selection.size())));
  for (size_t i = 0; i < selection.size(); ++i) {
    MoveObject(selection[i], aligned[i].left, aligned[i].top);
    ResizeObject(selection[i], aligned[i].width, aligned[i].height);
  }
}

void DesignSurface::UpdateOutline() {
  // With several objects selected, a step changes many of them: their outlines are drawn
  // once, after the step, rather than once for every object it moves.
  if (!selected_.empty()) {
    // The flag keeps at most one queued draw; DrawOutline clears it when the event loop runs it,
    // so later changes queue a fresh one.
    if (!outlinePending_) {
      outlinePending_ = true;
      QMetaObject::invokeMethod(this, [this] { DrawOutline(); }, Qt::QueuedConnection);
    }
    return;
  }
  DrawOutline();
}

void DesignSurface::DrawOutline() {
  outlinePending_ = false;
  if (outline_->geometry() != panel_->rect()) outline_->setGeometry(panel_->rect());
  if (grid_->geometry() != panel_->rect()) grid_->setGeometry(panel_->rect());
  // Raised so the outline lies over the controls.
  outline_->raise();
  std::optional<QRect> box;
  if (current_ && *current_ != LayoutModel::kSurface) {
    if (QWidget *widget = WidgetOf(*current_))
      box = QRect(widget->mapTo(panel_, QPoint(0, 0)), widget->size());
  }
  std::vector<QRect> handles;
  if (const std::optional<int32_t> target = HandleTarget()) {
    QWidget *widget = WidgetOf(*target);
    handles = HandleRects(QRect(widget->mapTo(panel_, QPoint(0, 0)), widget->size()),
                          HandlesOf(*model_.KindOf(*target)));
  }
  std::vector<QRect> others;
  for (int32_t id : selected_) {
    QWidget *widget = WidgetOf(id);
    if (widget && id != current_) others.emplace_back(widget->mapTo(panel_, QPoint(0, 0)), widget->size());
  }
  outline_->SetBox(box, handles, others);
}

std::optional<int32_t> DesignSurface::HandleTarget() const {
  // Handles go on the object the current one moves, so a tab page's tab group carries them; labels
  // and objects without a widget get none.
  if (!current_ || *current_ == LayoutModel::kSurface || !model_.Exists(*current_)) return {};
  if (!selected_.empty()) return {};  // several objects have no handles
  const int32_t target = MovedObject(model_, *current_);
  if (HandlesOf(*model_.KindOf(target)) == HandleSet::None || !WidgetOf(target)) return {};
  return target;
}

std::optional<Handle> DesignSurface::HandleAt(const QPoint &onPanel) const {
  const std::optional<int32_t> target = HandleTarget();
  if (!target) return {};
  QWidget *widget = WidgetOf(*target);
  const std::vector<QRect> rects =
      HandleRects(QRect(widget->mapTo(panel_, QPoint(0, 0)), widget->size()),
                  HandlesOf(*model_.KindOf(*target)));
  const std::vector<Handle> handles = HandlesShown(HandlesOf(*model_.KindOf(*target)));
  for (size_t i = 0; i < rects.size(); ++i)
    if (rects[i].adjusted(-1, -1, 1, 1).contains(onPanel)) return handles[i];
  return {};
}

// Presses, moves and releases on a handle of the current object, and the cursor over the
// handles; true when the event was a handle's.
bool DesignSurface::HandleMouse(QObject *watched, QEvent *event) {
  const auto *mouse = static_cast<QMouseEvent *>(event);
  auto *widget = static_cast<QWidget *>(watched);
  // The point is taken on the panel, so a press on any nested control and the later moves are
  // compared in one coordinate space.
  const QPoint onPanel = widget->mapTo(panel_, mouse->position().toPoint());
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      if (mouse->button() != Qt::LeftButton) return false;
      const std::optional<Handle> handle = HandleAt(onPanel);
      if (!handle) return false;
      const int32_t target = *HandleTarget();
      // The drag keeps the starting bounds and the press point; dragStart_ is cleared so this
      // press serves the resize alone.
      handleDrag_ = HandleDrag{target, *handle, model_.Bounds(target), onPanel};
      dragStart_.reset();
      panel_->setFocus(Qt::MouseFocusReason);
      return true;
    }
    case QEvent::MouseMove: {
      if (!handleDrag_) {
        const std::optional<Handle> handle = HandleAt(onPanel);
        // Without a drag, moves only set the hover cursor and are passed on; the cursor is unset
        // only when one was set, which WA_SetCursor records.
        if (handle)
          widget->setCursor(HandleCursor(*handle));
        else if (widget->testAttribute(Qt::WA_SetCursor))
          widget->unsetCursor();
        return false;
      }
      const HandleDrag &drag = *handleDrag_;
      // Each move resizes from the starting bounds by the whole offset from the press, so snapping
      // errors never build up: a press at 100, 50 and a pointer at 113, 50 give a delta of 13, 0.
      const QPoint by = onPanel - drag.press;
      const Rect to =
          ResizeByHandle(drag.start, drag.handle, Point{by.x(), by.y()},
                         host_.SnapToGrid() ? GridStepNow() : 0, HandlesOf(*model_.KindOf(drag.id)));
      // Live changes go to the document directly, outside the undo stack.
      document_.MoveObject(drag.id, to.left, to.top);
      document_.ResizeObject(drag.id, to.width, to.height);
      const Rect now = model_.Bounds(drag.id);
      host_.ShowStatus(platform::ToQString(ObjectSizeText(Size{now.width, now.height})), false);
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (!handleDrag_) return false;
      const HandleDrag drag = *handleDrag_;
      handleDrag_.reset();
      const Rect parent = model_.Bounds(model_.Parent(drag.id));
      // The fit is worked out from the live bounds before they are put back.
      const Rect end =
          FitHandleInside(model_.Bounds(drag.id), drag.handle, parent.width, parent.height);
      // Back to where the press found it, then the whole drag as one step.
      document_.MoveObject(drag.id, drag.start.left, drag.start.top);
      document_.ResizeObject(drag.id, drag.start.width, drag.start.height);
      // A drag that ends where it began leaves no undo step; a move is pushed only when a left or
      // top edge changed the position.
      if (end != drag.start) {
        const UndoStep step(*undo_, LayoutCommandText(kResizeStep, model_, drag.id));
        if (end.left != drag.start.left || end.top != drag.start.top)
          Push(new MoveObjectCommand(document_, drag.id, Point{end.left, end.top}));
        ResizeObject(drag.id, end.width, end.height);
      }
      const Rect now = model_.Bounds(drag.id);
      host_.ShowStatus(platform::ToQString(ObjectSizeText(Size{now.width, now.height})), true);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace murel::editor
