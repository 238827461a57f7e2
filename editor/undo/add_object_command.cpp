// Undo command: adding a layout object or a tab page.
#include "editor/undo/add_object_command.h"

#include "editor/editor_document.h"
#include "editor/undo/layout_command_text.h"

namespace murel::editor {

AddObjectCommand::AddObjectCommand(EditorDocument &document, ObjectKind kind, int32_t container,
                                   int32_t left, int32_t top, QUndoCommand *parent)
    : QUndoCommand(LayoutCommandText(kAddStep, kind), parent),
      document_(document),
      kind_(kind),
      container_(container),
      left_(left),
      top_(top) {}

// Left and top are 0 because redo passes only the container to AddTab.
AddObjectCommand *AddObjectCommand::Tab(EditorDocument &document, int32_t pageOrTabGroup,
                                        QUndoCommand *parent) {
  return new AddObjectCommand(document, ObjectKind::TabSheet, pageOrTabGroup, 0, 0, parent);
}

void AddObjectCommand::redo() {
  // The next object id is saved first, so undo can give back every id this add took and a later
  // redo hands out the same ones.
  nextBefore_ = document_.Layout().NextObjectId();
  id_ = kind_ == ObjectKind::TabSheet ? document_.AddTab(container_)
                                      : document_.AddObject(kind_, container_, left_, top_);
}

void AddObjectCommand::undo() {
  // The object is removed first, then the counter returns to its value from before redo.
  document_.RemoveObject(id_);
  document_.SetNextObjectId(nextBefore_);
}

}  // namespace murel::editor
