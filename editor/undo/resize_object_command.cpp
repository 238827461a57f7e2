// Undo command: resizing a layout object.
#include "editor/undo/resize_object_command.h"

#include "editor/surface/design_surface.h"
#include "editor/undo/layout_command_text.h"
#include "editor/undo/undo_ids.h"

namespace murel::editor {

ResizeObjectCommand::ResizeObjectCommand(DesignSurface &surface, int32_t id, Size to, bool nudge,
                                         QUndoCommand *parent)
    : QUndoCommand(LayoutCommandText(kResizeStep, surface.Model(), id), parent),
      surface_(surface),
      object_(id),
      from_{surface.Model().Bounds(id).width, surface.Model().Bounds(id).height},
      to_(to),
      nudge_(nudge) {}

int ResizeObjectCommand::id() const { return nudge_ ? kNudgeResizeCommand : -1; }

bool ResizeObjectCommand::mergeWith(const QUndoCommand *other) {
  const auto *next = static_cast<const ResizeObjectCommand *>(other);
  if (next->object_ != object_ || !next->nudge_) return false;
  to_ = next->to_;
  setObsolete(to_ == from_);
  return true;
}

void ResizeObjectCommand::redo() { surface_.ApplyResize(object_, to_.width, to_.height); }

void ResizeObjectCommand::undo() { surface_.ApplyResize(object_, from_.width, from_.height); }

}  // namespace murel::editor
