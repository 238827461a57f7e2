/*
 * Presents a shared vector of record numbers as table rows, fetching each cell's text from the
 * data set's engine, by the column's entry, only when a view asks. Every setter wraps its change
 * in beginResetModel and endResetModel, so views drop all indexes at once. rows_ is never null,
 * holding an empty vector when there are no rows, so rowCount and data dereference it without a
 * check.
 */
#include "viewer/result_model.h"

#include "viewer/search/search_engine.h"
#include "platform/qt_text.h"

namespace murel::viewer {

ResultModel::ResultModel(QObject *parent) : QAbstractTableModel(parent) {}

void ResultModel::SetData(DataSetPtr data) { SetResult(std::move(data), nullptr); }

void ResultModel::SetResult(DataSetPtr data, std::shared_ptr<const std::vector<uint32_t>> rows) {
  beginResetModel();
  data_ = std::move(data);
  // Null rows become an empty vector, which keeps rows_ non-null.
  rows_ = rows ? std::move(rows) : std::make_shared<const std::vector<uint32_t>>();
  endResetModel();
}

void ResultModel::SetColumns(std::vector<Column> columns) {
  beginResetModel();
  columns_ = std::move(columns);
  endResetModel();
}

void ResultModel::SetRows(std::vector<uint32_t> rows) {
  beginResetModel();
  rows_ = std::make_shared<const std::vector<uint32_t>>(std::move(rows));
  endResetModel();
}

int ResultModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : int(rows_->size());
}

int ResultModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : int(columns_.size());
}

QVariant ResultModel::data(const QModelIndex &index, int role) const {
  // checkIndex rejects an index out of range or one with a parent, so the columns_ and rows_ reads
  // below stay in bounds.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return {};
  const Column &column = columns_[size_t(index.column())];
  switch (role) {
    case Qt::DisplayRole:
      // Without a data set the cells stay blank while the columns still show.
      if (!data_) return {};
      return platform::ToQString(data_->Engine().Cell((*rows_)[size_t(index.row())], column.entry));
    case Qt::TextAlignmentRole:
      // The column's horizontal alignment is combined with vertical centering.
      return int(column.alignment | Qt::AlignVCenter);
    default:
      return {};
  }
}

QVariant ResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) {
    if (section < 0 || size_t(section) >= columns_.size()) return {};
    return columns_[size_t(section)].caption;
  }
  // Vertical headers number rows from one, so row 0 shows 1.
  return section + 1;
}

Qt::ItemFlags ResultModel::flags(const QModelIndex &index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

}  // namespace murel::viewer
