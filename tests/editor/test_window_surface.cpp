// The design surface inside the editor's main window: an opened layout drawn on
// MainPanel, the status line while dragging, the preview from the File menu, the one
// message about a mended file, and references cleared by New.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QGroupBox>
#include <QLineEdit>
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
  WindowSurface()
      : program_(CreateEditorWindows(dialogs_, [](const QString &path) { return path; })),
        form_(*program_.form1) {
    form_.SetModalRunner([this](QDialog *dialog) {
      if (script_) script_(dialog);
    });
  }

  void Open(const std::string &path) {
    dialogs_.fileNames.push_back(QString::fromStdString(path));
    form_.Open1->trigger();
  }
  template <typename T>
  T *Find(const char16_t *name) const {
    return form_.MainPanel->findChild<T *>(QString::fromUtf16(name));
  }

  test::ScriptedDialogs dialogs_;
  EditorProgram program_;
  TForm1 &form_;
  std::function<void(QDialog *)> script_;
  test::TempDir dir_;
};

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
  EXPECT_EQ(Find<QLineEdit>(u"OBJECT16")->parentWidget(), tabs->widget(0));
  EXPECT_EQ(form_.Layout().ObjectCount(), 27u);

  // New empties the surface and forgets the pressed object.
  QTest::mouseClick(person, Qt::LeftButton, {}, {5, 5});
  EXPECT_EQ(form_.Surface().Current(), 1);
  dialogs_.buttons.push_back(MessageButton::Yes);
  form_.New1->trigger();
  EXPECT_EQ(Find<QGroupBox>(u"OBJECT1"), nullptr);
  EXPECT_EQ(form_.Surface().Current(), std::nullopt);
}

TEST_F(WindowSurface, DraggingHoldsThePositionInTheStatusLine) {
  Open(kDemo);
  QWidget *person = Find<QWidget>(u"OBJECT1");
  QTest::mousePress(person, Qt::LeftButton, {}, {10, 10});
  QMouseEvent move(QEvent::MouseMove, QPointF(14, 13), QPointF(person->mapToGlobal(QPoint(14, 13))),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(person, &move);
  EXPECT_EQ(form_.StatusText(), u"Object position: 12,11"_s);
  EXPECT_FALSE(form_.Timer1->isActive());
  QTest::mouseRelease(person, Qt::LeftButton, {}, {10, 10});
  EXPECT_EQ(form_.StatusText(), u"Object position: 12,11"_s);
  EXPECT_TRUE(form_.Timer1->isActive());
}

TEST_F(WindowSurface, PreviewShowsTheCardFromTheFileMenu) {
  Open(kDemo);
  QString caption;
  QSize size;
  int objects = 0;
  script_ = [&](QDialog *dialog) {
    caption = dialog->windowTitle();
    size = dialog->size();
    objects = int(dialog->findChildren<QWidget *>(QRegularExpression(u"^OBJECT\\d+$"_s)).size());
  };
  ASSERT_TRUE(form_.Previewdetailform1->isEnabled());
  form_.Previewdetailform1->trigger();
  EXPECT_EQ(caption, u"1,2"_s);  // entry 0's Value, as it stands
  EXPECT_EQ(size, QSize(669, 300));
  EXPECT_EQ(objects, 27);
}

TEST_F(WindowSurface, ViewOutlineShowsTheOpenedLayoutBesideTheSurface) {
  ASSERT_TRUE(form_.Outline1->isCheckable());
  EXPECT_FALSE(form_.Outline1->isChecked());
  EXPECT_EQ(form_.menuBar()->findChild<QMenu *>(u"ViewMenu1"_s)->actions(),
            QList<QAction *>{form_.Outline1});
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
  QApplication::processEvents();
  EXPECT_EQ(tree->topLevelItem(0)->childCount(), 0);
  form_.Outline1->trigger();
  EXPECT_FALSE(form_.OutlineDock->isVisible());
}

TEST_F(WindowSurface, AMendedFileIsReportedOnceWithItsRecords) {
  const std::string path = dir_.File("elsewhere.cfg");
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
  ASSERT_EQ(dialogs_.Count(Kind::Message), 1u);
  const QString text = dialogs_.requests.back().text;
  EXPECT_TRUE(text.contains(u"OBJECT5: the object id 5"_s)) << text.toStdString();
  EXPECT_TRUE(text.contains(u"OBJECT7: a tab"_s)) << text.toStdString();
  EXPECT_EQ(dialogs_.requests.back().icon, platform::MessageIcon::Warning);
  EXPECT_EQ(form_.Layout().NextObjectId(), 6);
  EXPECT_NE(Find<QWidget>(u"OBJECT5"), nullptr);
  EXPECT_EQ(Find<QWidget>(u"OBJECT7"), nullptr);
}

}  // namespace
}  // namespace murel::editor
