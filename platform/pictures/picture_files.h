#pragma once
// Picture files of image objects: finding the file for an entry, and decoding it.
#include <QHash>
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <string_view>

#include "formats/layout_records.h"

namespace murel::platform {

struct PictureSettings {
  PictureSettings() = default;
  PictureSettings(QString dir, bool dirExists, QString configFolder = {},
                  std::function<std::optional<QString>(const QString &)> shareMounts = {})
      : pictureDir(std::move(dir)),
        pictureDirExists(dirExists),
        configDir(std::move(configFolder)),
        shares(std::move(shareMounts)) {}

  QString pictureDir;             // ends with a directory separator
  bool pictureDirExists = false;  // tested once at start-up
  // The configuration file's folder: the second place a relative default picture is
  // looked for. Empty: not looked for there.
  QString configDir;
  // The local path of a network path (//host/share/rest) on a mounted share; empty or
  // nothing: the path is used as written.
  std::function<std::optional<QString>(const QString &)> shares;
};

// Whether a name ends in an extension the picture loader reads (letter case ignored).
bool HasPictureExtension(const QString &name);

// The picture file of an image object. displayText is the image's display text (the
// joined field values of its field-number list) and is used when its DataField flag is set:
// in the picture directory, a name that already ends in a picture extension is tried as
// it is, then with each probe extension (.bmp, .emf, .gif, .ico, .jpg, then .png). The
// default picture is found as the picture directory is: a network path through its mount,
// a relative name in the picture directory, then in the configuration's folder, then in
// the working folder.
QString ResolvePictureFile(const FieldDef &image, std::string_view displayText,
                           const PictureSettings &settings);

// Decodes a picture file by its extension. Returns a null image when the file does not
// exist. BMP, JPEG and metafile decode failures throw murel::Error with the decoder's
// message; GIF and ICO failures give a null image. The format is chosen by the name's
// ending as DecodePictureFile chooses it; a file with any other ending gives a null image. The name's letter case is ignored when no file has the
// name exactly.
QImage LoadPicture(const QString &file);

class FileLookup;

// Decoded pictures by path, each valid while its file keeps its size and modification time,
// so that walking through entries that share pictures does not decode them again. Bounded
// in entries and bytes; the least recently used picture goes first. Like the file lookup it
// takes no lock: a thread that loads pictures has its own (the default one is the window's).
class PictureCache {
 public:
  explicit PictureCache(qsizetype maxEntries = 32, qint64 maxBytes = qint64(64) << 20);

  // The stored picture of `path` when it was stored for the same size and time.
  bool Find(const QString &path, qint64 size, int64_t mtimeNs, QImage *image);
  void Store(const QString &path, qint64 size, int64_t mtimeNs, const QImage &image);
  void Clear();
  qsizetype Count() const;

 private:
  struct Item {
    QString path;
    qint64 size = 0;
    int64_t mtimeNs = 0;
    QImage image;
  };
  void Remove(std::list<Item>::iterator it);

  qsizetype maxEntries_;
  qint64 maxBytes_;
  qint64 bytes_ = 0;
  std::list<Item> items_;  // most recently used first
  QHash<QString, std::list<Item>::iterator> byPath_;
};

// The cache LoadPicture uses.
PictureCache &DefaultPictureCache();

// The same, with the file lookup and picture cache given.
QString ResolvePictureFile(const FieldDef &image, std::string_view displayText,
                           const PictureSettings &settings, FileLookup &lookup);
QImage LoadPicture(const QString &file, FileLookup &lookup, PictureCache &cache);

// Whether a picture name built from an entry's fields may be looked up in the picture
// directory: a plain file name, never a path ("/", "\\", ".." or an absolute path).
bool IsPlainPictureName(const QString &name);

}  // namespace murel::platform
