// Undo command: resizing a layout object.
#include "editor/undo/resize_object_command.h"

#include "editor/editor_document.h"
#include "editor/undo/layout_command_text.h"
#include "editor/undo/undo_ids.h"

namespace murel::editor {

// from_ is taken from the object's current width and height, so the command must be built before
// the resize.
ResizeObjectCommand::ResizeObjectCommand(EditorDocument &document, int32_t id, Size to, bool nudge,
                                         QUndoCommand *parent)
    : QUndoCommand(LayoutCommandText(kResizeStep, document.Layout(), id), parent),
      document_(document),
      object_(id),
      from_{document.Layout().Bounds(id).width, document.Layout().Bounds(id).height},
      to_(to),
      nudge_(nudge) {}

// Only nudged resizes return an id. -1 keeps every other resize a step of its own.
int ResizeObjectCommand::id() const { return nudge_ ? kNudgeResizeCommand : -1; }

// Same merge as moving: the first size is kept and the latest target is taken. Width 100→101
// merged with →100 equals from_, so the step becomes obsolete and the stack discards it.
bool ResizeObjectCommand::mergeWith(const QUndoCommand *other) {
  const auto *next = static_cast<const ResizeObjectCommand *>(other);
  if (next->object_ != object_ || !next->nudge_) return false;
  to_ = next->to_;
  setObsolete(to_ == from_);
  return true;
}

void ResizeObjectCommand::redo() { document_.ResizeObject(object_, to_.width, to_.height); }

void ResizeObjectCommand::undo() { document_.ResizeObject(object_, from_.width, from_.height); }

}  // namespace murel::editor
