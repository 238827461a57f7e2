#pragma once
// Undo command: removing a layout object with everything inside it. Undo puts the whole
// subtree back where it stood, with its table entries and tab positions.
#include <QUndoCommand>
#include <cstdint>

#include "editor/surface/layout_model.h"

namespace murel::editor {

class EditorDocument;

class RemoveObjectCommand : public QUndoCommand {
 public:
  RemoveObjectCommand(EditorDocument &document, int32_t id, QUndoCommand *parent = nullptr);

  void redo() override;
  void undo() override;

 private:
  EditorDocument &document_;
  int32_t id_;
  LayoutSubtree removed_;
};

}  // namespace murel::editor
