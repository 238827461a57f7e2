#pragma once
// Undo commands of the field list, one per change of its rows: a new row at the end, a
// row's values, a row exchanged with its neighbour, a row removed. The rows stay named
// FIELD1, FIELD2, ... by position whatever is undone.
#include <QUndoCommand>

#include "editor/fields/field_list.h"

namespace murel::editor {

class AddFieldRowCommand : public QUndoCommand {
 public:
  AddFieldRowCommand(FieldList fields, const FieldRow &values, QUndoCommand *parent = nullptr);
  void redo() override;
  void undo() override;

 private:
  FieldList fields_;
  FieldRow values_;
};

class EditFieldRowCommand : public QUndoCommand {
 public:
  EditFieldRowCommand(FieldList fields, int row, const FieldRow &to, QUndoCommand *parent = nullptr);
  void redo() override;
  void undo() override;

 private:
  FieldList fields_;
  int row_;
  FieldRow from_;
  FieldRow to_;
};

// The selection moves with the row, as the Up and Down buttons move it.
class MoveFieldRowCommand : public QUndoCommand {
 public:
  // step -1 moves the row up, +1 down; the neighbour must exist.
  MoveFieldRowCommand(FieldList fields, int row, int step, QUndoCommand *parent = nullptr);
  void redo() override;
  void undo() override;

 private:
  FieldList fields_;
  int row_;
  int other_;
};

class RemoveFieldRowCommand : public QUndoCommand {
 public:
  RemoveFieldRowCommand(FieldList fields, int row, QUndoCommand *parent = nullptr);
  void redo() override;
  void undo() override;

 private:
  FieldList fields_;
  int row_;
  FieldRow values_;
};

}  // namespace murel::editor
