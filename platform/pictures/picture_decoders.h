#pragma once
// One decoder per picture format. Each takes the path of an existing file.
#include <QImage>
#include <QString>
#include <cstdint>

namespace murel::platform {

// Largest picture decoded, in pixels (about 128 MB as 32-bit pixels); a header that asks
// for more is treated as a broken file rather than allocated.
constexpr int64_t kMaxPicturePixels = int64_t(1) << 25;

// Windows bitmap through Qt's reader; throws murel::Error("Bitmap image is not valid").
QImage DecodeBitmap(const QString &file);
// JPEG through libjpeg; throws murel::Error("JPEG error #<libjpeg message code>").
QImage DecodeJpeg(const QString &file);
// The first frame of a GIF, on a canvas of the logical screen size, transparency kept.
// Null when the file cannot be decoded.
QImage DecodeGif(const QString &file);
// The largest image of an icon file; null when the file cannot be decoded.
QImage DecodeIcon(const QString &file);
// A PNG through Qt's reader; null when the file cannot be decoded or is too large.
QImage DecodePng(const QString &file);

// Decodes an existing file by the last three characters of its name (BMP, EMF, GIF, ICO,
// JPG, PNG, WMF, any letter case), or by the ending ".jpeg" (any letter case), with the
// decoder above or the metafile player; a file with any other ending gives a null image.
// Errors as the decoder chosen.
QImage DecodePictureFile(const QString &file);

}  // namespace murel::platform
