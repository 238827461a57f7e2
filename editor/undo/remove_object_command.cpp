// Undo command: removing a layout object with its contents.
#include "editor/undo/remove_object_command.h"

#include "editor/surface/design_surface.h"
#include "editor/undo/layout_command_text.h"

namespace murel::editor {

RemoveObjectCommand::RemoveObjectCommand(DesignSurface &surface, int32_t id, QUndoCommand *parent)
    : QUndoCommand(LayoutCommandText(kDeleteStep, surface.Model(), id), parent),
      surface_(surface),
      id_(id) {}

void RemoveObjectCommand::redo() {
  removed_ = surface_.Model().Subtree(id_);
  surface_.ApplyRemove(id_);
}

void RemoveObjectCommand::undo() { surface_.ApplyInsert(removed_); }

}  // namespace murel::editor
