#pragma once
// What the editor remembers of the configuration file it opened or last saved, so that a
// save can tell whether another program (a second administrator's editor) wrote the file
// meanwhile. No widget in here.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace murel::editor {

struct FileStamp {
  qint64 size = 0;
  QDateTime modified;  // UTC
  QByteArray hash;     // SHA-256 of the content

  bool operator==(const FileStamp &) const = default;
};

// The stamp of the file at path as it is now; none when it does not exist or cannot be
// read.
std::optional<FileStamp> StampOf(const QString &path);

// Whether the file at path differs from what was remembered of it. A size or content
// that differs counts; a new time stamp over the same content (a copy that kept the bytes,
// a touch) does not. A file that is gone is no change: saving over it loses nothing.
bool ChangedSince(const FileStamp &remembered, const QString &path);

}  // namespace murel::editor
