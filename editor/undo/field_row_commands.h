#pragma once
// Undo commands of the column definitions, one per change of the rows: a new row at the
// end, a row's values, a row exchanged with its neighbour, a row removed. The rows stay
// named FIELD1, FIELD2, ... by position whatever is undone.
#include <QUndoCommand>

#include "editor/project_file.h"

namespace murel::editor {

class EditorDocument;

class AddFieldRowCommand : public QUndoCommand {
 public:
  AddFieldRowCommand(EditorDocument &document, const FieldRow &values,
                     QUndoCommand *parent = nullptr);
  void redo() override;
  void undo() override;

 private:
  EditorDocument &document_;
  FieldRow values_;
};

class EditFieldRowCommand : public QUndoCommand {
 public:
  EditFieldRowCommand(EditorDocument &document, int row, const FieldRow &to,
                      QUndoCommand *parent = nullptr);
  void redo() override;
  void undo() override;

 private:
  EditorDocument &document_;
  int row_;
  FieldRow from_;
  FieldRow to_;
};

// The field list keeps its selection on the row as it moves.
class MoveFieldRowCommand : public QUndoCommand {
 public:
  // step -1 moves the row up, +1 down; the neighbour must exist.
  MoveFieldRowCommand(EditorDocument &document, int row, int step, QUndoCommand *parent = nullptr);
  void redo() override;
  void undo() override;

 private:
  EditorDocument &document_;
  int row_;
  int other_;
};

class RemoveFieldRowCommand : public QUndoCommand {
 public:
  RemoveFieldRowCommand(EditorDocument &document, int row, QUndoCommand *parent = nullptr);
  void redo() override;
  void undo() override;

 private:
  EditorDocument &document_;
  int row_;
  FieldRow values_;
};

}  // namespace murel::editor
