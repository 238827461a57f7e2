// Picture files: which file an image object resolves to, and how files decode.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "formats/error.h"
#include "platform/pictures/file_lookup.h"
#include "platform/pictures/picture_files.h"
#include "platform/pictures/picture_decoders.h"
#include "tests/common/test_support.h"

using namespace Qt::StringLiterals;
namespace fs = std::filesystem;

namespace murel::platform {
namespace {

// ---- helpers ----------------------------------------------------------------------------

// Runs a test inside `dir` as the current working directory.
class WorkingDirectory {
 public:
  // Saves the current path before switching so the destructor can put it back. Tests declare this
  // after their TempDir, so the old folder is current again before the temporary one is destroyed.
  explicit WorkingDirectory(const QString &dir) : previous_(QDir::currentPath()) {
    // Changes the process-wide working folder, so relative names in the code under test resolve
    // against `dir` until this object goes out of scope.
    QDir::setCurrent(dir);
  }
  ~WorkingDirectory() { QDir::setCurrent(previous_); }

 private:
  // The folder that was current when the object was made.
  QString previous_;
};

// QString::fromStdString reads the bytes as UTF-8.
QString Q(const std::string &s) { return QString::fromStdString(s); }

// Moves a file's or folder's modification time into the past, as for a picture folder that
// nobody has touched for a while.
void Age(const std::string &path, std::chrono::minutes age) {
  // Uses the filesystem clock because last_write_time takes a file_time_type. An age of 60 minutes
  // sets the time to one hour before now.
  fs::last_write_time(path, fs::file_time_type::clock::now() - age);
}

// Creates files (and folders, for names ending in "/") under `root`.
void MakeTree(const test::TempDir &root, const std::vector<std::string> &names) {
  for (const std::string &name : names) {
    // A trailing slash marks a folder, so "pics/Berg.bmp/" makes a folder with a picture's name,
    // which resolution has to skip.
    if (name.ends_with('/'))
      fs::create_directories(root.File(name));
    else
      test::WriteFile(root.File(name), "x");
  }
}

// One image block of a test GIF: its place and size on the logical screen, which may reach past
// the screen's edges.
struct GifFrame {
  int left, top, width, height;
  std::vector<GifByteType> pixels;  // width * height palette indices
  // Palette index that the graphics control block marks as transparent. NO_TRANSPARENT_COLOR
  // leaves every index opaque.
  int transparent = NO_TRANSPARENT_COLOR;
  bool interlaced = false;  // rows stored in the four passes of an interlaced frame
};

// Writes a GIF with a global palette of red, green, blue, white.
void WriteGif(const std::string &path, int screenWidth, int screenHeight,
              const std::vector<GifFrame> &frames) {
  int error = 0;
  // A false existence test lets an existing file be overwritten. The GIF test relies on this when
  // it writes picture.gif once per case.
  GifFileType *gif = EGifOpenFileName(path.c_str(), false, &error);
  ASSERT_NE(gif, nullptr);
  // Indices 0 to 3 of the global palette. Every frame uses it, since each image descriptor passes
  // no local palette.
  GifColorType colors[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
  ColorMapObject *map = GifMakeMapObject(4, colors);
  // Selects the GIF89a header, which graphics control extensions belong to.
  EGifSetGifVersion(gif, true);
  // Colour resolution 8 and background index 0. The screen size is set on its own and may be
  // smaller or larger than any frame.
  ASSERT_EQ(EGifPutScreenDesc(gif, screenWidth, screenHeight, 8, 0, map), GIF_OK);
  for (const GifFrame &frame : frames) {
    // Zero-initialised so the disposal and user-input fields stay 0. Each frame gets its own
    // control block carrying the delay and transparency.
    GraphicsControlBlock gcb{};
    gcb.DelayTime = 10;
    gcb.TransparentColor = frame.transparent;
    GifByteType extension[4];
    // Encodes the control block into its 4-byte extension body, hence the 4-byte buffer.
    const size_t length = EGifGCBToExtension(&gcb, extension);
    ASSERT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension), GIF_OK);
    ASSERT_EQ(
        EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlaced,
                         nullptr),
        GIF_OK);
    std::vector<GifByteType> pixels = frame.pixels;
    // Order in which rows are written: top to bottom, or the four interlace passes.
    std::vector<int> rows;
    if (frame.interlaced) {
      // Passes start at rows 0, 4, 2 and 1 with steps 8, 8, 4 and 2. For a height of 8 this gives
      // rows 0, 4, 2, 6, 1, 3, 5, 7, the order in which an interlaced GIF stores them.
      for (const auto &[first, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
        for (int y = first; y < frame.height; y += step) rows.push_back(y);
    } else {
      for (int y = 0; y < frame.height; ++y) rows.push_back(y);
    }
    // Each call writes one full row of `width` indices taken from the row-major vector, so
    // `pixels` must hold width * height entries.
    for (int y : rows)
      ASSERT_EQ(EGifPutLine(gif, pixels.data() + size_t(y) * size_t(frame.width), frame.width), GIF_OK);
  }
  GifFreeMapObject(map);
  // Closing writes the GIF trailer and releases the handle, so `gif` must not be touched
  // afterwards.
  ASSERT_EQ(EGifCloseFile(gif, &error), GIF_OK);
}

// Writes a CMYK JPEG the way Adobe programs do: inverted ink values, Adobe marker.
void WriteCmykJpeg(const std::string &path, int width, int height, const uint8_t inverted[4]) {
  // Binary mode, because the output is compressed JPEG data.
  FILE *out = std::fopen(path.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr err{};
  // The standard error manager's default handler ends the process on a libjpeg error rather than
  // returning to the test.
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, out);
  cinfo.image_width = JDIMENSION(width);
  cinfo.image_height = JDIMENSION(height);
  // Component count and input colour space must be set before jpeg_set_defaults, which picks the
  // stored colour space from them.
  cinfo.input_components = 4;
  cinfo.in_color_space = JCS_CMYK;
  jpeg_set_defaults(&cinfo);
  // TRUE forces baseline-compatible quantisation tables.
  jpeg_set_quality(&cinfo, 95, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  // One row of `width` pixels at four bytes each, every pixel holding the same inverted ink
  // values.
  std::vector<uint8_t> row(size_t(width) * 4);
  for (int x = 0; x < width; ++x) std::copy(inverted, inverted + 4, row.begin() + 4 * x);
  // The same row goes into every scanline, so the whole picture is one colour. next_scanline
  // advances by the count that jpeg_write_scanlines reports.
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  // Frees libjpeg's memory. The FILE is closed separately because jpeg_stdio_dest does not close
  // it.
  jpeg_destroy_compress(&cinfo);
  std::fclose(out);
}

// A 16x16 picture: red left half, blue right half (8x8 blocks keep JPEG exact enough).
QImage TwoHalves(QImage::Format format = QImage::Format_RGB32) {
  // Always drawn in RGB32 and then converted, so each format starts from the same pixels. For
  // Indexed8 the conversion builds a palette.
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(Qt::red);
  // Columns 8 to 15 turn blue, so the colour change falls on an 8-pixel block edge. The samples at
  // (3,3) and (12,12) each lie inside a block of one colour.
  for (int y = 0; y < 16; ++y)
    for (int x = 8; x < 16; ++x) image.setPixelColor(x, y, Qt::blue);
  return image.convertToFormat(format);
}

// True only when every channel, alpha included, is within `tolerance`. For example, JPEG red
// decoded as (240, 10, 5) passes with 24.
bool Near(QColor actual, QColor expected, int tolerance) {
  return std::abs(actual.red() - expected.red()) <= tolerance &&
         std::abs(actual.green() - expected.green()) <= tolerance &&
         std::abs(actual.blue() - expected.blue()) <= tolerance &&
         std::abs(actual.alpha() - expected.alpha()) <= tolerance;
}

// Returns the message of an Error thrown by LoadPicture, or "" when nothing was thrown, whether
// the picture loaded or came back null. Other exception types pass through.
std::string ErrorOf(const QString &file) {
  try {
    (void)LoadPicture(file);
  } catch (const Error &e) {
    return e.what();
  }
  return "";
}

// ---- resolution -------------------------------------------------------------------------

struct ResolveCase {
  // Label shown by SCOPED_TRACE when a case fails.
  const char *what;
  std::vector<std::string> files;  // under the temporary root; "work/" is the working folder
  // Set: the display text is probed as a file name in the picture folder. Clear: no probing at
  // all.
  bool dataField;
  // Whether the picture folder was found at start-up. False turns probing off even though the case
  // creates the folder.
  bool pictureDirExists;
  // The entry's text that is probed as a name. "{root}" is replaced here as well.
  std::string displayText;
  // Fallback name, read relative to the working folder. Backslashes become slashes, and letter
  // case is matched per component.
  std::string value;
  std::string defaultImageName;
  std::string expected;  // "{root}" stands for the temporary root
};

// Each case builds a fresh tree, so files from one case never affect another.
TEST(ResolvePictureFile, FollowsProbeOrderValueFallbackAndDefaultFiles) {
  // Together the cases fix several probe orders: bmp before jpg; emf before gif before ico before
  // jpg; then jpeg; then png. They also fix the fallback chain: Value, then DefaultImageName, then
  // default.* files in the working folder, with default.gif taken before default.jpg. An empty
  // expectation means no name came back.
  const std::vector<ResolveCase> cases = {
      // Probing the picture directory.
      {"bmp probed before jpg",
       {"pics/Berg.jpg", "pics/Berg.bmp"},
       true,
       true,
       "Berg",
       "",
       "",
       "{root}/pics/Berg.bmp"},
      {"emf before gif before ico",
       {"pics/Berg.ico", "pics/Berg.gif", "pics/Berg.emf"},
       true,
       true,
       "Berg",
       "",
       "",
       "{root}/pics/Berg.emf"},
      {"gif before ico before jpg",
       {"pics/Berg.jpg", "pics/Berg.ico", "pics/Berg.gif"},
       true,
       true,
       "Berg",
       "",
       "",
       "{root}/pics/Berg.gif"},
      {"joined field values with a blank",
       {"pics/Berg Oslo.bmp"},
       true,
       true,
       "Berg Oslo",
       "",
       "",
       "{root}/pics/Berg Oslo.bmp"},
      {"letter case ignored",
       {"pics/BERG.JPG"},
       true,
       true,
       "Berg",
       "",
       "",
       "{root}/pics/BERG.JPG"},
      {"exact case wins",
       {"pics/BERG.bmp", "pics/Berg.bmp", "pics/berg.BMP"},
       true,
       true,
       "Berg",
       "",
       "",
       "{root}/pics/Berg.bmp"},
      {"a folder is not a picture",
       {"pics/Berg.bmp/", "pics/Berg.gif"},
       true,
       true,
       "Berg",
       "",
       "",
       "{root}/pics/Berg.gif"},
      // Names that already carry an extension are tried as they are first.
      {"name with its extension",
       {"pics/E10000.jpg", "pics/E10000.jpg.bmp"},
       true,
       true,
       "E10000.jpg",
       "",
       "",
       "{root}/pics/E10000.jpg"},
      {"name with its extension, other letter case",
       {"pics/e10000.JPG"},
       true,
       true,
       "E10000.jpg",
       "",
       "",
       "{root}/pics/e10000.JPG"},
      {"name with an extension not read is probed",
       {"pics/v1.2.bmp"},
       true,
       true,
       "v1.2",
       "",
       "",
       "{root}/pics/v1.2.bmp"},
      {"png after the older formats",
       {"pics/Berg.png", "pics/Berg.jpg"},
       true,
       true,
       "Berg",
       "",
       "",
       "{root}/pics/Berg.jpg"},
      {"png alone", {"pics/Berg.png"}, true, true, "Berg", "", "", "{root}/pics/Berg.png"},
      // ".jpeg" is JPEG under its longer name: probed right after ".jpg", and a name
      // ending in it is tried as it is.
      {"jpeg probed", {"pics/Berg.jpeg"}, true, true, "Berg", "", "", "{root}/pics/Berg.jpeg"},
      {"jpeg in other letter case", {"pics/BERG.JPEG"}, true, true, "Berg", "", "",
       "{root}/pics/BERG.JPEG"},
      {"jpg before jpeg", {"pics/Berg.jpeg", "pics/Berg.jpg"}, true, true, "Berg", "", "",
       "{root}/pics/Berg.jpg"},
      {"jpeg before png", {"pics/Berg.png", "pics/Berg.jpeg"}, true, true, "Berg", "", "",
       "{root}/pics/Berg.jpeg"},
      {"name with its .jpeg extension", {"pics/E10000.jpeg", "pics/E10000.jpeg.bmp"}, true,
       true, "E10000.jpeg", "", "", "{root}/pics/E10000.jpeg"},
      {"name with .jpeg, other letter case", {"pics/e10000.Jpeg"}, true, true, "E10000.JPEG",
       "", "", "{root}/pics/e10000.Jpeg"},
      {"DefaultImageName in the picture folder first",
       {"pics/nophoto.jpg", "work/nophoto.jpg"},
       true,
       true,
       "Berg",
       "",
       "nophoto.jpg",
       "{root}/pics/nophoto.jpg"},
      {"Windows-1252 name",
       {"pics/S\xc3\xb8rensen.jpg"},
       true,
       true,
       "S\xf8rensen",
       "",
       "",
       "{root}/pics/S\xc3\xb8rensen.jpg"},
      // No probe hit, or no probing: Value, then DefaultImageName, then the default files.
      {"no hit: Value as a file name",
       {"pics/Other.bmp", "work/3"},
       true,
       true,
       "Berg",
       "3",
       "",
       "3"},
      {"picture folder missing at start-up",
       {"pics/Berg.bmp", "work/3"},
       true,
       false,
       "Berg",
       "3",
       "",
       "3"},
      {"literal Value, Windows path",
       {"work/pictures/logo.bmp"},
       false,
       true,
       "Berg",
       "pictures\\logo.bmp",
       "",
       "pictures/logo.bmp"},
      {"literal Value, letter case of folder and file",
       {"work/pictures/LOGO.bmp"},
       false,
       true,
       "",
       "Pictures\\logo.BMP",
       "",
       "pictures/LOGO.bmp"},
      {"DataField clear: no probing",
       {"pics/Berg.bmp", "work/nophoto.gif"},
       false,
       true,
       "Berg",
       "Berg",
       "nophoto.gif",
       "nophoto.gif"},
      {"DefaultImageName",
       {"work/nophoto.gif", "work/default.jpg"},
       true,
       true,
       "Berg",
       "3",
       "nophoto.gif",
       "nophoto.gif"},
      {"first default file",
       {"work/default.jpg", "work/default.gif"},
       true,
       true,
       "Berg",
       "3",
       "nophoto.gif",
       "default.gif"},
      {"default file in any letter case",
       {"work/DEFAULT.JPG"},
       true,
       true,
       "Berg",
       "",
       "",
       "DEFAULT.JPG"},
      {"default files only in the working folder",
       {"pics/default.bmp"},
       true,
       true,
       "Berg",
       "",
       "",
       ""},
      {"nothing: DefaultImageName as given",
       {},
       true,
       true,
       "Berg",
       "3",
       "nophoto.gif",
       "nophoto.gif"},
      {"DefaultImageName a folder",
       {"work/nophoto.gif/", "work/default.ico"},
       false,
       true,
       "",
       "",
       "nophoto.gif",
       "default.ico"},
      // Names from the entry that are paths are not probed in the picture directory.
      {"parent folder",
       {"secret.bmp", "work/nophoto.gif"},
       true,
       true,
       "../secret",
       "3",
       "nophoto.gif",
       "nophoto.gif"},
      {"sub folder", {"pics/sub/photo.bmp"}, true, true, "sub/photo", "", "", ""},
      {"backslash", {"pics/sub/photo.bmp"}, true, true, "sub\\photo", "", "", ""},
      {"two dots inside", {"pics/a..b.bmp"}, true, true, "a..b", "", "", ""},
      {"absolute path", {"secret.bmp"}, true, true, "{root}/secret", "", "", ""},
      {"unsafe name falls back to Value",
       {"pics/sub/photo.bmp", "work/3"},
       true,
       true,
       "sub/photo",
       "3",
       "",
       "3"},
  };
  for (const ResolveCase &c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir root;
    MakeTree(root, c.files);
    // Made after the listed files so both folders exist even when a case lists nothing under them.
    // Folders that already exist are left alone.
    fs::create_directories(root.File("work"));
    fs::create_directories(root.File("pics"));
    // Replaces only the first "{root}", and no case uses more than one.
    const auto withRoot = [&](std::string text) {
      if (const auto at = text.find("{root}"); at != std::string::npos)
        text.replace(at, 6, root.Path());
      return text;
    };
    // Relative results such as "3" or "default.gif" are names in work/, so those expectations stay
    // relative.
    WorkingDirectory cwd(Q(root.File("work")));
    FieldDef image;
    image.DataField = c.dataField;
    image.Value = c.value;
    image.DefaultImageName = c.defaultImageName;
    // The trailing slash makes the folder a prefix that file names are appended to.
    PictureSettings settings{Q(root.File("pics/")), c.pictureDirExists};
    const std::string text = withRoot(c.displayText);
    // Compared as std::string, so an empty result matches the cases that expect "".
    EXPECT_EQ(ResolvePictureFile(image, text, settings).toStdString(), withRoot(c.expected));
  }
}

// The default picture is found as the picture folder is: a network path through the mount
// of its share, a relative name in the picture folder, then beside the configuration.
TEST(ResolvePictureFile, DefaultPictureOnTheShareOrBesideTheConfiguration) {
  test::TempDir root;
  // mnt/ plays the mount of a network share and cfg/ the configuration folder. pics/ stays empty,
  // so no default picture is found there.
  MakeTree(root, {"mnt/Fotos/nophoto.jpg", "cfg/Fotos/beside.gif", "cfg/only.bmp", "pics/",
                  "work/"});
  WorkingDirectory cwd(Q(root.File("work")));
  // The last member maps a network path to a local one. nullopt means the share is not mounted.
  PictureSettings settings{Q(root.File("pics/")), true, Q(root.File("cfg")),
                           [&](const QString &path) -> std::optional<QString> {
                             if (!path.startsWith(u"//127.0.0.1/import/"_s, Qt::CaseInsensitive))
                               return std::nullopt;
                             // 19 is the length of the matched prefix, so the rest is appended to
                             // mnt/. For example, ".../import/Fotos/nophoto.jpg" becomes
                             // root/mnt/Fotos/nophoto.jpg.
                             return Q(root.File("mnt/")) + path.mid(19);
                           }};
  FieldDef image;
  image.DataField = true;
  const struct {
    std::string defaultImageName;
    std::string expected;
  } cases[] = {
      {"\\\\127.0.0.1\\import\\Fotos\\nophoto.jpg", root.File("mnt/Fotos/nophoto.jpg")},
      {"Fotos\\beside.gif", root.File("cfg/Fotos/beside.gif")},
      {"ONLY.BMP", root.File("cfg/only.bmp")},
      {"\\\\otherhost\\x\\nophoto.jpg", "//otherhost/x/nophoto.jpg"},  // not mounted
  };
  // The display text matches no file, so every result comes from the default-picture lookup. An
  // unmapped network path comes back with slashes even though it is missing.
  for (const auto &c : cases) {
    image.DefaultImageName = c.defaultImageName;
    EXPECT_EQ(ResolvePictureFile(image, "nobody", settings).toStdString(), c.expected)
        << c.defaultImageName;
  }
}

TEST(FileLookup, ReusesListingWhileFolderUnchanged) {
  test::TempDir root;
  MakeTree(root, {"pics/Berg.JPG", "pics/Hansen.bmp"});
  // Aged so that adding a file later moves the folder's time by a full hour, a change the lookup
  // sees even where timestamps are coarse.
  Age(root.File("pics"), std::chrono::minutes(60));
  FileLookup lookup;
  const QString dir = Q(root.File("pics/"));

  // Matching ignores letter case and returns the name as stored.
  EXPECT_EQ(lookup.FindFileIn(dir, u"berg.jpg"_s), dir + u"Berg.JPG"_s);
  EXPECT_EQ(lookup.FindFileIn(dir, u"Hansen.bmp"_s), dir + u"Hansen.bmp"_s);
  EXPECT_TRUE(lookup.FindFileIn(dir, u"Madsen.bmp"_s).isEmpty());
  // All three lookups, the miss included, are answered from one listing.
  EXPECT_EQ(lookup.ListingsRead(), 1);

  // A new picture changes the folder's time: the listing is read again and finds it.
  test::WriteFile(root.File("pics/MADSEN.BMP"), "x");
  EXPECT_EQ(lookup.FindFileIn(dir, u"Madsen.bmp"_s), dir + u"MADSEN.BMP"_s);
  EXPECT_EQ(lookup.ListingsRead(), 2);

  // A name is never split into folders.
  MakeTree(root, {"pics/sub/x.bmp"});
  // FindFileIn matches only names directly in `dir`, so a name with a slash misses.
  EXPECT_TRUE(lookup.FindFileIn(dir, u"sub/x.bmp"_s).isEmpty());
  // FindFile resolves each component of a full path regardless of case and returns the stored
  // spelling of both folder and file.
  EXPECT_EQ(lookup.FindFile(dir + u"SUB/X.BMP"_s), dir + u"sub/x.bmp"_s);
}

// ---- decoding ---------------------------------------------------------------------------

struct DecodeCase {
  // File name under the temporary root. Its extension decides the decoder.
  const char *file;
  QImage image;
  // Qt format name used to write the file, so only reading goes through the code under test.
  const char *format;
  // Largest channel difference allowed: 24 for JPEG's lossy coding, 0 for the lossless formats.
  int tolerance;
};

TEST(LoadPicture, DecodesEachFormatByItsExtension) {
  test::TempDir root;
  const std::vector<DecodeCase> cases = {
      {"photo.bmp", TwoHalves(), "BMP", 0},
      {"photo8.bmp", TwoHalves(QImage::Format_Indexed8), "BMP", 0},
      {"photo.jpg", TwoHalves(), "JPG", 24},
      {"PHOTO2.JPG", TwoHalves(), "JPG", 24},
      {"photo3.jpeg", TwoHalves(), "JPG", 24},
      {"PHOTO4.Jpeg", TwoHalves(), "JPG", 24},
      {"icon.ico", TwoHalves(QImage::Format_ARGB32), "ICO", 0},
      {"photo.png", TwoHalves(QImage::Format_ARGB32), "PNG", 0},
  };
  for (const DecodeCase &c : cases) {
    SCOPED_TRACE(c.file);
    const QString path = Q(root.File(c.file));
    ASSERT_TRUE(c.image.save(path, c.format));
    const QImage loaded = LoadPicture(path);
    // ASSERT ends the case before pixels are read from a picture of the wrong size.
    ASSERT_EQ(loaded.size(), QSize(16, 16));
    // (3,3) and (12,12) sit inside the red and the blue half.
    EXPECT_TRUE(Near(loaded.pixelColor(3, 3), Qt::red, c.tolerance))
        << loaded.pixelColor(3, 3).name().toStdString();
    EXPECT_TRUE(Near(loaded.pixelColor(12, 12), Qt::blue, c.tolerance));
  }
}

TEST(LoadPicture, DecodesGrayscaleAndCmykJpeg) {
  test::TempDir root;
  QImage gray(16, 16, QImage::Format_Grayscale8);
  gray.fill(QColor(100, 100, 100));
  ASSERT_TRUE(gray.save(Q(root.File("gray.jpg")), "JPG"));
  const QImage grayLoaded = LoadPicture(Q(root.File("gray.jpg")));
  ASSERT_FALSE(grayLoaded.isNull());
  // Tolerance 4 covers the lossy coding of a single grey.
  EXPECT_TRUE(Near(grayLoaded.pixelColor(5, 5), QColor(100, 100, 100), 4));

  // Inverted values: 255 means no ink and 0 full ink, so this pixel should decode to red.
  const uint8_t red[4] = {255, 0, 0, 255};  // no cyan, full magenta and yellow, no black
  WriteCmykJpeg(root.File("cmyk.jpg"), 16, 16, red);
  const QImage cmykLoaded = LoadPicture(Q(root.File("cmyk.jpg")));
  ASSERT_EQ(cmykLoaded.size(), QSize(16, 16));
  // 8 allows for lossy coding plus the conversion from CMYK to RGB.
  EXPECT_TRUE(Near(cmykLoaded.pixelColor(5, 5), Qt::red, 8))
      << cmykLoaded.pixelColor(5, 5).name().toStdString();
}

struct GifCase {
  const char *what;
  int screenWidth, screenHeight;
  std::vector<GifFrame> frames;
  // Colour expected at each point of the logical screen.
  std::vector<std::pair<QPoint, QColor>> expected;
};

TEST(LoadPicture, GifShowsFirstFrameOnLogicalScreen) {
  // Transparent black, expected where no frame pixel covers the screen or where the transparent
  // index is used.
  const QColor none(0, 0, 0, 0);
  // Trace of the second case: the frame starts at (2,1) and is 3 wide. Its first row of index 2
  // paints x 2 to 4 blue at y 1, and its second row of index 3 paints them white at y 2. So (4,2)
  // is white, while (0,0) and (5,4) stay uncovered.
  const std::vector<GifCase> cases = {
      {"animated: first frame only",
       2,
       2,
       {{0, 0, 2, 2, {0, 0, 0, 0}}, {0, 0, 2, 2, {1, 1, 1, 1}}},
       {{{0, 0}, Qt::red}, {{1, 1}, Qt::red}}},
      {"frame placed on a larger screen",
       6,
       5,
       {{2, 1, 3, 2, {2, 2, 2, 3, 3, 3}}},
       {{{2, 1}, Qt::blue}, {{4, 2}, Qt::white}, {{0, 0}, none}, {{5, 4}, none}}},
      {"transparent index kept",
       2,
       2,
       {{0, 0, 2, 2, {1, 3, 3, 1}, 3}},
       {{{0, 0}, Qt::green}, {{1, 0}, none}, {{0, 1}, none}, {{1, 1}, Qt::green}}},
      {"interlaced rows in their places",
       1,
       8,
       {{0, 0, 1, 8, {0, 1, 2, 3, 3, 2, 1, 0}, NO_TRANSPARENT_COLOR, true}},
       {{{0, 0}, Qt::red}, {{0, 1}, Qt::green}, {{0, 3}, Qt::white}, {{0, 4}, Qt::white},
        {{0, 6}, Qt::green}, {{0, 7}, Qt::red}}},
      {"frame reaching past the screen is clipped",
       2,
       2,
       {{1, 1, 3, 3, {2, 2, 2, 2, 2, 2, 2, 2, 2}}},
       {{{1, 1}, Qt::blue}, {{0, 0}, none}}},
  };
  test::TempDir root;
  for (const GifCase &c : cases) {
    SCOPED_TRACE(c.what);
    // One file name for all cases, so each case overwrites the previous file.
    const std::string path = root.File("picture.gif");
    WriteGif(path, c.screenWidth, c.screenHeight, c.frames);
    // For the interlaced case, the rows hold 0, 1, 2, 3, 3, 2, 1, 0 in image order. The file order
    // 0, 4, 2, 6, 1, 3, 5, 7 stores 0, 3, 2, 1, 1, 3, 2, 0, so a decoder that skipped
    // de-interlacing would show white, not green, at row 1.
    const QImage image = LoadPicture(Q(path));
    // The result has the logical screen's size, not the frame's.
    ASSERT_EQ(image.size(), QSize(c.screenWidth, c.screenHeight));
    // EXPECT_EQ on QColor compares exactly, alpha included.
    for (const auto &[point, color] : c.expected)
      EXPECT_EQ(image.pixelColor(point), color)
          << point.x() << "," << point.y() << " "
          << image.pixelColor(point).name(QColor::HexArgb).toStdString();
  }
}

TEST(LoadPicture, AGifFrameBeyondThePixelLimitIsRefusedBeforeItIsDecoded) {
  // A 16 x 16 screen whose first frame is 5793 x 5793 pixels, just over the limit.
  test::TempDir root;
  const std::string path = root.File("huge-frame.gif");
  const int side = 5793;
  // 5793 * 5793 is 33,558,849 pixels. The assertion keeps the case meaningful if the limit
  // changes.
  ASSERT_GT(int64_t(side) * side, platform::kMaxPicturePixels);
  // Every index is 1, and the screen is only 16 x 16, so the refusal has to come from the frame's
  // own size.
  WriteGif(path, 16, 16, {{0, 0, side, side, std::vector<GifByteType>(size_t(side) * side, 1)}});
  // The refusal gives a null picture, not an exception.
  EXPECT_TRUE(LoadPicture(Q(path)).isNull());
}

TEST(LoadPicture, MissingFoldersUnsupportedAndOtherCaseNames) {
  test::TempDir root;
  ASSERT_TRUE(TwoHalves().save(Q(root.File("real.jpg")), "JPG"));
  // The copies all hold JPEG bytes, so only their names differ.
  fs::copy_file(root.File("real.jpg"), root.File("photo.jpe"));
  fs::copy_file(root.File("real.jpg"), root.File("photo.png"));
  fs::copy_file(root.File("real.jpg"), root.File("UPPER.JPG"));
  fs::create_directories(root.File("folder.bmp"));

  EXPECT_TRUE(LoadPicture(Q(root.File("absent.jpg"))).isNull());
  EXPECT_TRUE(LoadPicture(QString()).isNull());
  EXPECT_TRUE(LoadPicture(Q(root.File("folder.bmp"))).isNull());
  EXPECT_TRUE(LoadPicture(Q(root.File("photo.jpe"))).isNull());  // not a picture ending
  // JPEG bytes under a .png name give a null picture without throwing, since a throw would fail
  // the test.
  EXPECT_TRUE(LoadPicture(Q(root.File("photo.png"))).isNull());
  // Only UPPER.JPG exists, so the lowercase name is found regardless of letter case.
  EXPECT_EQ(LoadPicture(Q(root.File("upper.jpg"))).size(), QSize(16, 16));
  // A relative name starting with ":" is a file, not one of Qt's built-in resources.
  fs::copy_file(root.File("real.jpg"), root.File(":colon.jpg"));
  // The relative name resolves against root only while this object lives.
  WorkingDirectory cwd(root.QPath());
  EXPECT_EQ(LoadPicture(u":colon.jpg"_s).size(), QSize(16, 16));
}

struct BrokenCase {
  const char *file;
  // File contents, possibly empty or cut short.
  std::string bytes;
  std::string error;  // expected message prefix; empty: no error and a null picture
};

TEST(LoadPicture, BrokenFilesGiveTheirMessageOrNothing) {
  test::TempDir root;
  // Writes a good picture with Qt and returns its bytes, the source for the damaged copies.
  const auto saved = [&](const char *format) {
    const std::string path = root.File(std::string("source.") + format);
    EXPECT_TRUE(TwoHalves(QImage::Format_ARGB32).save(Q(path), format));
    return test::ReadFile(path);
  };
  const std::string bmp = saved("bmp"), jpg = saved("jpg"), ico = saved("ico");
  const std::string gifPath = root.File("source.gif");
  // 256 entries fill the 16 x 16 frame with index 2.
  WriteGif(gifPath, 16, 16, {{0, 0, 16, 16, std::vector<GifByteType>(256, 2)}});
  const std::string gif = test::ReadFile(gifPath);
  const std::string garbage = "this is not a picture at all, just text\n";
  // First half of the bytes, rounded down.
  const auto half = [](const std::string &bytes) { return bytes.substr(0, bytes.size() / 2); };

  // BMP, JPEG and metafile damage raises an Error with its message, while GIF and ICO damage gives
  // a null picture silently. jpeg-as.bmp shows that the decoder follows the extension, not the
  // content.
  const std::vector<BrokenCase> cases = {
      {"short.bmp", half(bmp), "Bitmap image is not valid"},
      {"header.bmp", bmp.substr(0, 20), "Bitmap image is not valid"},
      {"garbage.bmp", garbage, "Bitmap image is not valid"},
      {"empty.bmp", "", "Bitmap image is not valid"},
      {"jpeg-as.bmp", jpg, "Bitmap image is not valid"},
      {"header.jpg", jpg.substr(0, 30), "JPEG error #"},
      {"garbage.jpg", garbage, "JPEG error #"},
      {"empty.jpg", "", "JPEG error #"},
      {"short.gif", half(gif), ""},
      {"garbage.gif", garbage, ""},
      {"empty.gif", "", ""},
      {"short.ico", half(ico), ""},
      {"garbage.ico", garbage, ""},
      {"garbage.wmf", garbage, "Metafile is not valid"},
      {"garbage.emf", garbage, "Metafile is not valid"},
  };
  for (const BrokenCase &c : cases) {
    SCOPED_TRACE(c.file);
    const QString path = Q(root.File(c.file));
    test::WriteFile(path.toStdString(), c.bytes);
    if (c.error.empty()) {
      EXPECT_TRUE(LoadPicture(path).isNull());
    } else {
      // ErrorOf runs again only to print the message when the check fails.
      EXPECT_TRUE(ErrorOf(path).starts_with(c.error)) << ErrorOf(path);
    }
  }
  // A JPEG cut inside its picture data still shows what arrived; the rest is filled in.
  QImage noisy(64, 64, QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) noisy.setPixel(x, y, qRgb(x * 4, y * 4, (x * y) % 256));
  const QString cut = Q(root.File("cut.jpg"));
  ASSERT_TRUE(noisy.save(cut, "JPG"));
  const std::string whole = test::ReadFile(cut.toStdString());
  // Keeps the first three quarters, for example 3000 of 4000 bytes.
  test::WriteFile(cut.toStdString(), whole.substr(0, whole.size() * 3 / 4));
  // The full dimensions still come back rather than an error or a null picture.
  EXPECT_EQ(LoadPicture(cut).size(), QSize(64, 64));
}

TEST(PictureCache, ReusesDecodedPictureUntilFileChanges) {
  test::TempDir root;
  const std::string path = root.File("photo.bmp");
  ASSERT_TRUE(TwoHalves().save(Q(path), "BMP"));
  // Aged one hour so the file does not count as just written, and its decoded picture is kept.
  Age(path, std::chrono::minutes(60));
  FileLookup lookup;
  // Holds at most 2 decoded pictures.
  PictureCache cache(2);

  const QImage first = LoadPicture(Q(path), lookup, cache);
  // An equal cacheKey means the second call returned the stored QImage instead of decoding again.
  EXPECT_EQ(LoadPicture(Q(path), lookup, cache).cacheKey(), first.cacheKey());

  QImage green(4, 4, QImage::Format_RGB32);
  green.fill(Qt::green);
  ASSERT_TRUE(green.save(Q(path), "BMP"));
  // The rewrite set the time to now. Aging it to 30 minutes gives a time that differs from the
  // cached one and is not fresh, so the next load decodes the new contents.
  Age(path, std::chrono::minutes(30));
  const QImage changed = LoadPicture(Q(path), lookup, cache);
  EXPECT_EQ(changed.size(), QSize(4, 4));
  EXPECT_EQ(changed.pixelColor(0, 0), QColor(Qt::green));

  // A file written just now is decoded every time: it may still be being written.
  const std::string fresh = root.File("fresh.bmp");
  ASSERT_TRUE(green.save(Q(fresh), "BMP"));
  // Different keys show that each call decoded the file.
  EXPECT_NE(LoadPicture(Q(fresh), lookup, cache).cacheKey(),
            LoadPicture(Q(fresh), lookup, cache).cacheKey());

  // The cache keeps at most its number of entries.
  for (const char *name : {"a.bmp", "b.bmp", "c.bmp"}) {
    // Each file is aged, so all three are eligible for the cache of 2.
    ASSERT_TRUE(green.save(Q(root.File(name)), "BMP"));
    Age(root.File(name), std::chrono::minutes(60));
    (void)LoadPicture(Q(root.File(name)), lookup, cache);
  }
  // Three cacheable loads leave the count at the capacity.
  EXPECT_EQ(cache.Count(), 2);
}

}  // namespace
}  // namespace murel::platform
