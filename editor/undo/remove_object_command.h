#pragma once
// Undo command: removing a layout object with everything inside it. Undo puts the whole
// subtree back where it stood, with its table entries and tab positions.
#include <QUndoCommand>
#include <cstdint>

#include "editor/surface/layout_model.h"

namespace murel::editor {

class DesignSurface;

class RemoveObjectCommand : public QUndoCommand {
 public:
  RemoveObjectCommand(DesignSurface &surface, int32_t id, QUndoCommand *parent = nullptr);

  void redo() override;
  void undo() override;

 private:
  DesignSurface &surface_;
  int32_t id_;
  LayoutSubtree removed_;
};

}  // namespace murel::editor
