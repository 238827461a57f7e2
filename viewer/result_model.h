#pragma once
// The result list's model: one row per matching record, holding only the record number.
// A cell's text is taken from the line when the view asks for it, so filling or sorting
// a million rows is one model reset and no per-row item.
#include <QAbstractTableModel>
#include <cstdint>
#include <memory>
#include <vector>

#include "viewer/core/data_set.h"

namespace murel::viewer {

class ResultModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  struct Column {
    int entry = 0;  // column table entry whose value the column shows
    Qt::Alignment alignment = Qt::AlignLeft;
    QString caption;
  };

  explicit ResultModel(QObject *parent = nullptr);

  // The data set whose lines give the cells; the list empties.
  void SetData(DataSetPtr data);
  void SetColumns(std::vector<Column> columns);
  // Replaces every row at once (one reset).
  void SetRows(std::vector<uint32_t> rows);
  // Replaces the data set and every row at once (one reset); null rows: none.
  void SetResult(DataSetPtr data, std::shared_ptr<const std::vector<uint32_t>> rows);
  // The data set the rows are record numbers of (null before any).
  const DataSetPtr &Data() const { return data_; }

  const std::vector<uint32_t> &Rows() const { return *rows_; }
  // The rows, shared: kept by a caller beyond the next SetRows without a copy.
  std::shared_ptr<const std::vector<uint32_t>> SharedRows() const { return rows_; }
  const std::vector<Column> &Columns() const { return columns_; }
  uint32_t RecordAt(int row) const { return (*rows_)[size_t(row)]; }

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;

 private:
  DataSetPtr data_;
  std::vector<Column> columns_;
  std::shared_ptr<const std::vector<uint32_t>> rows_ = std::make_shared<const std::vector<uint32_t>>();
};

}  // namespace murel::viewer
