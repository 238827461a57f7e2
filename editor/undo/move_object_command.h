#pragma once
// Undo command: moving a layout object inside its container. One drag is one command;
// moves by the arrow keys merge while the same object is nudged.
#include <QUndoCommand>
#include <cstdint>

#include "editor/surface/surface_rules.h"

namespace murel::editor {

class EditorDocument;

class MoveObjectCommand : public QUndoCommand {
 public:
  // From the object's position now (or from, where a drag already moved it) to to.
  MoveObjectCommand(EditorDocument &document, int32_t id, Point to, bool nudge = false,
                    QUndoCommand *parent = nullptr);
  MoveObjectCommand(EditorDocument &document, int32_t id, Point from, Point to,
                    QUndoCommand *parent = nullptr);

  int id() const override;
  bool mergeWith(const QUndoCommand *other) override;
  void redo() override;
  void undo() override;

 private:
  EditorDocument &document_;
  int32_t object_;
  Point from_;
  Point to_;
  bool nudge_;
};

}  // namespace murel::editor
