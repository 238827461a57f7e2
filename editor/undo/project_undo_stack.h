#pragma once
// The project's undo stack. Every change to the project (layout, field rows, settings)
// is pushed here as a command that makes one model call and can take it back. Commands
// pushed while a step is open form one undo step under the step's name, so an action that
// makes several model calls (the properties dialog's Apply, the wizard's Create fields)
// is undone at once; a step in which nothing changed leaves no trace on the stack.
#include <QString>
#include <QUndoStack>

namespace murel::editor {

class ProjectUndoStack : public QUndoStack {
  Q_OBJECT
 public:
  explicit ProjectUndoStack(QObject *parent = nullptr) : QUndoStack(parent) {}

  // Applies a command (its redo) and keeps it; inside an open step it joins that step.
  void Push(QUndoCommand *command);
  // Opens a step named text; steps opened inside it join it. Each BeginStep needs its
  // EndStep (UndoStep does both).
  void BeginStep(const QString &text);
  void EndStep();

 private:
  int depth_ = 0;
  bool macroOpen_ = false;
  QString stepText_;
};

// One undo step for the lifetime of the object.
class UndoStep {
 public:
  UndoStep(ProjectUndoStack &stack, const QString &text) : stack_(stack) {
    stack_.BeginStep(text);
  }
  ~UndoStep() { stack_.EndStep(); }
  UndoStep(const UndoStep &) = delete;
  UndoStep &operator=(const UndoStep &) = delete;

 private:
  ProjectUndoStack &stack_;
};

}  // namespace murel::editor
