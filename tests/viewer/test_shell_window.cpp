// The main window as a tray resident: closing, hiding, Exit, minimising, Escape and the
// tray menu, with and without a notification area.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <deque>
#include <functional>
#include <memory>

#include "viewer/shell/window_shell.h"
#include "tests/common/find_control.h"
#include "tests/common/scripted_dialogs.h"

using namespace Qt::StringLiterals;
using murel::viewer::WindowShell;

namespace {

// A main window with the menus the shell wires and a search box, shown, with its shell.
struct Shell {
  // Members are destroyed in reverse order, so the shell goes before the dialogs and the window it
  // was given, and the search box is owned by the window through setCentralWidget.
  QMainWindow window;
  QLineEdit *edit = nullptr;
  murel::test::ScriptedDialogs dialogs;
  std::unique_ptr<WindowShell> shell;
  // Counts each time the shell emits Ended.
  std::unique_ptr<QSignalSpy> ended;

  // A fixed answer is wrapped in a lambda that always returns it.
  explicit Shell(bool tray, bool show = true) : Shell([tray] { return tray; }, show) {}
  // Tray availability is asked through a function, so a test can change it while the shell is
  // running.
  Shell(std::function<bool()> tray, bool show) {
    window.resize(588, 446);
    // The File menu's Exit item is named Exit1 so that Request can trigger it by name.
    window.menuBar()->addMenu(u"&File"_s)->addAction(u"E&xit"_s)->setObjectName(u"Exit1"_s);
    edit = new QLineEdit(&window);
    edit->setObjectName(u"Edit1"_s);
    window.setCentralWidget(edit);
    shell = std::make_unique<WindowShell>(&window, dialogs, tray);
    // No About box is passed here, since these tests do not use one.
    shell->ConnectMainMenu(nullptr);
    ended = std::make_unique<QSignalSpy>(shell.get(), &WindowShell::Ended);
    if (show) {
      // ShowAtStart(false) shows the window normally, not minimised.
      shell->ShowAtStart(false);
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
  }

  QAction *TrayAction(const char *name) const {
    return murel::test::Find<QAction>(*shell->TrayMenu(), name);
  }
  // Runs what the window system and the shell left queued.
  static void Settle() {
    // Handling one event can post others, so three passes are run instead of one.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  // A window minimised onto the taskbar is still visible, so Shown also requires that it is not
  // minimised.
  bool Shown() const { return window.isVisible() && !window.isMinimized(); }
};

enum class Close { TitleBar, MainMenuExit, TrayExit };

void Request(Shell &s, Close how) {
  switch (how) {
    case Close::TitleBar: s.window.close(); break;
    case Close::MainMenuExit: murel::test::Trigger(s.window, "Exit1"); break;
    // The tray menu's Exit item is Exit2, separate from the main menu's Exit1.
    case Close::TrayExit: murel::test::Trigger(*s.shell->TrayMenu(), "Exit2"); break;
  }
}

TEST(ShellClose, ClosingHidesOrAsksAndEndsOnlyOnYes) {
  struct Case {
    const char *name;
    bool tray;
    bool hiddenBefore;
    Close how;
    std::deque<bool> answers;
    bool asked;
    bool shownAfter;
    bool ended;
  };
  // With a tray, the close button only hides the window, while both Exit items ask "Close Murel?".
  // Without a tray, the close button asks as well. Only a Yes answer ends the program.
  const Case cases[] = {
      {"close button hides", true, false, Close::TitleBar, {}, false, false, false},
      {"Exit, No keeps the window", true, false, Close::MainMenuExit, {false}, true, true, false},
      {"tray Exit while hidden, No", true, true, Close::TrayExit, {false}, true, false, false},
      {"tray Exit while hidden, Yes", true, true, Close::TrayExit, {true}, true, false, true},
      {"Exit, Yes", true, false, Close::MainMenuExit, {true}, true, false, true},
      {"no tray: close button asks, No", false, false, Close::TitleBar, {false}, true, true, false},
      {"no tray: close button asks, Yes", false, false, Close::TitleBar, {true}, true, false, true},
      {"no tray: Exit, Yes", false, false, Close::MainMenuExit, {true}, true, false, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Shell s(c.tray);
    if (c.hiddenBefore) s.shell->Hide1Click();
    // Each question the shell asks takes the next answer from this queue; an empty queue goes with
    // the cases where no question is expected.
    s.dialogs.answers = c.answers;
    Request(s, c.how);
    Shell::Settle();

    EXPECT_EQ(s.dialogs.Questions(),
              c.asked ? std::vector<QString>{u"Close Murel?"_s} : std::vector<QString>{});
    EXPECT_EQ(s.window.isVisible(), c.shownAfter);
    EXPECT_EQ(s.ended->count(), c.ended ? 1 : 0);
    // The tray icon stays until the program really ends (and never shows without a tray).
    EXPECT_EQ(s.shell->TrayIcon()->isVisible(), c.tray && !c.ended);
    EXPECT_FALSE(s.shell->ExitRequested());
  }
}

TEST(ShellClose, EndedProgramIgnoresFurtherCommands) {
  Shell s(true);
  s.dialogs.answers = {true};
  // Once the program has ended, neither restoring nor closing may show the window or ask again.
  s.shell->Exit1Click();
  ASSERT_EQ(s.ended->count(), 1);
  s.shell->Restore1Click();
  s.window.close();
  EXPECT_FALSE(s.window.isVisible());
  EXPECT_EQ(s.dialogs.Questions().size(), 1u);
  EXPECT_EQ(s.ended->count(), 1);
}

TEST(ShellTrayMenu, ItemsFollowTheWindowBeforeTheMenuOpens) {
  struct Case {
    const char *name;
    bool tray;
    std::function<void(Shell &)> arrange;
    bool restore;
    bool hide;
  };
  const Case cases[] = {
      {"shown", true, [](Shell &) {}, false, true},
      {"hidden by the close button", true, [](Shell &s) { s.window.close(); }, true, false},
      {"minimised", true, [](Shell &s) { s.window.showMinimized(); }, true, false},
      {"restored after hiding", true,
       [](Shell &s) {
         s.shell->Hide1Click();
         s.shell->Restore1Click();
       },
       false, true},
      {"no tray, shown", false, [](Shell &) {}, false, true},
      {"no tray, minimised", false, [](Shell &s) { s.window.showMinimized(); }, true, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Shell s(c.tray);
    c.arrange(s);
    Shell::Settle();
    // The signal is emitted directly, so the shell updates the items as it would just before the
    // menu opens, without a popup being shown.
    emit s.shell->TrayMenu()->aboutToShow();
    EXPECT_EQ(s.TrayAction("Restore1")->isVisible(), c.restore);
    EXPECT_EQ(s.TrayAction("Hide1")->isVisible(), c.hide);
    EXPECT_TRUE(s.TrayAction("Exit2")->isVisible());
  }
}

TEST(ShellTrayMenu, OrderAndTexts) {
  Shell s(true, false);
  QStringList texts;
  for (const QAction *action : s.shell->TrayMenu()->actions())
    texts << (action->isSeparator() ? u"-"_s : action->text());
  // A separator is listed as "-"; the '&' marks each item's mnemonic letter.
  EXPECT_EQ(texts, (QStringList{u"&Restore"_s, u"&Hide"_s, u"-"_s, u"&Exit"_s}));
  EXPECT_EQ(s.shell->TrayIcon()->contextMenu(), s.shell->TrayMenu());
  EXPECT_TRUE(s.shell->TrayIcon()->toolTip().isEmpty());
  // The program icon, drawn for each size, on the tray and on the window.
  const QIcon icon = s.shell->TrayIcon()->icon();
  EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(64, 64)}));
  // Equal cache keys show that the window and the tray use the same icon.
  EXPECT_EQ(s.window.windowIcon().cacheKey(), icon.cacheKey());
}

TEST(ShellTray, LeftClickRestoresWhatMinimisingHid) {
  Shell s(true);
  s.window.resize(700, 500);
  s.window.showMinimized();
  Shell::Settle();
  EXPECT_FALSE(s.window.isVisible());

  // Context activation only opens the menu, so the window must stay hidden.
  emit s.shell->TrayIcon()->activated(QSystemTrayIcon::Context);  // right click: menu only
  EXPECT_FALSE(s.window.isVisible());
  emit s.shell->TrayIcon()->activated(QSystemTrayIcon::Trigger);
  Shell::Settle();
  EXPECT_TRUE(s.Shown());
  // Restoring keeps the size the window had before it was minimised.
  EXPECT_EQ(s.window.size(), QSize(700, 500));
}

TEST(ShellTray, MinimisingWithoutTrayKeepsTheWindowOnTheTaskbar) {
  Shell s(false);
  s.window.showMinimized();
  Shell::Settle();
  EXPECT_TRUE(s.window.isVisible());
  EXPECT_TRUE(s.window.isMinimized());
  s.shell->Restore1Click();
  EXPECT_TRUE(s.Shown());
}

TEST(ShellTray, ToolWindowOnlyWhileTheTrayExists) {
  for (bool tray : {true, false}) {
    SCOPED_TRACE(tray);
    Shell s(tray, false);
    // The window is a tool window only while the tray exists, and it keeps its minimise button
    // either way; quitting on the last window closed stays off, so hiding the window never ends
    // the program.
    EXPECT_EQ(s.window.windowFlags().testFlag(Qt::Tool), tray);
    EXPECT_TRUE(s.window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
  }
}

TEST(ShellTray, FollowsANotificationAreaThatComesLateAndGoes) {
  bool tray = false;  // the panel starts after the viewer
  Shell s([&] { return tray; }, true);
  s.dialogs.answers = {false};
  s.window.close();  // no tray yet: the close button asks
  EXPECT_EQ(s.dialogs.Questions().size(), 1u);
  EXPECT_FALSE(s.shell->TrayIcon()->isVisible());

  // The panel comes up: the next close request already knows it, the icon follows.
  tray = true;
  s.window.close();
  Shell::Settle();
  EXPECT_EQ(s.dialogs.Questions().size(), 1u);
  EXPECT_FALSE(s.window.isVisible());
  EXPECT_TRUE(s.shell->TrayIcon()->isVisible());
  EXPECT_TRUE(s.window.windowFlags().testFlag(Qt::Tool));
  s.shell->Restore1Click();
  Shell::Settle();
  EXPECT_TRUE(s.Shown());

  // The panel goes while the window is hidden: it comes back minimised on the taskbar.
  s.shell->Hide1Click();
  tray = false;
  // FollowTray makes the shell check the tray at once; the later return of the tray is left to the
  // shell's own periodic check.
  s.shell->FollowTray();
  Shell::Settle();
  EXPECT_TRUE(s.window.isVisible());
  EXPECT_TRUE(s.window.isMinimized());
  EXPECT_FALSE(s.shell->TrayIcon()->isVisible());
  EXPECT_FALSE(s.window.windowFlags().testFlag(Qt::Tool));

  // Without being asked, within a check period: the panel comes back and takes the
  // minimised window into the tray.
  tray = true;
  // Three check periods give the timer-driven check room to run at least once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return s.shell->TrayIcon()->isVisible(); },
                              3 * WindowShell::kTrayCheckMs));
  Shell::Settle();
  EXPECT_FALSE(s.window.isVisible());
  EXPECT_TRUE(s.window.windowFlags().testFlag(Qt::Tool));
  EXPECT_EQ(s.ended->count(), 0);
}

TEST(ShellStart, MinimizeSettingDecidesWhatShows) {
  struct Case {
    bool tray;
    bool minimize;
    bool visible;
    bool minimized;
  };
  // With a tray and the minimise setting on, nothing shows at start; without a tray, the window
  // starts minimised on the taskbar instead.
  for (const Case &c : {Case{true, false, true, false}, Case{true, true, false, false},
                        Case{false, false, true, false}, Case{false, true, true, true}}) {
    SCOPED_TRACE(testing::Message() << "tray " << c.tray << ", minimize " << c.minimize);
    Shell s(c.tray, false);
    s.shell->ShowAtStart(c.minimize);
    Shell::Settle();
    EXPECT_EQ(s.window.isVisible(), c.visible);
    EXPECT_EQ(s.window.isMinimized(), c.minimized);
    EXPECT_EQ(s.shell->TrayIcon()->isVisible(), c.tray);
    // The first left click on the tray icon brings the window up, centred on the desktop.
    emit s.shell->TrayIcon()->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(s.Shown());
    const QPoint desktopCentre = QApplication::primaryScreen()->availableGeometry().center();
    // The 16-pixel allowance covers the difference a window frame makes to the centre.
    EXPECT_LE((s.window.frameGeometry().center() - desktopCentre).manhattanLength(), 16)
        << "off by more than a window frame";
  }
}

TEST(ShellEscape, EscapeInTheMainWindowHidesIt) {
  for (bool tray : {true, false}) {
    SCOPED_TRACE(tray);
    Shell s(tray);
    // The text is set first, so it is clear whether the Escape key reached the search box.
    s.edit->setText(u"anna"_s);
    QTest::keyClick(s.edit, Qt::Key_Escape);
    Shell::Settle();
    EXPECT_FALSE(s.Shown());
    EXPECT_EQ(s.window.isVisible(), !tray);  // minimised where no tray could restore it
    EXPECT_EQ(s.edit->text(), u"anna"_s);    // the key went no further
    EXPECT_TRUE(s.dialogs.Questions().empty());
    EXPECT_EQ(s.ended->count(), 0);
  }
}

TEST(ShellEscape, OtherKeysAndOtherWindowsKeepTheirKeys) {
  Shell s(true);
  QTest::keyClick(s.edit, Qt::Key_A);
  EXPECT_EQ(s.edit->text(), u"a"_s);

  // While a modal dialog is open, Escape in the main window must not hide it.
  QDialog card(&s.window);  // a modal detail card over the main window
  card.setModal(true);
  card.show();
  QTest::keyClick(s.edit, Qt::Key_Escape);
  EXPECT_TRUE(s.window.isVisible());
  QTest::keyClick(&card, Qt::Key_Escape);
  EXPECT_FALSE(card.isVisible());  // the card's own Escape closes it
  EXPECT_TRUE(s.window.isVisible());

  // Escape in an unrelated window must leave the main window shown.
  QWidget other;  // a window of its own
  other.show();
  QTest::keyClick(&other, Qt::Key_Escape);
  EXPECT_TRUE(s.window.isVisible());
}

}  // namespace
