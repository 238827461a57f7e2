#pragma once
// Picture files of image objects: finding the file for an entry, and decoding it.
#include <QImage>
#include <QString>
#include <string_view>

#include "formats/layout_records.h"

namespace murel::platform {

struct PictureSettings {
  QString pictureDir;             // ends with a directory separator
  bool pictureDirExists = false;  // tested once at start-up
};

// The picture file of an image object. displayText is the image's display text (the
// joined field values of its field-number list) and is used when its DataField flag is set.
QString ResolvePictureFile(const FieldDef &image, std::string_view displayText,
                           const PictureSettings &settings);

// Decodes a picture file by its extension. Returns a null image when the file does not
// exist. BMP, JPEG and metafile decode failures throw murel::Error with the decoder's
// message; GIF and ICO failures give a null image.
QImage LoadPicture(const QString &file);

}  // namespace murel::platform
