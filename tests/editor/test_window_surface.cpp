// The design surface inside the editor's main window: an opened layout drawn on
// MainPanel, the status line while dragging, the preview from the File menu, the one
// message about a mended file, and references cleared by New.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItemIterator>

#include "editor/editor_program.h"
#include "editor/main_panel.h"
#include "editor/surface/design_surface.h"
#include "editor/surface/outline_tree.h"
#include "editor/surface/preview.h"
#include "editor/undo/project_undo_stack.h"
#include "tests/common/scripted_dialogs.h"
#include "tests/common/test_support.h"
#include "tests/editor/demo_copy.h"

namespace murel::editor {
namespace {

using namespace Qt::StringLiterals;
using platform::MessageButton;
using Kind = test::ScriptedDialogs::Kind;

const std::string kDemo = murel::test::DemoConfig();

class WindowSurface : public ::testing::Test {
 protected:
  // The member order matters here: dialogs_ is declared before program_, so it exists when
  // CreateEditorWindows takes it, and form_ binds to the form1 that program_ has just made. The
  // path lambda hands every path back unchanged.
  WindowSurface()
      : program_(CreateEditorWindows(dialogs_, [](const QString &path) { return path; })),
        form_(*program_.form1) {
    // Modal dialogs go to this runner, which calls script_ only when a test has set one. A test
    // that sets no script can still trigger actions that open a dialog, and each test reads the
    // dialog's state from inside its script.
    form_.SetModalRunner([this](QDialog *dialog) {
      if (script_) script_(dialog);
    });
  }

  // The path is queued as the next answer of the scripted file dialog before Open1 fires, so the
  // Open action takes this file without any user input.
  void Open(const std::string &path) {
    dialogs_.fileNames.push_back(QString::fromStdString(path));
    form_.Open1->trigger();
  }
  template <typename T>
  T *Find(const char16_t *name) const {
    // The search under MainPanel is recursive and goes by object name. It gives null when no such
    // widget exists, which the tests use to check that New removed the drawn objects.
    return form_.MainPanel->findChild<T *>(QString::fromUtf16(name));
  }

  test::ScriptedDialogs dialogs_;
  EditorProgram program_;
  TForm1 &form_;
  // Set by a test before it triggers an action that shows a modal dialog. It runs while that
  // dialog is up.
  std::function<void(QDialog *)> script_;
  // Each test gets its own temporary directory for the projects and data files it writes.
  test::TempDir dir_;
};

// Checks that the demo's container objects become real widgets with their titles, sizes and
// nesting, and that New clears both the widgets and the current selection.
TEST_F(WindowSurface, OpenDrawsTheDemoLayoutOnMainPanel) {
  Open(kDemo);
  auto *person = Find<QGroupBox>(u"OBJECT1");
  ASSERT_NE(person, nullptr);
  EXPECT_EQ(person->parentWidget(), form_.MainPanel);
  EXPECT_EQ(person->title(), u"Person"_s);
  EXPECT_EQ(person->geometry(), QRect(8, 8, 300, 284));
  auto *tabs = Find<QTabWidget>(u"OBJECT11");
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->count(), 3);
  EXPECT_EQ(tabs->tabText(0), u"Kontakt"_s);
  EXPECT_EQ(tabs->tabText(2), u"Om"_s);
  EXPECT_EQ(tabs->currentIndex(), 0);
  // The line edit is parented to the first tab page, not to MainPanel, so nesting in the layout
  // becomes widget nesting.
  EXPECT_EQ(Find<QLineEdit>(u"OBJECT16")->parentWidget(), tabs->widget(0));
  // Twenty-seven counts every object in the demo layout, the containers included. The outline and
  // preview tests use the same count.
  EXPECT_EQ(form_.Layout().ObjectCount(), 27u);

  // New empties the surface and forgets the pressed object.
  QTest::mouseClick(person, Qt::LeftButton, {}, {5, 5});
  // Pressing inside OBJECT1 makes id 1 the current object.
  EXPECT_EQ(form_.Surface().Current(), 1);
  // New asks before it discards the open project, and the queued Yes answers that question.
  dialogs_.buttons.push_back(MessageButton::Yes);
  form_.New1->trigger();
  EXPECT_EQ(Find<QGroupBox>(u"OBJECT1"), nullptr);
  EXPECT_EQ(form_.Surface().Current(), std::nullopt);
}

TEST_F(WindowSurface, DraggingHoldsThePositionInTheStatusLine) {
  Open(kDemo);
  QWidget *person = Find<QWidget>(u"OBJECT1");
  // Worked numbers for this drag: OBJECT1 starts at (8, 8). The press is at (10, 10) and the move
  // is to (14, 13), a shift of (4, 3), so the status reads 12,11.
  QTest::mousePress(person, Qt::LeftButton, {}, {10, 10});
  QMouseEvent move(QEvent::MouseMove, QPointF(14, 13), QPointF(person->mapToGlobal(QPoint(14, 13))),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(person, &move);
  EXPECT_EQ(form_.StatusText(), u"Object position: 12,11"_s);
  // While the button is held, Timer1 stays stopped, and the status text stays the same after
  // release. The timer is started only once the mouse is released.
  EXPECT_FALSE(form_.Timer1->isActive());
  QTest::mouseRelease(person, Qt::LeftButton, {}, {10, 10});
  EXPECT_EQ(form_.StatusText(), u"Object position: 12,11"_s);
  EXPECT_TRUE(form_.Timer1->isActive());
}

TEST_F(WindowSurface, PreviewShowsTheCardFromTheFileMenu) {
  // Without entries (a new project names a file on a share not mounted here): the field
  // numbers, the card's size.
  QString caption;
  QSize size;
  int objects = 0;
  // The script records the dialog's title, its size, and how many OBJECT<number> widgets it holds,
  // before the modal call returns.
  script_ = [&](QDialog *dialog) {
    caption = dialog->windowTitle();
    size = dialog->size();
    objects = int(dialog->findChildren<QWidget *>(QRegularExpression(u"^OBJECT\\d+$"_s)).size());
  };
  // Reading entries runs apart from the test, so the test waits for it to finish before it checks
  // the preview's title and status.
  form_.Entries().WaitForReading();
  form_.Previewdetailform1->trigger();
  // With no entries, the title shows entry 0's Value text just as it is stored.
  EXPECT_EQ(caption, u"Detail View"_s);  // entry 0's Value, as it stands
  EXPECT_EQ(size, QSize(669, 246));
  EXPECT_EQ(form_.StatusText(), u"Show Entry: the data file \\\\fileserver\\Import\\archive.txt "
                                u"is on a share not mounted here."_s);

  // The demo, once its people are read: the first person's card, the walk beneath it.
  Open(kDemo);
  form_.Entries().WaitForReading();
  ASSERT_TRUE(form_.Previewdetailform1->isEnabled());
  form_.Previewdetailform1->trigger();
  // Now the title comes from the first person's fields 1 and 2. The width stays at the card's
  // design width of 669, and all 27 objects are drawn in the preview.
  EXPECT_EQ(caption, u"Niels Larsen"_s);  // entry 0's Value is the field list 1,2
  EXPECT_EQ(size.width(), 669);
  EXPECT_GT(size.height(), 300);
  EXPECT_EQ(objects, 27);
}

// The demo opened and its people read.
class WithEntries : public WindowSurface {
 protected:
  // Every test in this fixture starts with the demo opened and its entries read. The assertion
  // stops a test early if reading gave nothing.
  void SetUp() override {
    Open(kDemo);
    form_.Entries().WaitForReading();
    ASSERT_NE(form_.Entries().Entries(), nullptr);
  }
  // This reads the shown text of a line edit on MainPanel by its object name.
  QString FieldText(const char16_t *name) const { return Find<QLineEdit>(name)->text(); }
};

TEST_F(WithEntries, ShowEntryShowsTheFirstPersonWhereTheSurfaceShowedFieldNumbers) {
  ASSERT_TRUE(form_.ShowEntry1->isCheckable());
  EXPECT_EQ(FieldText(u"OBJECT4"), u"1,2"_s);
  // The picture shown with field numbers is kept so the test can later check that turning Show
  // Entry off brings it back.
  const QPixmap numbersPicture = Find<QLabel>(u"OBJECT2")->pixmap();

  // Show Entry is a checkable toggle, and this first trigger turns it on.
  form_.ShowEntry1->trigger();
  EXPECT_EQ(FieldText(u"OBJECT4"), u"Niels Larsen"_s);
  EXPECT_EQ(FieldText(u"OBJECT24"), u"Forskning og Udvikling Forretningsanalytiker"_s);
  EXPECT_EQ(Find<QLabel>(u"OBJECT3")->text(), u"Navn:"_s);        // captions as they are
  EXPECT_EQ(Find<QGroupBox>(u"OBJECT1")->title(), u"Person"_s);
  // The mail button's tooltip takes the person's address only while an entry is shown. After the
  // toggle goes off it is empty again.
  EXPECT_EQ(Find<QWidget>(u"OBJECT9")->toolTip(), u"nila0@example.dk"_s);  // mail button
  // The photo of the person (nila0.jpg), scaled to the image, not the default picture.
  const QPixmap photo = Find<QLabel>(u"OBJECT2")->pixmap();
  EXPECT_EQ(photo.size(), QSize(99, 128));
  EXPECT_NE(photo.toImage(), numbersPicture.toImage());

  // Editing goes on with the field numbers in the project.
  EXPECT_EQ(form_.Layout().Entry(4).Value, "1,2");
  // Moving an object while Show Entry is on keeps the entry's text in the moved field. The project
  // itself still holds the field numbers 1,2.
  form_.Surface().MoveObject(4, 40, 130);
  EXPECT_EQ(Find<QLineEdit>(u"OBJECT4")->geometry().topLeft(), QPoint(40, 130));
  EXPECT_EQ(FieldText(u"OBJECT4"), u"Niels Larsen"_s);
  // Changing the field list to 2 at once changes the shown text to that single field of the same
  // entry.
  form_.Surface().SetObjectProperties(4, {"2", "", true, false});
  EXPECT_EQ(FieldText(u"OBJECT4"), u"Larsen"_s);
  // Two undos take back the property change and then the move, so the toggle below sees the
  // project as it was opened.
  form_.Undo().undo();
  form_.Undo().undo();

  // Off: the field numbers and the default picture again.
  form_.ShowEntry1->trigger();
  EXPECT_EQ(FieldText(u"OBJECT4"), u"1,2"_s);
  EXPECT_EQ(Find<QWidget>(u"OBJECT9")->toolTip(), QString());
  EXPECT_EQ(Find<QLabel>(u"OBJECT2")->pixmap().toImage(), numbersPicture.toImage());
}

TEST_F(WithEntries, SavingWithShowEntryWritesWhatItWritesWithout) {
  const std::string with = dir_.File("with.cfg");
  const std::string without = dir_.File("without.cfg");
  // Show Entry is on for the first save and off for the second. Only the display differs between
  // the two.
  form_.ShowEntry1->trigger();
  dialogs_.fileNames.push_back(QString::fromStdString(with));
  ASSERT_TRUE(form_.SaveAs1Click());
  form_.ShowEntry1->trigger();
  dialogs_.fileNames.push_back(QString::fromStdString(without));
  ASSERT_TRUE(form_.SaveAs1Click());
  EXPECT_EQ(test::ReadFile(with), test::ReadFile(without));
  // The saved record keeps the field list 1,2 between separators, followed by TRUE, and not the
  // person's shown name.
  EXPECT_NE(test::ReadFile(with).find("\xA7" "1,2\xA7" "TRUE"), std::string::npos);
}

TEST_F(WindowSurface, ShowEntryWithoutEntriesKeepsTheNumbersAndSaysWhy) {
  struct Case {
    const char *dataFile;
    const char16_t *status;
  };
  // There are three ways to have no entries: no data file named, a named file that is not there,
  // and a file that is empty. Each gives its own status text.
  const Case cases[] = {
      {"", u"Show Entry: no data file is named in Data Settings."},
      {"absent.txt", u"Show Entry: the data file absent.txt does not exist."},
      {"empty.txt", u"Show Entry: the data file empty.txt holds no entries."},
  };
  test::WriteFile(dir_.File("empty.txt"), "");
  // The project is saved into dir_, next to empty.txt, before any case runs.
  dialogs_.fileNames.push_back(QString::fromStdString(dir_.File("p.cfg")));
  ASSERT_TRUE(form_.SaveAs1Click());
  // Show Entry is turned on once, before the cases, so each change of settings below meets it
  // already on.
  form_.ShowEntry1->trigger();
  for (const Case &c : cases) {
    SettingsTexts settings = form_.Document().Settings();
    settings.texts[SettingsTexts::kDataFile] = QString::fromUtf8(c.dataFile);
    // Setting new settings starts a new read, which the test then waits on. After each case there
    // are no entries, and the surface shows no entry.
    form_.Document().SetSettings(settings);
    form_.Entries().WaitForReading();
    EXPECT_EQ(form_.Entries().Entries(), nullptr) << c.dataFile;
    EXPECT_EQ(form_.StatusText(), QString::fromUtf16(c.status));
    EXPECT_FALSE(form_.Surface().Entry());
  }
}

TEST_F(WithEntries, ThePreviewWalksTheEntriesAndFindsOne) {
  const QLocale locale;
  const auto entryOf = [&](int n) {
    // The numbers use the default locale, so the expected text matches the preview's formatting
    // even where 2000 is written with a group separator.
    return u"Entry %1 of %2"_s.arg(locale.toString(n), locale.toString(2000));
  };
  std::vector<QString> seen;
  script_ = [&](QDialog *dialog) {
    auto *preview = dynamic_cast<PreviewWindow *>(dialog);
    ASSERT_NE(preview, nullptr);
    QLabel *status = dialog->findChild<QLabel *>(u"PreviewStatus"_s);
    auto *search = dialog->findChild<QLineEdit *>(u"PreviewSearch"_s);
    ASSERT_NE(status, nullptr);
    ASSERT_NE(search, nullptr);
    const auto note = [&] { seen.push_back(dialog->windowTitle() + u" | "_s + status->text()); };
    note();
    // Up on the first entry keeps the preview on entry 1, as the second recorded line shows.
    QTest::keyClick(dialog, Qt::Key_Up);  // stays at the first
    note();
    QTest::keyClick(dialog, Qt::Key_Down);
    note();
    EXPECT_EQ(dialog->findChild<QLineEdit *>(u"OBJECT4"_s)->text(), u"Signe Rasmussen"_s);
    EXPECT_EQ(dialog->findChild<QWidget *>(u"OBJECT9"_s)->toolTip(), u"sira1@example.dk"_s);
    // Going Down and then Up comes back to entry 2, so both of those recorded lines are the same.
    QTest::keyClick(dialog, Qt::Key_Down);
    QTest::keyClick(dialog, Qt::Key_Up);
    note();
    // Ctrl+F reaches the search field; Enter finds the next entry holding every word,
    // letters of either case.
    dialog->show();
    // Ctrl+F only reaches the search field when the dialog is shown and active, so the test waits
    // until it is active.
    dialog->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    QTest::keyClick(dialog, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(search->hasFocus());
    QTest::keyClicks(search, u"lene roskilde"_s);
    // The search finds entry 3 with the two words given in lower case, while the name in that
    // entry is written with capitals.
    QTest::keyClick(search, Qt::Key_Return);
    note();
    search->setText(u"nobody-here"_s);
    // When nothing matches, the title stays on the last entry found, and only the status line
    // reports the miss.
    QTest::keyClick(search, Qt::Key_Return);
    note();
    dialog->hide();
  };
  form_.Previewdetailform1->trigger();
  const std::vector<QString> expected = {
      u"Niels Larsen | "_s + entryOf(1),    u"Niels Larsen | "_s + entryOf(1),
      u"Signe Rasmussen | "_s + entryOf(2), u"Signe Rasmussen | "_s + entryOf(2),
      u"Lene Madsen | "_s + entryOf(3),     u"Lene Madsen | No entry holds nobody-here."_s,
  };
  EXPECT_EQ(seen, expected);
  // Show Entry goes on from the entry the preview showed last.
  form_.ShowEntry1->trigger();
  // Turning Show Entry on after the preview starts from entry 3, the last entry the preview
  // showed, not from the first.
  EXPECT_EQ(FieldText(u"OBJECT4"), u"Lene Madsen"_s);
}

TEST_F(WindowSurface, ViewOutlineShowsTheOpenedLayoutBesideTheSurface) {
  ASSERT_TRUE(form_.Outline1->isCheckable());
  EXPECT_FALSE(form_.Outline1->isChecked());
  // The View menu holds exactly these two actions, in this order.
  EXPECT_EQ(form_.menuBar()->findChild<QMenu *>(u"ViewMenu1"_s)->actions(),
            (QList<QAction *>{form_.Outline1, form_.ShowEntry1}));
  // The form is shown so that isVisible tells whether the dock is really visible.
  form_.show();
  EXPECT_FALSE(form_.OutlineDock->isVisible());
  Open(kDemo);
  form_.Outline1->trigger();
  ASSERT_TRUE(form_.OutlineDock->isVisible());
  EXPECT_EQ(form_.dockWidgetArea(form_.OutlineDock), Qt::RightDockWidgetArea);
  auto *tree = form_.OutlineDock->findChild<OutlineTree *>(u"OutlineTree"_s);
  ASSERT_NE(tree, nullptr);
  // Every object of the opened layout under its container.
  int items = 0;
  // Every tree item except the surface root stands for one object. Its parent item must carry the
  // id that the layout gives as that object's parent.
  for (QTreeWidgetItemIterator it(tree); *it; ++it) {
    const int32_t id = OutlineTree::IdOf(*it);
    if (id == LayoutModel::kSurface) continue;
    ++items;
    EXPECT_EQ(OutlineTree::IdOf((*it)->parent()), form_.Layout().Parent(id));
  }
  EXPECT_EQ(items, 27);
  // New empties it; the menu item hides it again.
  dialogs_.buttons.push_back(MessageButton::Yes);
  form_.New1->trigger();
  // Queued events are handled before the tree is checked after New.
  QApplication::processEvents();
  EXPECT_EQ(tree->topLevelItem(0)->childCount(), 0);
  form_.Outline1->trigger();
  EXPECT_FALSE(form_.OutlineDock->isVisible());
}

TEST_F(WindowSurface, AMendedFileIsReportedOnceWithItsRecords) {
  const std::string path = dir_.File("elsewhere.cfg");
  // This file names its records out of order, and OBJECT7 is a tab sheet placed inside a group.
  test::WriteFile(path,
                  "[DESIGN]\r\n"
                  "DETAILVIEW\xA7SELF\xA7"
                  "669\xA7"
                  "246\xA7"
                  "2\xA7"
                  "Card\xA7"
                  "FALSE\xA7"
                  "FALSE\xA7\xA7\xA7=\r\n"
                  "OBJECT1\xA7"
                  "DETAILVIEW\xA7*GROUP\xA7"
                  "0\xA7"
                  "0\xA7"
                  "99\xA7"
                  "99\xA7"
                  "A\xA7"
                  "FALSE\xA7"
                  "FALSE\xA7"
                  "0\xA7\xA7\xA7=\r\n"
                  "OBJECT7\xA7"
                  "OBJECT1\xA7*TABSHEET\xA7"
                  "0\xA7"
                  "0\xA7"
                  "9\xA7"
                  "9\xA7"
                  "T\xA7"
                  "FALSE\xA7"
                  "FALSE\xA7"
                  "0\xA7\xA7\xA7=\r\n"
                  "OBJECT5\xA7"
                  "DETAILVIEW\xA7*LABEL\xA7"
                  "0\xA7"
                  "0\xA7"
                  "9\xA7"
                  "9\xA7"
                  "L\xA7"
                  "FALSE\xA7"
                  "FALSE\xA7"
                  "0\xA7\xA7\xA7=\r\n");
  Open(path);
  // Both repairs are reported together, in a single warning message.
  ASSERT_EQ(dialogs_.Count(Kind::Message), 1u);
  const QString text = dialogs_.requests.back().text;
  EXPECT_TRUE(text.contains(u"OBJECT5: the object id 5"_s)) << text.toStdString();
  EXPECT_TRUE(text.contains(u"OBJECT7: a tab"_s)) << text.toStdString();
  EXPECT_EQ(dialogs_.requests.back().icon, platform::MessageIcon::Warning);
  // OBJECT1 and OBJECT5 are kept, and OBJECT7 is dropped, so the next free id is 5 + 1 = 6.
  EXPECT_EQ(form_.Layout().NextObjectId(), 6);
  EXPECT_NE(Find<QWidget>(u"OBJECT5"), nullptr);
  EXPECT_EQ(Find<QWidget>(u"OBJECT7"), nullptr);
}

}  // namespace
}  // namespace murel::editor
