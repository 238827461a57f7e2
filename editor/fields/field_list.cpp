// The field list's rows: reading, appending, moving, deleting and renumbering them.
#include "editor/fields/field_list.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QTreeWidget>

#include "formats/config_keys.h"
#include "platform/qt_text.h"

namespace murel::editor {

namespace {

constexpr int kColumns = 7;

QString NameOf(int position) {
  return platform::ToQString(config_keys::FieldSection(position));
}

void Fill(QTreeWidgetItem *item, const FieldRow &r) {
  const std::string *texts[] = {&r.index, &r.caption, &r.width, &r.visible, &r.dropdown, &r.align};
  for (int c = 0; c < 6; ++c) item->setText(c + 1, platform::ToQString(*texts[c]));
}

}  // namespace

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
  const int widths[kColumns] = {60, 40, 250, 75, 75, 75, 70};
  for (int c = 0; c < kColumns; ++c) view->setColumnWidth(c, widths[c]);
  // Index, Width and Align are right-aligned, in the header as in the rows.
  for (int c : {1, 3, 6})
    view->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
  return view;
}

int FieldList::Count() const { return view_->topLevelItemCount(); }

QString FieldList::RowName(int row) const { return view_->topLevelItem(row)->text(0); }

FieldRow FieldList::Row(int row) const {
  const QTreeWidgetItem *item = view_->topLevelItem(row);
  auto text = [item](int c) { return platform::FromQString(item->text(c)); };
  return {text(1), text(2), text(3), text(4), text(5), text(6)};
}

std::vector<FieldRow> FieldList::Rows() const {
  std::vector<FieldRow> rows;
  rows.reserve(size_t(Count()));
  for (int i = 0; i < Count(); ++i) rows.push_back(Row(i));
  return rows;
}

void FieldList::SetRow(int row, const FieldRow &values) { Fill(view_->topLevelItem(row), values); }

void FieldList::Append(const FieldRow &values) {
  auto *item = new QTreeWidgetItem;
  item->setText(0, NameOf(Count() + 1));
  for (int c : {1, 3, 6}) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
  Fill(item, values);
  view_->addTopLevelItem(item);
}

void FieldList::Insert(int row, const FieldRow &values) {
  Append(values);
  view_->insertTopLevelItem(row, view_->takeTopLevelItem(Count() - 1));
  Renumber();
}

void FieldList::RemoveRow(int row) {
  delete view_->takeTopLevelItem(row);
  Renumber();
}

void FieldList::Swap(int row, int other) {
  const FieldRow mine = Row(row);
  SetRow(row, Row(other));
  SetRow(other, mine);
}

void FieldList::SetRows(const std::vector<FieldRow> &rows) {
  view_->setUpdatesEnabled(false);
  Clear();
  for (const FieldRow &r : rows) Append(r);
  view_->setUpdatesEnabled(true);
}

void FieldList::Clear() { view_->clear(); }

void FieldList::Renumber() {
  for (int i = 0; i < Count(); ++i) view_->topLevelItem(i)->setText(0, NameOf(i + 1));
}

int FieldList::Selected() const {
  const QList<QTreeWidgetItem *> selected = view_->selectedItems();
  return selected.isEmpty() ? -1 : view_->indexOfTopLevelItem(selected.front());
}

void FieldList::Select(int row) {
  view_->clearSelection();
  if (row < 0 || row >= Count()) return;
  QTreeWidgetItem *item = view_->topLevelItem(row);
  item->setSelected(true);
  view_->setCurrentItem(item);
  view_->scrollToItem(item);
}

void FieldList::Move(int step) {
  const int row = Selected();
  if (row < 0) return;
  const int other = row + step;
  const bool moves = other >= 0 && other < Count();
  if (moves) {
    const FieldRow mine = Row(row);
    SetRow(row, Row(other));
    SetRow(other, mine);
  }
  Renumber();
  if (moves) Select(other);
}

void FieldList::MoveUp() { Move(-1); }
void FieldList::MoveDown() { Move(+1); }

void FieldList::RemoveSelected() {
  const int row = Selected();
  if (row < 0) return;
  delete view_->takeTopLevelItem(row);
  Renumber();
}

}  // namespace murel::editor
