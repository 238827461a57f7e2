// Undo command: moving a layout object into another container.
#include "editor/undo/reparent_object_command.h"

#include "editor/editor_document.h"
#include "editor/undo/layout_command_text.h"

namespace murel::editor {

// The old container, the object's index among its siblings and its old top-left are all read now,
// so the command must be built before the object moves.
ReparentObjectCommand::ReparentObjectCommand(EditorDocument &document, int32_t id,
                                             int32_t container, Point at, QUndoCommand *parent)
    : QUndoCommand(LayoutCommandText(kPasteStep, document.Layout(), id), parent),
      document_(document),
      object_(id),
      fromContainer_(document.Layout().Parent(id)),
      fromPosition_(document.Layout().Position(id)),
      from_{document.Layout().Bounds(id).left, document.Layout().Bounds(id).top},
      toContainer_(container),
      to_(at) {}

// No index is passed on redo, so the object's place in the new container is whatever Reparent
// chooses.
void ReparentObjectCommand::redo() {
  document_.Reparent(object_, toContainer_, to_.x, to_.y);
}

// Passing fromPosition_ returns the object to its old index among its old siblings, not just to
// its old container.
void ReparentObjectCommand::undo() {
  document_.Reparent(object_, fromContainer_, from_.x, from_.y, fromPosition_);
}

}  // namespace murel::editor
