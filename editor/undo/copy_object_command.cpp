// Undo command: a copy of an object under new ids.
#include "editor/undo/copy_object_command.h"

#include <utility>

#include "editor/editor_document.h"

namespace murel::editor {

CopyObjectCommand::CopyObjectCommand(EditorDocument &document, LayoutSubtree original,
                                     int32_t container, Point at, const QString &text,
                                     QUndoCommand *parent)
    : QUndoCommand(text, parent),
      document_(document),
      original_(std::move(original)),
      container_(container),
      at_(at) {}

void CopyObjectCommand::redo() {
  nextBefore_ = document_.Layout().NextObjectId();
  const LayoutSubtree copy = RenumberedCopy(original_, nextBefore_, container_, at_);
  copyId_ = copy.objects.front().id;
  // The copy's ids are handed out first, so the model takes them as its own.
  document_.SetNextObjectId(nextBefore_ + int32_t(copy.objects.size()));
  document_.Insert(copy);
}

void CopyObjectCommand::undo() {
  document_.RemoveObject(copyId_);
  document_.SetNextObjectId(nextBefore_);
}

}  // namespace murel::editor
