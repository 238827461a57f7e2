// Undo command: a copy of an object under new ids.
#include "editor/undo/copy_object_command.h"

#include <utility>

#include "editor/surface/design_surface.h"

namespace murel::editor {

CopyObjectCommand::CopyObjectCommand(DesignSurface &surface, LayoutSubtree original,
                                     int32_t container, Point at, const QString &text,
                                     QUndoCommand *parent)
    : QUndoCommand(text, parent),
      surface_(surface),
      original_(std::move(original)),
      container_(container),
      at_(at) {}

void CopyObjectCommand::redo() {
  nextBefore_ = surface_.Model().NextObjectId();
  const LayoutSubtree copy = RenumberedCopy(original_, nextBefore_, container_, at_);
  copyId_ = copy.objects.front().id;
  // The copy's ids are handed out first, so the model takes them as its own.
  surface_.ApplyNextObjectId(nextBefore_ + int32_t(copy.objects.size()));
  surface_.ApplyInsert(copy);
}

void CopyObjectCommand::undo() {
  surface_.ApplyRemove(copyId_);
  surface_.ApplyNextObjectId(nextBefore_);
}

}  // namespace murel::editor
