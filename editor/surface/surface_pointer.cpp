// The design surface under the pointer: presses make objects current, drags move them
// (one undo step a drag), and with Snap to Grid on an object the pointer passes snaps to
// the grid.
#include "editor/surface/design_surface.h"

#include <QMouseEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "editor/surface/surface_accessibility.h"
#include "editor/surface/surface_marks.h"
#include "editor/undo/move_object_command.h"
#include "editor/undo/project_undo_stack.h"
#include "editor/undo/snap_command.h"
#include "platform/qt_text.h"

namespace murel::editor {

bool DesignSurface::eventFilter(QObject *watched, QEvent *event) {
  const auto found = watched_.find(watched);
  if (found == watched_.end()) return false;
  const Watched w = found->second;
  // Presses on the tab strip still switch tabs; everything else belongs to the surface.
  const bool tabStrip = watched != w.object;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
      if (HandleMouse(watched, event)) return true;
      break;
    default:
      break;
  }
  if (event->type() == QEvent::MouseButtonDblClick && !tabStrip &&
      static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
    // The press before it chose the object: a double click opens its properties, once the
    // click is over (no drag starts from it).
    band_.reset();
    dragStart_.reset();
    SetCurrent(w.id);
    QTimer::singleShot(0, this, [this] { Properties1Click(); });
    return true;
  }
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      const auto *mouse = static_cast<QMouseEvent *>(event);
      pressModifiers_ = mouse->modifiers();
      band_.reset();
      if (mouse->button() == Qt::LeftButton && !tabStrip)
        StartBand(w.id, static_cast<QWidget *>(watched)->mapTo(panel_, mouse->position().toPoint()));
      MousePress(w, PointIn(w, watched, mouse->position().toPoint()));
      if (model_.KindOf(w.id) == ObjectKind::Edit) w.object->setFocus(Qt::MouseFocusReason);
      return !tabStrip;
    }
    case QEvent::MouseMove: {
      const auto *mouse = static_cast<QMouseEvent *>(event);
      if (band_ && (mouse->buttons() & Qt::LeftButton)) {
        DrawBand(static_cast<QWidget *>(watched)->mapTo(panel_, mouse->position().toPoint()));
        return true;
      }
      MouseMove(w, PointIn(w, watched, mouse->position().toPoint()),
                mouse->buttons() & Qt::LeftButton);
      return !tabStrip;
    }
    case QEvent::MouseButtonRelease: {
      const auto *mouse = static_cast<QMouseEvent *>(event);
      if (band_ && mouse->button() == Qt::LeftButton) {
        FinishBand(static_cast<QWidget *>(watched)->mapTo(panel_, mouse->position().toPoint()));
        return true;
      }
      if (w.id != LayoutModel::kSurface) MouseRelease(w);
      if (mouse->button() == Qt::RightButton) ShowMenu(mouse->globalPosition().toPoint());
      return !tabStrip;
    }
    case QEvent::ShortcutOverride:
      // A field on the surface is no text box to edit: the window's keys (Delete, Undo,
      // Cut, Paste) act on the design, not on the field's text.
      return model_.KindOf(w.id) == ObjectKind::Edit;
    case QEvent::KeyPress: {
      // The surface holds the focus for every kind but fields, which take it themselves.
      if (watched != panel_ && model_.KindOf(w.id) != ObjectKind::Edit) return false;
      const auto *key = static_cast<QKeyEvent *>(event);
      if (SurfaceKeyboardKey(*this, *key)) return true;
      if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        TabTo(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
        return true;
      }
      // The keys act on the current object, also when a field holds the focus after
      // another object became current (the copies Duplicate selects); a field's keys act
      // on that field while no object is current.
      if (watched != panel_ && (!current_ || *current_ == LayoutModel::kSurface))
        return ObjectKey(w.id, key->key(), key->modifiers());
      if (!current_) return false;
      return ObjectKey(*current_, key->key(), key->modifiers());
    }
    case QEvent::Resize:
      if (watched == panel_) UpdateOutline();
      return false;
    case QEvent::UpdateLater:
      // A control that was shown asks to be painted. Painted one by one, each costs a pass
      // over its siblings, so showing a surface of many objects would be quadratic; the
      // surface is painted once with everything on it instead.
      if (watched == panel_) return false;
      panel_->update();
      return true;
    default:
      return false;
  }
}

QPoint DesignSurface::PointIn(const Watched &w, QObject *watched, const QPoint &pos) const {
  if (watched == w.object) return pos;
  return static_cast<QWidget *>(watched)->mapTo(w.object, pos);
}

void DesignSurface::MousePress(const Watched &w, const QPoint &pos) {
  ShowGrid();  // the grid size may have changed in the settings
  pressOffset_ = {pos.x(), pos.y()};
  dragStart_.reset();
  groupStart_.clear();
  if (w.id != LayoutModel::kSurface && (pressModifiers_ & Qt::ControlModifier)) {
    ToggleSelected(MovedObject(model_, w.id));  // Ctrl+click: no drag
    return;
  }
  SetCurrent(w.id);
  if (w.id != LayoutModel::kSurface && !band_) {
    const int32_t moved = MovedObject(model_, w.id);
    const Rect bounds = model_.Bounds(moved);
    dragStart_ = {moved, Point{bounds.left, bounds.top}};
    // The other selected objects follow the drag.
    for (int32_t other : selected_) {
      const Rect b = model_.Bounds(other);
      if (other != moved) groupStart_.emplace_back(other, Point{b.left, b.top});
    }
  }
}

void DesignSurface::MouseMove(const Watched &w, const QPoint &pos, bool leftHeld) {
  lastPointer_ = {pos.x(), pos.y()};
  if (w.id == LayoutModel::kSurface) return;
  const int32_t moved = MovedObject(model_, w.id);
  const Rect bounds = model_.Bounds(moved);
  if (leftHeld && !dragStart_) return;  // a press that drags nothing (Ctrl+click, band)
  if (leftHeld) {
    // The object follows the pointer at the press offset; nothing snaps or clamps yet.
    const Point to = {bounds.left + lastPointer_.x - pressOffset_.x,
                      bounds.top + lastPointer_.y - pressOffset_.y};
    // The object follows at once; the release makes the whole drag one undo step.
    if (to != Point{bounds.left, bounds.top}) document_.MoveObject(moved, to.x, to.y);
    if (dragStart_->first == moved) {
      const Point by = {to.x - dragStart_->second.x, to.y - dragStart_->second.y};
      for (const auto &[other, from] : groupStart_) document_.MoveObject(other, from.x + by.x, from.y + by.y);
    }
    host_.ShowStatus(platform::ToQString(ObjectPositionText(to)), false);
    return;
  }
  if (!host_.SnapToGrid()) return;
  const Point snapped = SnapPosition(*model_.KindOf(moved), {bounds.left, bounds.top},
                                     GridStep(platform::FromQString(host_.GridSizeText())));
  if (snapped == Point{bounds.left, bounds.top}) return;
  snapping_ = true;
  Push(new SnapCommand(document_, moved, snapped, snapRun_));
  snapping_ = false;
}

void DesignSurface::MouseRelease(const Watched &w) {
  if (!dragStart_) return;  // the press dragged nothing
  const int32_t moved = MovedObject(model_, w.id);
  // Several objects: every one is pulled back into the container, all in one step.
  std::optional<UndoStep> step;
  if (!groupStart_.empty() && dragStart_->first == moved) {
    step.emplace(*undo_, tr("Move %n objects", nullptr, int(groupStart_.size() + 1)));
    for (const auto &[other, from] : groupStart_) {
      const Rect parent = model_.Bounds(model_.Parent(other));
      const Point to = PullInside(model_.Bounds(other), parent.width, parent.height);
      if (from != to)
        Push(new MoveObjectCommand(document_, other, from, to));
      else
        document_.MoveObject(other, to.x, to.y);
    }
  }
  groupStart_.clear();
  const Rect parent = model_.Bounds(model_.Parent(moved));
  const Rect bounds = model_.Bounds(moved);
  const Point to = PullInside(bounds, parent.width, parent.height);
  Point from = {bounds.left, bounds.top};
  if (dragStart_ && dragStart_->first == moved) from = dragStart_->second;
  dragStart_.reset();
  if (from != to)
    Push(new MoveObjectCommand(document_, moved, from, to));
  else
    document_.MoveObject(moved, to.x, to.y);
  host_.ShowStatus(platform::ToQString(ObjectPositionText(to)), true);
}

}  // namespace murel::editor
