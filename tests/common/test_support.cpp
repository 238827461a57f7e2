/*
 * Implements the shared test helpers: byte-exact file writing and reading, a temporary folder that
 * throws when it cannot be created, a file size limit for the whole process, and translators
 * installed into the running application. FileSizeLimit and ScopedTranslation change process-wide
 * state in their constructors and undo it in their destructors, so their effect lasts exactly as
 * long as the object.
 */
#include "tests/common/test_support.h"

#include <QCoreApplication>
#include <QTranslator>
#include <csignal>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/translations.h"

namespace murel::test {

void WriteFile(const std::string &path, std::string_view bytes) {
  const std::filesystem::path p(path);
  // Missing parent folders are created first, and an existing file is truncated.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  // A missing or unreadable file gives an empty string, the same as an empty file.
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TempDir::TempDir() {
  if (!dir_.isValid()) throw std::runtime_error("cannot create a temporary folder");
}

std::string TempDir::Path() const { return dir_.path().toStdString(); }

std::string TempDir::File(std::string_view name) const { return Path() + "/" + std::string(name); }

FileSizeLimit::FileSizeLimit(size_t bytes) {
  // SIGXFSZ is ignored so that a write past the limit fails with an error instead of ending the
  // process.
  std::signal(SIGXFSZ, SIG_IGN);
  getrlimit(RLIMIT_FSIZE, &saved_);
  rlimit small = saved_;
  // Only the soft limit is lowered. The hard limit stays as saved, so the destructor may raise the
  // soft limit back.
  small.rlim_cur = rlim_t(bytes);
  setrlimit(RLIMIT_FSIZE, &small);
}

FileSizeLimit::~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

ScopedTranslation::ScopedTranslation(const QString &programBase, const QLocale &locale,
                                     const QString &qmDir)
    : translators_(platform::InstallTranslations(*QCoreApplication::instance(), programBase,
                                                 locale, qmDir)) {}

ScopedTranslation::~ScopedTranslation() {
  for (QTranslator *translator : translators_) {
    // Each translator is removed from the application before it is deleted.
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
}

}  // namespace murel::test
