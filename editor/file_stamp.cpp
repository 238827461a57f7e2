// The stamp of a configuration file: size, time stamp and a hash of its content.
#include "editor/file_stamp.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace murel::editor {

std::optional<FileStamp> StampOf(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!hash.addData(&file)) return std::nullopt;
  FileStamp stamp;
  const QFileInfo info(file);
  stamp.size = info.size();
  stamp.modified = info.lastModified().toUTC();
  stamp.hash = hash.result();
  return stamp;
}

bool ChangedSince(const FileStamp &remembered, const QString &path) {
  const QFileInfo info(path);
  if (!info.exists()) return false;
  if (info.size() != remembered.size) return true;
  // The same size: only the content decides, since a time stamp alone may move without a
  // change and, on a file system with coarse times, stay put through one.
  const std::optional<FileStamp> now = StampOf(path);
  return !now || now->hash != remembered.hash;
}

}  // namespace murel::editor
