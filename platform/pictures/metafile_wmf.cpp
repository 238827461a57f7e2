// Windows metafiles (WMF): the headers and the record framing are checked with libUEMF;
// the fields of each record are read with bounds checks and played onto a Canvas.
#include <uwmf.h>

#include <cmath>
#include <string>

#include "platform/pictures/metafile_canvas.h"
#include "platform/pictures/metafile_wmf.h"
#include "platform/qt_text.h"

namespace murel::platform::metafile {

namespace {

// When the key read from the placeable header equals this value, ReadFraming sizes the image from
// that header's box and its Inch field instead of scanning the records for a window.
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
// Either of these two option bits means an ExtTextOut record carries a rectangle of four 16-bit
// values before its string, which moves the string from byte 14 to byte 22.
constexpr std::uint16_t kEtoOpaque = 0x02;
constexpr std::uint16_t kEtoClipped = 0x04;
// Pixels per inch used to turn the placeable box into pixels: a box 1440 units wide with Inch 1440
// gives 1440 * 96 / 1440 = 96 pixels.
constexpr int kScreenDpi = 96;

// WMF records store their parameters last-to-first: a point is y then x, a rectangle is
// bottom, right, top, left.
QPointF PointYX(const RecordBytes &r, std::uint64_t offset) {
  // The word at offset is y and the one at offset + 2 is x, so words 10 then 20 give the point
  // (20, 10).
  return QPointF(r.I16(offset + 2), r.I16(offset));
}

// Words bottom 100, right 200, top 10, left 5 give a rectangle from (5, 10) to (200, 100); the
// corners are used as given, so a right smaller than left is not swapped.
QRectF RectBRTL(const RecordBytes &r, std::uint64_t offset) {
  const double bottom = r.I16(offset);
  const double right = r.I16(offset + 2);
  const double top = r.I16(offset + 4);
  const double left = r.I16(offset + 6);
  return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Unlike the other helpers, each point here is stored x first, four bytes per point; the whole
// array is bounds-checked once before any point is read.
QPolygonF PointsXY(const RecordBytes &r, std::uint64_t offset, std::uint64_t count) {
  if (!r.Has(offset, count * 4)) throw ShortRecord{};
  QPolygonF points;
  points.reserve(static_cast<qsizetype>(count));
  for (std::uint64_t i = 0; i < count; ++i) {
    points.append(QPointF(r.I16(offset + 4 * i), r.I16(offset + 4 * i + 2)));
  }
  return points;
}

QImage RecordDib(const RecordBytes &r, std::uint64_t offset, std::uint32_t usage) {
  // Only a usage of 0 is decoded; any other usage, or an offset at or past the record's end, gives
  // a null image, which callers treat as nothing to draw.
  if (usage != 0 || offset >= r.size()) return {};
  return DecodePackedDib(r.data() + offset, r.size() - offset);
}

// Source rectangles of DIB records count from the bottom row of a bottom-up bitmap.
QRectF DibSource(const RecordBytes &r, std::uint64_t dibOffset, const QImage &bitmap, double x,
                 double y, double width, double height) {
  // A 12-byte header, or a positive height at byte 8 of a longer one, marks rows stored bottom-up.
  // For those the source y is flipped: with a bitmap 100 rows high, y 10 and height 20 start at
  // row 100 - 10 - 20 = 70.
  const bool bottomUp = r.U32(dibOffset) == 12 || r.I32(dibOffset + 8) > 0;
  return QRectF(x, bottomUp ? bitmap.height() - y - height : y, width, height);
}

// Plays one record at a time onto a Canvas; objects created by records go into the canvas's object
// table, which is sized once here from the header's object count before any record is played.
class WmfPlayer {
 public:
  WmfPlayer(Canvas &canvas, std::size_t objects) : canvas_(canvas) {
    canvas_.ResizeObjectTable(objects);
  }
  void Play(const RecordBytes &r, std::uint8_t type, std::uint8_t paramWords);

 private:
  void Text(const RecordBytes &r);
  void ExtText(const RecordBytes &r);
  void Font(const RecordBytes &r);
  void Bitmap(const RecordBytes &r, std::uint8_t type, std::uint8_t paramWords);

  Canvas &canvas_;
};

// The string length is at byte 6 and the text at 8, padded to an even count, followed by y and x.
// For length 5 the padding gives 6, the point sits at 14, and 10 bytes from byte 8 must be
// present. A length of zero or less draws nothing.
void WmfPlayer::Text(const RecordBytes &r) {
  const std::int16_t length = r.I16(6);
  if (length <= 0) return;
  const std::uint64_t padded = (static_cast<std::uint64_t>(length) + 1) / 2 * 2;
  if (!r.Has(8, padded + 4)) throw ShortRecord{};
  TextOut text;
  text.text = ToQString(std::string_view(r.data() + 8, static_cast<std::size_t>(length)));
  text.reference = PointYX(r, 8 + padded);
  canvas_.Text(text);
}

// The reference point is at 6, the length at 10 and the options at 12; the optional rectangle is
// stored left, top, right, bottom, the reverse of the order RectBRTL reads.
void WmfPlayer::ExtText(const RecordBytes &r) {
  TextOut text;
  text.reference = PointYX(r, 6);
  const std::int16_t length = r.I16(10);
  text.options = r.U16(12);
  std::uint64_t at = 14;
  if (text.options & (kEtoOpaque | kEtoClipped)) {
    const double left = r.I16(14);
    const double top = r.I16(16);
    const double right = r.I16(18);
    const double bottom = r.I16(20);
    text.rect = QRectF(QPointF(left, top), QPointF(right, bottom));
    at = 22;
  }
  if (length > 0) {
    if (!r.Has(at, static_cast<std::uint64_t>(length))) throw ShortRecord{};
    text.text = ToQString(std::string_view(r.data() + at, static_cast<std::size_t>(length)));
    // Advances follow the string padded to an even length: at 14 with length 3 they start at 18
    // and need 6 bytes. When they do not all fit, the text is drawn with no advances.
    const std::uint64_t dx = at + (static_cast<std::uint64_t>(length) + 1) / 2 * 2;
    if (r.Has(dx, static_cast<std::uint64_t>(length) * 2)) {
      for (std::int16_t i = 0; i < length; ++i) text.advances.push_back(r.I16(dx + 2ull * i));
    }
  }
  canvas_.Text(text);
}

void WmfPlayer::Font(const RecordBytes &r) {
  LogFont font;
  font.height = r.I16(6);
  font.escapement = r.I16(10);
  font.weight = r.I16(14);
  font.italic = r.At<std::uint8_t>(16) != 0;
  font.underline = r.At<std::uint8_t>(17) != 0;
  font.strikeOut = r.At<std::uint8_t>(18) != 0;
  font.charSet = r.At<std::uint8_t>(19);
  std::string face;
  // The face name is read from at most 32 bytes starting at 24, ending at the first zero byte or
  // at the record's end, whichever comes first.
  for (std::uint64_t i = 24; i < 24 + 32 && r.Has(i, 1); ++i) {
    const char c = r.At<char>(i);
    if (c == 0) break;
    face.push_back(c);
  }
  font.face = ToQString(face);
  // The font takes the first free slot, so its index depends on which earlier objects were
  // deleted.
  canvas_.StoreObjectInFreeSlot(font);
}

void WmfPlayer::Bitmap(const RecordBytes &r, std::uint8_t type, std::uint8_t paramWords) {
  // Without a bitmap, the record has one reserved word more and no DIB.
  const bool withBitmap = r.size() != (std::uint64_t{paramWords} + 3) * 2;
  // A record with paramWords 9 is bitmap-free only when it is exactly (9 + 3) * 2 = 24 bytes long.
  switch (type) {
    case U_WMR_DIBBITBLT: {
      const std::uint32_t rop = r.U32(6);
      const double ySrc = r.I16(10);
      const double xSrc = r.I16(12);
      // With a bitmap, height, width, y and x sit at 14, 16, 18 and 20 and the DIB starts at 22;
      // without one, the reserved word moves them two bytes later and a pattern fill is done
      // instead.
      const std::uint64_t at = withBitmap ? 14 : 16;
      const double height = r.I16(at);
      const double width = r.I16(at + 2);
      const QRectF dest(PointYX(r, at + 4), QSizeF(width, height));
      if (!withBitmap) {
        canvas_.PatBlt(dest, rop);
        return;
      }
      const QImage bitmap = RecordDib(r, 22, 0);
      if (!bitmap.isNull()) canvas_.Blit(dest, bitmap, QRectF(xSrc, ySrc, width, height), rop);
      return;
    }
    case U_WMR_DIBSTRETCHBLT: {
      const std::uint32_t rop = r.U32(6);
      // The source rectangle is read last-to-first: x at 16, y at 14, width at 12, height at 10.
      // The destination follows at 18, or 20 without a bitmap, and the DIB at 26.
      const QRectF source(r.I16(16), r.I16(14), r.I16(12), r.I16(10));
      const std::uint64_t at = withBitmap ? 18 : 20;
      const QRectF dest(PointYX(r, at + 4), QSizeF(r.I16(at + 2), r.I16(at)));
      if (!withBitmap) {
        canvas_.PatBlt(dest, rop);
        return;
      }
      const QImage bitmap = RecordDib(r, 26, 0);
      if (!bitmap.isNull()) canvas_.Blit(dest, bitmap, source, rop);
      return;
    }
    case U_WMR_STRETCHDIB: {
      const std::uint32_t rop = r.U32(6);
      const std::uint16_t usage = r.U16(10);
      const double srcHeight = r.I16(12);
      const double srcWidth = r.I16(14);
      const double ySrc = r.I16(16);
      const double xSrc = r.I16(18);
      const QRectF dest(PointYX(r, 24), QSizeF(r.I16(22), r.I16(20)));
      // The usage word is passed through, so any non-zero usage yields a null bitmap and the
      // record draws nothing.
      const QImage bitmap = RecordDib(r, 28, usage);
      if (bitmap.isNull()) return;
      canvas_.Blit(dest, bitmap, DibSource(r, 28, bitmap, xSrc, ySrc, srcWidth, srcHeight), rop);
      return;
    }
    case U_WMR_SETDIBTODEV: {
      const std::uint16_t usage = r.U16(6);
      const double ySrc = r.I16(12);
      const double xSrc = r.I16(14);
      const double height = r.I16(16);
      const double width = r.I16(18);
      const QRectF dest(PointYX(r, 20), QSizeF(width, height));
      const QImage bitmap = RecordDib(r, 24, usage);
      if (bitmap.isNull()) return;
      canvas_.Blit(dest, bitmap, DibSource(r, 24, bitmap, xSrc, ySrc, width, height),
                   0x00CC0020);
      return;
    }
    default: return;
  }
}

// Dispatches on the record type; all field offsets count from byte 6, after the six bytes
// ForEachRecord reads for size and type.
void WmfPlayer::Play(const RecordBytes &r, std::uint8_t type, std::uint8_t paramWords) {
  switch (type) {
    case U_WMR_SETBKCOLOR: canvas_.SetBkColor(r.Color(6)); break;
    case U_WMR_SETBKMODE: canvas_.SetBkMode(r.U16(6)); break;
    case U_WMR_SETPOLYFILLMODE: canvas_.SetPolyFillMode(r.U16(6)); break;
    case U_WMR_SETTEXTALIGN: canvas_.SetTextAlign(r.U16(6)); break;
    case U_WMR_SETTEXTCOLOR: canvas_.SetTextColor(r.Color(6)); break;
    case U_WMR_SETWINDOWORG: canvas_.SetWindowOrg(PointYX(r, 6)); break;
    case U_WMR_SETWINDOWEXT: {
      const QPointF extent = PointYX(r, 6);
      canvas_.SetWindowExt(QSizeF(extent.x(), extent.y()));
      break;
    }
    case U_WMR_OFFSETWINDOWORG: canvas_.OffsetWindowOrg(PointYX(r, 6)); break;
    case U_WMR_SCALEWINDOWEXT:
      // The four words are passed last-to-first, the word at 12 first and the one at 6 last.
      canvas_.ScaleWindowExt(r.I16(12), r.I16(10), r.I16(8), r.I16(6));
      break;
    case U_WMR_SAVEDC: canvas_.SaveDc(); break;
    case U_WMR_RESTOREDC: canvas_.RestoreDc(r.I16(6)); break;

    case U_WMR_SELECTOBJECT: canvas_.SelectObject(r.U16(6)); break;
    case U_WMR_DELETEOBJECT: canvas_.DeleteObject(r.U16(6)); break;
    case U_WMR_CREATEPENINDIRECT:
      canvas_.StoreObjectInFreeSlot(PenObject{MakePen(r.U16(6), r.I16(8), r.Color(12))});
      break;
    case U_WMR_CREATEBRUSHINDIRECT:
      canvas_.StoreObjectInFreeSlot(BrushObject{MakeBrush(r.U16(6), r.Color(8), r.U16(12))});
      break;
    case U_WMR_CREATEFONTINDIRECT: Font(r); break;
    case U_WMR_DIBCREATEPATTERNBRUSH: {
      // A first word of 3 skips decoding; any pattern that does not decode yields a solid black
      // brush, which still takes a slot.
      const QImage pattern = r.U16(6) == 3 ? QImage() : RecordDib(r, 10, r.U16(8));
      canvas_.StoreObjectInFreeSlot(
          BrushObject{pattern.isNull() ? QBrush(Qt::black) : QBrush(pattern)});
      break;
    }
    // Objects we do not draw with still take a slot of the object table.
    case U_WMR_CREATEPALETTE:
    case U_WMR_CREATEPATTERNBRUSH:
    case U_WMR_CREATEBITMAPINDIRECT:
    case U_WMR_CREATEBITMAP:
    // Storing a placeholder keeps the slot numbers used by later select and delete records in step
    // with the file.
    case U_WMR_CREATEREGION: canvas_.StoreObjectInFreeSlot(OtherObject{}); break;

    case U_WMR_MOVETO: canvas_.MoveTo(PointYX(r, 6)); break;
    case U_WMR_LINETO: canvas_.LineTo(PointYX(r, 6)); break;
    case U_WMR_RECTANGLE: canvas_.Rectangle(RectBRTL(r, 6)); break;
    case U_WMR_ELLIPSE: canvas_.Ellipse(RectBRTL(r, 6)); break;
    case U_WMR_ROUNDRECT: {
      const QPointF corner = PointYX(r, 6);
      canvas_.RoundRect(RectBRTL(r, 10), QSizeF(corner.x(), corner.y()));
      break;
    }
    case U_WMR_ARC:
      // The rectangle is at 14, and the two points are passed in reverse record order: the one at
      // 10 first, then the one at 6.
      canvas_.ArcShape(ArcKind::Arc, RectBRTL(r, 14), PointYX(r, 10), PointYX(r, 6));
      break;
    case U_WMR_PIE:
      canvas_.ArcShape(ArcKind::Pie, RectBRTL(r, 14), PointYX(r, 10), PointYX(r, 6));
      break;
    case U_WMR_CHORD:
      canvas_.ArcShape(ArcKind::Chord, RectBRTL(r, 14), PointYX(r, 10), PointYX(r, 6));
      break;
    case U_WMR_SETPIXEL: canvas_.SetPixel(PointYX(r, 10), r.Color(6)); break;
    case U_WMR_PATBLT: {
      // The raster operation is a 32-bit value at 6, followed by height at 10, width at 12 and the
      // point at 14.
      const QRectF dest(PointYX(r, 14), QSizeF(r.I16(12), r.I16(10)));
      canvas_.PatBlt(dest, r.U32(6));
      break;
    }
    case U_WMR_POLYGON: {
      const std::int16_t count = r.I16(6);
      // Counts of zero or less, including negative ones, draw nothing.
      if (count > 0) canvas_.Polygon(PointsXY(r, 8, static_cast<std::uint64_t>(count)));
      break;
    }
    case U_WMR_POLYLINE: {
      const std::int16_t count = r.I16(6);
      if (count > 0) canvas_.Polyline(PointsXY(r, 8, static_cast<std::uint64_t>(count)));
      break;
    }
    case U_WMR_POLYPOLYGON: {
      const std::uint16_t polys = r.U16(6);
      // Point counts fill the words from byte 8 and the points follow them. For two polygons of 3
      // and 4 points the counts are at 8 and 10, the first polygon at 12 and the second at 12 + 3
      // * 4 = 24. With no polygons, an empty list is still passed on.
      std::uint64_t at = 8 + std::uint64_t{polys} * 2;
      if (!r.Has(8, std::uint64_t{polys} * 2)) throw ShortRecord{};
      std::vector<QPolygonF> polygons;
      for (std::uint16_t p = 0; p < polys; ++p) {
        const std::uint16_t count = r.U16(8 + 2ull * p);
        polygons.push_back(PointsXY(r, at, count));
        at += std::uint64_t{count} * 4;
      }
      canvas_.PolyPolygon(polygons);
      break;
    }

    case U_WMR_INTERSECTCLIPRECT: canvas_.IntersectClipRect(RectBRTL(r, 6)); break;
    case U_WMR_EXCLUDECLIPRECT: canvas_.ExcludeClipRect(RectBRTL(r, 6)); break;
    case U_WMR_OFFSETCLIPRGN: canvas_.OffsetClipRegion(PointYX(r, 6)); break;

    case U_WMR_TEXTOUT: Text(r); break;
    case U_WMR_EXTTEXTOUT: ExtText(r); break;

    case U_WMR_DIBBITBLT:
    case U_WMR_DIBSTRETCHBLT:
    case U_WMR_STRETCHDIB:
    case U_WMR_SETDIBTODEV: Bitmap(r, type, paramWords); break;
    default: break;  // other records do not change the picture we draw
  }
}

// Result of reading the headers: headerSize is where the records begin, objects is the object
// table size, and width and height are the image size in pixels.
struct Framing {
  std::size_t headerSize = 0;
  std::uint16_t objects = 0;
  QRectF window;  // logical units drawn onto the whole image
  int width = 0;
  int height = 0;
};

// Calls visit(record, size, type) for each record after the headers until the end record.
template <class Visit>
void ForEachRecord(const char *data, std::size_t size, std::size_t headerSize, Visit visit) {
  const char *const end = data + size;
  const char *record = data + headerSize;
  // Reaching the end of the data without an end record is not an error; a tail shorter than 6
  // bytes, or a record libUEMF gives size 0, is refused, since advancing by 0 would never end.
  while (record < end) {
    if (end - record < 6) ThrowInvalid();
    const std::size_t recordSize = U_WMRRECSAFE_get(record, end);
    if (recordSize == 0) ThrowInvalid();
    const auto type = static_cast<std::uint8_t>(record[4]);
    if (type == U_WMR_EOF) break;
    if (!visit(RecordBytes(record, recordSize), type, static_cast<std::uint8_t>(record[5]))) break;
    record += recordSize;
  }
}

int CheckedSide(double pixels) {
  // The sign is dropped and the value rounded: -300.4 gives 300, while 0.4 rounds to 0 and is
  // refused like a non-finite value or one above kMaxSide.
  const double rounded = std::round(std::abs(pixels));
  if (!std::isfinite(rounded) || rounded < 1 || rounded > kMaxSide) ThrowInvalid();
  return static_cast<int>(rounded);
}

Framing ReadFraming(const char *data, std::size_t size) {
  U_WMRPLACEABLE placeable{};
  U_WMRHEADER header{};
  if (size < U_SIZE_WMRHEADER) ThrowInvalid();
  const int headerSize = wmfheader_get(data, data + size, &placeable, &header);
  if (headerSize <= 0 || static_cast<std::size_t>(headerSize) > size) ThrowInvalid();
  Framing framing;
  framing.headerSize = static_cast<std::size_t>(headerSize);
  framing.objects = header.nObjects;
  if (placeable.Key == kPlaceableKey) {
    // A zero Inch would divide by zero in the pixel sizes below.
    if (placeable.Inch == 0) ThrowInvalid();
    const QRectF box(QPointF(placeable.Dst.left, placeable.Dst.top),
                     QPointF(placeable.Dst.right, placeable.Dst.bottom));
    framing.window = box;
    framing.width = CheckedSide(box.width() * kScreenDpi / placeable.Inch);
    framing.height = CheckedSide(box.height() * kScreenDpi / placeable.Inch);
    return framing;
  }
  // Without the placeable header the picture takes the size of its window, in pixels.
  std::optional<QPointF> origin;
  std::optional<QSizeF> extent;
  ForEachRecord(data, size, framing.headerSize,
                [&](const RecordBytes &r, std::uint8_t type, std::uint8_t) {
                  try {
                    // Only the first origin and the first extent in the file count; later ones are
                    // ignored here.
                    if (type == U_WMR_SETWINDOWORG && !origin) origin = PointYX(r, 6);
                    if (type == U_WMR_SETWINDOWEXT && !extent) {
                      const QPointF e = PointYX(r, 6);
                      extent = QSizeF(e.x(), e.y());
                    }
                  } catch (const ShortRecord &) {
                  }
                  // Returning false stops the scan as soon as both values are known.
                  return !(origin && extent);
                });
  // Without a window extent there is no size for the image; a missing origin defaults to (0, 0).
  // The window keeps a negative extent, while the pixel sides use its magnitude.
  if (!extent) ThrowInvalid();
  framing.window = QRectF(origin.value_or(QPointF(0, 0)), *extent);
  framing.width = CheckedSide(extent->width());
  framing.height = CheckedSide(extent->height());
  return framing;
}

}  // namespace

QImage PlayWmf(const char *data, std::size_t size) {
  const Framing framing = ReadFraming(data, size);
  // The image is filled white first, so anything the records leave unpainted stays white.
  QImage image(framing.width, framing.height, QImage::Format_RGB888);
  if (image.isNull()) ThrowInvalid();
  image.fill(Qt::white);
  {
    Canvas canvas(image, QTransform(), 1, 1, true);
    // The framing window is set before any record plays so the logical window covers the whole
    // image; records may still change it afterwards.
    canvas.SetWindowOrg(framing.window.topLeft());
    canvas.SetWindowExt(framing.window.size());
    WmfPlayer player(canvas, framing.objects);
    ForEachRecord(data, size, framing.headerSize,
                  [&](const RecordBytes &r, std::uint8_t type, std::uint8_t paramWords) {
                    try {
                      player.Play(r, type, paramWords);
                    } catch (const ShortRecord &) {
                      // a record too short for its fields draws nothing
                    }
                    // Always continuing means a short record is skipped and playback goes on until
                    // the end record or the end of the data.
                    return true;
                  });
  }
  return image;
}

}  // namespace murel::platform::metafile
