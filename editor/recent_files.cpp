// The recent files list, kept in the user's configuration folder through the INI service
// (written whole and atomically, as every file the programs write).
#include "editor/recent_files.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "formats/config.h"
#include "formats/error.h"

namespace murel::editor {

namespace {

constexpr char kSection[] = "Recent";

std::string Key(int n) { return "File" + std::to_string(n); }

// Paths are kept as UTF-8 bytes: the INI service stores bytes as they are.
std::string Bytes(const QString &text) { return text.toUtf8().toStdString(); }

}  // namespace

RecentFiles::RecentFiles(QString settingsFile) : settingsFile_(std::move(settingsFile)) {}

QString RecentFiles::DefaultLocation() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/Murel/MurelEditor.conf");
}

QStringList RecentFiles::Files() const {
  const IniFile ini(Bytes(settingsFile_));
  QStringList files;
  for (int n = 1; n <= kMax; ++n) {
    const QString file = QString::fromStdString(ini.ReadString(kSection, Key(n), ""));
    if (!file.isEmpty() && !files.contains(file)) files.append(file);
  }
  return files;
}

void RecentFiles::Add(const QString &path) {
  const QString file = QFileInfo(path).absoluteFilePath();
  QStringList files = Files();
  files.removeAll(file);
  files.prepend(file);
  Store(files);
}

void RecentFiles::Remove(const QString &path) {
  QStringList files = Files();
  files.removeAll(path);
  Store(files);
}

void RecentFiles::Store(const QStringList &files) {
  IniFile ini(Bytes(settingsFile_));
  ini.EraseSection(kSection);
  for (int n = 1; n <= kMax && n <= files.size(); ++n)
    ini.WriteString(kSection, Key(n), Bytes(files[n - 1]));
  QDir().mkpath(QFileInfo(settingsFile_).absolutePath());
  try {
    ini.Save();
  } catch (const Error &) {
    // A list that cannot be kept is no reason to interrupt opening or saving a project.
  }
}

}  // namespace murel::editor
