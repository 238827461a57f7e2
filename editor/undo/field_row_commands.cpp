// Undo commands of the field list's rows.
#include "editor/undo/field_row_commands.h"

#include <QCoreApplication>
#include <QString>

namespace murel::editor {

AddFieldRowCommand::AddFieldRowCommand(FieldList fields, const FieldRow &values,
                                       QUndoCommand *parent)
    : QUndoCommand(QCoreApplication::translate("murel::editor::FieldRowCommands", "New Field"),
                   parent),
      fields_(fields),
      values_(values) {}

void AddFieldRowCommand::redo() { fields_.Append(values_); }

void AddFieldRowCommand::undo() { fields_.RemoveRow(fields_.Count() - 1); }

EditFieldRowCommand::EditFieldRowCommand(FieldList fields, int row, const FieldRow &to,
                                         QUndoCommand *parent)
    : QUndoCommand(QCoreApplication::translate("murel::editor::FieldRowCommands", "Edit Field"),
                   parent),
      fields_(fields),
      row_(row),
      from_(fields.Row(row)),
      to_(to) {}

void EditFieldRowCommand::redo() { fields_.SetRow(row_, to_); }

void EditFieldRowCommand::undo() { fields_.SetRow(row_, from_); }

MoveFieldRowCommand::MoveFieldRowCommand(FieldList fields, int row, int step, QUndoCommand *parent)
    : QUndoCommand(
          step < 0
              ? QCoreApplication::translate("murel::editor::FieldRowCommands", "Move Field Up")
              : QCoreApplication::translate("murel::editor::FieldRowCommands", "Move Field Down"),
          parent),
      fields_(fields),
      row_(row),
      other_(row + step) {}

void MoveFieldRowCommand::redo() {
  fields_.Swap(row_, other_);
  fields_.Select(other_);
}

void MoveFieldRowCommand::undo() {
  fields_.Swap(row_, other_);
  fields_.Select(row_);
}

RemoveFieldRowCommand::RemoveFieldRowCommand(FieldList fields, int row, QUndoCommand *parent)
    : QUndoCommand(QCoreApplication::translate("murel::editor::FieldRowCommands", "Delete Field"),
                   parent),
      fields_(fields),
      row_(row),
      values_(fields.Row(row)) {}

void RemoveFieldRowCommand::redo() { fields_.RemoveRow(row_); }

void RemoveFieldRowCommand::undo() {
  fields_.Insert(row_, values_);
  fields_.Select(row_);
}

}  // namespace murel::editor
