// The window kept off the taskbar on X11: the state is on the window once it is mapped,
// whether it was set before mapping or asked for after. Runs under an X server
// (QT_QPA_PLATFORM=xcb, for example under xvfb-run); elsewhere it is skipped.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include "viewer/shell/skip_taskbar.h"

namespace {

TEST(SkipTaskbar, TheStateIsOnTheMappedWindow) {
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "needs X11 (platform " << QGuiApplication::platformName().toStdString() << ")";
  QWidget before;
  murel::viewer::KeepOffTaskbar(&before);
  before.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&before));
  EXPECT_TRUE(murel::viewer::IsKeptOffTaskbar(&before));

  QWidget after;
  after.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&after));
  murel::viewer::KeepOffTaskbar(&after);
  EXPECT_TRUE(murel::viewer::IsKeptOffTaskbar(&after));
  // Set once, never twice.
  murel::viewer::KeepOffTaskbar(&after);
  EXPECT_TRUE(murel::viewer::IsKeptOffTaskbar(&after));
}

}  // namespace
