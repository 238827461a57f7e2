#pragma once
// The graphics device a metafile is played onto: the state of a Windows device context
// (pens, brushes, fonts, colours, mapping, world transform, clipping, current position,
// path bracket, object table) over a QPainter on the target image. The EMF and WMF readers
// decode records and call it; nothing here reads file bytes except the DIB decoder, which
// is given checked lengths.
#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <variant>
#include <vector>

namespace murel::platform::metafile {

// The largest picture or embedded bitmap side we draw; larger sizes are refused.
constexpr int kMaxSide = 8192;
// Embedded bitmaps are limited in area too (each one is decoded into memory).
constexpr std::int64_t kMaxDibPixels = std::int64_t{4096} * 4096;

[[noreturn]] void ThrowInvalid();

QColor ColorFromRef(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// Decodes a device-independent bitmap given as its BITMAPINFO bytes and its pixel bytes.
// Returns a null image when the bitmap is malformed, too large or uses palette indices.
QImage DecodeDib(const char *bmi, std::size_t bmiSize, const char *bits, std::size_t bitsSize);
// The same for a packed DIB (header, colour table and pixels in one block).
QImage DecodePackedDib(const char *dib, std::size_t size);

// A logical font as a metafile describes it.
struct LogFont {
  int height = 0;      // < 0: character height, > 0: cell height, 0: default
  int escapement = 0;  // tenths of a degree, counter-clockwise
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  std::uint8_t charSet = 0;
  QString face;
};

struct PenObject {
  QPen pen;
};
struct BrushObject {
  QBrush brush;
};
// Palettes, regions and other objects we keep only so that their slots are taken.
struct OtherObject {};
using GdiObject = std::variant<PenObject, BrushObject, LogFont, OtherObject>;

// Pen description common to both formats.
QPen MakePen(std::uint32_t style, double width, QColor color);
// Brush description common to both formats (solid, null, hatched).
QBrush MakeBrush(std::uint32_t style, QColor color, std::uint32_t hatch);

enum class ArcKind { Arc, Chord, Pie };

struct TextOut {
  QPointF reference;                 // logical units
  QString text;
  std::uint32_t options = 0;         // ETO_* flags
  std::optional<QRectF> rect;        // logical units, for ETO_OPAQUE / ETO_CLIPPED
  std::vector<double> advances;      // logical units per character, may be empty
};

class Canvas {
 public:
  // image: the target, already sized and filled white. deviceToImage maps the reference
  // device (the coordinates the viewport works in) onto the image. pixelsPerMm gives the
  // scale of the fixed mapping modes. For a WMF, windowIsImage makes the window always map
  // onto the whole image (its viewport records are ignored).
  Canvas(QImage &image, const QTransform &deviceToImage, double pixelsPerMmX,
         double pixelsPerMmY, bool windowIsImage);
  ~Canvas();
  Canvas(const Canvas &) = delete;
  Canvas &operator=(const Canvas &) = delete;

  // Object table. Indexes past the table size are ignored.
  void ResizeObjectTable(std::size_t size);
  void StoreObject(std::size_t index, GdiObject object);
  // WMF: objects take the lowest free slot.
  void StoreObjectInFreeSlot(GdiObject object);
  void SelectObject(std::size_t index);
  void SelectStockObject(std::uint32_t stock);
  void DeleteObject(std::size_t index);

  // Attributes of the device context.
  void SetTextColor(QColor color) { dc_.textColor = color; }
  void SetBkColor(QColor color) { dc_.bkColor = color; }
  void SetBkMode(std::uint32_t mode) { dc_.opaqueBackground = mode == 2; }
  void SetTextAlign(std::uint32_t align) { dc_.textAlign = align; }
  void SetPolyFillMode(std::uint32_t mode);
  void SetArcDirection(std::uint32_t direction) { dc_.clockwise = direction == 2; }
  void SetMapMode(std::uint32_t mode);
  void SetWindowOrg(QPointF origin) { dc_.windowOrg = origin; }
  void SetWindowExt(QSizeF extent);
  void SetViewportOrg(QPointF origin);
  void SetViewportExt(QSizeF extent);
  void OffsetWindowOrg(QPointF offset) { dc_.windowOrg += offset; }
  void OffsetViewportOrg(QPointF offset);
  void ScaleWindowExt(double xNum, double xDenom, double yNum, double yDenom);
  void ScaleViewportExt(double xNum, double xDenom, double yNum, double yDenom);
  void SetWorldTransform(const QTransform &world) { dc_.world = world; }
  // mode: 1 identity, 2 left multiply, 3 right multiply, 4 set.
  void ModifyWorldTransform(const QTransform &xform, std::uint32_t mode);
  void SaveDc();
  void RestoreDc(int relative);

  // Clipping (logical rectangles; regions in reference-device units).
  void IntersectClipRect(const QRectF &rect);
  void ExcludeClipRect(const QRectF &rect);
  // mode: 1 and, 2 or, 3 xor, 4 diff, 5 copy; an empty region with copy removes the clip.
  void SelectClipRegion(const std::vector<QRectF> &deviceRects, std::uint32_t mode);
  void OffsetClipRegion(QPointF offset);

  // Drawing (logical units).
  void MoveTo(QPointF point);
  void LineTo(QPointF point);
  void Polyline(const QPolygonF &points);
  void PolylineTo(const QPolygonF &points);
  void PolyBezier(const QPolygonF &points);
  void PolyBezierTo(const QPolygonF &points);
  void Polygon(const QPolygonF &points);
  void PolyPolygon(const std::vector<QPolygonF> &polygons);
  void PolyPolyline(const std::vector<QPolygonF> &polylines);
  void Rectangle(const QRectF &box);
  void RoundRect(const QRectF &box, QSizeF corner);
  void Ellipse(const QRectF &box);
  void ArcShape(ArcKind kind, const QRectF &box, QPointF start, QPointF end);
  void ArcTo(const QRectF &box, QPointF start, QPointF end);
  void AngleArc(QPointF center, double radius, double startAngle, double sweepAngle);
  void SetPixel(QPointF point, QColor color);
  // Fills rectangles with the brush in a table slot, or with the selected brush.
  void FillRects(const std::vector<QRectF> &rects, std::optional<std::size_t> brushIndex);
  void Text(const TextOut &text);
  // dest: logical rectangle; source: rectangle inside bitmap (pixels, top-down).
  void Blit(const QRectF &dest, const QImage &bitmap, const QRectF &source, std::uint32_t rop);
  // A raster operation without a source bitmap (pattern, black, white).
  void PatBlt(const QRectF &dest, std::uint32_t rop);

  // Path bracket.
  void BeginPath();
  void EndPath() { dc_.inPath = false; }
  void AbortPath();
  void CloseFigure();
  void FillPath();
  void StrokePath();
  void StrokeAndFillPath();
  void SelectClipPath(std::uint32_t mode);

 private:
  struct DcState {
    QPen pen{Qt::black, 0};
    QBrush brush{Qt::white};
    LogFont font;
    QColor textColor{Qt::black};
    QColor bkColor{Qt::white};
    bool opaqueBackground = true;
    std::uint32_t textAlign = 0;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    bool clockwise = false;
    std::uint32_t mapMode = 1;
    QPointF windowOrg{0, 0};
    QSizeF windowExt{1, 1};
    QPointF viewportOrg{0, 0};
    QSizeF viewportExt{1, 1};
    QTransform world;
    QPointF current{0, 0};
    std::optional<QPainterPath> clip;  // image coordinates; none: whole picture
    bool inPath = false;
    QPainterPath path;                 // image coordinates
  };

  QTransform PageToDevice() const;
  QTransform LogicalToImage() const;
  void ApplyClip();
  void Prepare(bool fill, bool stroke);
  // Draws a figure given in logical units, or adds it to the open path.
  void Emit(const QPainterPath &figure, bool fill, bool stroke);
  // Continues the current figure from the current position (LineTo, PolylineTo, ...).
  void Continue(const QPainterPath &segment, QPointF newCurrent);
  struct Arc {
    QRectF box;
    double start;  // degrees, counter-clockwise from 3 o'clock
    double sweep;
  };
  std::optional<Arc> ArcAngles(const QRectF &box, QPointF start, QPointF end) const;
  QPen ScaledPen(const QPen &pen) const;
  QFont MakeFont(double scale) const;
  void CombineClip(const QPainterPath &shape, std::uint32_t mode);

  QImage &image_;
  QPainter painter_;
  QTransform deviceToImage_;
  double pixelsPerMmX_;
  double pixelsPerMmY_;
  bool windowIsImage_;
  DcState dc_;
  std::vector<DcState> saved_;
  std::vector<std::optional<GdiObject>> objects_;
};

}  // namespace murel::platform::metafile

namespace murel::platform::metafile {

// Raised inside a reader when a record is too short for a field it needs: the record is
// skipped.
struct ShortRecord {};

// Bounds-checked access to the bytes of one record.
class RecordBytes {
 public:
  RecordBytes(const char *data, std::size_t size) : data_(data), size_(size) {}
  const char *data() const { return data_; }
  std::size_t size() const { return size_; }
  bool Has(std::uint64_t offset, std::uint64_t length) const {
    return offset <= size_ && length <= size_ - offset;
  }
  template <class T>
  T At(std::uint64_t offset) const {
    if (!Has(offset, sizeof(T))) throw ShortRecord{};
    T value;
    std::memcpy(&value, data_ + offset, sizeof(T));
    return value;
  }
  std::uint32_t U32(std::uint64_t offset) const { return At<std::uint32_t>(offset); }
  std::int32_t I32(std::uint64_t offset) const { return At<std::int32_t>(offset); }
  std::uint16_t U16(std::uint64_t offset) const { return At<std::uint16_t>(offset); }
  std::int16_t I16(std::uint64_t offset) const { return At<std::int16_t>(offset); }
  QColor Color(std::uint64_t offset) const {
    if (!Has(offset, 3)) throw ShortRecord{};
    return ColorFromRef(static_cast<std::uint8_t>(data_[offset]),
                        static_cast<std::uint8_t>(data_[offset + 1]),
                        static_cast<std::uint8_t>(data_[offset + 2]));
  }

 private:
  const char *data_;
  std::size_t size_;
};

}  // namespace murel::platform::metafile
