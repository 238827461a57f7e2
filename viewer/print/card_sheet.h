#pragma once
// The detail card on paper. The card's controls are read once into a plain tree of sheet
// items (texts, fields, frames, pictures at their full resolution); this file lays that
// tree out for paper and paints it, without any widget. On paper every page of a tab group
// is shown, one after another, each under its tab caption; whatever lay below a tab group
// moves down by the height the unrolled pages need. Text is painted as text, so a PDF of
// the card can be searched and its values copied.
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <unordered_map>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace murel::viewer {

struct SheetItem {
  enum class Kind {
    Text,      // a label: its text from the top left of its box
    Field,     // a read-only text box
    Group,     // a group box: frame and caption; children inside
    Panel,     // a panel: a bevelled box; children inside
    TabGroup,  // the tab group: its children are its tabs, in tab order
    Tab,       // one tab: the caption in text, the page's size in rect, its children
    Picture,   // an image box: the picture stretched to it, framed when framed is set
    Button,    // a mail button: its glyph in picture
  };
  Kind kind = Kind::Text;
  QRectF rect;  // card pixels, relative to the inside of the parent (a tab: its page)
  QString text;
  QFont font;   // pixel size in card pixels
  QImage picture;
  bool framed = false;
  std::vector<SheetItem> children;
  // Painting order within the parent (pictures, texts and buttons beneath boxes).
  bool beneath = false;
};

struct CardSheet {
  QString caption;  // the card's title
  QFont captionFont;
  QSizeF size;      // the card's inner size in card pixels
  bool framed = false;
  std::vector<SheetItem> items;
};

// A card laid out for paper of a given paint area.
class CardPrint {
 public:
  explicit CardPrint(const CardSheet &sheet);

  // Height of the card with every tab page unrolled, in card pixels (without the title).
  double UnrolledHeight() const { return height_; }

  // Lays the card out in the paint area (device pixels at resolution): scaled down to the
  // width when wider, broken into pages between items.
  void Layout(const QRectF &area, int resolution);
  int PageCount() const { return int(breaks_.size()) - 1; }
  void PaintPage(QPainter &painter, int page) const;
  // Lays out for the device and paints every page.
  void PaintAll(QPainter &painter, QPagedPaintDevice &device);

  // One placed item in card pixels of the unrolled card.
  struct Placed {
    const SheetItem *item = nullptr;
    QRectF rect;        // where it is painted
    QString text;       // a tab: its caption
    bool caption = false;  // a tab's caption bar
  };
  const std::vector<Placed> &PlacedItems() const { return placed_; }

 private:
  double Measure(const SheetItem &item);
  void Place(const std::vector<SheetItem> &items, QPointF origin);
  void PlaceItem(const SheetItem &item, QPointF topLeft);
  void PaintItem(QPainter &painter, const Placed &placed) const;

  const CardSheet &sheet_;
  std::vector<Placed> placed_;
  std::unordered_map<const SheetItem *, double> printed_;  // heights with tabs unrolled
  double height_ = 0;
  // Layout.
  QRectF area_;
  double scale_ = 1;      // device pixels per card pixel
  double titleHeight_ = 0;  // card pixels above the card on the first page
  std::vector<double> breaks_;  // card-pixel tops of the pages, then the end
};

// Writes the card as a PDF at path (through the atomic writer). Throws Error when the file
// cannot be written.
void WriteCardPdf(const std::string &path, const CardSheet &sheet, QPageSize::PageSizeId paper);

}  // namespace murel::viewer
