// Temporary stand-in until the picture lookup and decoders are merged: the picture file
// is the image's Value and no picture is decoded.
#include "platform/pictures.h"

#include "platform/qt_text.h"

namespace murel::platform {

QString ResolvePictureFile(const FieldDef &image, std::string_view, const PictureSettings &) {
  return PathFromSetting(image.Value);
}

QImage LoadPicture(const QString &) { return {}; }

}  // namespace murel::platform
