// The metafile player on small EMF and WMF files built here with libUEMF's record
// builders: picture size, colours at chosen pixels, and refusal of damaged files.
#include <gtest/gtest.h>
#include <uemf.h>
#include <uemf_utf.h>
#include <uwmf.h>

#include <QFile>
#include <QImage>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "formats/error.h"
#include "platform/pictures/metafile.h"
#include "tests/common/test_support.h"

namespace murel::platform {
namespace {

using murel::test::TempDir;

// EXPECT rather than ASSERT, so a file that fails to open still returns, with whatever readAll
// gives.
QByteArray ReadBytes(const std::string &path) {
  QFile file(QString::fromStdString(path));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

// Short wrappers over the libUEMF value builders; C keeps red, green and blue and drops alpha.
U_POINTL P(int x, int y) { return point32_set(x, y); }
U_RECTL R(int l, int t, int r, int b) { return rectl_set(P(l, t), P(r, b)); }
U_COLORREF C(QColor c) { return U_RGB(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()), static_cast<uint8_t>(c.blue())); }

// A 2 x 2 picture: red, green on top; blue, yellow below.
const QColor kQuad[4] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};

// The quad as a 24-bit DIB (bottom-up, as most writers store it).
struct Dib {
  // Lays out kQuad as RGBA bytes, first row first, and has RGBA_to_DIB turn them into 24-bit pixel
  // data with the row order inverted, so the rows are stored bottom-up.
  Dib() {
    std::vector<char> rgba;
    for (QColor c : kQuad) {
      rgba.insert(rgba.end(), {static_cast<char>(c.red()), static_cast<char>(c.green()),
                               static_cast<char>(c.blue()), static_cast<char>(255)});
    }
    PU_RGBQUAD table = nullptr;
    int tableSize = 0;
    RGBA_to_DIB(&px, &cbPx, &table, &tableSize, rgba.data(), 2, 2, 8, U_BCBM_COLOR24, 0,
                U_ROW_ORDER_INVERT);
    bmi = bitmapinfo_set(bitmapinfoheader_set(2, 2, 1, 24, U_BI_RGB, cbPx, 0, 0, 0, 0), table);
    // The colour table is released here, once bmi has been built from it.
    free(table);
  }
  // px and bmi come from the C library's allocator through libUEMF, so they are released with
  // free.
  ~Dib() {
    free(px);
    free(bmi);
  }
  // Pixel bytes of the DIB; cbPx is their byte count and bmi the header that describes them.
  char *px = nullptr;
  uint32_t cbPx = 0;
  PU_BITMAPINFO bmi = nullptr;
};

// An EMF whose reference device has one pixel per millimetre, so logical units in the
// default mapping are pixels of the picture.
class Emf {
 public:
  // Opens the file with 4096-byte buffers and a 64-entry handle table, writes a header sized for
  // width x height at 1.0, and selects the stock null pen, so shapes get no outline and only their
  // fill colours the pixels.
  Emf(int width = 100, int height = 50) {
    path_ = dir_.File("picture.emf");
    emf_start(path_.c_str(), 4096, 4096, &track_);
    emf_htable_create(64, 64, &handles_);
    U_SIZEL device, mm;
    U_RECTL bounds, frame;
    device_size(width, height, 1.0, &device, &mm);
    drawing_size(width, height, 1.0, &bounds, &frame);
    Add(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, device, mm, 0));
    Add(selectobject_set(U_NULL_PEN, handles_));
  }
  ~Emf() {
    emf_free(&track_);
    emf_htable_free(&handles_);
  }
  // U_REC_FREE hands the record to the track, which releases it, so callers pass freshly built
  // records and do not free them.
  Emf &Add(char *record) {
    emf_append(reinterpret_cast<PU_ENHMETARECORD>(record), track_, U_REC_FREE);
    return *this;
  }
  // Creates the brush in the next free handle slot, selects it at once, and returns its index.
  uint32_t Brush(QColor color, uint32_t style = U_BS_SOLID, int32_t hatch = 0) {
    uint32_t index = 0;
    Add(createbrushindirect_set(&index, handles_, logbrush_set(style, C(color), hatch)));
    Add(selectobject_set(index, handles_));
    return index;
  }
  // The pen's width goes into the x of the point that logpen_set takes.
  uint32_t Pen(QColor color, int width) {
    uint32_t index = 0;
    Add(createpen_set(&index, handles_, logpen_set(U_PS_SOLID, P(width, 0), C(color))));
    Add(selectobject_set(index, handles_));
    return index;
  }
  // A negative height asks for that character height in logical units; the UTF-16 face name is
  // released once it has been copied into the font.
  void Font(int height) {
    uint16_t *face = U_Utf8ToUtf16le("DejaVu Sans", 0, nullptr);
    U_LOGFONT font = logfont_set(height, 0, 0, 0, U_FW_BOLD, 0, 0, 0, U_ANSI_CHARSET, 0, 0, 0, 0, face);
    free(face);
    uint32_t index = 0;
    Add(extcreatefontindirectw_set(&index, handles_, reinterpret_cast<char *>(&font), nullptr));
    Add(selectobject_set(index, handles_));
  }
  // count is the byte length of text, which equals its character count only for ASCII such as
  // "HH".
  void Text(int x, int y, const std::string &text, bool wide) {
    std::vector<char> bytes;
    if (wide) {
      size_t length = 0;
      uint16_t *utf16 = U_Utf8ToUtf16le(text.c_str(), 0, &length);
      bytes.assign(reinterpret_cast<char *>(utf16), reinterpret_cast<char *>(utf16 + length));
      free(utf16);
    } else {
      bytes.assign(text.begin(), text.end());
    }
    const auto count = static_cast<uint32_t>(text.size());
    std::vector<uint32_t> dx(count, 26);  // wider than any glyph of the test font
    // The text block is released after the ExtTextOut record has been built from it.
    char *emrtext = emrtext_set(P(x, y), count, wide ? 2 : 1, bytes.data(), U_ETO_NONE,
                                U_RCL_DEF, dx.data());
    Add(wide ? U_EMREXTTEXTOUTW_set(U_RCL_DEF, U_GM_COMPATIBLE, 1, 1, reinterpret_cast<PU_EMRTEXT>(emrtext))
             : U_EMREXTTEXTOUTA_set(U_RCL_DEF, U_GM_COMPATIBLE, 1, 1, reinterpret_cast<PU_EMRTEXT>(emrtext)));
    free(emrtext);
  }
  // Appends the end-of-file record and finishes the file, then reads it back, so it belongs after
  // every drawing record.
  QByteArray Bytes() {
    Add(U_EMREOF_set(0, nullptr, track_));
    emf_finish(track_, handles_);
    return ReadBytes(path_);
  }
  EMFHANDLES *handles() { return handles_; }

 private:
  // dir_ is destroyed after the destructor body has freed the track and handle table.
  TempDir dir_;
  std::string path_;
  EMFTRACK *track_ = nullptr;
  EMFHANDLES *handles_ = nullptr;
};

// A placeable WMF of 1 x 0.5 inches at 1440 units per inch: 96 x 48 pixels, 15 units a pixel.
class Wmf {
 public:
  // The placeable header goes through wmf_header_append, not wmf_append.
  Wmf() {
    path_ = dir_.File("picture.wmf");
    wmf_start(path_.c_str(), 4096, 4096, &track_);
    wmf_htable_create(64, 64, &handles_);
    U_PAIRF size{1.0f, 0.5f};
    wmf_header_append(reinterpret_cast<U_METARECORD *>(U_WMRHEADER_set(&size, 1440)), track_,
                      U_REC_FREE);
  }
  ~Wmf() {
    wmf_free(&track_);
    wmf_htable_free(&handles_);
  }
  Wmf &Add(char *record) {
    wmf_append(reinterpret_cast<U_METARECORD *>(record), track_, U_REC_FREE);
    return *this;
  }
  void Brush(QColor color) {
    uint32_t index = 0;
    Add(wcreatebrushindirect_set(&index, handles_, U_WLOGBRUSH_set(U_BS_SOLID, C(color), 0)));
    Add(wselectobject_set(index, handles_));
  }
  // style lets a caller select a null pen, as PlaceableWmfTakesItsSizeAt96Dpi does before its
  // rectangle.
  void Pen(QColor color, int width, uint16_t style = U_PS_SOLID) {
    uint32_t index = 0;
    Add(wcreatepenindirect_set(&index, handles_, U_PEN_set(style, width, C(color))));
    Add(wselectobject_set(index, handles_));
  }
  // U_FONT_set allocates the font, which is released once the create record has been built from
  // it.
  void Font(int height) {
    U_FONT *font = U_FONT_set(static_cast<int16_t>(height), 0, 0, 0, U_FW_BOLD, 0, 0, 0,
                              U_ANSI_CHARSET, 0, 0, 0, 0, const_cast<char *>("DejaVu Sans"));
    uint32_t index = 0;
    Add(wcreatefontindirect_set(&index, handles_, font));
    Add(wselectobject_set(index, handles_));
    free(font);
  }
  QByteArray Bytes() {
    Add(U_WMREOF_set());
    wmf_finish(track_);
    return ReadBytes(path_);
  }

 private:
  TempDir dir_;
  std::string path_;
  WMFTRACK *track_ = nullptr;
  WMFHANDLES *handles_ = nullptr;
};

// 16-bit points and rectangles for the WMF records and the 16-bit EMF records; values are cast to
// int16_t, so they must fit its range.
U_POINT16 S(int x, int y) { return point16_set(static_cast<int16_t>(x), static_cast<int16_t>(y)); }
U_RECT16 R16(int l, int t, int r, int b) { return U_RECT16_set(S(l, t), S(r, b)); }

struct Expect {
  int x;
  int y;
  QColor color;
};

// On a mismatch the message names the colour actually found, not only the position.
void ExpectPixels(const QImage &image, const std::vector<Expect> &expected, const std::string &name) {
  for (const Expect &e : expected) {
    EXPECT_EQ(image.pixelColor(e.x, e.y), e.color)
        << name << " at " << e.x << "," << e.y << " is " << image.pixelColor(e.x, e.y).name().toStdString();
  }
}

// Whether some pixel inside area has the colour (text is checked this way).
bool AnyPixel(const QImage &image, QRect area, QColor color) {
  // Bounds are inclusive, as QRect's bottom and right are top + height - 1 and left + width - 1;
  // for QRect(0, 0, 0, 0) bottom is -1, so nothing is scanned and the result is false.
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (image.pixelColor(x, y) == color) return true;
    }
  }
  return false;
}

TEST(Metafile, EmfRedRectangleSizesThePictureFromItsFrame) {
  Emf emf(100, 50);
  emf.Brush(Qt::red);
  emf.Add(U_EMRRECTANGLE_set(R(10, 10, 60, 40)));
  // The picture must be 100 x 50 with a white background; (30, 25) lies inside the rectangle's
  // span of 10 to 60 by 10 to 40, and (80, 25) lies outside it.
  const QImage image = PlayMetafile(emf.Bytes());
  EXPECT_EQ(image.size(), QSize(100, 50));
  EXPECT_EQ(image.format(), QImage::Format_RGB888);
  ExpectPixels(image, {{30, 25, Qt::red}, {80, 25, Qt::white}, {5, 5, Qt::white}}, "rectangle");
}

struct EmfCase {
  const char *name;
  std::function<void(Emf &)> draw;
  std::vector<Expect> expected;
};

TEST(Metafile, EmfDrawingRecords) {
  // A horizontal line at y 25; a 5-unit pen covers (50, 25) but not (50, 10).
  const U_POINT16 line[] = {S(10, 25), S(90, 25)};
  const U_POINT16 triangle[] = {S(10, 45), S(50, 5), S(90, 45)};
  const U_POINTL star[] = {P(10, 10), P(90, 10), P(90, 40), P(10, 40)};
  const std::vector<EmfCase> cases = {
      {"thick polyline",
       [&](Emf &e) {
         e.Pen(Qt::blue, 5);
         e.Add(U_EMRPOLYLINE16_set(U_RCL_DEF, 2, line));
       },
       {{50, 25, Qt::blue}, {50, 10, Qt::white}}},
      {"polygon",
       [&](Emf &e) {
         e.Brush(Qt::green);
         e.Add(U_EMRPOLYGON16_set(U_RCL_DEF, 3, triangle));
       },
       {{50, 30, Qt::green}, {12, 10, Qt::white}}},
      {"32-bit polygon",
       [&](Emf &e) {
         e.Brush(Qt::blue);
         e.Add(U_EMRPOLYGON_set(U_RCL_DEF, 4, star));
       },
       {{50, 25, Qt::blue}, {5, 25, Qt::white}}},
      {"ellipse leaves its corners",
       [](Emf &e) {
         e.Brush(Qt::red);
         e.Add(U_EMRELLIPSE_set(R(0, 0, 100, 50)));
       },
       {{50, 25, Qt::red}, {2, 2, Qt::white}}},
      {"pie from 3 to 12 o'clock counter-clockwise",
       [](Emf &e) {
         e.Brush(Qt::red);
         // The pie runs from (100, 25), 3 o'clock, to (50, 0), 12 o'clock, so only the upper-right
         // quarter is filled: (70, 15) is red, while (30, 15) upper left and (70, 35) lower right
         // stay white.
         e.Add(U_EMRPIE_set(R(0, 0, 100, 50), P(100, 25), P(50, 0)));
       },
       {{70, 15, Qt::red}, {30, 15, Qt::white}, {70, 35, Qt::white}}},
      {"world transform moves the figure",
       [](Emf &e) {
         // The transform shifts x by 50, so the 0 to 40 square is drawn at 50 to 90: (70, 20) is
         // red and (20, 20) white.
         e.Add(U_EMRSETWORLDTRANSFORM_set(U_XFORM{1, 0, 0, 1, 50, 0}));
         e.Brush(Qt::red);
         e.Add(U_EMRRECTANGLE_set(R(0, 0, 40, 40)));
       },
       {{70, 20, Qt::red}, {20, 20, Qt::white}}},
      {"anisotropic window onto viewport",
       [](Emf &e) {
         // A 1000 x 500 window on a 100 x 50 viewport scales by one tenth, so the rectangle 100 to
         // 300 lands on pixels 10 to 30: (20, 20) is red and (40, 20) white.
         e.Add(U_EMRSETMAPMODE_set(U_MM_ANISOTROPIC));
         e.Add(U_EMRSETWINDOWEXTEX_set(sizel_set(1000, 500)));
         e.Add(U_EMRSETVIEWPORTEXTEX_set(sizel_set(100, 50)));
         e.Brush(Qt::red);
         e.Add(U_EMRRECTANGLE_set(R(100, 100, 300, 300)));
       },
       {{20, 20, Qt::red}, {40, 20, Qt::white}}},
      {"restored device context brings back the brush",
       [](Emf &e) {
         e.Brush(Qt::red);
         e.Add(U_EMRSAVEDC_set());
         e.Brush(Qt::blue);
         // -1 restores the most recently saved state, taken while the red brush was selected.
         e.Add(U_EMRRESTOREDC_set(-1));
         e.Add(U_EMRRECTANGLE_set(R(0, 0, 100, 50)));
       },
       {{50, 25, Qt::red}}},
      {"clip rectangle",
       [](Emf &e) {
         e.Add(U_EMRINTERSECTCLIPRECT_set(R(0, 0, 50, 50)));
         e.Brush(Qt::red);
         e.Add(U_EMRRECTANGLE_set(R(0, 0, 100, 50)));
       },
       {{25, 25, Qt::red}, {75, 25, Qt::white}}},
      {"filled path",
       [](Emf &e) {
         e.Brush(Qt::green);
         e.Add(U_EMRBEGINPATH_set());
         e.Add(U_EMRMOVETOEX_set(P(10, 10)));
         e.Add(U_EMRLINETO_set(P(60, 10)));
         e.Add(U_EMRLINETO_set(P(60, 40)));
         e.Add(U_EMRLINETO_set(P(10, 40)));
         e.Add(U_EMRCLOSEFIGURE_set());
         e.Add(U_EMRENDPATH_set());
         e.Add(U_EMRFILLPATH_set(U_RCL_DEF));
       },
       {{30, 25, Qt::green}, {80, 25, Qt::white}}},
      {"stock black brush",
       [](Emf &e) {
         // A stock object is selected straight away, with no create record before it.
         e.Add(U_EMRSELECTOBJECT_set(U_BLACK_BRUSH));
         e.Add(U_EMRRECTANGLE_set(R(0, 0, 50, 50)));
       },
       {{25, 25, Qt::black}, {75, 25, Qt::white}}},
      {"stretched 24-bit DIB",
       [](Emf &e) {
         Dib dib;
         // Each of the 2 x 2 source pixels is stretched over 50 x 25 picture pixels; since the DIB
         // is stored bottom-up, the expected top row showing red and green checks that rows are
         // flipped back.
         e.Add(U_EMRSTRETCHDIBITS_set(U_RCL_DEF, P(0, 0), P(100, 50), P(0, 0), P(2, 2),
                                      U_DIB_RGB_COLORS, U_SRCCOPY, dib.bmi, dib.cbPx, dib.px));
       },
       {{25, 12, kQuad[0]}, {75, 12, kQuad[1]}, {25, 37, kQuad[2]}, {75, 37, kQuad[3]}}},
  };
  // Each case starts from a fresh Emf, so no object or mode carries over between cases.
  for (const EmfCase &c : cases) {
    Emf emf;
    c.draw(emf);
    ExpectPixels(PlayMetafile(emf.Bytes()), c.expected, c.name);
  }
}

TEST(Metafile, EmfTextIsDrawnInItsColourAtItsAlignment) {
  struct Case {
    bool wide;
    uint32_t align;
    U_POINTL at;
    QRect inside;   // some text pixel lies here
    QRect outside;  // and none here
    int32_t height = -30;
  };
  // The third case anchors the baseline's right end at (95, 40), so the text must lie left of x
  // 96; the fourth font, at 400 units, is taller than the 50-pixel picture.
  const Case cases[] = {
      {true, U_TA_TOP | U_TA_LEFT, P(10, 5), QRect(10, 5, 60, 40), QRect(0, 0, 8, 50)},
      {false, U_TA_TOP | U_TA_LEFT, P(10, 5), QRect(10, 5, 60, 40), QRect(0, 0, 8, 50)},
      {true, U_TA_BASELINE | U_TA_RIGHT, P(95, 40), QRect(30, 5, 65, 36), QRect(96, 0, 4, 50)},
      // Letters too large for the glyph cache are filled as outlines.
      {true, U_TA_BASELINE | U_TA_LEFT, P(0, 50), QRect(0, 0, 100, 50), QRect(0, 0, 0, 0), -400},
  };
  for (const Case &c : cases) {
    Emf emf;
    emf.Font(c.height);
    emf.Add(U_EMRSETTEXTCOLOR_set(C(Qt::red)));
    // A transparent background leaves only glyph pixels red, so AnyPixel finds the text and
    // nothing around it.
    emf.Add(U_EMRSETBKMODE_set(U_TRANSPARENT));
    emf.Add(U_EMRSETTEXTALIGN_set(c.align));
    emf.Text(c.at.x, c.at.y, "HH", c.wide);
    const QImage image = PlayMetafile(emf.Bytes());
    EXPECT_TRUE(AnyPixel(image, c.inside, Qt::red)) << "wide " << c.wide << " align " << c.align;
    EXPECT_FALSE(AnyPixel(image, c.outside, Qt::red)) << "wide " << c.wide << " align " << c.align;
  }
}

TEST(Metafile, PlaceableWmfTakesItsSizeAt96Dpi) {
  // At 15 units a pixel the line at y 600 falls on pixel row 40, and its 60-unit pen is 4 pixels
  // thick.
  const U_POINT16 line[] = {S(0, 600), S(1440, 600)};
  Wmf wmf;
  wmf.Brush(Qt::red);
  // A null pen keeps the rectangle free of a black border; its 0 to 720 by 0 to 300 units cover
  // pixels 0 to 48 by 0 to 20.
  wmf.Pen(Qt::black, 0, U_PS_NULL);
  wmf.Add(U_WMRRECTANGLE_set(R16(0, 0, 720, 300)));
  wmf.Pen(Qt::blue, 60);
  wmf.Add(U_WMRPOLYLINE_set(2, line));
  Dib dib;
  // The bitmap fills units 720 to 1440 by 0 to 300, pixels 48 to 96 by 0 to 20, so each source
  // pixel covers 24 x 10 and its centre lies at x 48 + 12 or 48 + 36 and y 5 or 15.
  wmf.Add(U_WMRSTRETCHDIB_set(S(720, 0), S(720, 300), S(0, 0), S(2, 2), U_DIB_RGB_COLORS,
                              U_SRCCOPY, dib.bmi, dib.cbPx, dib.px));
  const QImage image = PlayMetafile(wmf.Bytes());
  EXPECT_EQ(image.size(), QSize(96, 48));
  EXPECT_EQ(image.format(), QImage::Format_RGB888);
  ExpectPixels(image,
               {{20, 10, Qt::red}, {48 + 12, 5, kQuad[0]}, {48 + 36, 5, kQuad[1]},
                {48 + 12, 15, kQuad[2]}, {48 + 36, 15, kQuad[3]}, {20, 40, Qt::blue},
                {20, 30, Qt::white}},
               "wmf");
}

TEST(Metafile, WmfTextAndWindowMapping) {
  Wmf wmf;
  wmf.Add(U_WMRSETWINDOWORG_set(S(0, 0)));
  // The window extent equals the 96 x 48 pixel size, so the text at (50, 5) falls in the right
  // half and pixels 0 to 47 must stay free of blue.
  wmf.Add(U_WMRSETWINDOWEXT_set(S(96, 48)));  // now one unit a pixel
  wmf.Font(-30);
  wmf.Add(U_WMRSETTEXTCOLOR_set(C(Qt::blue)));
  wmf.Add(U_WMRSETBKMODE_set(U_TRANSPARENT));
  wmf.Add(U_WMRTEXTOUT_set(S(50, 5), const_cast<char *>("HH")));
  const QImage image = PlayMetafile(wmf.Bytes());
  EXPECT_TRUE(AnyPixel(image, QRect(50, 5, 46, 40), Qt::blue));
  EXPECT_FALSE(AnyPixel(image, QRect(0, 0, 48, 48), Qt::blue));
}

// Writes a little-endian 32-bit value into bytes.
void Poke32(QByteArray &bytes, qsizetype at, uint32_t value) {
  std::memcpy(bytes.data() + at, &value, 4);
}

QByteArray RedRectangleEmf() {
  Emf emf;
  emf.Brush(Qt::red);
  emf.Add(U_EMRRECTANGLE_set(R(10, 10, 60, 40)));
  return emf.Bytes();
}

QByteArray RedRectangleWmf() {
  Wmf wmf;
  wmf.Brush(Qt::red);
  wmf.Add(U_WMRRECTANGLE_set(R16(0, 0, 720, 300)));
  return wmf.Bytes();
}

// An EMF whose bitmap claims 60000 x 60000 pixels over four pixels of data.
QByteArray HugeBitmapEmf() {
  Emf emf;
  Dib huge;
  // The header claims 60000 x 60000 pixels while cbPx and px still hold only the 2 x 2 data.
  huge.bmi->bmiHeader.biWidth = 60000;
  huge.bmi->bmiHeader.biHeight = 60000;
  emf.Add(U_EMRSTRETCHDIBITS_set(U_RCL_DEF, P(0, 0), P(100, 50), P(0, 0), P(2, 2),
                                 U_DIB_RGB_COLORS, U_SRCCOPY, huge.bmi, huge.cbPx, huge.px));
  return emf.Bytes();
}

TEST(Metafile, DamagedFilesAreRefused) {
  const QByteArray emf = RedRectangleEmf();
  const QByteArray wmf = RedRectangleWmf();
  uint32_t headerSize = 0;
  // Bytes 4 to 7 of the EMF header hold its record size, so headerSize + 4 below is the size field
  // of the first record after it.
  std::memcpy(&headerSize, emf.constData() + 4, 4);

  QByteArray emfPastEnd = emf;
  Poke32(emfPastEnd, headerSize + 4, 0x7FFFFFF0);  // first record after the header
  QByteArray emfHuge = emf;
  // Offsets 32 and 36 are the header frame's right and bottom, in hundredths of a millimetre, so
  // 100000000 is a kilometre.
  Poke32(emfHuge, 32, 100000000);  // frame right: a kilometre
  Poke32(emfHuge, 36, 100000000);
  QByteArray emfEmptyFrame = emf;
  Poke32(emfEmptyFrame, 32, 0);
  // Offset 16 is the bounds' right edge; set to -1 it lies left of the bounds' left edge, so the
  // bounds are empty, and the frame right is 0.
  Poke32(emfEmptyFrame, 8 + 8, 0xFFFFFFFF);  // and empty bounds
  QByteArray wmfPastEnd = wmf;
  // 22 bytes of placeable header plus 18 of standard header put the first record's 32-bit size
  // field, counted in 16-bit words, at byte 40.
  Poke32(wmfPastEnd, 22 + 18, 0x00FFFFFF);  // first record after the headers, in words
  QByteArray wmfHuge = wmf;
  // Placeable header bytes 10 and 11 are the box's right edge and bytes 14 and 15 the units per
  // inch; the checksum at byte 20 is recomputed below so only the size is wrong.
  wmfHuge[10] = char(0xFF);  // placeable box right = 0x7FFF units at 1 unit an inch
  wmfHuge[11] = char(0x7F);
  wmfHuge[14] = 1;
  wmfHuge[15] = 0;
  uint16_t checksum = 0;  // XOR of the ten words before it
  for (int i = 0; i < 10; ++i) {
    uint16_t word;
    std::memcpy(&word, wmfHuge.constData() + 2 * i, 2);
    checksum ^= word;
  }
  std::memcpy(wmfHuge.data() + 20, &checksum, 2);

  const struct {
    const char *name;
    QByteArray bytes;
  } cases[] = {
      {"empty", QByteArray()},
      {"text", QByteArray("this is not a picture at all, not a metafile either.....")},
      {"emf header only half there", emf.left(60)},
      {"emf cut inside a record", emf.left(emf.size() - 30)},
      {"emf record length past the end", emfPastEnd},
      {"emf of absurd size", emfHuge},
      {"emf without a size", emfEmptyFrame},
      {"emf bitmap larger than its data", HugeBitmapEmf()},
      {"wmf cut inside a record", wmf.left(wmf.size() - 5)},
      {"wmf headers cut", wmf.left(30)},
      {"wmf record length past the end", wmfPastEnd},
      {"wmf of absurd size", wmfHuge},
  };
  // Each case must throw murel::Error with exactly this message; returning normally counts as a
  // failure.
  for (const auto &c : cases) {
    try {
      PlayMetafile(c.bytes);
      ADD_FAILURE() << c.name << " was accepted";
    } catch (const murel::Error &e) {
      EXPECT_STREQ(e.what(), "Metafile is not valid") << c.name;
    }
  }
}

TEST(Metafile, BadObjectIndexesAndUnknownRecordsDrawTheRest) {
  Emf emf;
  // Index 5000 and the create at 9999 lie far past the 64-slot handle table.
  emf.Add(U_EMRSELECTOBJECT_set(5000));  // no such object
  emf.Add(U_EMRDELETEOBJECT_set(70000));
  emf.Add(U_EMRCREATEBRUSHINDIRECT_set(9999, logbrush_set(U_BS_SOLID, C(Qt::blue), 0)));
  emf.Add(U_EMRSELECTOBJECT_set(9999));
  // Three 32-bit words: record type 200 and size 12, the whole record, followed by one word of
  // zero.
  const uint32_t unknown[] = {200, 12, 0};  // a record type libUEMF does not know
  // Allocated with malloc because Add hands the record to libUEMF, which releases it.
  char *raw = static_cast<char *>(malloc(sizeof unknown));
  std::memcpy(raw, unknown, sizeof unknown);
  emf.Add(raw);
  emf.Brush(Qt::red);
  emf.Add(U_EMRRECTANGLE_set(R(10, 10, 60, 40)));
  // The red rectangle after the bad records must still be drawn normally.
  ExpectPixels(PlayMetafile(emf.Bytes()), {{30, 25, Qt::red}, {80, 25, Qt::white}}, "emf");

  Wmf wmf;
  wmf.Add(U_WMRSELECTOBJECT_set(999));
  wmf.Add(U_WMRDELETEOBJECT_set(999));
  wmf.Brush(Qt::red);
  wmf.Add(U_WMRRECTANGLE_set(R16(0, 0, 720, 300)));
  ExpectPixels(PlayMetafile(wmf.Bytes()), {{20, 10, Qt::red}}, "wmf");
}

TEST(Metafile, LoadMetafileReadsTheFile) {
  TempDir dir;
  const QByteArray bytes = RedRectangleEmf();
  murel::test::WriteFile(dir.File("logo.emf"), std::string_view(bytes.constData(), bytes.size()));
  EXPECT_EQ(LoadMetafile(QString::fromStdString(dir.File("logo.emf"))).size(), QSize(100, 50));
  // A missing file must throw murel::Error, not return an empty picture.
  EXPECT_THROW(LoadMetafile(QString::fromStdString(dir.File("missing.emf"))), murel::Error);
}

}  // namespace
}  // namespace murel::platform
