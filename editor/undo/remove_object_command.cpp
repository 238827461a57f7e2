// Undo command: removing a layout object with its contents.
#include "editor/undo/remove_object_command.h"

#include "editor/editor_document.h"
#include "editor/undo/layout_command_text.h"

namespace murel::editor {

// Only the id is kept here. The subtree is captured on each redo, not now.
RemoveObjectCommand::RemoveObjectCommand(EditorDocument &document, int32_t id, QUndoCommand *parent)
    : QUndoCommand(LayoutCommandText(kDeleteStep, document.Layout(), id), parent),
      document_(document),
      id_(id) {}

// The snapshot must be taken before the object is removed. Taking it on every redo means it
// matches the layout at that moment, including changes made after this command was built.
void RemoveObjectCommand::redo() {
  removed_ = document_.Layout().Subtree(id_);
  document_.RemoveObject(id_);
}

// Puts back the whole captured subtree.
void RemoveObjectCommand::undo() { document_.Insert(removed_); }

}  // namespace murel::editor
