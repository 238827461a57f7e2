// The project's undo stack with steps that group commands; see project_undo_stack.h.
#include "editor/undo/project_undo_stack.h"

namespace murel::editor {

void ProjectUndoStack::Push(QUndoCommand *command) {
  // The macro begins with the first command, so a step without changes adds nothing.
  if (depth_ > 0 && !macroOpen_) {
    beginMacro(stepText_);
    macroOpen_ = true;
  }
  push(command);
}

void ProjectUndoStack::BeginStep(const QString &text) {
  if (depth_++ == 0) stepText_ = text;
}

void ProjectUndoStack::EndStep() {
  if (depth_ == 0 || --depth_ > 0) return;
  if (macroOpen_) endMacro();
  macroOpen_ = false;
}

}  // namespace murel::editor
