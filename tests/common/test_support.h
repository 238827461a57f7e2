#pragma once
// Helpers shared by the tests: temporary folders with files, a disk that fills up, a
// program's translation installed for a while.
#include <sys/resource.h>

#include <QList>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>
#include <string>
#include <string_view>

class QTranslator;

namespace murel::test {

// Writes bytes to a file (folders created as needed).
void WriteFile(const std::string &path, std::string_view bytes);
std::string ReadFile(const std::string &path);

// A temporary folder that lives as long as the object.
class TempDir {
 public:
  TempDir();
  std::string Path() const;
  std::string File(std::string_view name) const;  // Path() + "/" + name
  QString QPath() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
};

// A full disk for as long as the object lives: files of this process cannot grow past
// `bytes` (writes beyond fail with "File too large" instead of raising SIGXFSZ).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(size_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit &) = delete;
  FileSizeLimit &operator=(const FileSizeLimit &) = delete;

 private:
  rlimit saved_{};
};

// A program's translation (and Qt's of the same language) installed for as long as the
// object lives, from the built .qm files in qmDir; the tests run English otherwise.
class ScopedTranslation {
 public:
  ScopedTranslation(const QString &programBase, const QLocale &locale, const QString &qmDir);
  ~ScopedTranslation();
  ScopedTranslation(const ScopedTranslation &) = delete;
  ScopedTranslation &operator=(const ScopedTranslation &) = delete;
  qsizetype Count() const { return translators_.size(); }

 private:
  QList<QTranslator *> translators_;
};

}  // namespace murel::test
