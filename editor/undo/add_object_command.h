#pragma once
// Undo command: adding a layout object (a tab group comes with its first page) or a tab
// page. Undo removes it and gives its ids back, so redo adds it again under the same ids
// and the saved next object id is what it was.
#include <QUndoCommand>
#include <cstdint>

#include "editor/surface/layout_model.h"

namespace murel::editor {

class EditorDocument;

class AddObjectCommand : public QUndoCommand {
 public:
  // An object of a kind inside container at left, top.
  AddObjectCommand(EditorDocument &document, ObjectKind kind, int32_t container, int32_t left,
                   int32_t top, QUndoCommand *parent = nullptr);
  // A tab page appended to the tab group of a page (or to a tab group).
  static AddObjectCommand *Tab(EditorDocument &document, int32_t pageOrTabGroup,
                               QUndoCommand *parent = nullptr);

  // The id the object got, once the command was applied.
  int32_t Id() const { return id_; }

  void redo() override;
  void undo() override;

 private:
  EditorDocument &document_;
  ObjectKind kind_;
  int32_t container_;
  int32_t left_;
  int32_t top_;
  int32_t id_ = 0;
  int32_t nextBefore_ = 0;
};

}  // namespace murel::editor
