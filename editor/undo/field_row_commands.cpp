// Undo commands of the column definitions.
#include "editor/undo/field_row_commands.h"

#include <QCoreApplication>
#include <QString>

#include "editor/editor_document.h"

namespace murel::editor {

// Keeps its own copy of the row's values, so redo can append the same row again after an undo.
AddFieldRowCommand::AddFieldRowCommand(EditorDocument &document, const FieldRow &values,
                                       QUndoCommand *parent)
    : QUndoCommand(QCoreApplication::translate("murel::editor::FieldRowCommands", "New Field"),
                   parent),
      document_(document),
      values_(values) {}

void AddFieldRowCommand::redo() { document_.AppendRow(values_); }

// Undo assumes the appended row is still the last one, which holds because the stack undoes later
// commands first. With 3 rows, redo makes 4 and undo removes index 3.
void AddFieldRowCommand::undo() { document_.RemoveRow(document_.RowCount() - 1); }

// from_ is read from the document here, so the command must be built while the row still holds its
// old values, and row must already exist.
EditFieldRowCommand::EditFieldRowCommand(EditorDocument &document, int row, const FieldRow &to,
                                         QUndoCommand *parent)
    : QUndoCommand(QCoreApplication::translate("murel::editor::FieldRowCommands", "Edit Field"),
                   parent),
      document_(document),
      row_(row),
      from_(document.Row(row)),
      to_(to) {}

void EditFieldRowCommand::redo() { document_.SetRow(row_, to_); }

void EditFieldRowCommand::undo() { document_.SetRow(row_, from_); }

// The neighbour is row + step. For example, row 2 with step -1 gives other_ 1 and the text "Move
// Field Up"; any step that is not negative is named "Move Field Down".
MoveFieldRowCommand::MoveFieldRowCommand(EditorDocument &document, int row, int step,
                                         QUndoCommand *parent)
    : QUndoCommand(
          step < 0
              ? QCoreApplication::translate("murel::editor::FieldRowCommands", "Move Field Up")
              : QCoreApplication::translate("murel::editor::FieldRowCommands", "Move Field Down"),
          parent),
      document_(document),
      row_(row),
      other_(row + step) {}

// Exchanging two rows is its own inverse, so redo and undo make the same call.
void MoveFieldRowCommand::redo() { document_.SwapRows(row_, other_); }

void MoveFieldRowCommand::undo() { document_.SwapRows(row_, other_); }

// The row's values are copied now, before redo deletes them, so undo has something to put back.
RemoveFieldRowCommand::RemoveFieldRowCommand(EditorDocument &document, int row,
                                             QUndoCommand *parent)
    : QUndoCommand(QCoreApplication::translate("murel::editor::FieldRowCommands", "Delete Field"),
                   parent),
      document_(document),
      row_(row),
      values_(document.Row(row)) {}

void RemoveFieldRowCommand::redo() { document_.RemoveRow(row_); }

// Inserting at the old index puts the row back among the same neighbours, so the order of the rows
// is what it was before the removal.
void RemoveFieldRowCommand::undo() { document_.InsertRow(row_, values_); }

}  // namespace murel::editor
