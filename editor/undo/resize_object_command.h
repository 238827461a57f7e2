#pragma once
// Undo command: resizing a layout object. Widths changed by the keyboard merge while the
// same object is nudged.
#include <QUndoCommand>
#include <cstdint>

#include "editor/surface/layout_model.h"

namespace murel::editor {

class EditorDocument;

class ResizeObjectCommand : public QUndoCommand {
 public:
  // From the object's size now to to.
  ResizeObjectCommand(EditorDocument &document, int32_t id, Size to, bool nudge = false,
                      QUndoCommand *parent = nullptr);

  int id() const override;
  bool mergeWith(const QUndoCommand *other) override;
  void redo() override;
  void undo() override;

 private:
  EditorDocument &document_;
  int32_t object_;
  Size from_;
  Size to_;
  bool nudge_;
};

}  // namespace murel::editor
