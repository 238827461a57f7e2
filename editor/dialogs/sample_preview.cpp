// The preview grid's model over the sample lines.
#include "editor/dialogs/sample_preview.h"

#include <algorithm>

#include "platform/qt_text.h"

namespace murel::editor {

// The model starts with no lines, a tab delimiter, no qualifier and no header row.
SamplePreviewModel::SamplePreviewModel(QObject *parent) : QAbstractTableModel(parent) {}

// Reset rather than dataChanged, because the row count changes. The cache is dropped because its
// line number may now name a different line.
void SamplePreviewModel::SetLines(LineList lines) {
  beginResetModel();
  lines_ = std::move(lines);
  cachedLine_ = size_t(-1);
  // One column until the next split measures the lines (a scan of them all).
  shape_ = SampleShape{};
  endResetModel();
}

// MeasureSample scans every line here, once per delimiter or qualifier change. Cells are not split
// until the view asks for them.
void SamplePreviewModel::SetSplit(char delimiter, std::optional<char> qualifier) {
  beginResetModel();
  delimiter_ = delimiter;
  qualifier_ = qualifier;
  cachedLine_ = size_t(-1);
  shape_ = MeasureSample(lines_, delimiter_, qualifier_);
  endResetModel();
}

// An unchanged choice is ignored, so the view is not reset for nothing.
void SamplePreviewModel::SetHeaderRow(bool header) {
  if (header == header_) return;
  beginResetModel();
  header_ = header;
  endResetModel();
}

// Without a qualifier, the stored line is returned as is. With one, the last cleaned line is kept,
// so the view's run of calls for one row removes qualifiers once. The returned view points into
// cachedText_ and is invalidated by a call for another line.
std::string_view SamplePreviewModel::CleanLine(size_t line) const {
  if (line >= lines_.size()) return {};
  if (!qualifier_) return lines_[line];
  if (cachedLine_ != line) {
    cachedText_ = WithoutQualifier(lines_[line], qualifier_);
    cachedLine_ = line;
  }
  return cachedText_;
}

std::string_view SamplePreviewModel::Field(size_t line, size_t column) const {
  return SampleField(CleanLine(line), delimiter_, column);
}

// The copy detaches the result from the cache that Field's view points into.
std::string SamplePreviewModel::Cell(size_t line, size_t column) const {
  return std::string(Field(line, column));
}

// With a header, the first line leaves the grid. 5 lines give 4 rows, and no lines give 0, since
// max raises 0 to 1 before subtracting.
int SamplePreviewModel::rowCount(const QModelIndex &parent) const {
  if (parent.isValid()) return 0;
  // At least one row; the header row is not counted among the grid's rows.
  const size_t rows = std::max<size_t>(lines_.size(), 1) - (header_ ? 1 : 0);
  return int(std::min<size_t>(rows, INT_MAX));
}

// Wider samples are cut to kMaxSampleColumns columns.
int SamplePreviewModel::columnCount(const QModelIndex &parent) const {
  if (parent.isValid()) return 0;
  return int(std::min(shape_.columns, kMaxSampleColumns));
}

// With a header row, grid row r shows line r + 1.
QVariant SamplePreviewModel::data(const QModelIndex &index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  const size_t line = size_t(index.row()) + (header_ ? 1 : 0);
  return platform::ToQString(ShownField(Field(line, size_t(index.column()))));
}

QVariant SamplePreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || section < 0) return {};
  if (orientation == Qt::Horizontal && header_)
    return platform::ToQString(ShownField(Field(0, size_t(section))));
  return {};
}

}  // namespace murel::editor
