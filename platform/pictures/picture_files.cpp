// Pictures of image objects: finding the file for an entry, and decoding it through the
// decoded-picture cache.
#include "platform/pictures/picture_files.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <array>
#include <ctime>

#include "platform/pictures/file_lookup.h"
#include "platform/pictures/picture_decoders.h"
#include "platform/qt_text.h"

namespace murel::platform {

namespace {

// Tried after the picture name in the picture directory, in this order. ".jpeg" follows
// ".jpg" (the same format under its longer name). PNG comes last, so a folder that holds a
// PNG beside an older format keeps showing the older one.
constexpr std::array<const char16_t *, 7> kProbeExtensions = {
    u".bmp", u".emf", u".gif", u".ico", u".jpg", u".jpeg", u".png"};
// Endings the loader reads: a picture name ending in one of them is tried as it is.
constexpr std::array<const char16_t *, 8> kPictureExtensions = {
    u".bmp", u".emf", u".gif", u".ico", u".jpg", u".jpeg", u".png", u".wmf"};
// Fallback pictures, looked up by bare name in the current working directory.
constexpr std::array<const char16_t *, 5> kDefaultFiles = {
    u"default.bmp", u"default.emf", u"default.gif", u"default.ico", u"default.jpg"};

// A file modified this recently may still be being written (or rewritten within one tick
// of a coarse file-system clock): its picture is decoded but not kept.
constexpr int64_t kSettleNs = 2'000'000'000;

struct FileStatus {
  qint64 size = 0;
  int64_t mtimeNs = 0;
};

bool StatRegularFile(const QString &path, FileStatus *status) {
  if (path.isEmpty()) return false;
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  status->size = st.st_size;
  status->mtimeNs = int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  return true;
}

int64_t NowNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

qint64 ImageBytes(const QImage &image) { return image.sizeInBytes(); }

}  // namespace

bool HasPictureExtension(const QString &name) {
  for (const char16_t *ext : kPictureExtensions)
    if (name.endsWith(QString::fromUtf16(ext), Qt::CaseInsensitive)) return true;
  return false;
}

namespace {

// The default picture: a network path through the share's mount; a relative name in the
// picture directory, the configuration's folder, then the working folder.
QString FindDefaultPicture(const QString &fallback, const PictureSettings &settings,
                           FileLookup &lookup) {
  if (fallback.isEmpty()) return {};
  QString path = fallback;
  if (path.startsWith(u"//") && settings.shares)
    if (const std::optional<QString> local = settings.shares(path)) path = *local;
  if (QDir::isAbsolutePath(path)) return lookup.FindFile(path);
  if (settings.pictureDirExists)
    if (QString found = lookup.FindFile(settings.pictureDir + path); !found.isEmpty())
      return found;
  if (!settings.configDir.isEmpty()) {
    const QString dir = settings.configDir.endsWith(u'/') ? settings.configDir
                                                          : settings.configDir + u'/';
    if (QString found = lookup.FindFile(dir + path); !found.isEmpty()) return found;
  }
  return lookup.FindFile(path);
}

}  // namespace

bool IsPlainPictureName(const QString &name) {
  return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
         !name.contains(u"..") && !QDir::isAbsolutePath(name);
}

QString ResolvePictureFile(const FieldDef &image, std::string_view displayText,
                           const PictureSettings &settings, FileLookup &lookup) {
  if (image.DataField && settings.pictureDirExists) {
    const QString name = ToQString(displayText);
    // The name comes from the data file: it may only name a file inside the picture
    // directory, so a name that is a path is not probed there.
    if (IsPlainPictureName(name)) {
      QString dir = settings.pictureDir;
      dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
      if (HasPictureExtension(name))
        if (const QString found = lookup.FindFileIn(dir, name); !found.isEmpty()) return found;
      for (const char16_t *ext : kProbeExtensions) {
        const QString found = lookup.FindFileIn(dir, name + QString::fromUtf16(ext));
        if (!found.isEmpty()) return found;
      }
    }
  }
  if (const QString found = lookup.FindFile(PathFromSetting(image.Value)); !found.isEmpty())
    return found;
  const QString fallback = PathFromSetting(image.DefaultImageName);
  if (const QString found = FindDefaultPicture(fallback, settings, lookup); !found.isEmpty())
    return found;
  for (const char16_t *name : kDefaultFiles) {
    if (const QString found = lookup.FindFile(QString::fromUtf16(name)); !found.isEmpty())
      return found;
  }
  return fallback;
}

QString ResolvePictureFile(const FieldDef &image, std::string_view displayText,
                           const PictureSettings &settings) {
  return ResolvePictureFile(image, displayText, settings, DefaultFileLookup());
}

QImage LoadPicture(const QString &file, FileLookup &lookup, PictureCache &cache) {
  FileStatus status;
  QString path = file;
  if (!StatRegularFile(path, &status)) {
    path = lookup.FindFile(file);
    if (!StatRegularFile(path, &status)) return QImage();
  }
  // Decoded by its absolute path: Qt's file classes would take a relative name that starts
  // with ":" for one of the program's built-in resources.
  const QString absolute =
      path.startsWith(QLatin1Char('/')) ? path : QDir::currentPath() + QLatin1Char('/') + path;
  QImage image;
  if (cache.Find(absolute, status.size, status.mtimeNs, &image)) return image;
  image = platform::DecodePictureFile(absolute);
  if (NowNs() - status.mtimeNs >= kSettleNs)
    cache.Store(absolute, status.size, status.mtimeNs, image);
  return image;
}

QImage LoadPicture(const QString &file) {
  return LoadPicture(file, DefaultFileLookup(), DefaultPictureCache());
}

// ---- PictureCache ----------------------------------------------------------------------

PictureCache::PictureCache(qsizetype maxEntries, qint64 maxBytes)
    : maxEntries_(maxEntries), maxBytes_(maxBytes) {}

bool PictureCache::Find(const QString &path, qint64 size, int64_t mtimeNs, QImage *image) {
  const auto found = byPath_.constFind(path);
  if (found == byPath_.cend()) return false;
  const auto it = found.value();
  if (it->size != size || it->mtimeNs != mtimeNs) {
    Remove(it);
    return false;
  }
  items_.splice(items_.begin(), items_, it);
  *image = it->image;
  return true;
}

void PictureCache::Store(const QString &path, qint64 size, int64_t mtimeNs, const QImage &image) {
  if (const auto found = byPath_.constFind(path); found != byPath_.cend()) Remove(found.value());
  const qint64 bytes = ImageBytes(image);
  if (maxEntries_ <= 0 || bytes > maxBytes_) return;
  while (!items_.empty() && (qsizetype(items_.size()) >= maxEntries_ || bytes_ + bytes > maxBytes_))
    Remove(std::prev(items_.end()));
  items_.push_front(Item{path, size, mtimeNs, image});
  byPath_.insert(path, items_.begin());
  bytes_ += bytes;
}

void PictureCache::Remove(std::list<Item>::iterator it) {
  bytes_ -= ImageBytes(it->image);
  byPath_.remove(it->path);
  items_.erase(it);
}

void PictureCache::Clear() {
  items_.clear();
  byPath_.clear();
  bytes_ = 0;
}

qsizetype PictureCache::Count() const {
  return qsizetype(items_.size());
}

PictureCache &DefaultPictureCache() {
  static PictureCache cache;
  return cache;
}

}  // namespace murel::platform
