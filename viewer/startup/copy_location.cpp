// Where the local copies go and where the locator file is looked for.
#include "viewer/startup/copy_location.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace murel::viewer {

namespace {

// Whether this user can create files in dir: asked of the file system (access(2) through
// QFileInfo), so a read-only mount or a folder owned by root both count as not writable.
bool FolderWritable(const QString &dir) {
  const QFileInfo info(dir);
  return info.isDir() && info.isWritable();
}

}  // namespace

QString LocalCopyFolder(const QString &programDir, const QString &cacheDir) {
  const QString program = QDir(programDir).absolutePath();
  if (FolderWritable(program) || cacheDir.isEmpty()) return program;
  const QString cache = QDir(cacheDir).absolutePath();
  QDir().mkpath(cache);
  return cache;
}

QStringList LocatorCandidates(const QString &programDir, const QStringList &configDirs) {
  QStringList candidates{QDir(programDir).absoluteFilePath(u"Murel.ini"_s)};
  for (const QString &dir : configDirs) {
    if (dir.isEmpty()) continue;
    const QString path = QDir(dir).absoluteFilePath(u"Murel.ini"_s);
    if (!candidates.contains(path)) candidates.push_back(path);
  }
  return candidates;
}

QString FindLocator(const QStringList &candidates) {
  for (const QString &path : candidates)
    if (QFileInfo(path).isFile()) return path;
  return {};
}

QString DesktopCacheFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

QStringList DesktopConfigFolders() {
  return QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
}

}  // namespace murel::viewer
