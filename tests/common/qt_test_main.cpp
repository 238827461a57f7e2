// Test entry for every area: a QApplication on the offscreen platform (unless a platform
// is set, as under Xvfb), private runtime, configuration and state folders, then GoogleTest.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>

int main(int argc, char **argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QTemporaryDir runtimeDir;
  setenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit().constData(), 1);
  // Settings a program keeps per user (the editor's recent files) go to a private folder.
  QTemporaryDir configDir;
  setenv("XDG_CONFIG_HOME", configDir.path().toLocal8Bit().constData(), 1);
  // Nothing a test runs remembers anything in the user's own state folder.
  QTemporaryDir stateDir;
  setenv("XDG_STATE_HOME", stateDir.path().toLocal8Bit().constData(), 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
