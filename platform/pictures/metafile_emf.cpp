// Enhanced metafiles (EMF): records are checked with libUEMF, then played onto a Canvas.
#include <uemf.h>
#include <uemf_endian.h>
#include <uemf_safe.h>

#include <cmath>
#include <string>

#include "platform/pictures/metafile_canvas.h"
#include "platform/pictures/metafile_emf.h"
#include "platform/qt_text.h"

namespace murel::platform::metafile {

namespace {

// Set in the options when the string holds glyph indexes instead of characters; Text drops such
// records.
constexpr std::uint32_t kEtoGlyphIndex = 0x10;
// When set, the text record has no clipping rectangle, so the advance-array offset sits at 56
// instead of 72.
constexpr std::uint32_t kEtoNoRect = 0x100;
// When set, each advance entry is an x,y pair of 8 bytes rather than a single 4-byte x value.
constexpr std::uint32_t kEtoPdy = 0x2000;
// High bit of a SELECTOBJECT index: the rest names a stock object, not a table slot.
constexpr std::uint32_t kStockObject = 0x80000000;

// A POINTL: signed 32-bit x then y; a point past the record end raises ShortRecord through I32.
QPointF PointL(const RecordBytes &r, std::uint64_t offset) {
  return QPointF(r.I32(offset), r.I32(offset + 4));
}

// A RECTL as left, top, right, bottom, built from its two corners, so the size is exclusive: (10,
// 20, 110, 70) gives a 100 by 50 rectangle. A reversed rectangle keeps its negative width.
QRectF RectL(const RecordBytes &r, std::uint64_t offset) {
  const double left = r.I32(offset);
  const double top = r.I32(offset + 4);
  const double right = r.I32(offset + 8);
  const double bottom = r.I32(offset + 12);
  return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Six 32-bit floats in XFORM order (eM11, eM12, eM21, eM22, eDx, eDy), the same order QTransform's
// affine constructor takes.
QTransform XForm(const RecordBytes &r, std::uint64_t offset) {
  auto f = [&](int i) { return double{r.At<float>(offset + 4 * static_cast<std::uint64_t>(i))}; };
  return QTransform(f(0), f(1), f(2), f(3), f(4), f(5));
}

// Points of a poly record: count at countOffset, then the points (32- or 16-bit pairs).
QPolygonF Points(const RecordBytes &r, std::uint64_t countOffset, bool small) {
  // The whole point block is checked before reserve, so a large count in a short record throws
  // instead of reserving memory; 64-bit arithmetic keeps count times 8 from wrapping. For count 3
  // with 16-bit points, 12 bytes must fit from countOffset + 4.
  const std::uint32_t count = r.U32(countOffset);
  const std::uint64_t first = countOffset + 4;
  const std::uint64_t step = small ? 4 : 8;
  if (!r.Has(first, std::uint64_t{count} * step)) throw ShortRecord{};
  QPolygonF points;
  points.reserve(count);
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint64_t at = first + i * step;
    points.append(small ? QPointF(r.I16(at), r.I16(at + 2)) : PointL(r, at));
  }
  return points;
}

// Poly-poly records: nPolys, total points, the counts, then the points.
std::vector<QPolygonF> PolyPoints(const RecordBytes &r, bool small) {
  // The counts array starts at 32, after type, size, bounds and the two counts, and the points
  // follow it; both blocks are checked to fit before any polygon is built.
  const std::uint32_t polys = r.U32(24);
  const std::uint32_t total = r.U32(28);
  const std::uint64_t step = small ? 4 : 8;
  const std::uint64_t pointsAt = 32 + std::uint64_t{polys} * 4;
  if (!r.Has(32, std::uint64_t{polys} * 4) || !r.Has(pointsAt, std::uint64_t{total} * step)) {
    throw ShortRecord{};
  }
  std::vector<QPolygonF> result;
  std::uint64_t next = 0;
  for (std::uint32_t p = 0; p < polys; ++p) {
    const std::uint32_t count = r.U32(32 + std::uint64_t{p} * 4);
    // Each count must fit in the points still unused: with total 5 and counts 3 and 3, the second
    // sees 3 > 5 - 3 and the record is skipped. Points left over when the counts sum below total
    // are ignored.
    if (count > total - next) throw ShortRecord{};
    QPolygonF polygon;
    polygon.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i, ++next) {
      const std::uint64_t at = pointsAt + next * step;
      polygon.append(small ? QPointF(r.I16(at), r.I16(at + 2)) : PointL(r, at));
    }
    result.push_back(std::move(polygon));
  }
  return result;
}

// Rectangles of a RGNDATA structure at offset, limited to cbData bytes.
std::vector<QRectF> RegionRects(const RecordBytes &r, std::uint64_t offset, std::uint64_t cbData) {
  std::vector<QRectF> rects;
  // A region smaller than its 32-byte header yields no rectangles; with mode copy this reaches
  // SelectClipRegion as an empty region.
  if (cbData < 32) return rects;
  // nCount sits 8 bytes into the header; rectangles start at offset + 32, 16 bytes each, and must
  // fit both in cbData and in the record.
  const std::uint32_t count = r.U32(offset + 8);
  const std::uint64_t bytes = std::uint64_t{count} * 16;
  if (bytes > cbData - 32 || !r.Has(offset + 32, bytes)) throw ShortRecord{};
  rects.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) rects.push_back(RectL(r, offset + 32 + i * 16ull));
  return rects;
}

// A bitmap given by offset/size pairs of its BITMAPINFO and its bits inside the record.
QImage RecordDib(const RecordBytes &r, std::uint32_t usage, std::uint32_t offBmi,
                 std::uint32_t cbBmi, std::uint32_t offBits, std::uint32_t cbBits) {
  // Only bitmaps with RGB colour tables are decoded; palette-index usage and a missing BITMAPINFO
  // give a null image. Both byte ranges are checked against the record before their pointers go to
  // DecodeDib.
  if (usage != U_DIB_RGB_COLORS || cbBmi == 0) return {};
  if (!r.Has(offBmi, cbBmi) || !r.Has(offBits, cbBits)) return {};
  return DecodeDib(r.data() + offBmi, cbBmi, r.data() + offBits, cbBits);
}

// Whether the BITMAPINFO at offBmi describes a bottom-up bitmap (rows stored from the
// bottom), in which case source rectangles of StretchDIBits count from the bottom row.
bool BottomUp(const RecordBytes &r, std::uint32_t offBmi) {
  // A 12-byte core header has no signed height, so it is always bottom-up; a longer header is
  // bottom-up when its height at +8 is positive.
  const std::uint32_t headerSize = r.U32(offBmi);
  return headerSize == 12 || r.I32(offBmi + 8) > 0;
}

QRectF DibSource(const RecordBytes &r, const QImage &bitmap, std::uint32_t offBmi, QPointF src,
                 QPointF size) {
  double top = src.y();
  // Turns a bottom-counted source row into the top-down rows of the decoded image: height 100,
  // ySrc 10, cySrc 30 gives top 60.
  if (BottomUp(r, offBmi)) top = bitmap.height() - src.y() - size.y();
  return QRectF(src.x(), top, size.x(), size.y());
}

// LOGFONTW fields at their offsets (height 0, escapement 8, weight 16, flags 20 to 23, face 28);
// width and orientation are not read. The face stops at its first NUL, after 32 units or at the
// record end, so a truncated face does not skip the record.
LogFont ReadLogFont(const RecordBytes &r, std::uint64_t at) {
  LogFont font;
  font.height = r.I32(at);
  font.escapement = r.I32(at + 8);
  font.weight = r.I32(at + 16);
  font.italic = r.At<std::uint8_t>(at + 20) != 0;
  font.underline = r.At<std::uint8_t>(at + 21) != 0;
  font.strikeOut = r.At<std::uint8_t>(at + 22) != 0;
  font.charSet = r.At<std::uint8_t>(at + 23);
  std::u16string face;
  for (std::uint64_t i = 0; i < 32 && r.Has(at + 28 + 2 * i, 2); ++i) {
    const char16_t c = r.U16(at + 28 + 2 * i);
    if (c == 0) break;
    face.push_back(c);
  }
  font.face = QString::fromStdU16String(face);
  return font;
}

class EmfPlayer {
 public:
  // The table is sized to the header's handle count, which Slot and SELECTOBJECT also use as their
  // bound.
  EmfPlayer(Canvas &canvas, std::uint32_t handles) : canvas_(canvas), handles_(handles) {
    canvas_.ResizeObjectTable(handles);
  }

  void Play(const RecordBytes &r, std::uint32_t type);

 private:
  // Object slot of a create record; slot 0 belongs to the metafile itself.
  std::optional<std::size_t> Slot(std::uint32_t index) const {
    // Index 0 and indexes at or past the handle count give no slot, so creates and deletes naming
    // them are ignored.
    if (index == 0 || index >= handles_) return std::nullopt;
    return index;
  }
  void Create(std::uint32_t index, GdiObject object) {
    // The object is built before the slot is checked, so a short create record raises ShortRecord
    // even when its index is unusable.
    if (auto slot = Slot(index)) canvas_.StoreObject(*slot, std::move(object));
  }
  void Text(const RecordBytes &r, bool wide);
  void Bitmap(const RecordBytes &r, std::uint32_t type);

  Canvas &canvas_;
  std::uint32_t handles_;
};

void EmfPlayer::Text(const RecordBytes &r, bool wide) {
  TextOut text;
  // The EMRTEXT part starts at 36: reference point, character count at 44, string offset at 48 and
  // options at 52; string and advance offsets count from the record start.
  text.reference = PointL(r, 36);
  const std::uint32_t chars = r.U32(44);
  const std::uint32_t offString = r.U32(48);
  text.options = r.U32(52);
  if (text.options & kEtoGlyphIndex) return;  // glyph numbers of a font we do not have
  std::uint64_t next = 56;
  if (!(text.options & kEtoNoRect)) {
    text.rect = RectL(r, 56);
    next += 16;
  }
  const std::uint32_t offDx = r.U32(next);
  // In 64-bit arithmetic a 32-bit count times 2 cannot wrap; the memcpy below runs only after this
  // range check.
  const std::uint64_t bytes = std::uint64_t{chars} * (wide ? 2 : 1);
  if (!r.Has(offString, bytes)) throw ShortRecord{};
  if (wide) {
    std::u16string units(chars, u'\0');
    std::memcpy(units.data(), r.data() + offString, bytes);
    text.text = QString::fromStdU16String(units);
  } else {
    // Narrow text is exactly chars bytes from the record, needing no terminator.
    text.text = ToQString(std::string_view(r.data() + offString, chars));
  }
  // With the pair layout the stride is 8 and only the first value of each pair, the x advance, is
  // read.
  const std::uint64_t perChar = (text.options & kEtoPdy) ? 8 : 4;
  // An offset of 0, or an array that does not fit, leaves advances empty rather than skipping the
  // record.
  if (offDx != 0 && r.Has(offDx, std::uint64_t{chars} * perChar)) {
    text.advances.reserve(chars);
    for (std::uint64_t i = 0; i < chars; ++i) text.advances.push_back(r.I32(offDx + i * perChar));
  }
  canvas_.Text(text);
}

void EmfPlayer::Bitmap(const RecordBytes &r, std::uint32_t type) {
  switch (type) {
    case U_EMR_BITBLT:
    case U_EMR_STRETCHBLT: {
      // EMRBITBLT: destination at 24 to 40, raster operation at 40, source origin at 44, usage and
      // bitmap fields from 80; the source transform and background colour between them are not
      // read.
      const QRectF dest(PointL(r, 24), QSizeF(r.I32(32), r.I32(36)));
      const std::uint32_t rop = r.U32(40);
      const QPointF src = PointL(r, 44);
      const std::uint32_t usage = r.U32(80);
      const std::uint32_t offBmi = r.U32(84);
      const std::uint32_t cbBmi = r.U32(88);
      // With no BITMAPINFO the operation has no source bitmap, so it goes to PatBlt.
      if (cbBmi == 0) {
        canvas_.PatBlt(dest, rop);
        return;
      }
      const QImage bitmap = RecordDib(r, usage, offBmi, cbBmi, r.U32(92), r.U32(96));
      // BitBlt copies at one-to-one size; StretchBlt adds its own source size at 100 and 104.
      QSizeF srcSize = dest.size();
      if (type == U_EMR_STRETCHBLT) srcSize = QSizeF(r.I32(100), r.I32(104));
      canvas_.Blit(dest, bitmap, QRectF(src, srcSize), rop);
      return;
    }
    case U_EMR_SETDIBITSTODEVICE: {
      // Destination at 24, source origin at 32, source size at 40, then offBmi, cbBmi, offBits,
      // cbBits and usage from 48 to 64; the destination takes the source size, and the record
      // carries no raster operation, so a fixed one is passed.
      const QPointF dest = PointL(r, 24);
      const QPointF src = PointL(r, 32);
      const QPointF size = PointL(r, 40);
      const std::uint32_t offBmi = r.U32(48);
      const QImage bitmap = RecordDib(r, r.U32(64), offBmi, r.U32(52), r.U32(56), r.U32(60));
      if (bitmap.isNull()) return;
      canvas_.Blit(QRectF(dest, QSizeF(size.x(), size.y())), bitmap,
                   DibSource(r, bitmap, offBmi, src, size), 0x00CC0020);
      return;
    }
    case U_EMR_STRETCHDIBITS: {
      // Same layout up to usage, plus the raster operation at 68 and the destination size at 72.
      // All fields are read before the null check, so a short record is skipped even when its
      // bitmap could not be decoded.
      const QPointF dest = PointL(r, 24);
      const QPointF src = PointL(r, 32);
      const QPointF srcSize = PointL(r, 40);
      const std::uint32_t offBmi = r.U32(48);
      const QImage bitmap = RecordDib(r, r.U32(64), offBmi, r.U32(52), r.U32(56), r.U32(60));
      const std::uint32_t rop = r.U32(68);
      const QPointF destSize = PointL(r, 72);
      if (bitmap.isNull()) return;
      canvas_.Blit(QRectF(dest, QSizeF(destSize.x(), destSize.y())), bitmap,
                   DibSource(r, bitmap, offBmi, src, srcSize), rop);
      return;
    }
    default: return;
  }
}

// Every field goes through RecordBytes and is read before the canvas call it feeds, so a record
// too short for a field throws ShortRecord before the canvas changes. A case must also be listed
// in kDrawnTypes, or PlayEmf never passes it here.
void EmfPlayer::Play(const RecordBytes &r, std::uint32_t type) {
  switch (type) {
    // Poly records keep their count at 24, after type, size and bounds.
    case U_EMR_POLYBEZIER: canvas_.PolyBezier(Points(r, 24, false)); break;
    case U_EMR_POLYGON: canvas_.Polygon(Points(r, 24, false)); break;
    case U_EMR_POLYLINE: canvas_.Polyline(Points(r, 24, false)); break;
    case U_EMR_POLYBEZIERTO: canvas_.PolyBezierTo(Points(r, 24, false)); break;
    case U_EMR_POLYLINETO: canvas_.PolylineTo(Points(r, 24, false)); break;
    case U_EMR_POLYBEZIER16: canvas_.PolyBezier(Points(r, 24, true)); break;
    case U_EMR_POLYGON16: canvas_.Polygon(Points(r, 24, true)); break;
    case U_EMR_POLYLINE16: canvas_.Polyline(Points(r, 24, true)); break;
    case U_EMR_POLYBEZIERTO16: canvas_.PolyBezierTo(Points(r, 24, true)); break;
    case U_EMR_POLYLINETO16: canvas_.PolylineTo(Points(r, 24, true)); break;
    case U_EMR_POLYPOLYLINE: canvas_.PolyPolyline(PolyPoints(r, false)); break;
    case U_EMR_POLYPOLYGON: canvas_.PolyPolygon(PolyPoints(r, false)); break;
    case U_EMR_POLYPOLYLINE16: canvas_.PolyPolyline(PolyPoints(r, true)); break;
    case U_EMR_POLYPOLYGON16: canvas_.PolyPolygon(PolyPoints(r, true)); break;

    case U_EMR_SETWINDOWEXTEX: canvas_.SetWindowExt(QSizeF(r.I32(8), r.I32(12))); break;
    case U_EMR_SETWINDOWORGEX: canvas_.SetWindowOrg(PointL(r, 8)); break;
    case U_EMR_SETVIEWPORTEXTEX: canvas_.SetViewportExt(QSizeF(r.I32(8), r.I32(12))); break;
    case U_EMR_SETVIEWPORTORGEX: canvas_.SetViewportOrg(PointL(r, 8)); break;
    // Numerator and denominator pairs: x at 8 and 12, y at 16 and 20.
    case U_EMR_SCALEVIEWPORTEXTEX:
      canvas_.ScaleViewportExt(r.I32(8), r.I32(12), r.I32(16), r.I32(20));
      break;
    case U_EMR_SCALEWINDOWEXTEX:
      canvas_.ScaleWindowExt(r.I32(8), r.I32(12), r.I32(16), r.I32(20));
      break;
    case U_EMR_SETMAPMODE: canvas_.SetMapMode(r.U32(8)); break;
    case U_EMR_SETWORLDTRANSFORM: canvas_.SetWorldTransform(XForm(r, 8)); break;
    // The XFORM spans 8 to 32 and the mode follows it.
    case U_EMR_MODIFYWORLDTRANSFORM: canvas_.ModifyWorldTransform(XForm(r, 8), r.U32(32)); break;
    case U_EMR_SAVEDC: canvas_.SaveDc(); break;
    case U_EMR_RESTOREDC: canvas_.RestoreDc(r.I32(8)); break;

    case U_EMR_SETBKMODE: canvas_.SetBkMode(r.U32(8)); break;
    case U_EMR_SETPOLYFILLMODE: canvas_.SetPolyFillMode(r.U32(8)); break;
    case U_EMR_SETTEXTALIGN: canvas_.SetTextAlign(r.U32(8)); break;
    case U_EMR_SETTEXTCOLOR: canvas_.SetTextColor(r.Color(8)); break;
    case U_EMR_SETBKCOLOR: canvas_.SetBkColor(r.Color(8)); break;
    case U_EMR_SETARCDIRECTION: canvas_.SetArcDirection(r.U32(8)); break;

    case U_EMR_SELECTOBJECT: {
      const std::uint32_t index = r.U32(8);
      // The whole index, high bit included, goes to SelectStockObject; other indexes past the
      // table are dropped.
      if (index & kStockObject) {
        canvas_.SelectStockObject(index);
      } else if (index < handles_) {
        canvas_.SelectObject(index);
      }
      break;
    }
    case U_EMR_DELETEOBJECT:
      if (auto slot = Slot(r.U32(8))) canvas_.DeleteObject(*slot);
      break;
    case U_EMR_CREATEPEN:
      // LOGPEN: style at 12, width as the x of a point at 16 (its y is skipped), colour at 24.
      Create(r.U32(8), PenObject{MakePen(r.U32(12), r.I32(16), r.Color(24))});
      break;
    case U_EMR_EXTCREATEPEN: {
      // EXTLOGPEN starts at 28 after four bitmap fields; any bit in the pen-type field marks a
      // geometric pen, whose width at 32 is used, while cosmetic pens get width 0.
      const std::uint32_t style = r.U32(28);
      const bool geometric = (style & 0x000F0000) != 0;
      Create(r.U32(8), PenObject{MakePen(style, geometric ? r.U32(32) : 0, r.Color(40))});
      break;
    }
    case U_EMR_CREATEBRUSHINDIRECT:
      // LOGBRUSH: style at 12, colour at 16, hatch at 20.
      Create(r.U32(8), BrushObject{MakeBrush(r.U32(12), r.Color(16), r.U32(20))});
      break;
    case U_EMR_CREATEDIBPATTERNBRUSHPT:
    case U_EMR_CREATEMONOBRUSH: {
      // Usage at 12 and the bitmap fields from 16; a bitmap that does not decode still fills the
      // slot, with a black brush.
      const QImage pattern = RecordDib(r, r.U32(12), r.U32(16), r.U32(20), r.U32(24), r.U32(28));
      Create(r.U32(8), BrushObject{pattern.isNull() ? QBrush(Qt::black) : QBrush(pattern)});
      break;
    }
    case U_EMR_EXTCREATEFONTINDIRECTW: Create(r.U32(8), ReadLogFont(r, 12)); break;
    // The palette only takes its slot, so later selects and deletes of that index find it
    // occupied.
    case U_EMR_CREATEPALETTE: Create(r.U32(8), OtherObject{}); break;

    case U_EMR_MOVETOEX: canvas_.MoveTo(PointL(r, 8)); break;
    case U_EMR_LINETO: canvas_.LineTo(PointL(r, 8)); break;
    case U_EMR_RECTANGLE: canvas_.Rectangle(RectL(r, 8)); break;
    case U_EMR_ELLIPSE: canvas_.Ellipse(RectL(r, 8)); break;
    case U_EMR_ROUNDRECT: canvas_.RoundRect(RectL(r, 8), QSizeF(r.I32(24), r.I32(28))); break;
    case U_EMR_ARC: canvas_.ArcShape(ArcKind::Arc, RectL(r, 8), PointL(r, 24), PointL(r, 32)); break;
    case U_EMR_CHORD:
      canvas_.ArcShape(ArcKind::Chord, RectL(r, 8), PointL(r, 24), PointL(r, 32));
      break;
    case U_EMR_PIE: canvas_.ArcShape(ArcKind::Pie, RectL(r, 8), PointL(r, 24), PointL(r, 32)); break;
    case U_EMR_ARCTO: canvas_.ArcTo(RectL(r, 8), PointL(r, 24), PointL(r, 32)); break;
    case U_EMR_ANGLEARC:
      // Centre at 8, unsigned radius at 16, then start and sweep angles as 32-bit floats.
      canvas_.AngleArc(PointL(r, 8), r.U32(16), r.At<float>(20), r.At<float>(24));
      break;
    case U_EMR_SETPIXELV: canvas_.SetPixel(PointL(r, 8), r.Color(16)); break;

    case U_EMR_BEGINPATH: canvas_.BeginPath(); break;
    case U_EMR_ENDPATH: canvas_.EndPath(); break;
    case U_EMR_ABORTPATH: canvas_.AbortPath(); break;
    case U_EMR_CLOSEFIGURE: canvas_.CloseFigure(); break;
    case U_EMR_FILLPATH: canvas_.FillPath(); break;
    case U_EMR_STROKEPATH: canvas_.StrokePath(); break;
    case U_EMR_STROKEANDFILLPATH: canvas_.StrokeAndFillPath(); break;
    case U_EMR_SELECTCLIPPATH: canvas_.SelectClipPath(r.U32(8)); break;

    case U_EMR_INTERSECTCLIPRECT: canvas_.IntersectClipRect(RectL(r, 8)); break;
    case U_EMR_EXCLUDECLIPRECT: canvas_.ExcludeClipRect(RectL(r, 8)); break;
    case U_EMR_OFFSETCLIPRGN: canvas_.OffsetClipRegion(PointL(r, 8)); break;
    case U_EMR_EXTSELECTCLIPRGN:
      // cbRgnData at 8, mode at 12, region data at 16.
      canvas_.SelectClipRegion(RegionRects(r, 16, r.U32(8)), r.U32(12));
      break;
    case U_EMR_FILLRGN: {
      // Region size at 24, brush index at 28, region data at 32; a brush index past the table
      // skips the fill.
      const std::uint32_t brush = r.U32(28);
      if (brush < handles_) canvas_.FillRects(RegionRects(r, 32, r.U32(24)), brush);
      break;
    }
    // PaintRgn has no brush field, so its region starts at 28 and the selected brush is used.
    case U_EMR_PAINTRGN: canvas_.FillRects(RegionRects(r, 28, r.U32(24)), std::nullopt); break;

    case U_EMR_EXTTEXTOUTA: Text(r, false); break;
    case U_EMR_EXTTEXTOUTW: Text(r, true); break;

    case U_EMR_BITBLT:
    case U_EMR_STRETCHBLT:
    case U_EMR_SETDIBITSTODEVICE:
    case U_EMR_STRETCHDIBITS: Bitmap(r, type); break;
    default: break;  // other records do not change the picture we draw
  }
}

// The record types the player uses; only these are read (and checked) field by field.
constexpr std::uint32_t kDrawnTypes[] = {
    U_EMR_ABORTPATH, U_EMR_ANGLEARC, U_EMR_ARC, U_EMR_ARCTO, U_EMR_BEGINPATH, U_EMR_BITBLT,
    U_EMR_CHORD, U_EMR_CLOSEFIGURE, U_EMR_CREATEBRUSHINDIRECT, U_EMR_CREATEDIBPATTERNBRUSHPT,
    U_EMR_CREATEMONOBRUSH, U_EMR_CREATEPALETTE, U_EMR_CREATEPEN, U_EMR_DELETEOBJECT,
    U_EMR_ELLIPSE, U_EMR_ENDPATH, U_EMR_EXCLUDECLIPRECT, U_EMR_EXTCREATEFONTINDIRECTW,
    U_EMR_EXTCREATEPEN, U_EMR_EXTSELECTCLIPRGN, U_EMR_EXTTEXTOUTA, U_EMR_EXTTEXTOUTW,
    U_EMR_FILLPATH, U_EMR_FILLRGN, U_EMR_INTERSECTCLIPRECT, U_EMR_LINETO,
    U_EMR_MODIFYWORLDTRANSFORM, U_EMR_MOVETOEX, U_EMR_OFFSETCLIPRGN, U_EMR_PAINTRGN, U_EMR_PIE,
    U_EMR_POLYBEZIER, U_EMR_POLYBEZIER16, U_EMR_POLYBEZIERTO, U_EMR_POLYBEZIERTO16,
    U_EMR_POLYGON, U_EMR_POLYGON16, U_EMR_POLYLINE, U_EMR_POLYLINE16, U_EMR_POLYLINETO,
    U_EMR_POLYLINETO16, U_EMR_POLYPOLYGON, U_EMR_POLYPOLYGON16, U_EMR_POLYPOLYLINE,
    U_EMR_POLYPOLYLINE16, U_EMR_RECTANGLE, U_EMR_RESTOREDC, U_EMR_ROUNDRECT, U_EMR_SAVEDC,
    U_EMR_SCALEVIEWPORTEXTEX, U_EMR_SCALEWINDOWEXTEX, U_EMR_SELECTCLIPPATH, U_EMR_SELECTOBJECT,
    U_EMR_SETARCDIRECTION, U_EMR_SETBKCOLOR, U_EMR_SETBKMODE, U_EMR_SETDIBITSTODEVICE,
    U_EMR_SETMAPMODE, U_EMR_SETPIXELV, U_EMR_SETPOLYFILLMODE, U_EMR_SETTEXTALIGN,
    U_EMR_SETTEXTCOLOR, U_EMR_SETVIEWPORTEXTEX, U_EMR_SETVIEWPORTORGEX, U_EMR_SETWINDOWEXTEX,
    U_EMR_SETWINDOWORGEX, U_EMR_SETWORLDTRANSFORM, U_EMR_STRETCHBLT, U_EMR_STRETCHDIBITS,
    U_EMR_STROKEANDFILLPATH, U_EMR_STROKEPATH,
};

// Linear search of kDrawnTypes; the answer decides whether a record is checked by libUEMF and
// played, or only size-checked and skipped.
bool IsDrawn(std::uint32_t type) {
  for (std::uint32_t drawn : kDrawnTypes) {
    if (drawn == type) return true;
  }
  return false;
}

// What SizeFromHeader gives PlayEmf: image size, the map from reference device to image, and the
// scale the fixed mapping modes use.
struct PictureSize {
  int width = 0;
  int height = 0;
  QTransform deviceToImage;
  double pixelsPerMmX = 0;
  double pixelsPerMmY = 0;
};

// The picture's size in pixels is its frame (0.01 mm) at the resolution of the reference
// device; the frame is drawn onto the whole image. Without a usable frame or device size
// the bounds (device pixels, inclusive) are used.
PictureSize SizeFromHeader(const RecordBytes &r) {
  // EMR_HEADER fields: bounds at 8, frame at 24, device size in pixels at 72 and in millimetres at
  // 80.
  const QRectF bounds = RectL(r, 8);
  const QRectF frame = RectL(r, 24);
  const double deviceX = r.I32(72);
  const double deviceY = r.I32(76);
  const double mmX = r.I32(80);
  const double mmY = r.I32(84);

  PictureSize size;
  double left, top, width, height;
  if (deviceX > 0 && deviceY > 0 && mmX > 0 && mmY > 0 && frame.width() > 0 &&
      frame.height() > 0) {
    // Example: a device 1000 pixels over 250 mm gives 4 pixels/mm, so a frame from 0 to 10000 (100
    // mm) becomes 400 pixels wide.
    size.pixelsPerMmX = deviceX / mmX;
    size.pixelsPerMmY = deviceY / mmY;
    left = frame.left() / 100 * size.pixelsPerMmX;
    top = frame.top() / 100 * size.pixelsPerMmY;
    width = frame.width() / 100 * size.pixelsPerMmX;
    height = frame.height() / 100 * size.pixelsPerMmY;
  } else {
    // Falls back to 96 pixels per inch; bounds are inclusive, so 0 to 99 spans 100 pixels.
    size.pixelsPerMmX = size.pixelsPerMmY = 96 / 25.4;
    left = bounds.left();
    top = bounds.top();
    width = bounds.width() + 1;
    height = bounds.height() + 1;
  }
  // Non-finite sizes are refused before rounding, and rounded sides below 1 or above kMaxSide make
  // the picture invalid.
  if (!std::isfinite(width) || !std::isfinite(height)) ThrowInvalid();
  const double roundedW = std::round(width);
  const double roundedH = std::round(height);
  if (roundedW < 1 || roundedH < 1 || roundedW > kMaxSide || roundedH > kMaxSide) ThrowInvalid();
  size.width = static_cast<int>(roundedW);
  size.height = static_cast<int>(roundedH);
  // Moves the frame's top-left corner to the origin, then scales by the rounding error: a width of
  // 400.4 rounds to 400 and is scaled by 400/400.4, so the frame fills the image exactly.
  size.deviceToImage = QTransform::fromTranslate(-left, -top) *
                       QTransform::fromScale(size.width / width, size.height / height);
  return size;
}

}  // namespace

QImage PlayEmf(const char *data, std::size_t size) {
  const char *const end = data + size;
  std::uint32_t recordSize = 0;
  std::uint32_t type = 0;
  // The first record must be a header that fits in the data and that libUEMF accepts; any failure
  // throws.
  if (size < U_SIZE_EMRHEADER_MIN ||
      !U_emf_record_sizeok(data, end, &recordSize, &type, 1) || type != U_EMR_HEADER ||
      recordSize < U_SIZE_EMRHEADER_MIN || !U_emf_record_safe(data)) {
    ThrowInvalid();
  }
  const RecordBytes header(data, recordSize);
  // The signature at 40 must be the enhanced-metafile one.
  if (header.U32(40) != U_ENHMETA_SIGNATURE) ThrowInvalid();
  const PictureSize picture = SizeFromHeader(header);

  // No alpha channel: the canvas draws on an opaque image filled white.
  QImage image(picture.width, picture.height, QImage::Format_RGB888);
  if (image.isNull()) ThrowInvalid();
  image.fill(Qt::white);
  {
    // The inner scope destroys the canvas and its painter before the image is returned.
    Canvas canvas(image, picture.deviceToImage, picture.pixelsPerMmX, picture.pixelsPerMmY, false);
    // The object table size comes from the 16-bit handle count at 56.
    EmfPlayer player(canvas, header.U16(56));
    const char *record = data + recordSize;
    while (record < end) {
      // Type and size need 8 bytes; fewer at the end make the whole file invalid.
      if (end - record < 8) ThrowInvalid();
      std::memcpy(&type, record, 4);
      std::memcpy(&recordSize, record + 4, 4);
      // Records the player reads get libUEMF's full checks; other types are only checked to be at
      // least 8 bytes, a multiple of 4 and within the file.
      if (IsDrawn(type)) {
        // libUEMF checks the records we draw ...
        if (!U_emf_record_sizeok(record, end, &recordSize, &type, 1) || recordSize < 8 ||
            !U_emf_record_safe(record)) {
          ThrowInvalid();
        }
        try {
          player.Play(RecordBytes(record, recordSize), type);
        } catch (const ShortRecord &) {
          // a record too short for its fields draws nothing
        }
      } else if (recordSize < 8 || recordSize % 4 != 0 ||
                 recordSize > static_cast<std::size_t>(end - record)) {
        ThrowInvalid();  // ... the others are skipped unread when they fit the file
      }
      // The end-of-file record stops playback even when bytes follow it. Both branches above
      // require a recordSize of at least 8, so each step advances.
      if (type == U_EMR_EOF) break;
      record += recordSize;
    }
  }
  return image;
}

}  // namespace murel::platform::metafile
