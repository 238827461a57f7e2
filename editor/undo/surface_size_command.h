#pragma once
// Undo command: the size of the design surface, which is the size of the card.
#include <QUndoCommand>

#include "editor/surface/layout_model.h"

namespace murel::editor {

class EditorDocument;

class SurfaceSizeCommand : public QUndoCommand {
 public:
  SurfaceSizeCommand(EditorDocument &document, Size to, QUndoCommand *parent = nullptr);

  void redo() override;
  void undo() override;

 private:
  EditorDocument &document_;
  Size from_;
  Size to_;
};

}  // namespace murel::editor
