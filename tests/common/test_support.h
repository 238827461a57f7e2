#pragma once
// Helpers shared by the tests: temporary folders with files, a disk that fills up.
#include <sys/resource.h>

#include <QString>
#include <QTemporaryDir>
#include <string>
#include <string_view>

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

}  // namespace murel::test
