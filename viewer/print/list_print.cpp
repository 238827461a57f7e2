/*
 * Lays a PrintableList out as a paged table and paints it on any QPainter. The constructor copies
 * the columns and the row count. Layout measures natural column widths on a one-pixel image at the
 * target resolution, shrinks the type or narrows columns to fit the width, and works out the page
 * head, the row height and the rows per page. PaintPage paints one page from those figures, and
 * PaintAll runs Layout and then PaintPage over a paged device. Layout must run before PaintPage,
 * since it sets the widths, the row geometry and the advance table that CellWidth fills.
 */
#include "viewer/print/list_print.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numeric>

using namespace Qt::StringLiterals;

namespace murel::viewer {

namespace {

// Sizes in typographic points, turned into device pixels by Points: cells are tried at 9 pt and
// are never shrunk below 6 pt, and the title is set at 12 pt.
constexpr double kCellPoints = 9.0;
constexpr double kMinCellPoints = 6.0;
constexpr double kTitlePoints = 12.0;
// Rows measured for the natural widths: all of a short list, an even spread of a long one
// (measuring every row would cost as much as painting it).
constexpr size_t kMeasuredRows = 4000;
// Characters whose advance the cell width table holds: Windows-1252 text maps below it.
constexpr char16_t kAdvanceTable = 0x2200;

double Points(double points, int resolution) { return points * resolution / 72.0; }

// A value shown on one line: line breaks and tabs inside it become blanks.
QString OneLine(QString text) {
  for (QChar &c : text)
    if (c == u'\n' || c == u'\r' || c == u'\t') c = u' ';
  return text;
}

// A paint device with no pixels to speak of, for measuring text at a resolution.
QImage MeasuringDevice(int resolution) {
  // Font metrics taken against this image use its dots per meter as their resolution, so widths
  // match those on the printer or PDF without needing a real device.
  QImage image(1, 1, QImage::Format_RGB32);
  // Dots per inch to dots per meter: 300 / 0.0254 = 11811.02, rounded to 11811.
  const int dotsPerMeter = int(std::lround(resolution / 0.0254));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  return image;
}

QFont WithPointSize(QFont font, double points) {
  font.setPointSizeF(points);
  return font;
}

// x of a text of width w in a cell from left to left + width, as the alignment says.
double AlignedX(Qt::Alignment alignment, double left, double width, double w, double padding) {
  // AlignRight wins when both right and centre are set; centred text ignores the padding, and left
  // text starts one padding in.
  if (alignment & Qt::AlignRight) return left + width - padding - w;
  if (alignment & Qt::AlignHCenter) return left + (width - w) / 2;
  return left + padding;
}

}  // namespace

QString DescribeQuery(const QString &searchText,
                      const std::vector<std::pair<QString, QString>> &filters) {
  QStringList parts;
  // Blanks around the search text are dropped, and a search of only blanks adds no part.
  if (!searchText.trimmed().isEmpty()) parts << QCoreApplication::translate("murel::viewer::ListPrint", "Search: %1").arg(searchText.trimmed());
  for (const auto &[caption, text] : filters)
    if (!text.isEmpty()) parts << u"%1: %2"_s.arg(caption, text);
  return parts.join(u" · "_s);
}

QPageSize::PageSizeId LocalePaperSize(const QLocale &locale) {
  // Territories not listed here, including a locale without a territory, fall to the default and
  // get A4.
  switch (locale.territory()) {
    case QLocale::UnitedStates:
    case QLocale::Canada:
    case QLocale::Mexico:
    case QLocale::Chile:
    case QLocale::Colombia:
    case QLocale::CostaRica:
    case QLocale::Guatemala:
    case QLocale::Panama:
    case QLocale::Philippines:
    case QLocale::PuertoRico:
    case QLocale::Venezuela:
      return QPageSize::Letter;
    default:
      return QPageSize::A4;
  }
}

struct ListPrint::Measured {
  std::vector<double> natural;  // widths including the padding on both sides
  // Sum of the natural widths, compared with the available width to choose between growing and
  // shrinking the columns.
  double total = 0;
};

ListPrint::ListPrint(const PrintableList &list, QString date)
    : list_(list), date_(std::move(date)), columns_(list.Columns()), rows_(list.RowCount()) {
  // Cell, header and title fonts all derive from this sans-serif base and differ only in size and
  // weight.
  QFont base = QFont();
  base.setStyleHint(QFont::SansSerif);
  cellFont_ = WithPointSize(base, kCellPoints);
  headerFont_ = cellFont_;
  headerFont_.setBold(true);
  titleFont_ = WithPointSize(base, kTitlePoints);
  titleFont_.setBold(true);
  // widths_ holds zeros until Layout, so ColumnWidths read before it gives zeros.
  widths_.assign(columns_.size(), 0);
}

ListPrint::Measured ListPrint::Measure(const QFont &cell, const QFont &header, int resolution) const {
  QImage device = MeasuringDevice(resolution);
  const QFontMetricsF cellMetrics(cell, &device);
  const QFontMetricsF headerMetrics(header, &device);
  // Padding is a third of the type size on each side of a cell: 9 pt at 300 dpi gives 12.5 pixels.
  const double padding = Points(cell.pointSizeF() / 3, resolution);
  Measured measured;
  measured.natural.resize(columns_.size());
  // Each column starts at its bold caption's width, so a natural width is never below what the
  // caption needs.
  for (size_t c = 0; c < columns_.size(); ++c)
    measured.natural[c] = headerMetrics.horizontalAdvance(columns_[c].caption);
  // Long lists are sampled at a fixed step: 4000 rows or fewer are all measured, and 10000 rows
  // give step 2, so 5000 rows are measured. An unsampled longer value may be elided when painted.
  const size_t step = rows_ <= kMeasuredRows ? 1 : rows_ / kMeasuredRows;
  for (size_t row = 0; row < rows_; row += step)
    for (size_t c = 0; c < columns_.size(); ++c)
      measured.natural[c] = std::max(measured.natural[c],
                                     cellMetrics.horizontalAdvance(OneLine(list_.Cell(row, int(c)))));
  for (double &width : measured.natural) {
    width += 2 * padding;
    measured.total += width;
  }
  return measured;
}

QPageLayout::Orientation ListPrint::BestOrientation(const QPageLayout &layout, int resolution) const {
  // Measured on a portrait copy whatever the given orientation is, so the need is compared with
  // the narrower paint width.
  QPageLayout portrait = layout;
  portrait.setOrientation(QPageLayout::Portrait);
  const double width = portrait.paintRectPixels(resolution).width();
  // Full-size columns that fit portrait keep portrait; otherwise landscape is chosen, and
  // FitColumns shrinks the text further if even that is too narrow.
  return Measure(cellFont_, headerFont_, resolution).total <= width ? QPageLayout::Portrait
                                                                    : QPageLayout::Landscape;
}

void ListPrint::FitColumns(double available, int resolution) {
  // Both fonts return to 9 pt first, so a second Layout, on other paper or in a preview, starts
  // from full size rather than from an earlier shrink.
  cellFont_ = WithPointSize(cellFont_, kCellPoints);
  headerFont_ = WithPointSize(headerFont_, kCellPoints);
  Measured measured = Measure(cellFont_, headerFont_, resolution);
  if (measured.total > available) {
    // Too wide: a smaller type first, down to a size still read with ease.
    const double points =
        std::max(kMinCellPoints, std::floor(2 * kCellPoints * available / measured.total) / 2);
    cellFont_ = WithPointSize(cellFont_, points);
    headerFont_ = WithPointSize(headerFont_, points);
    measured = Measure(cellFont_, headerFont_, resolution);
  }
  // Padding follows the final type size, so PaintPage's margins match the widths just measured.
  padding_ = Points(cellFont_.pointSizeF() / 3, resolution);
  const size_t n = columns_.size();
  widths_.assign(n, 0);
  // With no columns the widths stay empty and nothing is fitted.
  if (n == 0) return;
  if (measured.total <= available) {
    // Room to spare: every column grows by its share, so the list spans the page.
    for (size_t c = 0; c < n; ++c) widths_[c] = measured.natural[c] * available / measured.total;
    return;
  }
  // Still too wide: columns narrower than an even share keep their width, the wider ones
  // share what is left evenly (their long values are cut short with an ellipsis).
  std::vector<size_t> order(n);
  // Narrowest first, so a column that needs less than its share leaves the rest to wider ones:
  // naturals 100, 500 and 900 in 1200 meet shares 400, 550 and 600, giving widths 100, 500 and 600
  // that fill exactly 1200.
  std::iota(order.begin(), order.end(), size_t(0));
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return measured.natural[a] < measured.natural[b]; });
  double left = available;
  for (size_t i = 0; i < n; ++i) {
    // n - i is at least 1 here, since i < n.
    const double share = left / double(n - i);
    const size_t c = order[i];
    widths_[c] = std::min(measured.natural[c], share);
    left -= widths_[c];
  }
}

double ListPrint::CellWidth(const QString &text, const QFontMetricsF &metrics) const {
  double width = 0;
  for (const QChar c : text) {
    // Any unit at or above the table size, surrogates among them, makes the whole text be measured
    // at once instead of summed.
    if (c.unicode() >= kAdvanceTable) return metrics.horizontalAdvance(text);
    // Advances are cached per UTF-16 unit for the cell font of the current Layout, with -1 meaning
    // not yet measured. The sum ignores kerning, so only the comparison with the room relies on
    // it.
    float &advance = advances_[c.unicode()];
    if (advance < 0) advance = float(metrics.horizontalAdvance(c));
    width += advance;
  }
  return width;
}

void ListPrint::Layout(const QRectF &area, int resolution) {
  area_ = area;
  // Cleared on each Layout because FitColumns may change the cell size and the resolution may
  // differ, which makes old advances wrong; it also sizes the table that PaintPage indexes.
  advances_.assign(kAdvanceTable, -1.0f);
  FitColumns(area.width(), resolution);
  QImage device = MeasuringDevice(resolution);
  const QFontMetricsF cell(cellFont_, &device);
  const QFontMetricsF title(titleFont_, &device);
  // Rows are 1.35 cell line heights, rounded up to whole device pixels.
  rowHeight_ = std::ceil(cell.height() * 1.35);
  // From the top of the area: the title line takes 1.3 title heights, a query line of 1.3 cell
  // heights follows only when there is a query, then a gap of 0.4 cell height, then the caption
  // row, as tall as a body row. PaintPage uses the same title figure to place the query.
  double y = std::ceil(title.height() * 1.3);
  if (!list_.Query().isEmpty()) y += std::ceil(cell.height() * 1.3);
  headTop_ = y + std::ceil(cell.height() * 0.4);
  bodyTop_ = headTop_ + rowHeight_;
  // Two cell heights at the bottom are kept free for the page number.
  footHeight_ = std::ceil(cell.height() * 2);
  const double body = area.height() - bodyTop_ - footHeight_;
  // At least one row per page even when head and foot fill the area, and a negative body height
  // counts as zero.
  rowsPerPage_ = std::max<size_t>(1, size_t(std::max(0.0, body / rowHeight_)));
  // Division rounded up with at least one page: 95 rows at 40 a page give (95 + 39) / 40 = 3
  // pages, and an empty list still gets one page with its head.
  pageCount_ = std::max<int>(1, int((rows_ + rowsPerPage_ - 1) / rowsPerPage_));
}

void ListPrint::PaintPage(QPainter &painter, int page) const {
  const double left = area_.left();
  const double top = area_.top();
  const double width = area_.width();
  painter.save();
  const QColor ink(Qt::black);
  // Rule thickness grows with the row height and is at least one pixel, so rules stay visible at
  // high resolution.
  const double thin = std::max(1.0, rowHeight_ / 40);

  // Title and date on the first line, the query under them.
  painter.setPen(ink);
  painter.setFont(titleFont_);
  const QFontMetricsF title(titleFont_, painter.device());
  const QFontMetricsF cell(cellFont_, painter.device());
  const double dateWidth = cell.horizontalAdvance(date_);
  // The title gets the width left after the date and a gap of four paddings, and is elided beyond
  // it.
  const double titleWidth = std::max(0.0, width - dateWidth - 4 * padding_);
  painter.drawText(QPointF(left, top + title.ascent()),
                   title.elidedText(list_.Title(), Qt::ElideRight, titleWidth));
  painter.setFont(cellFont_);
  painter.drawText(QPointF(left + width - dateWidth, top + title.ascent()), date_);
  const QString query = list_.Query();
  if (!query.isEmpty())
    painter.drawText(QPointF(left, top + std::ceil(title.height() * 1.3) + cell.ascent()),
                     cell.elidedText(query, Qt::ElideRight, width));

  // The column captions, framed by two rules.
  const double baseline = (rowHeight_ - cell.height()) / 2 + cell.ascent();
  painter.setFont(headerFont_);
  const QFontMetricsF header(headerFont_, painter.device());
  // x walks the columns by their fitted widths; the baseline above centres a cell line within a
  // row height and serves both the captions and the rows.
  double x = left;
  for (size_t c = 0; c < columns_.size(); ++c) {
    // Text room leaves out the padding on both sides and is never negative, even for a column
    // narrower than two paddings.
    const double room = std::max(0.0, widths_[c] - 2 * padding_);
    const QString text = header.elidedText(columns_[c].caption, Qt::ElideRight, room);
    painter.drawText(QPointF(AlignedX(columns_[c].alignment, x, widths_[c],
                                      header.horizontalAdvance(text), padding_),
                             top + headTop_ + baseline),
                     text);
    x += widths_[c];
  }
  // Full-width rules at the top of the caption row and ending at the top of the first body row.
  painter.fillRect(QRectF(left, top + headTop_, width, thin), ink);
  painter.fillRect(QRectF(left, top + bodyTop_ - thin, width, thin), ink);

  // The rows of this page, each with a light rule under it.
  painter.setFont(cellFont_);
  const QColor rule(205, 205, 205);
  // Page p paints rows p * rowsPerPage_ up to the next page's first row, and last stops at rows_:
  // 95 rows at 40 a page put rows 80 to 94 on page 2.
  const size_t first = size_t(page) * rowsPerPage_;
  const size_t last = std::min(rows_, first + rowsPerPage_);
  double y = top + bodyTop_;
  for (size_t row = first; row < last; ++row, y += rowHeight_) {
    x = left;
    for (size_t c = 0; c < columns_.size(); ++c) {
      QString text = OneLine(list_.Cell(row, int(c)));
      const double room = std::max(0.0, widths_[c] - 2 * padding_);
      // The cached sum decides; only text too wide for the room is elided and measured properly,
      // so most cells need no measuring before drawText.
      double w = CellWidth(text, cell);
      if (w > room) {
        text = cell.elidedText(text, Qt::ElideRight, room);
        w = cell.horizontalAdvance(text);
      }
      if (!text.isEmpty())
        painter.drawText(QPointF(AlignedX(columns_[c].alignment, x, widths_[c], w, padding_),
                                 y + baseline),
                         text);
      x += widths_[c];
    }
    // The last row on each page gets no light rule.
    if (row + 1 < last) painter.fillRect(QRectF(left, y + rowHeight_ - thin, width, thin), rule);
  }

  // The foot: which page of how many.
  const QString foot = QCoreApplication::translate("murel::viewer::ListPrint", "Page %1 of %2").arg(page + 1).arg(pageCount_);
  // The foot is centred, with its baseline one descent above the area's bottom, inside the space
  // Layout kept for it.
  painter.drawText(QPointF(left + (width - cell.horizontalAdvance(foot)) / 2,
                           top + area_.height() - cell.descent()),
                   foot);
  painter.restore();
}

bool ListPrint::PaintAll(QPainter &painter, QPagedPaintDevice &device, const PrintProgress &progress) {
  // Layout uses the device's logical vertical resolution and its paint rectangle at that
  // resolution, with the area starting at 0,0.
  const int resolution = device.logicalDpiY();
  Layout(QRectF(QPointF(0, 0), device.pageLayout().paintRectPixels(resolution).size()), resolution);
  for (int page = 0; page < pageCount_; ++page) {
    // newPage comes only between pages; if it fails the printout ends with false.
    if (page > 0 && !device.newPage()) return false;
    PaintPage(painter, page);
    // Progress receives the rows painted so far, capped at rows_ (95 rows at 40 a page report 40,
    // 80, 95), and false stops it after the current page.
    if (progress && !progress(std::min(rows_, size_t(page + 1) * rowsPerPage_))) return false;
  }
  return true;
}

}  // namespace murel::viewer
