#pragma once
// Undo command: putting a copy of an object, with everything inside it, into a container
// under new ids. Undo removes the copy and gives its ids back.
#include <QUndoCommand>
#include <cstdint>

#include "editor/surface/layout_model.h"
#include "editor/surface/surface_rules.h"

namespace murel::editor {

class EditorDocument;

class CopyObjectCommand : public QUndoCommand {
 public:
  // original as LayoutModel::Subtree gave it; the copy lies in container at `at`.
  CopyObjectCommand(EditorDocument &document, LayoutSubtree original, int32_t container, Point at,
                    const QString &text, QUndoCommand *parent = nullptr);

  void redo() override;
  void undo() override;
  // The id of the copy, once done.
  int32_t CopyId() const { return copyId_; }

 private:
  EditorDocument &document_;
  LayoutSubtree original_;
  int32_t container_;
  Point at_;
  int32_t nextBefore_ = 0;
  int32_t copyId_ = 0;
};

}  // namespace murel::editor
