// The picture decoders: BMP, ICO and PNG through Qt, JPEG through libjpeg, GIF through giflib,
// and the choice of decoder by a file's ending.
#include "platform/pictures/picture_decoders.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

#include "formats/error.h"
#include "platform/pictures/metafile.h"

// libjpeg's headers need FILE and size_t declared first.
#include <gif_lib.h>
#include <jerror.h>
#include <jpeglib.h>

namespace murel::platform {

namespace {

bool TooLarge(int64_t width, int64_t height) {
  return width <= 0 || height <= 0 || width * height > kMaxPicturePixels;
}

// ---- BMP -------------------------------------------------------------------------------

uint32_t Le16(const QByteArray &b, int at) {
  return uint32_t(uchar(b[at])) | uint32_t(uchar(b[at + 1])) << 8;
}
uint32_t Le32(const QByteArray &b, int at) { return Le16(b, at) | Le16(b, at + 2) << 16; }

// Whether the pixel rows of an uncompressed bitmap reach past the end of the file.
bool UncompressedBitmapIsShort(const QByteArray &b) {
  if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') return false;  // Qt refuses these
  const int64_t pixelsAt = Le32(b, 10);
  const uint32_t headerSize = Le32(b, 14);
  int64_t width = 0, height = 0, bitCount = 0;
  if (headerSize == 12) {  // OS/2 core header, never compressed
    width = int16_t(Le16(b, 18));
    height = int16_t(Le16(b, 20));
    bitCount = Le16(b, 24);
  } else {
    if (b.size() < 34) return false;
    width = int32_t(Le32(b, 18));
    height = int32_t(Le32(b, 22));
    bitCount = Le16(b, 28);
    const uint32_t compression = Le32(b, 30);
    // Plain rows: BI_RGB, BI_BITFIELDS, BI_ALPHABITFIELDS.
    if (compression != 0 && compression != 3 && compression != 6) return false;
  }
  if (width <= 0 || height == 0 || bitCount <= 0 || bitCount > 32) return false;
  const int64_t rowBytes = (width * bitCount + 31) / 32 * 4;
  return pixelsAt + rowBytes * (height < 0 ? -height : height) > b.size();
}

// ---- JPEG ------------------------------------------------------------------------------

struct JpegErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

[[noreturn]] void JpegErrorExit(j_common_ptr cinfo) {
  auto *err = reinterpret_cast<JpegErrorManager *>(cinfo->err);
  std::longjmp(err->jump, 1);
}

// Warnings (a truncated file, extraneous bytes) do not stop decoding and are not shown.
void JpegSilentMessage(j_common_ptr) {}

Error JpegError(int code) {
  return Error(Message(MUREL_TEXT("murel::platform::Pictures", "JPEG error #%1"),
                       {std::to_string(code)}));
}

Error InvalidBitmap() {
  return Error(Message(MUREL_TEXT("murel::platform::Pictures", "Bitmap image is not valid")));
}

// Decodes into `image`; returns 0 on success or the libjpeg message code of the failure.
// Kept free of objects with destructors between setjmp and the calls that may longjmp.
int DecodeJpegInto(const QByteArray &bytes, QImage &image) {
  jpeg_decompress_struct cinfo{};
  JpegErrorManager err{};
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = JpegErrorExit;
  err.pub.output_message = JpegSilentMessage;
  if (setjmp(err.jump)) {
    const int code = err.pub.msg_code;
    jpeg_destroy_decompress(&cinfo);
    return code == 0 ? JERR_UNKNOWN_MARKER : code;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(bytes.constData()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  if (TooLarge(cinfo.image_width, cinfo.image_height)) {
    jpeg_destroy_decompress(&cinfo);
    return JERR_IMAGE_TOO_BIG;
  }

  QImage::Format format = QImage::Format_RGB32;
  switch (cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
      cinfo.out_color_space = JCS_GRAYSCALE;
      format = QImage::Format_Grayscale8;
      break;
    case JCS_CMYK:
    case JCS_YCCK:
      cinfo.out_color_space = JCS_CMYK;
      break;
    default:
      // Format_RGB32 is 0xffRRGGBB in native byte order.
      cinfo.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
      break;
  }
  jpeg_start_decompress(&cinfo);
  image = QImage(int(cinfo.output_width), int(cinfo.output_height), format);
  if (image.isNull()) {
    jpeg_destroy_decompress(&cinfo);
    return JERR_OUT_OF_MEMORY;
  }
  const bool cmyk = cinfo.out_color_space == JCS_CMYK;
  while (cinfo.output_scanline < cinfo.output_height) {
    uchar *line = image.scanLine(int(cinfo.output_scanline));
    JSAMPROW row = line;
    jpeg_read_scanlines(&cinfo, &row, 1);
    if (cmyk) {
      // CMYK JPEGs are written the Adobe way, with inverted ink values: a byte is 255 for
      // no ink. Converted in place: each pixel keeps its four bytes.
      auto *out = reinterpret_cast<QRgb *>(line);
      for (int x = 0; x < image.width(); ++x) {
        const uchar *p = line + 4 * x;
        const int k = p[3];
        out[x] = qRgb(p[0] * k / 255, p[1] * k / 255, p[2] * k / 255);
      }
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return 0;
}

// ---- GIF -------------------------------------------------------------------------------

// Reads the records of a GIF up to its first frame, one at a time: a frame's size is
// checked against the pixel limit before a single row of it is decoded, and frames after
// the first are never read. (Reading the whole file first would decode every frame,
// whatever its size, to show one.)
QImage FirstGifFrame(GifFileType *gif) {
  if (TooLarge(gif->SWidth, gif->SHeight)) return QImage();
  GraphicsControlBlock gcb{};
  gcb.TransparentColor = NO_TRANSPARENT_COLOR;
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &type) != GIF_OK) return QImage();
    if (type == TERMINATE_RECORD_TYPE) return QImage();  // no frame at all
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType *block = nullptr;
      if (DGifGetExtension(gif, &code, &block) != GIF_OK) return QImage();
      if (code == GRAPHICS_EXT_FUNC_CODE && block &&
          DGifExtensionToGCB(size_t(block[0]), block + 1, &gcb) != GIF_OK)
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
      while (block) {
        if (DGifGetExtensionNext(gif, &block) != GIF_OK) return QImage();
      }
      continue;
    }
    if (type == IMAGE_DESC_RECORD_TYPE) break;
  }
  if (DGifGetImageDesc(gif) != GIF_OK) return QImage();
  const GifImageDesc &desc = gif->Image;
  if (TooLarge(desc.Width, desc.Height)) return QImage();
  const ColorMapObject *map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
  if (!map || !map->Colors) return QImage();

  // The frame's rows, in file order; interlaced frames come in four passes.
  std::vector<GifByteType> raster(size_t(desc.Width) * size_t(desc.Height));
  const auto row = [&](int y) { return raster.data() + size_t(y) * size_t(desc.Width); };
  if (desc.Interlace) {
    static constexpr int kOffset[] = {0, 4, 2, 1};
    static constexpr int kJump[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
      for (int y = kOffset[pass]; y < desc.Height; y += kJump[pass])
        if (DGifGetLine(gif, row(y), desc.Width) != GIF_OK) return QImage();
    }
  } else {
    for (int y = 0; y < desc.Height; ++y)
      if (DGifGetLine(gif, row(y), desc.Width) != GIF_OK) return QImage();
  }

  // Pixels outside the first frame show nothing: they are left transparent.
  QImage image(gif->SWidth, gif->SHeight, QImage::Format_ARGB32);
  if (image.isNull()) return QImage();
  image.fill(Qt::transparent);
  QRgb palette[256];
  for (int i = 0; i < 256; ++i) {
    if (i < map->ColorCount) {
      const GifColorType &c = map->Colors[i];
      palette[i] = qRgb(c.Red, c.Green, c.Blue);
    } else {
      palette[i] = qRgb(0, 0, 0);  // index beyond the colour map
    }
  }
  if (gcb.TransparentColor >= 0 && gcb.TransparentColor < 256)
    palette[gcb.TransparentColor] = qRgba(0, 0, 0, 0);

  for (int y = 0; y < desc.Height; ++y) {
    const int canvasY = desc.Top + y;
    if (canvasY < 0 || canvasY >= image.height()) continue;
    auto *out = reinterpret_cast<QRgb *>(image.scanLine(canvasY));
    const GifByteType *in = row(y);
    for (int x = 0; x < desc.Width; ++x) {
      const int canvasX = desc.Left + x;
      if (canvasX < 0 || canvasX >= image.width()) continue;
      out[canvasX] = palette[in[x]];
    }
  }
  return image;
}

}  // namespace

QImage DecodeBitmap(const QString &file) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) throw InvalidBitmap();
  QByteArray bytes = in.readAll();
  // Qt's reader stops quietly at the end of a cut-off bitmap and leaves the rows it did not
  // read uninitialised; such a file is refused like any other broken bitmap.
  if (UncompressedBitmapIsShort(bytes)) throw InvalidBitmap();
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "bmp");
  reader.setDecideFormatFromContent(false);
  QImage image = reader.read();
  if (image.isNull()) throw InvalidBitmap();
  return image;
}

QImage DecodeJpeg(const QString &file) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) throw JpegError(JERR_INPUT_EMPTY);
  const QByteArray bytes = in.readAll();
  if (bytes.isEmpty()) throw JpegError(JERR_INPUT_EMPTY);
  QImage image;
  if (const int code = DecodeJpegInto(bytes, image)) throw JpegError(code);
  return image;
}

QImage DecodeGif(const QString &file) {
  int error = 0;
  GifFileType *gif = DGifOpenFileName(QFile::encodeName(file).constData(), &error);
  if (!gif) return QImage();
  QImage image = FirstGifFrame(gif);
  DGifCloseFile(gif, &error);
  return image;
}

QImage DecodeIcon(const QString &file) {
  QImageReader reader(file, "ico");
  reader.setDecideFormatFromContent(false);
  QImage best;
  const int count = reader.imageCount();
  for (int i = 0; i < std::max(count, 1); ++i) {
    if (i > 0 && !reader.jumpToImage(i)) break;
    QImage candidate = reader.read();
    if (candidate.isNull()) continue;
    if (best.isNull() ||
        int64_t(candidate.width()) * candidate.height() > int64_t(best.width()) * best.height())
      best = std::move(candidate);
  }
  if (best.isNull()) return best;
  return best.convertToFormat(QImage::Format_ARGB32);
}

QImage DecodePng(const QString &file) {
  QImageReader reader(file, "png");
  const QSize size = reader.size();
  if (!size.isValid() || TooLarge(size.width(), size.height())) return QImage();
  QImage image = reader.read();
  if (image.isNull()) return image;
  return image.convertToFormat(QImage::Format_ARGB32);
}

namespace {

// The last three characters of the name, a to z upper-cased.
QString ExtensionOf(const QString &file) {
  QString ext = file.right(3);
  for (QChar &c : ext)
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
  return ext;
}

}  // namespace

QImage DecodePictureFile(const QString &file) {
  const QString ext = ExtensionOf(file);
  if (ext == u"BMP") return DecodeBitmap(file);
  // JPEG files go by both of their usual endings.
  if (ext == u"JPG" || file.endsWith(u".jpeg", Qt::CaseInsensitive)) return DecodeJpeg(file);
  if (ext == u"GIF") return DecodeGif(file);
  if (ext == u"ICO") return DecodeIcon(file);
  if (ext == u"PNG") return DecodePng(file);
  if (ext == u"WMF" || ext == u"EMF") return LoadMetafile(file);
  // Any other ending: no picture, and the card still opens.
  return QImage();
}

}  // namespace murel::platform
