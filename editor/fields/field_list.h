#pragma once
// The field list ListView1: the project document's column definitions shown as rows of
// seven texts (row name "FIELD" + position, Index, Caption, Width, Visible, Dropdown,
// Align). Reads come from the document and changes go to it; the list follows the
// document's announcements, keeps every row named after its position, and keeps the
// selection on a row that moves.
#include <QString>
#include <vector>

#include "editor/project_file.h"

class QTreeWidget;
class QWidget;

namespace murel::editor {

class EditorDocument;

class FieldList {
 public:
  // Creates the list control with its seven columns.
  static QTreeWidget *NewListView(QWidget *parent);

  FieldList(QTreeWidget *view, EditorDocument *document) : view_(view), document_(document) {}
  QTreeWidget *View() const { return view_; }
  EditorDocument &Document() const { return *document_; }
  // Shows the document's rows and follows its changes from now on; once per list control.
  void Follow();

  int Count() const;
  // The row name shown in the first column ("FIELD" + n).
  QString RowName(int row) const;
  FieldRow Row(int row) const;
  std::vector<FieldRow> Rows() const;
  // Overwrites the six values of a row; its name stays.
  void SetRow(int row, const FieldRow &values);
  // Appends a row named "FIELD" + the row count after adding; it is not selected.
  void Append(const FieldRow &values);
  // Replaces all rows, with the list's redrawing suspended while they are added.
  void SetRows(const std::vector<FieldRow> &rows);
  void Clear();
  // Names every row "FIELD" + its 1-based position.
  void Renumber();

  // The selected row, or -1.
  int Selected() const;
  void Select(int row);  // -1 deselects every row

  // Row changes at a position; rows are renumbered after each. An inserted row is a row
  // put back (undo of a removal) and becomes the selected one.
  void Insert(int row, const FieldRow &values);
  void RemoveRow(int row);
  // Exchanges the values of two rows.
  void Swap(int row, int other);

 private:
  // The list control following the document.
  void ShowRow(int row) const;
  void AddItem(int row) const;
  void ShowAll() const;

  QTreeWidget *view_;
  EditorDocument *document_;
};

}  // namespace murel::editor
