#pragma once
// Undo command: moving a layout object with everything inside it into another container
// (Paste after Cut). Undo puts it back into its old container at its old place among
// the children, so the saved order of records is what it was.
#include <QUndoCommand>
#include <cstddef>
#include <cstdint>

#include "editor/surface/surface_rules.h"

namespace murel::editor {

class EditorDocument;

class ReparentObjectCommand : public QUndoCommand {
 public:
  ReparentObjectCommand(EditorDocument &document, int32_t id, int32_t container, Point at,
                        QUndoCommand *parent = nullptr);

  void redo() override;
  void undo() override;

 private:
  EditorDocument &document_;
  int32_t object_;
  int32_t fromContainer_;
  size_t fromPosition_;
  Point from_;
  int32_t toContainer_;
  Point to_;
};

}  // namespace murel::editor
