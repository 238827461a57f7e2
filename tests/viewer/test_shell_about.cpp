// The About box: size, labels over the picture, Escape, and the web link.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "viewer/shell/about_box.h"
#include "viewer/shell/window_shell.h"
#include "tests/common/find_control.h"
#include "tests/common/scripted_dialogs.h"

using namespace Qt::StringLiterals;
using murel::viewer::TForm2;

namespace {

// Looks up a label of the box by object name through the shared Find helper; callers that go on to
// read the label check it with ASSERT_NE first, except LightnessUnder, which reads the picture
// label directly.
QLabel *Label(const TForm2 &box, const char *name) {
  return murel::test::Find<QLabel>(box, name);
}

// Mean lightness of the picture under a label, the label left out.
int LightnessUnder(const TForm2 &box, const QLabel *label) {
  // The pixmap is turned into a QImage because only a QImage gives access to single pixels through
  // pixel().
  const QImage picture = Label(box, "Image1")->pixmap().toImage();
  // The label's geometry is in the box's coordinates, and the picture label sits at (0, 0), so the
  // two rectangles line up; the intersection keeps only pixels that are both under the label and
  // inside the picture.
  const QRect area = label->geometry() & picture.rect();
  // A long is wide enough: even the whole 474 by 282 picture at lightness 255 sums to 34,085,340.
  long sum = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) sum += QColor(picture.pixel(x, y)).lightness();
  // The mean is the sum divided by the pixel count, truncated toward zero, on QColor's lightness
  // scale of 0 to 255.
  return int(sum / (area.width() * area.height()));
}

TEST(AboutBox, WindowAndPicture) {
  murel::test::RecordingUrlOpener opener;
  // The box gets the recording opener, so a click on the address is recorded in opener.opened
  // instead of being handed to the desktop.
  TForm2 box(opener);
  EXPECT_EQ(box.windowTitle(), u"About Murel"_s);
  EXPECT_EQ(box.size(), QSize(475, 281));
  // Equal minimum and maximum sizes mean the box cannot be resized.
  EXPECT_EQ(box.minimumSize(), box.maximumSize());
  EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(box.palette().color(QPalette::Window), QColor(Qt::black));

  const QLabel *image = Label(box, "Image1");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->geometry(), QRect(0, 0, 474, 282));
  EXPECT_EQ(image->pixmap().size(), QSize(474, 282));
}

TEST(AboutBox, LabelsSitOnTheirPlacesAndReadOnThePicture) {
  struct Case {
    const char *name;
    QString text;
    QPoint topLeft;  // for the right-aligned caption: its right edge and top
    QColor colour;
  };
  const Case cases[] = {
      {"ProductName", u"Murel"_s, {297, 80}, Qt::white},
      {"Version", u"Version 1.0(Build2)"_s, {297, 96}, Qt::white},
      {"ApplicationCaption", u"Application:"_s, {108 + 68 - 1, 80}, Qt::black},
      {"WebAddress", u"https://murel.example.org"_s, {297, 144}, Qt::white},
  };
  murel::test::RecordingUrlOpener opener;
  TForm2 box(opener);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QLabel *label = Label(box, c.name);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), c.text);
    const bool right = label->alignment().testFlag(Qt::AlignRight);
    EXPECT_EQ(right ? label->geometry().topRight() : label->pos(), c.topLeft);
    // The right-aligned caption needs its full 68 pixels to end at x = 175; every other label must
    // be at least as wide as its size hint so its text is not cut off.
    EXPECT_GE(label->width(), right ? 68 : label->sizeHint().width());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), c.colour);
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->font().pointSize(), 8);
    EXPECT_FALSE(label->autoFillBackground());
    // White text on a dark part of the picture, black text on a light part.
    const int lightness = LightnessUnder(box, label);
    // The two limits, 90 and 170, leave a wide gap between them, so each label has to sit clearly
    // on a dark or a light part of the picture.
    if (c.colour == Qt::white)
      EXPECT_LT(lightness, 90);
    else
      EXPECT_GT(lightness, 170);
  }
  EXPECT_EQ(Label(box, "WebAddress")->cursor().shape(), Qt::PointingHandCursor);
}

TEST(AboutBox, ClickOnTheAddressOpensItAndClosesTheBox) {
  // The box must close whether or not the opener reports success, so both results are run.
  for (bool opened : {true, false}) {
    SCOPED_TRACE(opened);
    murel::test::RecordingUrlOpener opener;
    opener.result = opened;
    TForm2 box(opener);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QLabel *link = Label(box, "WebAddress");
    // A right click must not open the address; only the left button does.
    QTest::mouseClick(link, Qt::RightButton);
    EXPECT_TRUE(opener.opened.empty());
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(opener.opened, std::vector<QUrl>{QUrl(u"https://murel.example.org"_s)});
    // The box is hidden even when the opener returned false.
    EXPECT_FALSE(box.isVisible());
  }
}

TEST(AboutBox, HelpAboutShowsItModallyCentredAndEscapeClosesIt) {
  murel::test::RecordingUrlOpener opener;
  murel::test::ScriptedDialogs dialogs;
  TForm2 box(opener);
  QMainWindow window;
  // The object name is set before ConnectMainMenu runs, because that call is where the shell wires
  // the Help menu to the box.
  QAction *about1 = window.menuBar()->addMenu(u"&Help"_s)->addAction(u"About"_s);
  about1->setObjectName(u"About1"_s);
  murel::viewer::WindowShell shell(&window, dialogs, false);
  shell.ConnectMainMenu(&box);

  bool wasModal = false;
  QPoint centre;
  // trigger() does not return while the box is modal, so these checks are queued with a zero timer
  // that fires inside the box's own event loop; the Escape key then closes the box and lets
  // trigger() return, and without it the test would hang.
  QTimer::singleShot(0, &box, [&] {
    wasModal = QApplication::activeModalWidget() == &box;
    centre = box.frameGeometry().center();
    QTest::keyClick(&box, Qt::Key_Escape);
  });
  about1->trigger();  // returns once the box has closed
  EXPECT_TRUE(wasModal);
  EXPECT_FALSE(box.isVisible());
  const QPoint screenCentre = QApplication::primaryScreen()->availableGeometry().center();
  // A distance of two pixels allows for rounding when the frame's centre and the screen's centre
  // are each computed.
  EXPECT_LE((centre - screenCentre).manhattanLength(), 2);
  // Closing with Escape must not open the web address.
  EXPECT_TRUE(opener.opened.empty());
}

}  // namespace
