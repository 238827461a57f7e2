// The graphics device a metafile is played onto: device-context state over a QPainter.
#include "platform/pictures/metafile_canvas.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImageReader>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "formats/error.h"

namespace murel::platform::metafile {

namespace {

// Letters up to this size are drawn through the painter's glyph cache.
constexpr int kMaxCachedGlyphPixels = 256;


// These limits cap what a file can make the canvas keep. Saves past kMaxSavedStates are dropped.
// Region and rectangle lists longer than kMaxClipRects are ignored, and a clip with more than
// kMaxClipElements elements is no longer combined.
constexpr std::size_t kMaxSavedStates = 1024;
constexpr std::size_t kMaxClipRects = 4096;
constexpr int kMaxClipElements = 20000;
constexpr double kMaxPenWidth = 32767;  // QPen's own limit
constexpr double kMaxCoordinate = 1e7;  // beyond this (in image pixels) nothing is visible

// Text alignment flags.
constexpr std::uint32_t kTaUpdateCp = 0x01;
// Masking with kTaHorizontal gives 0 for left, kTaRight or kTaCenter; masking with kTaVertical
// gives 0 for top, kTaBottom or kTaBaseline. kTaCenter and kTaBaseline equal their whole masks.
constexpr std::uint32_t kTaHorizontal = 0x06;
constexpr std::uint32_t kTaRight = 0x02;
constexpr std::uint32_t kTaCenter = 0x06;
constexpr std::uint32_t kTaVertical = 0x18;
constexpr std::uint32_t kTaBottom = 0x08;
constexpr std::uint32_t kTaBaseline = 0x18;
// ExtTextOut options.
constexpr std::uint32_t kEtoOpaque = 0x02;
constexpr std::uint32_t kEtoClipped = 0x04;

// A transform is rejected when any entry is non-finite or larger than 1e9 in magnitude, when it
// has a perspective part, or when it is nearly singular. A degenerate page or world setting then
// draws nothing, instead of collapsing or blowing up the geometry.
bool Usable(const QTransform &t) {
  const double values[] = {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(),
                           t.m23(), t.m31(), t.m32(), t.m33()};
  for (double v : values) {
    if (!std::isfinite(v) || std::abs(v) > 1e9) return false;
  }
  return t.isAffine() && std::abs(t.determinant()) > 1e-12;
}

// Points get a looser bound than paths, 100 times kMaxCoordinate. Text checks its origin against
// kMaxCoordinate itself.
bool Finite(QPointF p) {
  return std::isfinite(p.x()) && std::isfinite(p.y()) && std::abs(p.x()) < kMaxCoordinate * 100 &&
         std::abs(p.y()) < kMaxCoordinate * 100;
}

// A path whose points all lie in a sensible range; anything else is skipped rather than
// handed to the rasterizer.
bool Reasonable(const QPainterPath &path) {
  // controlPointRect bounds every control point, so it also covers curves without flattening them.
  const QRectF box = path.controlPointRect();
  return std::isfinite(box.left()) && std::isfinite(box.top()) && std::isfinite(box.right()) &&
         std::isfinite(box.bottom()) && std::abs(box.left()) < kMaxCoordinate &&
         std::abs(box.right()) < kMaxCoordinate && std::abs(box.top()) < kMaxCoordinate &&
         std::abs(box.bottom()) < kMaxCoordinate;
}

// The memcpy reads work at any byte alignment inside record data and use native byte order.
std::uint32_t Read32(const char *p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
std::int32_t ReadI32(const char *p) {
  std::int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
std::uint16_t Read16(const char *p) {
  std::uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

// Appends v in the same native byte order the Read helpers use.
void Put32(QByteArray &out, std::uint32_t v) {
  char b[4];
  std::memcpy(b, &v, 4);
  out.append(b, 4);
}

// This struct holds the fields shared by the 12-byte core header and the 40-to-124-byte info
// headers. Height is kept as its absolute value, so bottom-up and top-down bitmaps are checked
// alike.
struct DibHeader {
  std::uint32_t headerSize = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;  // absolute
  std::uint32_t bitCount = 0;
  std::uint32_t compression = 0;
  std::uint32_t colorsUsed = 0;
};

// The checks reject a header that does not fit in size, an unknown header size, a depth other than
// 1, 4, 8, 16, 24 or 32, compression above 3, or a side outside 1..kMaxSide. The area is only
// multiplied after both sides have passed kMaxSide, so the 64-bit product cannot overflow.
std::optional<DibHeader> ReadDibHeader(const char *bmi, std::size_t size) {
  if (size < 4) return std::nullopt;
  DibHeader h;
  h.headerSize = Read32(bmi);
  // The core header holds 16-bit sides and no compression or colour count, so those two fields
  // stay 0.
  if (h.headerSize == 12) {
    if (size < 12) return std::nullopt;
    h.width = Read16(bmi + 4);
    h.height = Read16(bmi + 6);
    h.bitCount = Read16(bmi + 10);
  } else if (h.headerSize >= 40 && h.headerSize <= 124) {
    // Every accepted info header is at least 40 bytes, so the reads up to byte 36 stay inside it.
    if (size < h.headerSize) return std::nullopt;
    h.width = ReadI32(bmi + 4);
    h.height = std::abs(std::int64_t{ReadI32(bmi + 8)});
    h.bitCount = Read16(bmi + 14);
    h.compression = Read32(bmi + 16);
    h.colorsUsed = Read32(bmi + 32);
  } else {
    return std::nullopt;
  }
  const bool knownDepth = h.bitCount == 1 || h.bitCount == 4 || h.bitCount == 8 ||
                          h.bitCount == 16 || h.bitCount == 24 || h.bitCount == 32;
  if (!knownDepth || h.compression > 3) return std::nullopt;
  if (h.width < 1 || h.height < 1 || h.width > kMaxSide || h.height > kMaxSide ||
      h.width * h.height > kMaxDibPixels) {
    return std::nullopt;
  }
  return h;
}

// Bytes of the colour table (and bit masks) that follow the header of a packed DIB.
std::size_t ColorTableBytes(const DibHeader &h) {
  // Core headers use 3-byte colour entries and info headers use 4-byte ones.
  const std::size_t entry = h.headerSize == 12 ? 3 : 4;
  std::size_t entries = 0;
  // Example: 8 bits with colorsUsed 0 gives 256 entries, 1024 bytes after an info header. A
  // colorsUsed of 300 is cut to 256.
  if (h.bitCount <= 8) {
    const std::uint32_t full = 1u << h.bitCount;
    entries = h.colorsUsed != 0 ? std::min(h.colorsUsed, full) : full;
  } else {
    // Deeper bitmaps may still carry an optional table; it is capped at 256 entries.
    entries = std::min<std::uint32_t>(h.colorsUsed, 256);
  }
  std::size_t bytes = entries * entry;
  // Compression 3 with the plain 40-byte header is followed by three 32-bit colour masks. Larger
  // headers hold the masks inside the header.
  if (h.compression == 3 && h.headerSize == 40) bytes += 12;
  return bytes;
}

// Rebuilds a whole BMP file in memory so Qt's BMP reader can decode it. The 14-byte file header
// holds the total size and the offset to the pixel bits. Successes are converted to RGB32.
QImage DecodeBmp(const DibHeader &h, const char *bmi, std::size_t bmiSize, const char *bits,
                 std::size_t bitsSize) {
  QByteArray file;
  file.reserve(static_cast<qsizetype>(14 + bmiSize + bitsSize));
  file.append("BM", 2);
  Put32(file, static_cast<std::uint32_t>(14 + bmiSize + bitsSize));
  Put32(file, 0);
  Put32(file, static_cast<std::uint32_t>(14 + bmiSize));
  file.append(bmi, static_cast<qsizetype>(bmiSize));
  file.append(bits, static_cast<qsizetype>(bitsSize));
  QBuffer buffer(&file);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "bmp");
  QImage image = reader.read();
  // Comparing with the checked header ensures the limits were checked for the image the reader
  // actually produced.
  if (image.isNull() || image.width() != h.width || image.height() != h.height) return {};
  return image.convertToFormat(QImage::Format_RGB32);
}

QPainterPath RectPath(const QRectF &r) {
  QPainterPath p;
  p.addRect(r);
  return p;
}

// This is the geometric mean of the two axis scales. For a uniform scale s, the determinant is s²
// and this returns s.
double Scale(const QTransform &t) { return std::sqrt(std::abs(t.determinant())); }

}  // namespace

// Every failure to decode a metafile raises this one error.
void ThrowInvalid() {
  throw murel::Error(
      murel::Message(MUREL_TEXT("murel::platform::Pictures", "Metafile is not valid")));
}

QColor ColorFromRef(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return QColor(red, green, blue);
}

// For records that carry the header and the bits separately. bmiSize must cover the header and its
// colour table, because it becomes the offset to the bits.
QImage DecodeDib(const char *bmi, std::size_t bmiSize, const char *bits, std::size_t bitsSize) {
  const std::optional<DibHeader> h = ReadDibHeader(bmi, bmiSize);
  if (!h) return {};
  return DecodeBmp(*h, bmi, bmiSize, bits, bitsSize);
}

// A packed DIB has the header, the colour table and the bits back to back. The bits start at
// headerSize plus ColorTableBytes, and a DIB too short for that is rejected.
QImage DecodePackedDib(const char *dib, std::size_t size) {
  const std::optional<DibHeader> h = ReadDibHeader(dib, size);
  if (!h) return {};
  const std::size_t headerBytes = h->headerSize + ColorTableBytes(*h);
  if (headerBytes > size) return {};
  return DecodeBmp(*h, dib, headerBytes, dib + headerBytes, size - headerBytes);
}

// A width of 1 or less, or a non-finite one, becomes 0, which is the painter's cosmetic one-pixel
// pen; wider pens are capped at QPen's limit. The low nibble picks the dash, bits 8-11 the cap and
// bits 12-15 the join. Unknown values give a solid line, a round cap and a round join.
QPen MakePen(std::uint32_t style, double width, QColor color) {
  QPen pen(color);
  pen.setWidthF(width <= 1 || !std::isfinite(width) ? 0 : std::min(width, kMaxPenWidth));
  switch (style & 0x0F) {
    case 1: pen.setStyle(Qt::DashLine); break;
    case 2: case 8: pen.setStyle(Qt::DotLine); break;
    case 3: pen.setStyle(Qt::DashDotLine); break;
    case 4: pen.setStyle(Qt::DashDotDotLine); break;
    case 5: pen.setStyle(Qt::NoPen); break;
    default: pen.setStyle(Qt::SolidLine); break;
  }
  switch (style & 0x0F00) {
    case 0x100: pen.setCapStyle(Qt::SquareCap); break;
    case 0x200: pen.setCapStyle(Qt::FlatCap); break;
    default: pen.setCapStyle(Qt::RoundCap); break;
  }
  switch (style & 0xF000) {
    case 0x1000: pen.setJoinStyle(Qt::BevelJoin); break;
    case 0x2000: pen.setJoinStyle(Qt::MiterJoin); break;
    default: pen.setJoinStyle(Qt::RoundJoin); break;
  }
  return pen;
}

// Style 1 is no brush. Style 2 is a hatch whose index 0-5 picks the pattern, and other indexes
// fill solid. Every other style fills solid with color.
QBrush MakeBrush(std::uint32_t style, QColor color, std::uint32_t hatch) {
  switch (style) {
    case 1: return QBrush(Qt::NoBrush);
    case 2: {
      static constexpr Qt::BrushStyle kHatches[] = {Qt::HorPattern,   Qt::VerPattern,
                                                    Qt::FDiagPattern, Qt::BDiagPattern,
                                                    Qt::CrossPattern, Qt::DiagCrossPattern};
      return QBrush(color, hatch < 6 ? kHatches[hatch] : Qt::SolidPattern);
    }
    default: return QBrush(color);
  }
}

// The painter draws into the caller's image from construction until the destructor ends it. With
// windowIsImage, the window is stretched over the whole image, and map-mode and viewport records
// are ignored.
Canvas::Canvas(QImage &image, const QTransform &deviceToImage, double pixelsPerMmX,
               double pixelsPerMmY, bool windowIsImage)
    : image_(image),
      painter_(&image),
      deviceToImage_(deviceToImage),
      pixelsPerMmX_(pixelsPerMmX),
      pixelsPerMmY_(pixelsPerMmY),
      windowIsImage_(windowIsImage) {
  // Mode 8 scales each axis independently by viewport over window extent (see PageToDevice).
  if (windowIsImage_) dc_.mapMode = 8;
}

Canvas::~Canvas() { painter_.end(); }

// ----- objects -----

void Canvas::ResizeObjectTable(std::size_t size) { objects_.resize(size); }

// Indexes outside the table sized by ResizeObjectTable are ignored.
void Canvas::StoreObject(std::size_t index, GdiObject object) {
  if (index < objects_.size()) objects_[index] = std::move(object);
}

// Takes the lowest empty slot. When every slot is taken, the object is dropped.
void Canvas::StoreObjectInFreeSlot(GdiObject object) {
  for (auto &slot : objects_) {
    if (!slot) {
      slot = std::move(object);
      return;
    }
  }
}

// Only pens, brushes and fonts change the device context. Other object kinds, empty slots and
// out-of-range indexes leave it as it is. The values are copied, so deleting the slot later does
// not change what is selected.
void Canvas::SelectObject(std::size_t index) {
  if (index >= objects_.size() || !objects_[index]) return;
  const GdiObject &object = *objects_[index];
  if (const auto *pen = std::get_if<PenObject>(&object)) dc_.pen = pen->pen;
  if (const auto *brush = std::get_if<BrushObject>(&object)) dc_.brush = brush->brush;
  if (const auto *font = std::get_if<LogFont>(&object)) dc_.font = *font;
}

void Canvas::SelectStockObject(std::uint32_t stock) {
  // The top bit is masked off before matching. Cases 0-5 set brushes, 6-8 set pens, and the listed
  // font indexes reset the font to LogFont's defaults. Other indexes change nothing.
  switch (stock & 0x7FFFFFFF) {
    case 0: dc_.brush = QBrush(Qt::white); break;
    case 1: dc_.brush = QBrush(QColor(0xC0, 0xC0, 0xC0)); break;
    case 2: dc_.brush = QBrush(QColor(0x80, 0x80, 0x80)); break;
    case 3: dc_.brush = QBrush(QColor(0x40, 0x40, 0x40)); break;
    case 4: dc_.brush = QBrush(Qt::black); break;
    case 5: dc_.brush = QBrush(Qt::NoBrush); break;
    case 6: dc_.pen = QPen(Qt::white, 0); break;
    case 7: dc_.pen = QPen(Qt::black, 0); break;
    case 8: dc_.pen = QPen(Qt::NoPen); break;
    case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x0E: case 0x10: case 0x11:
      dc_.font = LogFont{};
      break;
    default: break;
  }
}

void Canvas::DeleteObject(std::size_t index) {
  if (index < objects_.size()) objects_[index].reset();
}

// ----- mapping -----

void Canvas::SetPolyFillMode(std::uint32_t mode) {
  // Only mode 2 selects winding fill; every other value, including unknown ones, gives odd-even.
  dc_.fillRule = mode == 2 ? Qt::WindingFill : Qt::OddEvenFill;
}

// Modes outside 1..8 are ignored, and so are all changes while the window is tied to the image.
void Canvas::SetMapMode(std::uint32_t mode) {
  if (mode >= 1 && mode <= 8 && !windowIsImage_) dc_.mapMode = mode;
}

// A zero extent would divide by zero in PageToDevice, so it is ignored. Negative extents are kept
// and flip the axis. This call also works with windowIsImage, where the window extent alone sets
// the scale.
void Canvas::SetWindowExt(QSizeF extent) {
  if (extent.width() != 0 && extent.height() != 0) dc_.windowExt = extent;
}

void Canvas::SetViewportOrg(QPointF origin) {
  if (!windowIsImage_) dc_.viewportOrg = origin;
}

void Canvas::SetViewportExt(QSizeF extent) {
  if (!windowIsImage_ && extent.width() != 0 && extent.height() != 0) dc_.viewportExt = extent;
}

void Canvas::OffsetViewportOrg(QPointF offset) {
  if (!windowIsImage_) dc_.viewportOrg += offset;
}

// Zero factors are skipped so the extent never becomes zero. Example: 1000×800 scaled by 1/2 and
// 3/4 gives 500×600.
void Canvas::ScaleWindowExt(double xNum, double xDenom, double yNum, double yDenom) {
  if (xNum == 0 || xDenom == 0 || yNum == 0 || yDenom == 0) return;
  dc_.windowExt = QSizeF(dc_.windowExt.width() * xNum / xDenom,
                         dc_.windowExt.height() * yNum / yDenom);
}

// Same as ScaleWindowExt, but ignored while the window is tied to the image.
void Canvas::ScaleViewportExt(double xNum, double xDenom, double yNum, double yDenom) {
  if (windowIsImage_ || xNum == 0 || xDenom == 0 || yNum == 0 || yDenom == 0) return;
  dc_.viewportExt = QSizeF(dc_.viewportExt.width() * xNum / xDenom,
                           dc_.viewportExt.height() * yNum / yDenom);
}

// Mode 1 resets to identity, 2 applies xform before the current world transform, 3 applies it
// after, and 4 replaces it. In Qt's order, xform * world maps a point by xform first.
void Canvas::ModifyWorldTransform(const QTransform &xform, std::uint32_t mode) {
  switch (mode) {
    case 1: dc_.world = QTransform(); break;
    case 2: dc_.world = xform * dc_.world; break;
    case 3: dc_.world = dc_.world * xform; break;
    case 4: dc_.world = xform; break;
    default: break;
  }
}

// Per axis, device = viewportOrg + (logical - windowOrg) × scale. Example: mode 2 at 4 pixels per
// mm gives sx 0.4 and sy -0.4, so 100 logical units are 10 mm, or 40 pixels, with y growing
// upwards.
QTransform Canvas::PageToDevice() const {
  double sx = 1;
  double sy = 1;
  QPointF viewportOrg = dc_.viewportOrg;
  // Here the window extent maps straight onto the image. Example: a 2000×1000 window on a 400×200
  // image gives a scale of 0.2 on both axes, and the viewport origin is ignored.
  if (windowIsImage_) {
    sx = image_.width() / dc_.windowExt.width();
    sy = image_.height() / dc_.windowExt.height();
    viewportOrg = QPointF(0, 0);
  } else {
    switch (dc_.mapMode) {
      case 2: sx = 0.1; break;       // 0.1 mm
      case 3: sx = 0.01; break;      // 0.01 mm
      case 4: sx = 0.254; break;     // 0.01 inch
      case 5: sx = 0.0254; break;    // 0.001 inch
      case 6: sx = 25.4 / 1440; break;  // twips
      case 7: case 8:
        sx = dc_.viewportExt.width() / dc_.windowExt.width();
        sy = dc_.viewportExt.height() / dc_.windowExt.height();
        if (dc_.mapMode == 7) {
          // Mode 7 keeps the aspect ratio. Both axes take the smaller scale magnitude but keep
          // their own signs, so a flip survives.
          const double s = std::min(std::abs(sx), std::abs(sy));
          sx = std::copysign(s, sx);
          sy = std::copysign(s, sy);
        }
        break;
      // Mode 1 keeps one logical unit per device unit.
      default: break;
    }
    if (dc_.mapMode >= 2 && dc_.mapMode <= 6) {
      sy = -sx * pixelsPerMmY_;  // the fixed modes count y upwards
      sx *= pixelsPerMmX_;
    }
  }
  return QTransform(sx, 0, 0, sy, viewportOrg.x() - dc_.windowOrg.x() * sx,
                    viewportOrg.y() - dc_.windowOrg.y() * sy);
}

// A point passes through the world transform first, then page-to-device, then device-to-image.
QTransform Canvas::LogicalToImage() const { return dc_.world * PageToDevice() * deviceToImage_; }

// Once kMaxSavedStates is reached, further saves are dropped, and a later relative restore lands
// on an older state.
void Canvas::SaveDc() {
  if (saved_.size() < kMaxSavedStates) saved_.push_back(dc_);
}

// Negative values count back from the newest save (-1 is the last one); positive values are
// 1-based positions. The chosen state and all newer ones are removed. Example: with 3 saves, -1
// restores saves[2] and keeps 2 saves, while 1 restores saves[0] and keeps none. Zero or
// out-of-range values do nothing.
void Canvas::RestoreDc(int relative) {
  const auto count = static_cast<std::int64_t>(saved_.size());
  const std::int64_t index = relative < 0 ? count + relative : std::int64_t{relative} - 1;
  if (relative == 0 || index < 0 || index >= count) return;
  dc_ = saved_[static_cast<std::size_t>(index)];
  saved_.resize(static_cast<std::size_t>(index));
  // The clip is part of the restored state, so the painter must be reset to it.
  ApplyClip();
}

// ----- clipping -----

void Canvas::ApplyClip() {
  // Clip paths are kept in image pixels, so the transform is reset first. Drawing calls set their
  // own transform again through Prepare.
  painter_.resetTransform();
  if (dc_.clip) {
    painter_.setClipPath(*dc_.clip);
  } else {
    painter_.setClipping(false);
  }
}

// Combines shape, in image pixels, with the current clip; no clip counts as the whole image. Mode
// 1 intersects, 2 unites, 3 keeps what lies in exactly one of the two, 4 subtracts and 5 replaces.
// Any other mode leaves the clip alone.
void Canvas::CombineClip(const QPainterPath &shape, std::uint32_t mode) {
  // A clip built from thousands of pieces is left as it is: combining it again would cost
  // more than any real picture needs.
  if (dc_.clip && dc_.clip->elementCount() > kMaxClipElements) return;
  QPainterPath base;
  if (dc_.clip) {
    base = *dc_.clip;
  } else {
    base.addRect(QRectF(image_.rect()));
  }
  QPainterPath result;
  switch (mode) {
    case 1: result = base.intersected(shape); break;
    case 2: result = base.united(shape); break;
    case 3: result = base.united(shape).subtracted(base.intersected(shape)); break;
    case 4: result = base.subtracted(shape); break;
    case 5: result = shape; break;
    default: return;
  }
  dc_.clip = result;
  ApplyClip();
}

void Canvas::IntersectClipRect(const QRectF &rect) {
  const QTransform t = LogicalToImage();
  if (!Usable(t)) return;
  // The rectangle is in logical units and is mapped to image pixels first, so a rotated world
  // transform gives a rotated clip.
  const QPainterPath shape = t.map(RectPath(rect.normalized()));
  if (Reasonable(shape)) CombineClip(shape, 1);
}

void Canvas::ExcludeClipRect(const QRectF &rect) {
  const QTransform t = LogicalToImage();
  if (!Usable(t)) return;
  const QPainterPath shape = t.map(RectPath(rect.normalized()));
  if (Reasonable(shape)) CombineClip(shape, 4);
}

// Region rectangles are in device units, so only deviceToImage applies. Each one is snapped
// outward to whole pixels and trimmed to the image plus a one-pixel margin, which keeps huge
// rectangles small. Rectangles with non-finite corners are skipped. An empty list removes the clip
// with mode 5 and does nothing otherwise.
void Canvas::SelectClipRegion(const std::vector<QRectF> &deviceRects, std::uint32_t mode) {
  if (deviceRects.empty()) {
    if (mode == 5) {
      dc_.clip.reset();
      ApplyClip();
    }
    return;
  }
  // A longer list is ignored as a whole.
  if (deviceRects.size() > kMaxClipRects) return;
  QRegion region;
  for (const QRectF &r : deviceRects) {
    const QRectF mapped = deviceToImage_.mapRect(r.normalized());
    if (!Finite(mapped.topLeft()) || !Finite(mapped.bottomRight())) continue;
    region += mapped.toAlignedRect().intersected(image_.rect().adjusted(-1, -1, 1, 1));
  }
  QPainterPath shape;
  shape.addRegion(region);
  CombineClip(shape, mode);
}

void Canvas::OffsetClipRegion(QPointF offset) {
  if (!dc_.clip) return;
  const QTransform t = LogicalToImage();
  if (!Usable(t)) return;
  // The offset is in logical units. Mapping it and the origin, then taking the difference, gives
  // the shift in image pixels with only the linear part of the transform. Example: with a scale of
  // 2, an offset of (5, 0) moves the clip 10 pixels.
  const QPointF delta = t.map(offset) - t.map(QPointF(0, 0));
  if (!Finite(delta)) return;
  dc_.clip->translate(delta);
  ApplyClip();
}

// ----- drawing -----

void Canvas::Prepare(bool fill, bool stroke) {
  // Every painter setting a drawing depends on is set here, because Text, SetPixel, the clip calls
  // and the path calls leave another transform or mode behind.
  painter_.setTransform(LogicalToImage());
  painter_.setPen(stroke ? dc_.pen : QPen(Qt::NoPen));
  painter_.setBrush(fill ? dc_.brush : QBrush(Qt::NoBrush));
  painter_.setBackground(dc_.bkColor);
  painter_.setBackgroundMode(dc_.opaqueBackground ? Qt::OpaqueMode : Qt::TransparentMode);
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Collected paths are in image pixels and drawn without a transform, so the pen width is scaled
// here. A cosmetic width of 0 stays 0. Example: a combined scale of 3 turns a width of 2 into 6
// pixels.
QPen Canvas::ScaledPen(const QPen &pen) const {
  QPen scaled = pen;
  const double scale = Scale(LogicalToImage());
  if (pen.widthF() > 0) {
    scaled.setWidthF(std::isfinite(scale) ? std::min(pen.widthF() * scale, kMaxPenWidth) : 0);
  }
  return scaled;
}

// The figure is mapped to image pixels for the range check. While a path is open, that mapped copy
// is collected. Otherwise the logical figure is drawn under the transform Prepare sets, which also
// scales the pen width.
void Canvas::Emit(const QPainterPath &figure, bool fill, bool stroke) {
  const QTransform t = LogicalToImage();
  if (!Usable(t)) return;
  const QPainterPath mapped = t.map(figure);
  if (!Reasonable(mapped)) return;
  if (dc_.inPath) {
    dc_.path.addPath(mapped);
    return;
  }
  Prepare(fill, stroke);
  painter_.drawPath(figure);
}

// Shared by the calls that draw from the current position. Inside a path, connectPath joins the
// segment to the last figure, so consecutive LineTo calls build one open figure. The current
// position moves even when the segment is skipped.
void Canvas::Continue(const QPainterPath &segment, QPointF newCurrent) {
  const QTransform t = LogicalToImage();
  if (Usable(t)) {
    const QPainterPath mapped = t.map(segment);
    if (Reasonable(mapped)) {
      if (dc_.inPath) {
        if (dc_.path.elementCount() > 0) {
          dc_.path.connectPath(mapped);
        } else {
          dc_.path.addPath(mapped);
        }
      } else {
        Prepare(false, true);
        painter_.drawPath(segment);
      }
    }
  }
  dc_.current = newCurrent;
}

// Outside a path only the position changes. Inside one, a new subpath starts at the mapped point.
void Canvas::MoveTo(QPointF point) {
  dc_.current = point;
  if (dc_.inPath) {
    const QTransform t = LogicalToImage();
    const QPointF mapped = t.map(point);
    if (Usable(t) && Finite(mapped)) dc_.path.moveTo(mapped);
  }
}

void Canvas::LineTo(QPointF point) {
  // The segment starts at the current position, and Continue then moves that position to point.
  QPainterPath segment(dc_.current);
  segment.lineTo(point);
  Continue(segment, point);
}

void Canvas::Polyline(const QPolygonF &points) {
  if (points.size() < 2) return;
  QPainterPath figure;
  figure.addPolygon(points);
  Emit(figure, false, true);
}

void Canvas::PolylineTo(const QPolygonF &points) {
  if (points.isEmpty()) return;
  QPainterPath segment(dc_.current);
  for (QPointF p : points) segment.lineTo(p);
  Continue(segment, points.back());
}

// Each curve takes three points after the shared start: 4 points make one curve and 7 make two.
// Leftover points that do not complete a curve are dropped.
void Canvas::PolyBezier(const QPolygonF &points) {
  if (points.size() < 4) return;
  QPainterPath figure(points[0]);
  for (qsizetype i = 1; i + 2 < points.size(); i += 3) {
    figure.cubicTo(points[i], points[i + 1], points[i + 2]);
  }
  Emit(figure, false, true);
}

// The start is the current position, so each curve takes three points. With 7 points, two curves
// use points 0-5, point 6 is dropped, and the position ends at points[i - 1], point 5.
void Canvas::PolyBezierTo(const QPolygonF &points) {
  if (points.size() < 3) return;
  QPainterPath segment(dc_.current);
  qsizetype i = 0;
  for (; i + 2 < points.size(); i += 3) segment.cubicTo(points[i], points[i + 1], points[i + 2]);
  Continue(segment, points[i - 1]);
}

// Two points already make a closed figure. The fill rule is taken when the figure is built, so
// later mode changes do not affect it.
void Canvas::Polygon(const QPolygonF &points) {
  if (points.size() < 2) return;
  QPainterPath figure;
  figure.setFillRule(dc_.fillRule);
  figure.addPolygon(points);
  figure.closeSubpath();
  Emit(figure, true, true);
}

// Polygons with fewer than 2 points are skipped. All others share one path, so the fill rule
// decides how their overlaps fill.
void Canvas::PolyPolygon(const std::vector<QPolygonF> &polygons) {
  QPainterPath figure;
  figure.setFillRule(dc_.fillRule);
  for (const QPolygonF &polygon : polygons) {
    if (polygon.size() < 2) continue;
    figure.addPolygon(polygon);
    figure.closeSubpath();
  }
  if (!figure.isEmpty()) Emit(figure, true, true);
}

void Canvas::PolyPolyline(const std::vector<QPolygonF> &polylines) {
  QPainterPath figure;
  for (const QPolygonF &line : polylines) {
    if (line.size() >= 2) figure.addPolygon(line);
  }
  if (!figure.isEmpty()) Emit(figure, false, true);
}

void Canvas::Rectangle(const QRectF &box) { Emit(RectPath(box.normalized()), true, true); }

void Canvas::RoundRect(const QRectF &box, QSizeF corner) {
  QPainterPath figure;
  // The corner size gives the full width and height of the corner ellipse, so it is halved into
  // the radii Qt expects.
  figure.addRoundedRect(box.normalized(), std::abs(corner.width()) / 2,
                        std::abs(corner.height()) / 2);
  Emit(figure, true, true);
}

void Canvas::Ellipse(const QRectF &box) {
  QPainterPath figure;
  figure.addEllipse(box.normalized());
  Emit(figure, true, true);
}

// The arc of the ellipse inscribed in box from the radial through start to the radial
// through end, in the current arc direction. Angles are those of the ellipse's parameter,
// so the arc meets each radial where the radial crosses the ellipse.
std::optional<Canvas::Arc> Canvas::ArcAngles(const QRectF &box, QPointF start,
                                              QPointF end) const {
  const QRectF r = box.normalized();
  // A box with no width or no height has no arc.
  if (r.width() <= 0 || r.height() <= 0) return std::nullopt;
  const QPointF c = r.center();
  // Angles are in degrees, counter-clockwise from the positive x axis with y pointing up, as Qt's
  // arc calls expect. Dividing by width and height turns a point into a parameter angle.
  auto angle = [&](QPointF p) {
    return std::atan2(-(p.y() - c.y()) / r.height(), (p.x() - c.x()) / r.width()) * 180 /
           std::numbers::pi;
  };
  const double a0 = angle(start);
  const double a1 = angle(end);
  // Equal angles give a full turn, not nothing. Example: counter-clockwise from 350° to 10° sweeps
  // fmod(10 - 350 + 720, 360) = 20°; clockwise it sweeps -340°.
  double sweep;
  if (dc_.clockwise) {
    sweep = -std::fmod(a0 - a1 + 720, 360);
    if (sweep == 0) sweep = -360;
  } else {
    sweep = std::fmod(a1 - a0 + 720, 360);
    if (sweep == 0) sweep = 360;
  }
  return Arc{r, a0, sweep};
}

void Canvas::ArcShape(ArcKind kind, const QRectF &box, QPointF start, QPointF end) {
  const std::optional<Arc> arc = ArcAngles(box, start, end);
  if (!arc) return;
  QPainterPath figure;
  // A pie starts at the centre, so arcTo draws the first radius and closeSubpath the second. A
  // chord starts on the curve, and closing it adds the straight line between the ends.
  if (kind == ArcKind::Pie) {
    figure.moveTo(arc->box.center());
  } else {
    figure.arcMoveTo(arc->box, arc->start);
  }
  figure.arcTo(arc->box, arc->start, arc->sweep);
  if (kind == ArcKind::Arc) {
    Emit(figure, false, true);
  } else {
    figure.closeSubpath();
    Emit(figure, true, true);
  }
}

void Canvas::ArcTo(const QRectF &box, QPointF start, QPointF end) {
  const std::optional<Arc> arc = ArcAngles(box, start, end);
  if (!arc) return;
  // Unlike ArcShape, the segment starts at the current position, so arcTo first draws a line to
  // the arc's start. The position ends at the arc's end.
  QPainterPath segment(dc_.current);
  segment.arcTo(arc->box, arc->start, arc->sweep);
  Continue(segment, segment.currentPosition());
}

void Canvas::AngleArc(QPointF center, double radius, double startAngle, double sweepAngle) {
  // Angles are in degrees. The sweep is capped at ten turns either way, and a line joins the
  // current position to the arc's start.
  if (!std::isfinite(startAngle) || !std::isfinite(sweepAngle) || radius <= 0) return;
  const QRectF box(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius);
  QPainterPath segment(dc_.current);
  segment.arcTo(box, startAngle, std::clamp(sweepAngle, -3600.0, 3600.0));
  Continue(segment, segment.currentPosition());
}

// The point is snapped to the pixel that contains it and painted with color regardless of pen or
// brush; the clip still applies. Nothing is painted while a path is open.
void Canvas::SetPixel(QPointF point, QColor color) {
  if (dc_.inPath) return;
  const QTransform t = LogicalToImage();
  if (!Usable(t)) return;
  const QPointF p = t.map(point);
  if (!Finite(p)) return;
  painter_.resetTransform();
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.fillRect(QRectF(std::floor(p.x()), std::floor(p.y()), 1, 1), color);
}

// With brushIndex, the brush comes from the object table, and an empty slot, out-of-range index or
// non-brush object draws nothing. Without it, the selected brush is used. The selected brush is
// never changed.
void Canvas::FillRects(const std::vector<QRectF> &rects, std::optional<std::size_t> brushIndex) {
  QBrush brush = dc_.brush;
  if (brushIndex) {
    if (*brushIndex >= objects_.size() || !objects_[*brushIndex]) return;
    const auto *object = std::get_if<BrushObject>(&*objects_[*brushIndex]);
    if (!object) return;
    brush = object->brush;
  }
  if (dc_.inPath || rects.size() > kMaxClipRects) return;
  QPainterPath figure;
  for (const QRectF &r : rects) figure.addRect(r.normalized());
  const QTransform t = LogicalToImage();
  if (!Usable(t) || !Reasonable(t.map(figure))) return;
  Prepare(true, false);
  painter_.setBrush(brush);
  painter_.drawPath(figure);
}

// scale is image pixels per logical unit along y. A height of 0 means 12 logical units, and a
// negative height is the em size itself. Weights of 0 or less mean 400; others are clamped to
// 100..900.
QFont Canvas::MakeFont(double scale) const {
  QFont font;
  if (!dc_.font.face.isEmpty()) font.setFamily(dc_.font.face);
  font.setItalic(dc_.font.italic);
  font.setUnderline(dc_.font.underline);
  font.setStrikeOut(dc_.font.strikeOut);
  const int weight = dc_.font.weight <= 0 ? 400 : std::clamp(dc_.font.weight, 100, 900);
  font.setWeight(static_cast<QFont::Weight>(weight));
  const double logical = dc_.font.height == 0 ? 12 : std::abs(static_cast<double>(dc_.font.height));
  double pixels = logical * scale;
  if (dc_.font.height > 0) {
    // A positive height is the cell height (ascent + descent): shrink to the em size.
    font.setPixelSize(100);
    // Example: a cell height of 30 pixels, in a font whose 100-pixel metrics give ascent plus
    // descent of 120, becomes an em size of 25 pixels.
    const QFontMetricsF metrics(font, &image_);
    const double cell = metrics.ascent() + metrics.descent();
    if (cell > 0) pixels = pixels * 100 / cell;
  }
  // The size is rounded and held between 1 and twice kMaxSide pixels.
  font.setPixelSize(static_cast<int>(std::clamp(std::round(pixels), 1.0, 2.0 * kMaxSide)));
  return font;
}

// Text is placed in image pixels at the mapped reference point. Only the font's escapement rotates
// it, and its size follows the y scale of the transform. Nothing is drawn while a path is open.
void Canvas::Text(const TextOut &text) {
  if (dc_.inPath) return;
  const QTransform t = LogicalToImage();
  if (!Usable(t)) return;
  const bool updateCp = (dc_.textAlign & kTaUpdateCp) != 0;
  // With the update flag, the text starts at the current position and the record's reference point
  // is ignored.
  const QPointF reference = updateCp ? dc_.current : text.reference;
  const QPointF origin = t.map(reference);
  if (!Finite(origin) || std::abs(origin.x()) > kMaxCoordinate ||
      std::abs(origin.y()) > kMaxCoordinate) {
    return;
  }
  // These are the lengths of the transformed unit x and y vectors, that is, pixels per logical
  // unit along each axis.
  const double scaleX = std::hypot(t.m11(), t.m12());
  const double scaleY = std::hypot(t.m21(), t.m22());
  const QFont font = MakeFont(scaleY);
  const QFontMetricsF metrics(font, &image_);

  // Character positions along the baseline, in image pixels.
  std::vector<double> offsets;
  double width = 0;
  // Advances are used only when every character has one. Each character is then drawn on its own,
  // at the sum of the earlier advances scaled to pixels.
  const bool spaced = !text.advances.empty() && text.advances.size() >= static_cast<std::size_t>(text.text.size());
  if (spaced) {
    offsets.reserve(static_cast<std::size_t>(text.text.size()));
    for (qsizetype i = 0; i < text.text.size(); ++i) {
      offsets.push_back(width);
      const double advance = text.advances[static_cast<std::size_t>(i)] * scaleX;
      if (!std::isfinite(advance) || std::abs(advance) > kMaxCoordinate) return;
      width += advance;
    }
  } else {
    width = metrics.horizontalAdvance(text.text);
  }

  // x and baseline are offsets from the reference point to the text's left end and to its
  // baseline. Example: centred text 80 pixels wide starts at x = -40, and with top alignment the
  // baseline lies one ascent below the reference point.
  double x = 0;
  switch (dc_.textAlign & kTaHorizontal) {
    case kTaRight: x = -width; break;
    case kTaCenter: x = -width / 2; break;
    default: break;
  }
  double baseline = metrics.ascent();
  switch (dc_.textAlign & kTaVertical) {
    case kTaBottom: baseline = -metrics.descent(); break;
    case kTaBaseline: baseline = 0; break;
    default: break;
  }

  painter_.save();
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // The opaque box and the clip rectangle are in logical units, so they use the logical transform
  // before it is replaced.
  if (text.rect && (text.options & (kEtoOpaque | kEtoClipped))) {
    painter_.setTransform(t);
    const QRectF box = text.rect->normalized();
    if (text.options & kEtoOpaque) painter_.fillRect(box, dc_.bkColor);
    if (text.options & kEtoClipped) painter_.setClipRect(box, Qt::IntersectClip);
  }
  QTransform place;
  place.translate(origin.x(), origin.y());
  // Escapement is in tenths of a degree, and Qt's rotation runs the other way in y-down pixels,
  // hence the sign. An escapement of 450 tilts the text 45° upwards.
  place.rotate(-dc_.font.escapement / 10.0);
  painter_.setTransform(place);
  // With an opaque background, the box from one ascent above to one descent below the baseline is
  // filled before the letters.
  if (dc_.opaqueBackground) {
    painter_.fillRect(QRectF(x, baseline - metrics.ascent(), width,
                             metrics.ascent() + metrics.descent()),
                      dc_.bkColor);
  }
  painter_.setFont(font);
  painter_.setPen(dc_.textColor);
  painter_.setBackgroundMode(Qt::TransparentMode);
  // Large letters are filled as outlines: the painter would otherwise render each glyph
  // into its glyph cache first, an image that grows with the square of the size (2 GB for
  // letters of the largest size a file can ask for).
  const bool outlines = font.pixelSize() > kMaxCachedGlyphPixels;
  const auto draw = [&](QPointF at, const QString &piece) {
    if (!outlines) {
      painter_.drawText(at, piece);
      return;
    }
    QPainterPath path;
    path.addText(at, font, piece);
    painter_.fillPath(path, dc_.textColor);
  };
  if (spaced) {
    for (qsizetype i = 0; i < text.text.size(); ++i)
      draw(QPointF(x + offsets[static_cast<std::size_t>(i)], baseline), QString(text.text[i]));
  } else {
    draw(QPointF(x, baseline), text.text);
  }
  // restore drops the clip rectangle set for the clipped option. ApplyClip then puts the canvas
  // clip back and resets the transform.
  painter_.restore();
  ApplyClip();

  // The current position advances by the text width, converted back to logical units along x.
  if (updateCp && scaleX > 0) dc_.current = reference + QPointF(width / scaleX, 0);
}

// source is rounded out to whole pixels and trimmed to the bitmap, then scaled to fill dest, which
// is in logical units. Four raster codes map to Qt raster operations; any other code draws the
// part over the destination.
void Canvas::Blit(const QRectF &dest, const QImage &bitmap, const QRectF &source,
                  std::uint32_t rop) {
  if (dc_.inPath || bitmap.isNull()) return;
  const QRect part = source.toAlignedRect().intersected(bitmap.rect());
  if (part.isEmpty() || dest.width() == 0 || dest.height() == 0) return;
  const QTransform t = LogicalToImage();
  if (!Usable(t)) return;
  // Qt applies the left factor first: scale the part to dest's size, move it to dest's corner,
  // then map to image pixels. Example: a 10×10 part drawn into a 20×5 dest scales by 2 and 0.5.
  const QTransform place =
      QTransform::fromScale(dest.width() / part.width(), dest.height() / part.height()) *
      QTransform::fromTranslate(dest.x(), dest.y()) * t;
  if (!Usable(place) || !Reasonable(place.map(RectPath(QRectF(0, 0, part.width(), part.height()))))) {
    return;
  }
  QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
  switch (rop) {
    case 0x008800C6: mode = QPainter::RasterOp_SourceAndDestination; break;  // SRCAND
    case 0x00EE0086: mode = QPainter::RasterOp_SourceOrDestination; break;   // SRCPAINT
    case 0x00660046: mode = QPainter::RasterOp_SourceXorDestination; break;  // SRCINVERT
    case 0x00330008: mode = QPainter::RasterOp_NotSource; break;             // NOTSRCCOPY
    default: break;
  }
  painter_.setTransform(place);
  painter_.setCompositionMode(mode);
  painter_.drawImage(QPointF(0, 0), bitmap.copy(part));
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// dest is in logical units. It is filled with the selected brush or a fixed colour, depending on
// rop. Unknown codes draw nothing but still reset the composition mode.
void Canvas::PatBlt(const QRectF &dest, std::uint32_t rop) {
  if (dc_.inPath) return;
  const QTransform t = LogicalToImage();
  if (!Usable(t) || !Reasonable(t.map(RectPath(dest.normalized())))) return;
  Prepare(true, false);
  switch (rop) {
    case 0x00F00021: painter_.fillRect(dest.normalized(), dc_.brush); break;  // PATCOPY
    case 0x00000042: painter_.fillRect(dest.normalized(), Qt::black); break;  // BLACKNESS
    case 0x00FF0062: painter_.fillRect(dest.normalized(), Qt::white); break;  // WHITENESS
    case 0x005A0049:                                                          // PATINVERT
      painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      painter_.fillRect(dest.normalized(), dc_.brush);
      break;
    case 0x00550009:                                                          // DSTINVERT
      painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
      painter_.fillRect(dest.normalized(), Qt::black);
      break;
    default: break;
  }
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// ----- paths -----

void Canvas::BeginPath() {
  // Any unfinished path is dropped. From here on, drawing calls collect into dc_.path instead of
  // painting.
  dc_.path = QPainterPath();
  dc_.inPath = true;
}

void Canvas::AbortPath() {
  // The collected path is discarded and drawing goes to the image again.
  dc_.path = QPainterPath();
  dc_.inPath = false;
}

void Canvas::CloseFigure() {
  if (dc_.inPath) dc_.path.closeSubpath();
}

void Canvas::FillPath() {
  // Works only once the path bracket is closed (inPath false). The collected path is already in
  // image pixels, so it is drawn without a transform. It is consumed, so a second call draws
  // nothing.
  if (dc_.inPath) return;
  QPainterPath path = dc_.path;
  path.setFillRule(dc_.fillRule);
  painter_.resetTransform();
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(dc_.brush);
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.drawPath(path);
  dc_.path = QPainterPath();
}

void Canvas::StrokePath() {
  if (dc_.inPath) return;
  // The painter has no transform here, so the pen width comes from ScaledPen.
  painter_.resetTransform();
  painter_.setPen(ScaledPen(dc_.pen));
  painter_.setBrush(Qt::NoBrush);
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.drawPath(dc_.path);
  dc_.path = QPainterPath();
}

void Canvas::StrokeAndFillPath() {
  // Fills and outlines in one drawPath, with the same rules as FillPath and StrokePath.
  if (dc_.inPath) return;
  QPainterPath path = dc_.path;
  path.setFillRule(dc_.fillRule);
  painter_.resetTransform();
  painter_.setPen(ScaledPen(dc_.pen));
  painter_.setBrush(dc_.brush);
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.drawPath(path);
  dc_.path = QPainterPath();
}

void Canvas::SelectClipPath(std::uint32_t mode) {
  // The collected path is in image pixels, as CombineClip expects. It is consumed just as the
  // drawing calls consume it.
  if (dc_.inPath) return;
  QPainterPath path = dc_.path;
  path.setFillRule(dc_.fillRule);
  dc_.path = QPainterPath();
  CombineClip(path, mode);
}

}  // namespace murel::platform::metafile
