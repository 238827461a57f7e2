// Undo command: objects snapped to the grid by the pointer.
#include "editor/undo/snap_command.h"

#include <QCoreApplication>
#include <algorithm>

#include "editor/editor_document.h"
#include "editor/undo/layout_command_text.h"
#include "editor/undo/undo_ids.h"

namespace murel::editor {

// Starts with one snap whose start is the object's current top-left. run_ decides which later snap
// commands may join this one.
SnapCommand::SnapCommand(EditorDocument &document, int32_t id, Point to, uint64_t run,
                         QUndoCommand *parent)
    : QUndoCommand(QCoreApplication::translate("murel::editor::LayoutCommandText", kSnapStep),
                   parent),
      document_(document),
      run_(run) {
  const Rect bounds = document.Layout().Bounds(id);
  snaps_.push_back({id, Point{bounds.left, bounds.top}, to});
}

// Every snap command has the same id, so QUndoStack offers each one for merging, and run_ alone
// decides whether it joins.
int SnapCommand::id() const { return kSnapCommand; }

// An object not yet in the list is added. An object already in it keeps its first start and takes
// the new target. For example, object 5 at (3,4) snapped to (0,0) and then to (8,8) keeps from
// (3,4) and gets to (8,8).
bool SnapCommand::mergeWith(const QUndoCommand *other) {
  const auto *next = static_cast<const SnapCommand *>(other);
  if (next->run_ != run_) return false;
  for (const Snap &snap : next->snaps_) {
    const auto same = std::find_if(snaps_.begin(), snaps_.end(),
                                   [&snap](const Snap &s) { return s.id == snap.id; });
    if (same == snaps_.end())
      snaps_.push_back(snap);
    else
      same->to = snap.to;  // snapped again: it still goes back to where it first stood
  }
  // Returning true makes the stack drop next, since its snaps now live in this command.
  return true;
}

// Replays the snaps in the order they were recorded.
void SnapCommand::redo() {
  for (const Snap &snap : snaps_) document_.MoveObject(snap.id, snap.to.x, snap.to.y);
}

// Undoes the snaps in reverse order, so the last snap is taken back first.
void SnapCommand::undo() {
  for (auto snap = snaps_.rbegin(); snap != snaps_.rend(); ++snap)
    document_.MoveObject(snap->id, snap->from.x, snap->from.y);
}

}  // namespace murel::editor
