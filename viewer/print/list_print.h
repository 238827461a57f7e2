#pragma once
// The result list on paper: the columns as the list shows them (captions, order,
// alignment), the rows in the shown order, fitted to the page width, with a page head on
// every page (title, date, the search and filters that made the list, the column captions)
// and "Page 3 of 12" at its foot. No widget: it paints on any QPainter (a PDF writer, a
// printer, a preview) and reads the list through PrintableList.
#include <QFont>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <vector>

class QFontMetricsF;
class QPainter;
class QPagedPaintDevice;

namespace murel::viewer {

struct PrintColumn {
  QString caption;
  Qt::Alignment alignment = Qt::AlignLeft;
};

// The list as the printout reads it.
class PrintableList {
 public:
  virtual ~PrintableList() = default;
  // The visible columns, in their order.
  virtual std::vector<PrintColumn> Columns() const = 0;
  virtual size_t RowCount() const = 0;
  // The text of a cell, row in shown order, column as in Columns().
  virtual QString Cell(size_t row, int column) const = 0;
  // The heading of every page: the configuration's search caption or the file name.
  virtual QString Title() const = 0;
  // The search and filters that made the list ("" when there were none).
  virtual QString Query() const = 0;
};

// The search text and the filters as one line for the page head, for example
// Search: anna hansen · Department: Sales. filters holds (column caption, filter text).
QString DescribeQuery(const QString &searchText, const std::vector<std::pair<QString, QString>> &filters);

// The paper of the locale: Letter where that is the custom (the Americas that use it, the
// Philippines), A4 elsewhere (Denmark among them).
QPageSize::PageSizeId LocalePaperSize(const QLocale &locale);

// Called after each page with the rows painted so far; false stops the printout.
using PrintProgress = std::function<bool(size_t rowsDone)>;

class ListPrint {
 public:
  // date: the text of the date on every page.
  ListPrint(const PrintableList &list, QString date);

  // Portrait unless the columns need the width of landscape (measured on paper of this
  // size and margins at the given resolution).
  QPageLayout::Orientation BestOrientation(const QPageLayout &layout, int resolution) const;

  // Fits the columns and rows into the paint area (device pixels of a device with the
  // given resolution). Must run before PageCount and PaintPage.
  void Layout(const QRectF &area, int resolution);

  int PageCount() const { return pageCount_; }
  size_t RowsPerPage() const { return rowsPerPage_; }
  // Widths of the columns in device pixels, after Layout.
  const std::vector<double> &ColumnWidths() const { return widths_; }
  // The point size of the list's text after fitting (smaller for many wide columns).
  double FontPointSize() const { return cellFont_.pointSizeF(); }

  // Paints page (from 0) in the area given to Layout.
  void PaintPage(QPainter &painter, int page) const;

  // Lays out for the device's paint area and paints every page, a new page between two.
  // False when progress stopped it.
  bool PaintAll(QPainter &painter, QPagedPaintDevice &device, const PrintProgress &progress = {});

 private:
  struct Measured;
  Measured Measure(const QFont &cell, const QFont &header, int resolution) const;
  // Width of a cell's text in the cell font: the sum of its characters' advances, looked
  // up in a table filled as characters are met (a row's values need no text shaping to
  // be placed; painting shapes them once).
  double CellWidth(const QString &text, const QFontMetricsF &metrics) const;
  void FitColumns(double available, int resolution);

  const PrintableList &list_;
  QString date_;
  std::vector<PrintColumn> columns_;
  size_t rows_ = 0;
  QFont titleFont_;
  QFont cellFont_;
  QFont headerFont_;
  QRectF area_;
  std::vector<double> widths_;
  double padding_ = 0;
  double rowHeight_ = 0;
  double headTop_ = 0;  // top of the column caption row, below title and query
  double bodyTop_ = 0;  // top of the first row
  double footHeight_ = 0;
  mutable std::vector<float> advances_;  // per UTF-16 unit below kAdvanceTable; < 0: unknown
  size_t rowsPerPage_ = 1;
  int pageCount_ = 1;
};

}  // namespace murel::viewer
