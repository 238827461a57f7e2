// Undo command: moving a layout object into another container.
#include "editor/undo/reparent_object_command.h"

#include "editor/surface/design_surface.h"
#include "editor/undo/layout_command_text.h"

namespace murel::editor {

ReparentObjectCommand::ReparentObjectCommand(DesignSurface &surface, int32_t id,
                                             int32_t container, Point at, QUndoCommand *parent)
    : QUndoCommand(LayoutCommandText(kPasteStep, surface.Model(), id), parent),
      surface_(surface),
      object_(id),
      fromContainer_(surface.Model().Parent(id)),
      fromPosition_(surface.Model().Position(id)),
      from_{surface.Model().Bounds(id).left, surface.Model().Bounds(id).top},
      toContainer_(container),
      to_(at) {}

void ReparentObjectCommand::redo() {
  surface_.ApplyReparent(object_, toContainer_, to_, std::nullopt);
}

void ReparentObjectCommand::undo() {
  surface_.ApplyReparent(object_, fromContainer_, from_, fromPosition_);
}

}  // namespace murel::editor
