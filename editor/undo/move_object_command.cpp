// Undo command: moving a layout object.
#include "editor/undo/move_object_command.h"

#include "editor/editor_document.h"
#include "editor/undo/layout_command_text.h"
#include "editor/undo/undo_ids.h"

namespace murel::editor {

// from_ is taken from the object's current bounds, so the command must be built before the move is
// applied. nudge marks a move made by the arrow keys.
MoveObjectCommand::MoveObjectCommand(EditorDocument &document, int32_t id, Point to, bool nudge,
                                     QUndoCommand *parent)
    : QUndoCommand(LayoutCommandText(kMoveStep, document.Layout(), id), parent),
      document_(document),
      object_(id),
      from_{document.Layout().Bounds(id).left, document.Layout().Bounds(id).top},
      to_(to),
      nudge_(nudge) {}

// A drag has already moved the object, so the start is passed in. nudge_ is false, so a drag never
// merges.
MoveObjectCommand::MoveObjectCommand(EditorDocument &document, int32_t id, Point from, Point to,
                                     QUndoCommand *parent)
    : QUndoCommand(LayoutCommandText(kMoveStep, document.Layout(), id), parent),
      document_(document),
      object_(id),
      from_(from),
      to_(to),
      nudge_(false) {}

// Returning -1 tells QUndoStack never to try a merge. Every nudge shares kNudgeMoveCommand, so the
// stack offers each nudge to the nudge before it.
int MoveObjectCommand::id() const { return nudge_ ? kNudgeMoveCommand : -1; }

// QUndoStack calls this only when both ids match, which makes the cast valid. Merging keeps the
// first from_ and takes the newest to_. For example, (10,10)→(11,10) merged with →(10,10) ends
// where it began, so it is marked obsolete and the stack drops it.
bool MoveObjectCommand::mergeWith(const QUndoCommand *other) {
  const auto *next = static_cast<const MoveObjectCommand *>(other);
  if (next->object_ != object_ || !next->nudge_) return false;
  to_ = next->to_;
  setObsolete(to_ == from_);  // nudged back to where it started: no step is left
  return true;
}

void MoveObjectCommand::redo() { document_.MoveObject(object_, to_.x, to_.y); }

void MoveObjectCommand::undo() { document_.MoveObject(object_, from_.x, from_.y); }

}  // namespace murel::editor
