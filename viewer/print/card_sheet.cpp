/*
 * Lays a card sheet out over printed pages and paints it. CardPrint's constructor measures each
 * item, because a tab group printed with its tabs stacked is taller than on screen. It then places
 * every item in card pixels and moves lower siblings down by that growth. Layout picks the scale
 * and page breaks for one page area, PaintPage draws one page from the placed list, and PaintAll
 * runs both for a device; WriteCardPdf does the same through a PDF writer on an atomic file.
 * Heights are keyed by item address, so the sheet's items must not move while a CardPrint uses
 * them.
 */
#include "viewer/print/card_sheet.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <unordered_map>

#include "formats/atomic_file.h"
#include "viewer/print/pdf_output.h"

namespace murel::viewer {

namespace {

// Card pixels are screen pixels of 1/96 inch: on paper the card has the size it has on a
// common screen.
constexpr double kCardDpi = 96;
constexpr double kTabCaption = 22;  // height of a tab's caption bar
constexpr double kTabGap = 8;       // space between two unrolled tabs

const QColor kLine(150, 150, 150);
const QColor kCaptionFill(232, 232, 232);

// Tops of the children moved down so that nothing overlaps an unrolled tab group above it:
// a child moves by the growth of every sibling that ends above its top.
std::vector<double> Shifts(const std::vector<SheetItem> &items,
                           const std::unordered_map<const SheetItem *, double> &printed) {
  std::vector<size_t> order(items.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return items[a].rect.top() < items[b].rect.top(); });
  std::vector<double> shift(items.size(), 0);
  for (size_t i = 0; i < order.size(); ++i) {
    const SheetItem &item = items[order[i]];
    for (size_t j = 0; j < i; ++j) {
      const SheetItem &above = items[order[j]];
      // Only a sibling that ends at or above this item's top pushes it down; a sibling beside it
      // or around it does not.
      if (above.rect.bottom() > item.rect.top()) continue;
      const double growth = printed.at(&above) - above.rect.height();
      // Shifts chain: a tab group at 0 that is 100 high but printed 250 high moves a label at 120
      // down by 150, and a box under both moves by at least 150 plus any growth of the label.
      shift[order[i]] = std::max(shift[order[i]], shift[order[j]] + growth);
    }
  }
  return shift;
}

}  // namespace

CardPrint::CardPrint(const CardSheet &sheet) : sheet_(sheet) {
  double growth = 0;
  for (const SheetItem &item : sheet_.items) Measure(item);
  const std::vector<double> shifts = Shifts(sheet_.items, printed_);
  for (size_t i = 0; i < sheet_.items.size(); ++i)
    growth = std::max(growth, shifts[i] + printed_[&sheet_.items[i]] - sheet_.items[i].rect.height());
  height_ = sheet_.size.height() + growth;
  Place(sheet_.items, QPointF(0, 0));
}

double CardPrint::Measure(const SheetItem &item) {
  auto &printed = printed_;
  auto grownBy = [&](const std::vector<SheetItem> &children) {
    for (const SheetItem &child : children) Measure(child);
    const std::vector<double> shifts = Shifts(children, printed);
    double growth = 0;
    for (size_t i = 0; i < children.size(); ++i)
      growth = std::max(growth, shifts[i] + printed[&children[i]] - children[i].rect.height());
    return growth;
  };
  double height = item.rect.height();
  switch (item.kind) {
    case SheetItem::Kind::TabGroup:
      height = 0;
      // Example: tabs measured at 100 and 60 give 22+100+8+22+60+8 = 220, less the last gap: 212;
      // a group with no tabs gives 0.
      for (const SheetItem &tab : item.children) height += kTabCaption + Measure(tab) + kTabGap;
      height = std::max(0.0, height - kTabGap);
      break;
    case SheetItem::Kind::Tab:
    case SheetItem::Kind::Group:
    case SheetItem::Kind::Panel:
      height += grownBy(item.children);
      break;
    default:
      break;
  }
  // Shifts and PlaceItem read these heights with at, so every item must be measured before it is
  // placed.
  printed[&item] = height;
  return height;
}

void CardPrint::Place(const std::vector<SheetItem> &items, QPointF origin) {
  const std::vector<double> shifts = Shifts(items, printed_);
  // Pictures, texts and buttons first: boxes lie on top of them, as on screen.
  for (bool beneath : {true, false})
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].beneath == beneath)
        PlaceItem(items[i], origin + items[i].rect.topLeft() + QPointF(0, shifts[i]));
}

void CardPrint::PlaceItem(const SheetItem &item, QPointF topLeft) {
  const double height = printed_.at(&item);
  if (item.kind != SheetItem::Kind::TabGroup) {
    placed_.push_back({&item, QRectF(topLeft, QSizeF(item.rect.width(), height)), {}, false});
    Place(item.children, topLeft);
    return;
  }
  // A tab group gets no entry of its own: each tab adds a caption strip as wide as the group and
  // then its page frame, stacked with kTabGap between tabs.
  double y = topLeft.y();
  for (const SheetItem &tab : item.children) {
    // A page narrower than its group is centred: pages 396 wide in a group 400 wide start 2 units
    // in.
    const double x = topLeft.x() + std::max(0.0, (item.rect.width() - tab.rect.width()) / 2);
    placed_.push_back({&tab, QRectF(topLeft.x(), y, item.rect.width(), kTabCaption), tab.text, true});
    y += kTabCaption;
    const double pageHeight = printed_.at(&tab);
    placed_.push_back({&tab, QRectF(topLeft.x(), y, item.rect.width(), pageHeight), {}, false});
    Place(tab.children, QPointF(x, y));
    y += pageHeight + kTabGap;
  }
}

void CardPrint::Layout(const QRectF &area, int resolution) {
  area_ = area;
  const double natural = resolution / kCardDpi;
  // The card is shrunk to the area's width but never printed larger than 1/96 inch per pixel: at
  // 600 dpi the natural scale is 6.25, and a 1000-pixel card on a 4800-pixel area gets 4.8.
  scale_ = std::min(natural, area.width() / std::max(1.0, sheet_.size.width()));
  const QFontMetricsF title(sheet_.captionFont);
  titleHeight_ = sheet_.caption.isEmpty() ? 0 : std::ceil(title.height() * 1.8);
  const double pageHeight = area.height() / scale_;

  // Pages break between items: a break that would cut a text, a field or a picture moves
  // up to its top, unless the item is taller than a page.
  std::vector<QRectF> whole;
  for (const Placed &placed : placed_)
    switch (placed.item->kind) {
      case SheetItem::Kind::Text:
      case SheetItem::Kind::Field:
      case SheetItem::Kind::Picture:
      case SheetItem::Kind::Button:
        whole.push_back(placed.rect);
        break;
      case SheetItem::Kind::Tab:
        // A tab caption is kept together with the first kTabCaption units of its page, so the
        // caption does not end a page alone.
        if (placed.caption) whole.push_back(placed.rect.adjusted(0, 0, 0, kTabCaption));
        break;
      default:
        break;
    }
  breaks_ = {0};
  double top = 0;
  double room = pageHeight - titleHeight_;
  while (top + room < height_) {
    double cut = top + room;
    // Moving the cut up can land it inside another item, so the scan repeats until no item crosses
    // it. Only items that start below top move the cut, so each cut lies below the last, and an
    // item taller than a page is cut.
    for (bool moved = true; moved;) {
      moved = false;
      for (const QRectF &rect : whole)
        if (rect.top() > top && rect.top() < cut && rect.bottom() > cut) {
          cut = rect.top();
          moved = true;
        }
    }
    breaks_.push_back(cut);
    top = cut;
    room = pageHeight;
  }
  // Page p spans breaks_[p] to breaks_[p+1].
  breaks_.push_back(height_);
}

void CardPrint::PaintPage(QPainter &painter, int page) const {
  const double top = breaks_[size_t(page)];
  const double bottom = breaks_[size_t(page) + 1];
  painter.save();
  painter.translate(area_.topLeft());
  painter.scale(scale_, scale_);
  painter.setPen(Qt::black);
  if (page == 0 && titleHeight_ > 0) {
    painter.setFont(sheet_.captionFont);
    painter.drawText(QRectF(0, 0, area_.width() / scale_, titleHeight_), Qt::AlignLeft | Qt::AlignTop,
                     sheet_.caption);
    painter.translate(0, titleHeight_);
  }
  painter.translate(0, -top);
  // The clip and the test rect are in card units; 4 spare units on each side let frames drawn
  // outside their boxes, such as those around pictures, show.
  const QRectF shown(-4, top, sheet_.size.width() + 8, bottom - top);
  painter.setClipRect(shown);
  if (sheet_.framed) {
    painter.setPen(kLine);
    painter.drawRect(QRectF(0, 0, sheet_.size.width() - 1, height_ - 1));
  }
  for (const Placed &placed : placed_)
    if (placed.rect.intersects(shown) || placed.rect.height() == 0) PaintItem(painter, placed);
  painter.restore();
}

void CardPrint::PaintItem(QPainter &painter, const Placed &placed) const {
  const SheetItem &item = *placed.item;
  const QRectF &r = placed.rect;
  painter.setFont(item.font);
  switch (item.kind) {
    case SheetItem::Kind::Text:
      painter.setPen(Qt::black);
      // The text box is widened to at least 4000 units, so a text can run past its on-screen width
      // instead of being cut there.
      painter.drawText(QRectF(r.topLeft(), QSizeF(std::max(r.width(), 4000.0), std::max(r.height(), 1.0))),
                       Qt::AlignLeft | Qt::AlignTop, item.text);
      break;
    case SheetItem::Kind::Field: {
      painter.setPen(kLine);
      painter.setBrush(Qt::white);
      painter.drawRect(r.adjusted(0, 0, -1, -1));
      painter.setBrush(Qt::NoBrush);
      painter.save();
      painter.setClipRect(r.adjusted(1, 1, -1, -1), Qt::IntersectClip);
      painter.setPen(Qt::black);
      painter.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, item.text);
      painter.restore();
      break;
    }
    case SheetItem::Kind::Group: {
      const QFontMetricsF metrics(item.font);
      // The frame's top edge runs through the middle of the caption; the caption's white fill
      // hides that edge behind the text.
      const double line = r.top() + metrics.height() / 2;
      painter.setPen(kLine);
      painter.drawRect(QRectF(r.left(), line, r.width() - 2, r.bottom() - line - 2));
      if (!item.text.isEmpty()) {
        const QRectF caption(r.left() + 6, r.top(), metrics.horizontalAdvance(item.text) + 4,
                             metrics.height());
        painter.fillRect(caption, Qt::white);
        painter.setPen(Qt::black);
        painter.drawText(caption, Qt::AlignCenter, item.text);
      }
      break;
    }
    case SheetItem::Kind::Panel:
      painter.setPen(kLine);
      painter.drawRect(r.adjusted(0, 0, -1, -1));
      break;
    case SheetItem::Kind::Tab:
      painter.setPen(kLine);
      if (placed.caption) {
        painter.fillRect(r, kCaptionFill);
        painter.drawRect(r.adjusted(0, 0, -1, 0));
        QFont bold = item.font;
        bold.setBold(true);
        painter.setFont(bold);
        painter.setPen(Qt::black);
        painter.drawText(r.adjusted(6, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter, placed.text);
      } else {
        painter.drawRect(r.adjusted(0, 0, -1, -1));
      }
      break;
    case SheetItem::Kind::Picture:
      if (!item.picture.isNull()) painter.drawImage(r, item.picture);
      if (item.framed) {
        painter.setPen(kLine);
        painter.drawRect(r.adjusted(-2, -2, 1, 1));
      }
      break;
    case SheetItem::Kind::Button: {
      painter.setPen(QColor(200, 200, 200));
      painter.drawRect(r.adjusted(0, 0, -1, -1));
      if (!item.picture.isNull()) {
        // The icon is shrunk to fit while keeping its shape, never enlarged, and then centred: a
        // 16×16 icon in a 24×24 button stays 16×16.
        const QSizeF glyph = item.picture.size().scaled(r.size().toSize(), Qt::KeepAspectRatio).boundedTo(item.picture.size());
        painter.drawImage(QRectF(r.center() - QPointF(glyph.width() / 2, glyph.height() / 2), glyph),
                          item.picture);
      }
      break;
    }
    case SheetItem::Kind::TabGroup:
      break;
  }
}

void CardPrint::PaintAll(QPainter &painter, QPagedPaintDevice &device) {
  const int resolution = device.logicalDpiY();
  Layout(QRectF(QPointF(0, 0), device.pageLayout().paintRectPixels(resolution).size()), resolution);
  for (int page = 0; page < PageCount(); ++page) {
    // A new page is started before every page except the first, so no blank page is left at the
    // end.
    if (page > 0) device.newPage();
    PaintPage(painter, page);
  }
}

void WriteCardPdf(const std::string &path, const CardSheet &sheet, QPageSize::PageSizeId paper) {
  AtomicFile file(path);
  AtomicFileDevice device(file);
  CardPrint print(sheet);
  const std::unique_ptr<QPdfWriter> writer =
      NewPdfWriter(device, sheet.caption, paper, QPageLayout::Portrait);
  // A card wider than the upright page turns the paper.
  const double portraitWidth = writer->pageLayout().paintRect(QPageLayout::Inch).width() * kCardDpi;
  if (sheet.size.width() > portraitWidth) writer->setPageOrientation(QPageLayout::Landscape);
  QPainter painter;
  if (!painter.begin(writer.get())) {
    device.Check();
    throw Error("Unable to write to " + path);
  }
  print.PaintAll(painter, *writer);
  painter.end();
  device.Check();
  // Commit is reached only when painting began and the final device check returned.
  file.Commit();
}

}  // namespace murel::viewer
