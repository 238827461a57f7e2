#pragma once
// File > Recent Files: the last eight configuration files opened or saved, most recent
// first, kept per user in the XDG configuration folder (Murel/MurelEditor.conf), so
// every editor the user starts offers the same list.
#include <QString>
#include <QStringList>

namespace murel::editor {

class RecentFiles {
 public:
  static constexpr int kMax = 8;

  // The list kept in settingsFile (an INI file).
  explicit RecentFiles(QString settingsFile = DefaultLocation());
  static QString DefaultLocation();

  QStringList Files() const;
  // Puts a file (by its absolute path) first; the ninth and older drop off.
  void Add(const QString &path);
  void Remove(const QString &path);

 private:
  void Store(const QStringList &files);

  QString settingsFile_;
};

}  // namespace murel::editor
