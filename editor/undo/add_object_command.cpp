// Undo command: adding a layout object or a tab page.
#include "editor/undo/add_object_command.h"

#include "editor/surface/design_surface.h"
#include "editor/undo/layout_command_text.h"

namespace murel::editor {

AddObjectCommand::AddObjectCommand(DesignSurface &surface, ObjectKind kind, int32_t container,
                                   int32_t left, int32_t top, QUndoCommand *parent)
    : QUndoCommand(LayoutCommandText(kAddStep, kind), parent),
      surface_(surface),
      kind_(kind),
      container_(container),
      left_(left),
      top_(top) {}

AddObjectCommand *AddObjectCommand::Tab(DesignSurface &surface, int32_t pageOrTabGroup,
                                        QUndoCommand *parent) {
  return new AddObjectCommand(surface, ObjectKind::TabSheet, pageOrTabGroup, 0, 0, parent);
}

void AddObjectCommand::redo() {
  nextBefore_ = surface_.Model().NextObjectId();
  id_ = kind_ == ObjectKind::TabSheet ? surface_.ApplyAddTab(container_)
                                      : surface_.ApplyAdd(kind_, container_, left_, top_);
}

void AddObjectCommand::undo() {
  surface_.ApplyRemove(id_);
  surface_.ApplyNextObjectId(nextBefore_);
}

}  // namespace murel::editor
