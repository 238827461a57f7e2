// Any bytes as a picture file of each format the decoders read: BMP, GIF, ICO, JPEG.
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "formats/error.h"
#include "platform/pictures/file_lookup.h"
#include "platform/pictures/picture_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // These three are static: they live across runs, so one temporary directory serves the whole
  // process.
  static QTemporaryDir dir;
  static murel::platform::FileLookup lookup;
  static murel::platform::PictureCache noCache(0);
  // The same bytes are saved under each of the four extensions in turn and loaded from that path.
  for (const char *ext : {"bmp", "gif", "ico", "jpg"}) {
    const QString path = dir.path() + QStringLiteral("/input.") + QString::fromLatin1(ext);
    {
      // The inner block closes the stream so the bytes are on disk before LoadPicture opens the
      // file; trunc drops the longer bytes of an earlier input.
      std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char *>(data), std::streamsize(size));
    }
    // A refusal with murel::Error is an accepted outcome.
    try {
      const QImage image = murel::platform::LoadPicture(path, lookup, noCache);
      (void)image.size();
    } catch (const murel::Error &) {
    }
  }
  return 0;
}
