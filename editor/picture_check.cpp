// The editor's check of picture names against the files the viewer would find.
#include "editor/picture_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/network_path.h"
#include "platform/qt_text.h"

namespace murel::editor {

namespace {

// A network path as a local one where its share is mounted.
QString Local(const QString &path) {
  if (!path.startsWith(u"//")) return path;
  return platform::LocalPathOfUniversal(path).value_or(path);
}

// Whether a file has this path, the letter case of its name ignored.
bool FileExists(const QString &path) {
  const QFileInfo info(path);
  if (info.isFile()) return true;
  const QDir dir = info.dir();
  if (!dir.exists()) return false;
  for (const QFileInfo &entry : dir.entryInfoList(QDir::Files | QDir::Hidden))
    if (entry.fileName().compare(info.fileName(), Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

std::optional<QString> MissingPictureNote(std::string_view name, std::string_view pictureDirSetting,
                                          const QString &configFile) {
  if (name.empty()) return std::nullopt;
  const QString written = platform::ToQString(name);
  const QString path = platform::PathFromSetting(name);
  if (QDir::isAbsolutePath(path)) {
    const QString local = Local(path);
    if (local.startsWith(u"//"))
      return QCoreApplication::translate(
                 "murel::editor::PictureCheck",
                 "No file %1 here: its share is not mounted on this computer.")
          .arg(written);
    if (FileExists(local)) return std::nullopt;
    return QCoreApplication::translate("murel::editor::PictureCheck", "No file %1.").arg(written);
  }
  QStringList folders;
  if (!pictureDirSetting.empty()) folders << Local(platform::PathFromSetting(pictureDirSetting));
  if (!configFile.isEmpty()) folders << QFileInfo(configFile).absolutePath();
  for (const QString &folder : folders)
    if (FileExists(QDir(folder).filePath(path))) return std::nullopt;
  return QCoreApplication::translate(
             "murel::editor::PictureCheck",
             "No file %1 in the picture folder or beside the configuration file.")
      .arg(written);
}

}  // namespace murel::editor
