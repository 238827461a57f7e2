#pragma once
// The demo project copied once for each test process: opening a configuration locks it,
// and tests running side by side must not open one and the same file.
#include <QTemporaryDir>
#include <filesystem>
#include <string>

namespace murel::test {

inline const std::string &DemoConfig() {
  static const std::string path = [] {
    static QTemporaryDir dir;
    std::filesystem::copy(MUREL_DEMO_DIR, dir.path().toStdString(),
                          std::filesystem::copy_options::recursive);
    return dir.path().toStdString() + "/Murel.cfg";
  }();
  return path;
}

}  // namespace murel::test
