// Any bytes as a metafile: the player either draws a picture or refuses the bytes with
// murel::Error; it must never read out of bounds, crash or allocate without limit.
#include <QByteArray>
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "formats/error.h"
#include "platform/pictures/metafile.h"

namespace {

// Text drawing needs the font database of a GUI application.
void EnsureApplication() {
  static QGuiApplication *app = [] {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "fuzz_metafile";
    static char *argv[] = {name, nullptr};
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
}

}  // namespace

// The application lives until the process ends; fontconfig's caches that hang off it are
// not leaks of the player.
extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  EnsureApplication();
  try {
    const QImage image = murel::platform::PlayMetafile(
        QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    (void)image.pixel(0, 0);
  } catch (const murel::Error &) {
  }
  return 0;
}
