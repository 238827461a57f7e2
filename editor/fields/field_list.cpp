// The field list's rows: reading, appending, moving, deleting and renumbering them.
#include "editor/fields/field_list.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QTreeWidget>

#include "editor/editor_document.h"
#include "formats/config_keys.h"
#include "platform/qt_text.h"

namespace murel::editor {

namespace {

// The row name plus the six values of a FieldRow.
constexpr int kColumns = 7;

// position is 1-based, so row 0 is named after FieldSection(1).
QString NameOf(int position) {
  return platform::ToQString(config_keys::FieldSection(position));
}

// Only columns 1 to 6 are written, so the name in column 0 stays.
void Fill(QTreeWidgetItem *item, const FieldRow &r) {
  const std::string *texts[] = {&r.index, &r.caption, &r.width, &r.visible, &r.dropdown, &r.align};
  for (int c = 0; c < 6; ++c) item->setText(c + 1, platform::ToQString(*texts[c]));
}

}  // namespace

// Sorting, in-place editing and multiple selection are off. A row index therefore means the same
// row in the view and in the document.
QTreeWidget *FieldList::NewListView(QWidget *parent) {
  auto *view = new QTreeWidget(parent);
  view->setObjectName(QStringLiteral("ListView1"));
  view->setColumnCount(kColumns);
  view->setHeaderLabels({QCoreApplication::translate("murel::editor::FieldList", "Fields"),
                         QCoreApplication::translate("murel::editor::FieldList", "Index"),
                         QCoreApplication::translate("murel::editor::FieldList", "Caption"),
                         QCoreApplication::translate("murel::editor::FieldList", "Width"),
                         QCoreApplication::translate("murel::editor::FieldList", "Visible"),
                         QCoreApplication::translate("murel::editor::FieldList", "Dropdown"),
                         QCoreApplication::translate("murel::editor::FieldList", "Align")});
  view->setRootIsDecorated(false);
  view->setItemsExpandable(false);
  view->setUniformRowHeights(true);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setSortingEnabled(false);
  view->header()->setSectionsMovable(false);
  view->header()->setStretchLastSection(false);
  // The widths sum to 645 pixels, within the 657-pixel list the main window places.
  const int widths[kColumns] = {60, 40, 250, 75, 75, 75, 70};
  for (int c = 0; c < kColumns; ++c) view->setColumnWidth(c, widths[c]);
  // Index, Width and Align are right-aligned, in the header as in the rows.
  for (int c : {1, 3, 6})
    view->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
  return view;
}

// Each lambda holds a copy of this FieldList, which is just the two pointers. With view_ as the
// context, the connections end when the view is deleted. A second call would connect every signal
// twice.
void FieldList::Follow() {
  EditorDocument *document = document_;
  FieldList list = *this;
  QObject::connect(document, &EditorDocument::RowsReset, view_, [list] { list.ShowAll(); });
  QObject::connect(document, &EditorDocument::RowChanged, view_,
                   [list](int row) { list.ShowRow(row); });
  QObject::connect(document, &EditorDocument::RowAppended, view_,
                   [list](int row) { list.AddItem(row); });
  // AddItem names the new row after its position, but the rows below keep their old names until
  // Renumber.
  QObject::connect(document, &EditorDocument::RowInserted, view_, [list](int row) mutable {
    list.AddItem(row);
    list.Renumber();
    list.Select(row);
  });
  QObject::connect(document, &EditorDocument::RowRemoved, view_, [list](int row) mutable {
    // takeTopLevelItem only detaches the item, so it is deleted here.
    delete list.view_->takeTopLevelItem(row);
    list.Renumber();
  });
  QObject::connect(document, &EditorDocument::RowsSwapped, view_,
                   [list](int row, int other) mutable {
                     // Both rows are refilled from the document. Their names stay, since their
                     // positions do not change.
                     list.ShowRow(row);
                     list.ShowRow(other);
                     // The selection moves with the row.
                     const int selected = list.Selected();
                     // With row 2 selected, swapping 2 and 3 selects 3.
                     if (selected == row) list.Select(other);
                     else if (selected == other) list.Select(row);
                   });
  ShowAll();
}

void FieldList::ShowRow(int row) const { Fill(view_->topLevelItem(row), document_->Row(row)); }

// The alignment is set on each item, because the header's alignment does not carry to the rows.
void FieldList::AddItem(int row) const {
  auto *item = new QTreeWidgetItem;
  item->setText(0, NameOf(row + 1));
  for (int c : {1, 3, 6}) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
  Fill(item, document_->Row(row));
  view_->insertTopLevelItem(row, item);
}

// Redrawing is suspended while the list is rebuilt, and the rows are named 1 to n in order.
void FieldList::ShowAll() const {
  view_->setUpdatesEnabled(false);
  view_->clear();
  for (int row = 0; row < document_->RowCount(); ++row) AddItem(row);
  view_->setUpdatesEnabled(true);
}

int FieldList::Count() const { return document_->RowCount(); }

QString FieldList::RowName(int row) const { return view_->topLevelItem(row)->text(0); }

FieldRow FieldList::Row(int row) const { return document_->Row(row); }

std::vector<FieldRow> FieldList::Rows() const { return document_->Rows(); }

// The change goes to the document only. The view follows through the signals Follow connected.
void FieldList::SetRow(int row, const FieldRow &values) { document_->SetRow(row, values); }

void FieldList::Append(const FieldRow &values) { document_->AppendRow(values); }

void FieldList::Insert(int row, const FieldRow &values) { document_->InsertRow(row, values); }

void FieldList::RemoveRow(int row) { document_->RemoveRow(row); }

void FieldList::Swap(int row, int other) { document_->SwapRows(row, other); }

void FieldList::SetRows(const std::vector<FieldRow> &rows) { document_->SetRows(rows); }

// The same as setting an empty row list.
void FieldList::Clear() { document_->SetRows({}); }

void FieldList::Renumber() {
  for (int i = 0; i < view_->topLevelItemCount(); ++i)
    view_->topLevelItem(i)->setText(0, NameOf(i + 1));
}

int FieldList::Selected() const {
  const QList<QTreeWidgetItem *> selected = view_->selectedItems();
  // The list allows a single selection, so the first selected item is the only one. With none
  // selected the result is -1.
  return selected.isEmpty() ? -1 : view_->indexOfTopLevelItem(selected.front());
}

void FieldList::Select(int row) {
  view_->clearSelection();
  // A row out of range, -1 included, leaves nothing selected.
  if (row < 0 || row >= view_->topLevelItemCount()) return;
  QTreeWidgetItem *item = view_->topLevelItem(row);
  item->setSelected(true);
  view_->setCurrentItem(item);
  view_->scrollToItem(item);
}

}  // namespace murel::editor
