#pragma once
// The fields wizard's preview grid as a model over the sample lines: nothing is split in
// advance; a cell is cut from its line when the view asks for it, so a sample of a
// million lines shows at once and a change of delimiter costs one scan for the column
// count. With the header choice the first line is the grid's fixed header row.
#include <QAbstractTableModel>
#include <optional>
#include <string>

#include "editor/dialogs/sample_split.h"
#include "formats/data_file.h"

namespace murel::editor {

class SamplePreviewModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit SamplePreviewModel(QObject *parent = nullptr);

  // Replaces the sample lines, shown as one column until the next SetSplit.
  void SetLines(LineList lines);
  const LineList &Lines() const { return lines_; }
  // Splits anew at a delimiter with a qualifier (nothing: none).
  void SetSplit(char delimiter, std::optional<char> qualifier);
  // Whether the first line is the header row.
  void SetHeaderRow(bool header);
  bool HeaderRow() const { return header_; }

  char Delimiter() const { return delimiter_; }
  const SampleShape &Shape() const { return shape_; }
  // Field column of sample line `line` (bytes); empty beyond the line's fields. The grid
  // shows the first kMaxSampleColumns columns, each cell cut by ShownField.
  std::string Cell(size_t line, size_t column) const;

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::string_view CleanLine(size_t line) const;
  // The field Cell copies, valid until the next cut of another line.
  std::string_view Field(size_t line, size_t column) const;

  LineList lines_;
  char delimiter_ = '\t';
  std::optional<char> qualifier_;
  bool header_ = false;
  SampleShape shape_;
  // The last line cut, without its qualifiers: the view asks for a row's cells in turn.
  mutable size_t cachedLine_ = size_t(-1);
  mutable std::string cachedText_;
};

}  // namespace murel::editor
