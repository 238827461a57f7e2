// The design surface driven by mouse and key events: adding objects, the current object,
// dragging, snapping, nudging, the context menu, Cut/Paste/Delete, test pictures, the
// rebuild of a layout into controls and the preview.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editor/surface/design_surface.h"
#include "editor/surface/object_widgets.h"
#include "editor/undo/project_undo_stack.h"
#include "platform/widgets/card_widgets.h"
#include "platform/qt_text.h"
#include "tests/common/layout_builders.h"
#include "tests/common/scripted_dialogs.h"
#include "tests/common/test_support.h"

namespace murel::editor {
namespace {

using namespace Qt::StringLiterals;
using platform::MessageButton;
using Kind = test::ScriptedDialogs::Kind;

constexpr int32_t S = LayoutModel::kSurface;

class TestHost : public SurfaceHost {
 public:
  test::ScriptedDialogs dialogs;
  std::vector<std::pair<QString, bool>> statuses;  // text, timer on
  QString grid = u"8"_s;
  bool snap = false;
  int propertiesShown = 0;

  platform::Dialogs &Dialogs() override { return dialogs; }
  void ShowStatus(const QString &text, bool timerOn) override {
    statuses.emplace_back(text, timerOn);
  }
  QString GridSizeText() const override { return grid; }
  bool SnapToGrid() const override { return snap; }
  QPixmap DefaultPicture() const override {
    QPixmap picture(99, 128);
    picture.fill(Qt::gray);
    return picture;
  }
  void ShowProperties() override { ++propertiesShown; }
};

class DesignSurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.resize(700, 300);
    panel_ = new QWidget(&window_);
    panel_->setObjectName(u"MainPanel"_s);
    surface_ = new DesignSurface(panel_, document_, host_);
    window_.show();
  }

  QWidget *Find(const QString &name) const { return window_.findChild<QWidget *>(name); }
  QWidget *W(int32_t id) const { return surface_->WidgetOf(id); }
  QAction *Item(const QString &name) const {
    return surface_->PopupMenu1()->findChild<QAction *>(name);
  }

  // The pointer at a point of a control: the surface hears where it is.
  void Hover(QWidget *widget, QPoint at, Qt::MouseButtons held = Qt::NoButton) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::NoButton,
                     held, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
  }
  // Right click: press, release and the context menu, as a user opens it.
  void RightClick(QWidget *widget, QPoint at) {
    Hover(widget, at);
    QTest::mouseClick(widget, Qt::RightButton, {}, at);
    surface_->PopupMenu1()->hide();
  }
  // Opens the menu on a control and chooses an item.
  void Choose(QWidget *widget, QPoint at, const QString &item) {
    RightClick(widget, at);
    ASSERT_TRUE(Item(item)->isVisible()) << item.toStdString();
    Item(item)->trigger();
  }
  int32_t Add(QWidget *container, QPoint at, const QString &item) {
    const int32_t id = surface_->Model().NextObjectId();
    Choose(container, at, item);
    return id;
  }
  // A left-button drag: the pointer goes from `from` (in the control) by `by`, in steps;
  // the control may move under the pointer, so each step is mapped from the screen.
  void Drag(QWidget *widget, QPoint from, QPoint by) {
    const QPoint start = widget->mapToGlobal(from);
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step)
      Hover(widget, widget->mapFromGlobal(start + by * step / 4), Qt::LeftButton);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, widget->mapFromGlobal(start + by));
  }

  QWidget window_;
  QWidget *panel_ = nullptr;
  EditorDocument document_;
  TestHost host_;
  DesignSurface *surface_ = nullptr;
};

TEST_F(DesignSurfaceTest, AddsEachKindAtThePointerWithItsNameAndControl) {
  struct Case {
    const char16_t *item;
    QPoint at;
    const char *className;
    QSize size;  // empty: sized to its text
  };
  const Case cases[] = {
      {u"AddGrp", {10, 12}, "QGroupBox", {135, 185}},
      {u"AddPanel1", {200, 5}, "QFrame", {135, 180}},
      {u"AddLabel1", {350, 5}, "QLabel", {}},
      {u"AddTabGroup1", {400, 30}, "QTabWidget", {240, 185}},
      {u"AddField1", {20, 200}, "QLineEdit", {100, 21}},
      {u"AddImage1", {150, 60}, "QLabel", {99, 128}},
      {u"AddMailbutton1", {300, 220}, "QToolButton", {24, 21}},
  };
  for (const Case &c : cases) Add(panel_, c.at, QString::fromUtf16(c.item));
  // OBJECT1..3, the tab group OBJECT4 with its page OBJECT5, then OBJECT6..8.
  const char16_t *names[] = {u"OBJECT1", u"OBJECT2", u"OBJECT3", u"OBJECT4",
                             u"OBJECT6", u"OBJECT7", u"OBJECT8"};
  for (size_t i = 0; i < std::size(cases); ++i) {
    QWidget *widget = Find(QString::fromUtf16(names[i]));
    ASSERT_NE(widget, nullptr) << i;
    EXPECT_EQ(widget->parentWidget(), panel_);
    EXPECT_STREQ(widget->metaObject()->className(), cases[i].className);
    EXPECT_EQ(widget->pos(), cases[i].at);
    if (!cases[i].size.isEmpty()) {
      EXPECT_EQ(widget->size(), cases[i].size) << i;
    }
  }
  auto *tabs = qobject_cast<QTabWidget *>(Find(u"OBJECT4"_s));
  ASSERT_EQ(tabs->count(), 1);
  EXPECT_EQ(tabs->widget(0)->objectName(), u"OBJECT5"_s);
  EXPECT_EQ(tabs->tabText(0), u"TAB1"_s);
  EXPECT_EQ(qobject_cast<QGroupBox *>(Find(u"OBJECT1"_s))->title(), u"GroupBox"_s);
  auto *label = qobject_cast<QLabel *>(Find(u"OBJECT3"_s));
  EXPECT_EQ(label->text(), u"Textlabel"_s);
  EXPECT_EQ(label->size(), label->sizeHint());
  EXPECT_EQ(qobject_cast<QLineEdit *>(Find(u"OBJECT6"_s))->text(), u"Field"_s);
  EXPECT_TRUE(qobject_cast<QLineEdit *>(Find(u"OBJECT6"_s))->isReadOnly());
  EXPECT_EQ(surface_->Model().NextObjectId(), 9);

  // Added inside the current object, at the pointer in its coordinates; on a page's tab
  // strip the object lies on the tab group, on the page it lies on the page.
  const int32_t inGroup = Add(Find(u"OBJECT1"_s), {8, 20}, u"AddField1"_s);
  EXPECT_EQ(W(inGroup)->parentWidget(), Find(u"OBJECT1"_s));
  EXPECT_EQ(W(inGroup)->pos(), QPoint(8, 20));
  const int32_t onPage = Add(tabs->widget(0), {5, 5}, u"AddLabel1"_s);
  EXPECT_EQ(surface_->Model().Parent(onPage), 5);
  const int32_t onTabs = Add(tabs->tabBar(), {2, 2}, u"AddPanel1"_s);
  EXPECT_EQ(surface_->Model().Parent(onTabs), 4);
  EXPECT_EQ(W(onTabs)->parentWidget(), tabs);
}

TEST_F(DesignSurfaceTest, AddTabAppendsAPageThatIsNotShown) {
  const int32_t tabs = Add(panel_, {0, 0}, u"AddTabGroup1"_s);
  auto *tabWidget = qobject_cast<QTabWidget *>(W(tabs));
  Choose(tabWidget->widget(0), {10, 10}, u"AddTab1"_s);
  Choose(tabWidget->widget(0), {10, 10}, u"AddTab1"_s);
  ASSERT_EQ(tabWidget->count(), 3);
  EXPECT_EQ(tabWidget->tabText(2), u"TAB3"_s);
  EXPECT_EQ(tabWidget->currentIndex(), 0);
  EXPECT_EQ(surface_->Model().Entry(tabs + 3).PageIndex, 2);
}

TEST_F(DesignSurfaceTest, PressesChooseTheCurrentObjectAndItsOutline) {
  const int32_t group = Add(panel_, {30, 40}, u"AddGrp"_s);
  const int32_t field = Add(W(group), {10, 20}, u"AddField1"_s);
  EXPECT_EQ(surface_->Current(), group);  // adding leaves the current object as it was

  QTest::mouseClick(W(field), Qt::MiddleButton, {}, {3, 3});
  EXPECT_EQ(surface_->Current(), field);
  QWidget *outline = Find(u"CurrentObjectOutline"_s);
  ASSERT_NE(outline, nullptr);
  EXPECT_TRUE(outline->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(outline->parentWidget(), panel_);
  EXPECT_EQ(panel_->childAt(45, 65), W(field));  // the outline never takes the mouse
  // The outline is no layout object: nothing of it is written.
  EXPECT_EQ(surface_->Model().Records().size(), 3u);

  QTest::mouseClick(panel_, Qt::LeftButton, {}, {600, 200});
  EXPECT_EQ(surface_->Current(), S);
}

TEST_F(DesignSurfaceTest, DraggingFollowsThePointerAndReleasePullsBackIntoTheParent) {
  const int32_t group = Add(panel_, {100, 40}, u"AddGrp"_s);
  const int32_t panel = Add(W(group), {20, 30}, u"AddPanel1"_s);
  surface_->ResizeObject(panel, 50, 50);

  Drag(W(panel), {5, 5}, {30, 10});
  EXPECT_EQ(W(panel)->pos(), QPoint(50, 40));
  EXPECT_EQ(surface_->Model().Bounds(panel).left, 50);
  // While dragging the position stays in the status line (timer off); the release
  // restarts the timer.
  ASSERT_GE(host_.statuses.size(), 2u);
  EXPECT_EQ(host_.statuses[host_.statuses.size() - 2],
            std::make_pair(u"Object position: 50,40"_s, false));
  EXPECT_EQ(host_.statuses.back(), std::make_pair(u"Object position: 50,40"_s, true));

  // Past the left and bottom edges of the group box: back inside at release.
  Drag(W(panel), {5, 5}, {-80, 200});
  EXPECT_EQ(W(panel)->pos(), QPoint(0, 185 - 50));
  EXPECT_EQ(host_.statuses.back().first, u"Object position: 0,135"_s);

  // A tab page drags its whole tab group.
  const int32_t tabs = Add(panel_, {300, 10}, u"AddTabGroup1"_s);
  QWidget *page = qobject_cast<QTabWidget *>(W(tabs))->widget(0);
  Drag(page, {20, 20}, {-15, 7});
  EXPECT_EQ(W(tabs)->pos(), QPoint(285, 17));
}

TEST_F(DesignSurfaceTest, HoveringSnapsToTheGridWhenSnapIsOn) {
  const int32_t panel = Add(panel_, {13, 21}, u"AddPanel1"_s);
  const int32_t group = Add(panel_, {313, 21}, u"AddGrp"_s);
  Hover(W(panel), {5, 5});
  EXPECT_EQ(W(panel)->pos(), QPoint(13, 21));  // Snap to Grid is off
  host_.snap = true;
  Hover(W(panel), {5, 5});
  Hover(W(group), {5, 5});
  EXPECT_EQ(W(panel)->pos(), QPoint(8, 16));
  EXPECT_EQ(W(group)->pos(), QPoint(312, 19));
  // A grid size that is no whole number, or below 1, counts as 8.
  host_.grid = u"0"_s;
  surface_->MoveObject(panel, 13, 21);
  Hover(W(panel), {5, 5});
  EXPECT_EQ(W(panel)->pos(), QPoint(8, 16));
}

TEST_F(DesignSurfaceTest, SnapsByThePointerMergeIntoOneStepUntilAnythingElseChanges) {
  const int32_t a = Add(panel_, {13, 21}, u"AddLabel1"_s);
  const int32_t b = Add(panel_, {113, 21}, u"AddLabel1"_s);
  const int32_t c = Add(panel_, {213, 21}, u"AddPanel1"_s);
  ProjectUndoStack &undo = surface_->Undo();
  const int before = undo.index();
  host_.snap = true;
  for (int32_t id : {a, b, a, c}) Hover(W(id), {2, 2});
  EXPECT_EQ(undo.index(), before + 1);
  EXPECT_EQ(undo.undoText(), u"Snap to Grid"_s);
  EXPECT_EQ(W(c)->pos(), QPoint(208, 16));
  undo.undo();  // one step puts all three back
  for (const auto &[id, at] : {std::pair{a, QPoint(13, 21)}, {b, QPoint(113, 21)}, {c, QPoint(213, 21)}})
    EXPECT_EQ(W(id)->pos(), at);
  undo.redo();
  EXPECT_EQ(surface_->Model().Bounds(b), (Rect{112, 16, W(b)->width(), W(b)->height()}));

  // Any other change ends the run: the next snaps make a step of their own, and undoing
  // it leaves the move before it alone.
  surface_->MoveObject(a, 45, 45);
  surface_->MoveObject(b, 141, 45);
  Hover(W(a), {2, 2});
  Hover(W(b), {2, 2});
  EXPECT_EQ(undo.index(), before + 4);
  undo.undo();
  EXPECT_EQ(W(a)->pos(), QPoint(45, 45));
  EXPECT_EQ(W(b)->pos(), QPoint(141, 45));
  // A change that is undone ends the run as well.
  Hover(W(a), {2, 2});
  surface_->MoveObject(c, 301, 101);
  undo.undo();
  Hover(W(b), {2, 2});
  EXPECT_EQ(undo.index(), before + 5);
  undo.undo();
  EXPECT_EQ(W(a)->pos(), QPoint(40, 40));
  EXPECT_EQ(W(b)->pos(), QPoint(141, 45));
}

TEST_F(DesignSurfaceTest, ArrowKeysOnAFieldNudgeAndResizeIt) {
  const int32_t field = Add(panel_, {40, 50}, u"AddField1"_s);
  window_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  QTest::mouseClick(W(field), Qt::LeftButton, {}, {3, 3});
  ASSERT_TRUE(W(field)->hasFocus());
  QTest::keyClick(W(field), Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(W(field), Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(W(field), Qt::Key_Up, Qt::ControlModifier);
  QTest::keyClick(W(field), Qt::Key_Down);
  EXPECT_EQ(W(field)->geometry(), QRect(48, 51, 92, 21));
  EXPECT_EQ(surface_->Model().Bounds(field), (Rect{48, 51, 92, 21}));
}

// A left-button drag that starts at a point of the surface, on whatever control lies there.
void DragOnSurface(QWidget *panel, QPoint from, QPoint by) {
  QWidget *under = panel->childAt(from);
  QWidget *target = under ? under : panel;
  const QPoint start = panel->mapToGlobal(from);
  QTest::mousePress(target, Qt::LeftButton, {}, target->mapFromGlobal(start));
  for (int step = 1; step <= 4; ++step) {
    const QPoint at = target->mapFromGlobal(start + by * step / 4);
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(target->mapToGlobal(at)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
  }
  QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFromGlobal(start + by));
}

TEST_F(DesignSurfaceTest, HandlesResizeTheCurrentObjectAsOneUndoStep) {
  const int32_t group = Add(panel_, {100, 40}, u"AddGrp"_s);  // 135 x 185
  const int32_t panel = Add(W(group), {20, 30}, u"AddPanel1"_s);
  surface_->ResizeObject(panel, 50, 50);
  QTest::mouseClick(W(panel), Qt::LeftButton, {}, {5, 5});
  const int steps = surface_->Undo().index();

  // The bottom right corner, from the panel at 120,70 (on the surface) by 30,20: the
  // status line shows the size while dragging, and one step is made.
  const QPoint corner = W(panel)->mapTo(panel_, QPoint(50, 50));
  DragOnSurface(panel_, corner, {30, 20});
  EXPECT_EQ(surface_->Model().Bounds(panel), (Rect{20, 30, 80, 70}));
  EXPECT_EQ(W(panel)->size(), QSize(80, 70));
  EXPECT_EQ(host_.statuses[host_.statuses.size() - 2],
            std::make_pair(u"Object size: 80,70"_s, false));
  EXPECT_EQ(host_.statuses.back(), std::make_pair(u"Object size: 80,70"_s, true));
  EXPECT_EQ(surface_->Undo().index(), steps + 1);
  EXPECT_EQ(surface_->Undo().undoText(), u"Resize Panel"_s);

  // The top left corner past the group box's edge: back inside at release, snapped while
  // Snap to Grid is on.
  host_.snap = true;
  DragOnSurface(panel_, W(panel)->mapTo(panel_, QPoint(-2, -2)), {-40, -5});
  EXPECT_EQ(surface_->Model().Bounds(panel), (Rect{0, 24, 100, 76}));
  EXPECT_EQ(surface_->Undo().index(), steps + 2);
  host_.snap = false;

  // Past the opposite edge: no smaller than 10.
  DragOnSurface(panel_, W(panel)->mapTo(panel_, QPoint(102, 38)), {-300, 0});
  EXPECT_EQ(surface_->Model().Bounds(panel), (Rect{0, 24, 10, 76}));

  surface_->Undo().undo();
  surface_->Undo().undo();
  EXPECT_EQ(surface_->Model().Bounds(panel), (Rect{20, 30, 80, 70}));
  surface_->Undo().undo();
  EXPECT_EQ(surface_->Model().Bounds(panel), (Rect{20, 30, 50, 50}));
  EXPECT_EQ(W(panel)->geometry(), QRect(20, 30, 50, 50));

  // A field has width handles only: its bottom corner is no handle, its right side is.
  const int32_t field = Add(panel_, {300, 100}, u"AddField1"_s);
  QTest::mouseClick(W(field), Qt::LeftButton, {}, {3, 3});
  DragOnSurface(panel_, {300 + 101, 100 + 10}, {40, 30});
  EXPECT_EQ(surface_->Model().Bounds(field), (Rect{300, 100, 140, 21}));
  DragOnSurface(panel_, {350, 110}, {5, 5});  // a plain drag of the field
  EXPECT_EQ(surface_->Model().Bounds(field).width, 140);
  EXPECT_EQ(surface_->Model().Bounds(field).left, 305);
}

TEST_F(DesignSurfaceTest, KeysMoveAndSizeEveryKindAndTabWalksTheWritersOrder) {
  const int32_t group = Add(panel_, {40, 50}, u"AddGrp"_s);
  const int32_t label = Add(W(group), {10, 20}, u"AddLabel1"_s);
  const int32_t field = Add(W(group), {10, 60}, u"AddField1"_s);
  const int32_t button = Add(panel_, {400, 10}, u"AddMailbutton1"_s);
  window_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  QTest::mouseClick(W(group), Qt::LeftButton, {}, {60, 100});
  ASSERT_TRUE(panel_->hasFocus());
  QTest::keyClick(panel_, Qt::Key_Right);
  QTest::keyClick(panel_, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(panel_, Qt::Key_Down, Qt::ControlModifier);
  QTest::keyClick(panel_, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(surface_->Model().Bounds(group), (Rect{41, 58, 127, 186}));
  EXPECT_EQ(host_.statuses.back().first, u"Object size: 127,186"_s);
  // Moves stay inside the container; sizes stop at 10.
  QTest::keyClick(panel_, Qt::Key_Up, Qt::ShiftModifier);
  for (int i = 0; i < 10; ++i) QTest::keyClick(panel_, Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(surface_->Model().Bounds(group).top, 0);
  for (int i = 0; i < 30; ++i)
    QTest::keyClick(panel_, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(surface_->Model().Bounds(group).width, 10);

  // A mail button keeps its height; a label its text's size.
  QTest::mouseClick(W(button), Qt::LeftButton, {}, {3, 3});
  QTest::keyClick(panel_, Qt::Key_Down, Qt::ControlModifier);
  QTest::keyClick(panel_, Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(surface_->Model().Bounds(button), (Rect{400, 10, 25, 21}));
  const Rect labelBefore = surface_->Model().Bounds(label);

  // Tab and Shift+Tab: the objects in the order the writer writes them.
  // The writer puts a container's objects from the last added to the first, each container
  // after what it holds.
  const std::vector<int32_t> order = {field, label, group, button};
  surface_->SetCurrent(button);
  for (int32_t id : order) {
    QTest::keyClick(panel_, Qt::Key_Tab);
    EXPECT_EQ(surface_->Current(), id);
  }
  QTest::keyClick(panel_, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(surface_->Current(), group);
  QTest::keyClick(panel_, Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(surface_->Current(), label);
  QTest::keyClick(panel_, Qt::Key_Right, Qt::ControlModifier);
  QTest::keyClick(panel_, Qt::Key_Right);
  EXPECT_EQ(surface_->Model().Bounds(label),
            (Rect{labelBefore.left + 1, labelBefore.top, labelBefore.width, labelBefore.height}));
}

TEST_F(DesignSurfaceTest, CopyAndDuplicateMakeNewObjectsWithEverythingInside) {
  const int32_t group = Add(panel_, {10, 10}, u"AddGrp"_s);
  const int32_t label = Add(W(group), {8, 20}, u"AddLabel1"_s);
  Add(W(group), {8, 50}, u"AddField1"_s);
  surface_->SetObjectProperties(label, {"Name", "", false, false});
  const int32_t next = surface_->Model().NextObjectId();

  // Duplicate: beside the original by the grid step, one undo step.
  QTest::mouseClick(W(group), Qt::LeftButton, {}, {60, 100});
  const int steps = surface_->Undo().index();
  surface_->Duplicate1Click();
  EXPECT_EQ(surface_->Undo().index(), steps + 1);
  EXPECT_EQ(surface_->Current(), next);
  EXPECT_EQ(surface_->Model().Bounds(next), (Rect{18, 18, 135, 185}));
  EXPECT_EQ(surface_->Model().Children(next), (std::vector<int32_t>{next + 1, next + 2}));
  EXPECT_EQ(surface_->Model().NextObjectId(), next + 3);
  auto *copiedLabel = qobject_cast<QLabel *>(Find(u"OBJECT%1"_s.arg(next + 1)));
  ASSERT_NE(copiedLabel, nullptr);
  EXPECT_EQ(copiedLabel->text(), u"Name"_s);
  EXPECT_EQ(copiedLabel->parentWidget(), W(next));
  EXPECT_EQ(surface_->Model().Entry(next + 1).Value, "Name");
  // The arrow keys move the copy, also when a field of the original holds the focus.
  QWidget *field = W(next - 1);
  field->setFocus();
  QTest::keyClick(field, Qt::Key_Down);
  EXPECT_EQ(surface_->Model().Bounds(next).top, 19);
  EXPECT_EQ(surface_->Model().Bounds(next - 1).top, 50);
  surface_->Undo().undo();

  // Copy, then Paste into the surface at the pointer; Cut still moves.
  surface_->SetCurrent(label);
  surface_->Copy1Click();
  Choose(panel_, {400, 30}, u"Paste1"_s);
  const int32_t pasted = next + 3;
  EXPECT_EQ(surface_->Model().Parent(pasted), S);
  EXPECT_EQ(surface_->Model().Bounds(pasted).left, 400);
  EXPECT_EQ(surface_->Model().Entry(pasted).ObjectName, "OBJECT" + std::to_string(pasted));
  EXPECT_EQ(surface_->Model().Parent(label), group);  // the original stays

  // Undo takes each copy back with its ids.
  surface_->Undo().undo();
  surface_->Undo().undo();
  EXPECT_FALSE(surface_->Model().Exists(next));
  EXPECT_EQ(Find(u"OBJECT%1"_s.arg(next + 1)), nullptr);
  EXPECT_EQ(surface_->Model().NextObjectId(), next);
  surface_->Undo().redo();
  EXPECT_TRUE(surface_->Model().Exists(next + 2));

  // A tab group's pages are copied too, under new names.
  const int32_t tabs = Add(panel_, {300, 10}, u"AddTabGroup1"_s);
  surface_->SetCurrent(tabs + 1);  // its page: the whole tab group is copied
  surface_->Duplicate1Click();
  const int32_t tabsCopy = surface_->Current().value();
  auto *copyTabs = qobject_cast<QTabWidget *>(W(tabsCopy));
  ASSERT_NE(copyTabs, nullptr);
  ASSERT_EQ(copyTabs->count(), 1);
  EXPECT_EQ(copyTabs->widget(0)->objectName(), u"OBJECT%1"_s.arg(tabsCopy + 1));
}

TEST_F(DesignSurfaceTest, SeveralObjectsMoveAlignCutAndDeleteAsOneStep) {
  const int32_t a = Add(panel_, {10, 10}, u"AddField1"_s);
  const int32_t b = Add(panel_, {30, 60}, u"AddField1"_s);
  const int32_t c = Add(panel_, {20, 130}, u"AddField1"_s);
  const int32_t group = Add(panel_, {300, 20}, u"AddGrp"_s);
  const int32_t inside = Add(W(group), {10, 20}, u"AddLabel1"_s);

  // A rubber band over the surface's empty space picks the three fields.
  DragOnSurface(panel_, {5, 5}, {200, 150});
  EXPECT_EQ(surface_->Selection(), (std::vector<int32_t>{a, b, c}));
  // Ctrl+click takes one out and puts it back; an object of another container starts anew.
  QTest::mouseClick(W(b), Qt::LeftButton, Qt::ControlModifier, {3, 3});
  EXPECT_EQ(surface_->Selection(), (std::vector<int32_t>{a, c}));
  QTest::mouseClick(W(b), Qt::LeftButton, Qt::ControlModifier, {3, 3});
  EXPECT_EQ(surface_->Selection(), (std::vector<int32_t>{a, c, b}));
  EXPECT_EQ(surface_->Model().Bounds(b).left, 30);  // Ctrl+click drags nothing

  // Align to the first: one step.
  int steps = surface_->Undo().index();
  surface_->AlignSelection(AlignKind::Left);
  EXPECT_EQ(surface_->Undo().index(), steps + 1);
  for (int32_t id : {a, b, c}) EXPECT_EQ(surface_->Model().Bounds(id).left, 10);

  // A drag moves all of them; one step.
  DragOnSurface(panel_, {15, 15}, {40, 5});
  for (int32_t id : {a, b, c}) EXPECT_EQ(surface_->Model().Bounds(id).left, 50);
  EXPECT_EQ(surface_->Model().Bounds(c).top, 135);
  EXPECT_EQ(surface_->Undo().index(), steps + 2);
  // Keys move all of them, each press one step.
  surface_->SetCurrent(a);
  EXPECT_EQ(surface_->Selection().size(), 3u);
  panel_->setFocus();
  QTest::keyClick(panel_, Qt::Key_Down);
  EXPECT_EQ(surface_->Model().Bounds(c).top, 136);
  EXPECT_EQ(surface_->Undo().index(), steps + 3);
  surface_->Undo().undo();
  surface_->Undo().undo();
  EXPECT_EQ(surface_->Model().Bounds(c), (Rect{10, 130, 100, 21}));

  // Cut and Paste move all of them into the group box, at their places to the first.
  surface_->Cut1Click();
  Hover(W(group), {10, 60});
  QTest::mouseClick(W(group), Qt::LeftButton, {}, {10, 60});
  surface_->Paste1Click();
  for (int32_t id : {a, b, c}) EXPECT_EQ(surface_->Model().Parent(id), group);
  EXPECT_EQ(surface_->Model().Bounds(c).top - surface_->Model().Bounds(a).top, 120);
  surface_->Undo().undo();
  for (int32_t id : {a, b, c}) EXPECT_EQ(surface_->Model().Parent(id), S);

  // Duplicate copies all of them beside the originals, one step, and selects the copies.
  surface_->SelectObjects({a, c});
  steps = surface_->Undo().index();
  const int32_t next = surface_->Model().NextObjectId();
  surface_->Duplicate1Click();
  EXPECT_EQ(surface_->Undo().index(), steps + 1);
  EXPECT_EQ(surface_->Selection(), (std::vector<int32_t>{next, next + 1}));
  EXPECT_EQ(surface_->Model().Bounds(next), (Rect{18, 18, 100, 21}));
  EXPECT_EQ(surface_->Model().Bounds(next + 1), (Rect{18, 138, 100, 21}));
  surface_->Undo().undo();
  EXPECT_FALSE(surface_->Model().Exists(next));

  // Delete: all of them, one step; Shift and a band inside the group box picks its label.
  surface_->SelectObjects({a, b, c});
  surface_->DeleteObject1Click();
  for (int32_t id : {a, b, c}) EXPECT_FALSE(surface_->Model().Exists(id));
  EXPECT_TRUE(surface_->Selection().empty() || surface_->Selection().size() == 1);
  surface_->Undo().undo();
  for (int32_t id : {a, b, c}) EXPECT_TRUE(surface_->Model().Exists(id));
  QWidget *box = W(group);
  QTest::mousePress(box, Qt::LeftButton, Qt::ShiftModifier, {2, 15});
  QMouseEvent move(QEvent::MouseMove, QPointF(90, 100), QPointF(box->mapToGlobal(QPoint(90, 100))),
                   Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
  QApplication::sendEvent(box, &move);
  QTest::mouseRelease(box, Qt::LeftButton, Qt::ShiftModifier, {90, 100});
  EXPECT_EQ(surface_->Selection(), (std::vector<int32_t>{inside}));
  EXPECT_EQ(surface_->Model().Bounds(group).left, 300);  // the group box stayed
}

TEST_F(DesignSurfaceTest, TheGridShowsItsDotsOnlyWhileSnapIsOn) {
  auto *grid = Find(u"SurfaceGrid"_s);
  ASSERT_NE(grid, nullptr);
  Add(panel_, {10, 10}, u"AddPanel1"_s);
  surface_->ShowGrid();
  EXPECT_FALSE(grid->isVisible());
  host_.snap = true;
  host_.grid = u"16"_s;
  surface_->ShowGrid();
  EXPECT_TRUE(grid->isVisible());
  EXPECT_TRUE(grid->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(panel_->children().indexOf(grid), 0);  // beneath every object
  EXPECT_EQ(grid->geometry(), panel_->rect());
  const QImage shot = panel_->grab().toImage();
  EXPECT_NE(shot.pixel(400, 160), shot.pixel(401, 160));  // a dot, then the surface
  // The preview is the card alone.
  EXPECT_EQ(surface_->MakePreview()->findChild<QWidget *>(u"SurfaceGrid"_s), nullptr);
}

TEST_F(DesignSurfaceTest, MenuCaptionsAndItemsFollowWhatWasClicked) {
  const int32_t group = Add(panel_, {0, 0}, u"AddGrp"_s);
  const int32_t label = Add(W(group), {10, 20}, u"AddLabel1"_s);
  const int32_t tabs = Add(panel_, {200, 0}, u"AddTabGroup1"_s);
  QWidget *page = qobject_cast<QTabWidget *>(W(tabs))->widget(0);

  Choose(W(label), {2, 2}, u"Cut1"_s);
  RightClick(W(label), {2, 2});
  EXPECT_EQ(Item(u"Cut1"_s)->text(), u"Cut Label"_s);
  EXPECT_EQ(Item(u"DeleteObject1"_s)->text(), u"Delete Label"_s);
  EXPECT_EQ(Item(u"Properties1"_s)->text(), u"Properties of Label"_s);
  EXPECT_FALSE(Item(u"Paste1"_s)->isVisible());  // even with something cut
  EXPECT_FALSE(Item(u"AddGrp"_s)->isVisible());

  RightClick(W(group), {50, 50});
  EXPECT_TRUE(Item(u"Paste1"_s)->isVisible());
  EXPECT_EQ(Item(u"Paste1"_s)->text(), u"Paste Label"_s);

  RightClick(page, {10, 10});
  EXPECT_TRUE(Item(u"AddTab1"_s)->isVisible());
  EXPECT_EQ(Item(u"Cut1"_s)->text(), u"Cut Tab Groupbox"_s);
  EXPECT_EQ(Item(u"DeleteObject1"_s)->text(), u"Delete"_s);
  EXPECT_EQ(Item(u"Properties1"_s)->text(), u"Properties Tab Groupbox"_s);

  RightClick(panel_, {600, 200});
  EXPECT_FALSE(Item(u"Cut1"_s)->isVisible());
  EXPECT_FALSE(Item(u"DeleteObject1"_s)->isVisible());
  EXPECT_FALSE(Item(u"AddTab1"_s)->isVisible());
  EXPECT_EQ(Item(u"Properties1"_s)->text(), u"Properties of Panel"_s);
  for (const char16_t *separator : {u"N6", u"N2", u"N3"})
    EXPECT_TRUE(Item(QString::fromUtf16(separator))->isSeparator());

  Item(u"Properties1"_s)->trigger();
  EXPECT_EQ(host_.propertiesShown, 1);
  EXPECT_EQ(surface_->CutObject(), std::nullopt);  // Properties clears the cut object
}

// A double click on an object opens its properties (once the click is over), and moves
// nothing.
TEST_F(DesignSurfaceTest, ADoubleClickOpensTheObjectsProperties) {
  const int32_t label = Add(panel_, {40, 30}, u"AddLabel1"_s);
  const QPoint before = W(label)->pos();
  QTest::mouseDClick(W(label), Qt::LeftButton, {}, {2, 2});
  for (int i = 0; i < 10 && host_.propertiesShown == 0; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(host_.propertiesShown, 1);
  EXPECT_EQ(surface_->Current(), std::optional<int32_t>(label));
  Hover(W(label), {30, 30}, Qt::LeftButton);
  EXPECT_EQ(W(label)->pos(), before);
  QTest::mouseDClick(W(label), Qt::RightButton, {}, {2, 2});
  surface_->PopupMenu1()->hide();
  QCoreApplication::processEvents();
  EXPECT_EQ(host_.propertiesShown, 1);  // only the left button
}

TEST_F(DesignSurfaceTest, TheMenuOffersCopyDuplicateAndAlignForWhatIsSelected) {
  const int32_t a = Add(panel_, {10, 10}, u"AddField1"_s);
  const int32_t b = Add(panel_, {40, 60}, u"AddField1"_s);

  RightClick(panel_, {600, 200});
  EXPECT_FALSE(Item(u"Copy1"_s)->isVisible());
  EXPECT_FALSE(Item(u"Duplicate1"_s)->isVisible());
  EXPECT_FALSE(Item(u"Align1"_s)->isVisible());

  // One object: Copy and Duplicate, no Align; the copy is pasted where the menu opened.
  Choose(W(a), {2, 2}, u"Copy1"_s);
  EXPECT_FALSE(Item(u"Align1"_s)->isVisible());
  Choose(panel_, {300, 150}, u"Paste1"_s);
  const int32_t copy = b + 1;
  ASSERT_TRUE(surface_->Model().Exists(copy));
  EXPECT_EQ(surface_->Model().Bounds(copy), (Rect{300, 150, 100, 21}));
  Choose(W(a), {2, 2}, u"Duplicate1"_s);
  EXPECT_EQ(surface_->Model().Bounds(copy + 1), (Rect{18, 18, 100, 21}));
  surface_->Undo().undo();

  // Two selected: Align, whose Space evenly needs three; an item aligns them as one step.
  surface_->SelectObjects({a, b});
  RightClick(W(b), {2, 2});
  ASSERT_TRUE(Item(u"Align1"_s)->isVisible());
  EXPECT_FALSE(Item(u"PopupAlign7"_s)->isEnabled());
  EXPECT_EQ(surface_->Selection(), (std::vector<int32_t>{a, b}));  // the click kept it
  const int steps = surface_->Undo().index();
  Item(u"PopupAlign1"_s)->trigger();  // left edges
  EXPECT_EQ(surface_->Model().Bounds(b).left, 10);
  EXPECT_EQ(surface_->Undo().index(), steps + 1);
  surface_->SelectObjects({a, b, copy});
  RightClick(W(a), {2, 2});
  EXPECT_TRUE(Item(u"PopupAlign7"_s)->isEnabled());
}

// What the window shows (its backing store) of a control, against the control drawn anew.
bool ShownAsDrawn(QWidget *control) {
  QTest::qWait(50);  // the window paints
  QWidget *window = control->window();
  const QRect area(control->mapTo(window, QPoint(0, 0)), control->size());
  const QImage shown = window->screen()->grabWindow(window->winId()).toImage().copy(area);
  const QImage drawn = window->grab(area).toImage().convertToFormat(shown.format());
  return shown == drawn;
}

TEST_F(DesignSurfaceTest, ControlsPlacedInsideAContainerArePainted) {
  const int32_t group = Add(panel_, {10, 10}, u"AddGrp"_s);
  QTest::qWait(50);  // the group box is painted before the field comes
  const int32_t field = surface_->Model().NextObjectId();
  surface_->SetCurrent(group);
  surface_->AddField1Click();
  EXPECT_TRUE(ShownAsDrawn(W(field)));
  const int32_t other = Add(panel_, {300, 10}, u"AddGrp"_s);
  const int32_t label = Add(panel_, {300, 220}, u"AddLabel1"_s);
  Choose(W(label), {1, 1}, u"Cut1"_s);
  Choose(W(other), {20, 60}, u"Paste1"_s);
  EXPECT_TRUE(ShownAsDrawn(W(label)));
  surface_->RemoveObject(group);
  surface_->Undo().undo();
  EXPECT_TRUE(ShownAsDrawn(W(field)));
}

TEST_F(DesignSurfaceTest, CutAndPasteMoveAnObjectIntoAnotherContainerButNotIntoItself) {
  const int32_t a = Add(panel_, {0, 0}, u"AddGrp"_s);
  const int32_t b = Add(panel_, {300, 0}, u"AddGrp"_s);
  const int32_t label = Add(W(a), {10, 20}, u"AddLabel1"_s);
  const int32_t panelInA = Add(W(a), {10, 60}, u"AddPanel1"_s);
  const int32_t panelInB = Add(W(b), {20, 30}, u"AddPanel1"_s);

  Choose(W(label), {1, 1}, u"Cut1"_s);
  Choose(W(b), {30, 40}, u"Paste1"_s);
  EXPECT_EQ(W(label)->parentWidget(), W(b));
  EXPECT_EQ(W(label)->pos(), QPoint(30, 40));
  EXPECT_TRUE(W(label)->isVisible());
  // A label joins its new container beneath the windowed objects, as on the card.
  EXPECT_EQ(W(b)->childAt(33, 43), W(panelInB));
  EXPECT_EQ(surface_->CutObject(), std::nullopt);
  // A save names the new parent, and removing the old one leaves the label.
  const std::vector<std::string> records = surface_->Model().Records();
  EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const std::string &r) {
    return r.starts_with(
        "OBJECT3\xA7OBJECT2\xA7*LABEL\xA7"
        "40\xA7"
        "30\xA7");
  }));
  Choose(W(a), {100, 100}, u"Cut1"_s);
  Choose(W(panelInA), {5, 5}, u"Paste1"_s);
  ASSERT_EQ(host_.dialogs.Count(Kind::Message), 1u);
  EXPECT_EQ(host_.dialogs.requests.back().text, u"Error. Object can not be moved inside itself!"_s);
  EXPECT_EQ(host_.dialogs.requests.back().icon, platform::MessageIcon::Error);
  EXPECT_EQ(W(a)->parentWidget(), panel_);
  EXPECT_EQ(surface_->CutObject(), std::nullopt);

  // Delete of something else keeps the cut; Delete of the cut object clears it.
  Choose(W(a), {100, 100}, u"Cut1"_s);
  Choose(W(label), {1, 1}, u"DeleteObject1"_s);
  EXPECT_EQ(surface_->CutObject(), a);
  Choose(W(a), {100, 100}, u"DeleteObject1"_s);
  EXPECT_EQ(surface_->CutObject(), std::nullopt);
  EXPECT_EQ(surface_->Current(), std::nullopt);
  EXPECT_EQ(W(panelInA), nullptr);
  EXPECT_EQ(Find(u"OBJECT4"_s), nullptr);
}

TEST_F(DesignSurfaceTest, PastingDeeperThanTheLayoutsBoundIsRefused) {
  // A chain of 99 panels, and a group holding a panel beside it.
  int32_t deepest = S;
  for (int level = 1; level < 100; ++level)
    deepest = document_.AddObject(ObjectKind::Panel, deepest, 0, 0);
  const int32_t group = document_.AddObject(ObjectKind::Group, S, 300, 0);
  document_.AddObject(ObjectKind::Panel, group, 10, 20);
  Choose(W(group), {100, 100}, u"Cut1"_s);
  Choose(W(deepest), {5, 5}, u"Paste1"_s);
  ASSERT_EQ(host_.dialogs.Count(Kind::Message), 1u);
  EXPECT_EQ(host_.dialogs.requests.back().text,
            u"Here objects would lie more than 100 levels deep; nothing is pasted."_s);
  EXPECT_EQ(W(group)->parentWidget(), panel_);
  EXPECT_EQ(surface_->Model().Parent(group), S);
  // A panel still fits inside the deepest one; nothing fits inside that.
  const int32_t last = Add(W(deepest), {5, 5}, u"AddPanel1"_s);
  EXPECT_EQ(surface_->Model().Depth(last), 100);
  ASSERT_NE(W(last), nullptr);
  const int32_t next = surface_->Model().NextObjectId();
  Choose(W(last), {5, 5}, u"AddLabel1"_s);
  EXPECT_EQ(host_.dialogs.requests.back().text,
            u"Here objects would lie more than 100 levels deep; nothing is added."_s);
  EXPECT_EQ(surface_->Model().NextObjectId(), next);
  EXPECT_TRUE(W(last)->children().isEmpty());
  // A copy of the group (two levels) does not fit inside the deepest panel either; a
  // refused change leaves no step to undo.
  const int steps = surface_->Undo().index();
  surface_->SetCurrent(group);
  surface_->Copy1Click();
  Choose(W(deepest), {30, 30}, u"Paste1"_s);
  EXPECT_EQ(host_.dialogs.requests.back().text,
            u"Here objects would lie more than 100 levels deep; nothing is pasted."_s);
  EXPECT_EQ(surface_->Model().NextObjectId(), next);
  EXPECT_EQ(surface_->Undo().index(), steps);
}

TEST_F(DesignSurfaceTest, ARebuiltLayoutStacksItsControlsAsTheCardDoes) {
  // Graphic and windowed objects mixed in one container.
  const int32_t group = Add(panel_, {0, 0}, u"AddGrp"_s);
  const QString kinds[] = {u"AddLabel1"_s, u"AddField1"_s,      u"AddImage1"_s, u"AddPanel1"_s,
                           u"AddLabel1"_s, u"AddMailbutton1"_s, u"AddField1"_s, u"AddLabel1"_s};
  int at = 0;
  for (const QString &kind : kinds) {
    Add(W(group), {4 + at, 16 + 2 * at}, kind);
    ++at;
  }
  document_.ReplaceLayout(LayoutModel::FromRecords(surface_->Model().Records(), nullptr));
  const auto graphic = [this](int32_t id) {
    const ObjectKind kind = *surface_->Model().KindOf(id);
    return kind == ObjectKind::Label || kind == ObjectKind::Image || kind == ObjectKind::MailButton;
  };
  // Graphic controls beneath the windowed ones; within each class, the one placed later
  // (later among the container's objects) on top.
  const auto checkStacking = [&] {
    const QObjectList stack = W(group)->children();  // bottom first
    const std::vector<int32_t> &objects = surface_->Model().Children(group);
    for (size_t i = 0; i < objects.size(); ++i) {
      for (size_t j = 0; j < objects.size(); ++j) {
        const bool below = graphic(objects[i]) != graphic(objects[j]) ? graphic(objects[i]) : i < j;
        if (i == j) continue;
        EXPECT_EQ(stack.indexOf(W(objects[i])) < stack.indexOf(W(objects[j])), below)
            << objects[i] << " and " << objects[j];
      }
    }
  };
  checkStacking();
  // An object added afterwards joins the top of its class.
  Add(W(group), {50, 50}, u"AddLabel1"_s);
  Add(W(group), {60, 60}, u"AddField1"_s);
  checkStacking();
}

TEST_F(DesignSurfaceTest, DeletingTabPages) {
  const int32_t lonely = Add(panel_, {0, 0}, u"AddTabGroup1"_s);
  Choose(qobject_cast<QTabWidget *>(W(lonely))->widget(0), {5, 5}, u"DeleteObject1"_s);
  EXPECT_EQ(W(lonely), nullptr);  // the only page: the whole tab group, no question
  EXPECT_EQ(host_.dialogs.requests.size(), 0u);

  const int32_t tabs = Add(panel_, {0, 0}, u"AddTabGroup1"_s);
  auto *tabWidget = qobject_cast<QTabWidget *>(W(tabs));
  Choose(tabWidget->widget(0), {5, 5}, u"AddTab1"_s);
  Choose(tabWidget->widget(0), {5, 5}, u"AddTab1"_s);
  // A later page goes alone, and the pages after it move up one place.
  tabWidget->setCurrentIndex(1);
  Choose(tabWidget->widget(1), {5, 5}, u"DeleteObject1"_s);
  ASSERT_EQ(tabWidget->count(), 2);
  EXPECT_EQ(tabWidget->tabText(1), u"TAB3"_s);
  EXPECT_EQ(surface_->Model().Entry(tabs + 3).PageIndex, 1);
  EXPECT_EQ(host_.dialogs.requests.size(), 0u);
  // The first of several asks; No keeps everything, Yes removes the tab group.
  tabWidget->setCurrentIndex(0);
  Choose(tabWidget->widget(0), {5, 5}, u"DeleteObject1"_s);
  ASSERT_EQ(host_.dialogs.requests.size(), 1u);
  EXPECT_EQ(host_.dialogs.requests[0].text,
            u"Deleting this Tab, will remove entire sheet, delete it?"_s);
  EXPECT_EQ(host_.dialogs.requests[0].icon, platform::MessageIcon::Warning);
  EXPECT_EQ(tabWidget->count(), 2);
  host_.dialogs.buttons.push_back(MessageButton::Yes);
  Choose(tabWidget->widget(0), {5, 5}, u"DeleteObject1"_s);
  EXPECT_EQ(W(tabs), nullptr);
  EXPECT_EQ(surface_->Model().ObjectCount(), 0u);
}

TEST_F(DesignSurfaceTest, TestPicturesReplaceThePictureAndMayResizeTheImage) {
  test::TempDir dir;
  QImage wide(200, 100, QImage::Format_RGB32);
  wide.fill(Qt::red);
  ASSERT_TRUE(wide.save(dir.QPath() + u"/wide.bmp"_s));
  QImage narrow(99, 50, QImage::Format_RGB32);
  narrow.fill(Qt::blue);
  ASSERT_TRUE(narrow.save(dir.QPath() + u"/narrow.jpg"_s, "JPG"));
  // The smallest GIF: one transparent pixel.
  test::WriteFile(dir.File("dot.gif"),
                  std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00\x21"
                              "\xf9\x04\x01\x00\x00\x00\x00\x2c\x00\x00\x00\x00\x01\x00\x01\x00"
                              "\x00\x02\x02\x44\x01\x00\x3b",
                              43));
  test::WriteFile(dir.File("broken.jpg"), "not a picture");
  const int32_t image = Add(panel_, {10, 10}, u"AddImage1"_s);
  auto *label = qobject_cast<QLabel *>(W(image));

  // 99 x 50: the widths are equal, so nothing is asked.
  host_.dialogs.fileNames.push_back(dir.QPath() + u"/narrow.jpg"_s);
  Choose(label, {5, 5}, u"TestImage1"_s);
  EXPECT_EQ(host_.dialogs.requests.back().kind, Kind::OpenFile);
  EXPECT_EQ(host_.dialogs.requests.back().filter.count(u";;"_s), 3);
  EXPECT_EQ(label->pixmap().size(), QSize(99, 50));
  EXPECT_EQ(label->size(), QSize(99, 128));

  // 200 x 100: asked; No keeps the size, Yes takes the picture's.
  host_.dialogs.fileNames.push_back(dir.QPath() + u"/wide.bmp"_s);
  Choose(label, {5, 5}, u"TestImage1"_s);
  EXPECT_EQ(host_.dialogs.requests.back().text, u"Resize object to to picturesize?"_s);
  EXPECT_EQ(label->size(), QSize(99, 128));
  host_.dialogs.fileNames.push_back(dir.QPath() + u"/dot.gif"_s);
  host_.dialogs.buttons.push_back(MessageButton::Yes);
  Choose(label, {5, 5}, u"TestImage1"_s);
  EXPECT_EQ(label->size(), QSize(1, 1));
  EXPECT_EQ(surface_->Model().Bounds(image), (Rect{10, 10, 1, 1}));

  // A file that cannot be decoded says so and changes nothing.
  surface_->ResizeObject(image, 99, 128);
  const size_t before = host_.dialogs.requests.size();
  host_.dialogs.fileNames.push_back(dir.QPath() + u"/broken.jpg"_s);
  Choose(label, {5, 5}, u"TestImage1"_s);
  ASSERT_EQ(host_.dialogs.requests.size(), before + 2);
  EXPECT_EQ(host_.dialogs.requests.back().icon, platform::MessageIcon::Error);
  EXPECT_TRUE(host_.dialogs.requests.back().text.startsWith(u"JPEG error"_s));
  EXPECT_EQ(label->pixmap().size(), QSize(1, 1));
  EXPECT_EQ(label->size(), QSize(99, 128));
  // The test picture is not part of the layout.
  EXPECT_EQ(surface_->Model().Records().size(), 2u);
}

TEST_F(DesignSurfaceTest, ALayoutRebuildsIntoNamedControlsAndSavesTheSame) {
  const auto R = test::Bars;
  const std::vector<std::string> records = {
      R("DETAILVIEW|SELF|600|220|12|Card|FALSE|TRUE|||"),
      R("OBJECT3|OBJECT2|*TABSHEET|0|0|5|5|Second|FALSE|FALSE|1|||"),
      R("OBJECT4|OBJECT2|*TABSHEET|0|0|5|5|First|FALSE|FALSE|0|||"),
      R("OBJECT5|OBJECT4|*EDIT|10|20|150|99|Name|FALSE|FALSE|0|||"),
      R("OBJECT2|DETAILVIEW|*PAGE|8|8|260|190||FALSE|TRUE|0|||"),
      R("OBJECT6|DETAILVIEW|*LABEL|8|300|1|1|Top label|FALSE|FALSE|0|||"),
      R("OBJECT7|DETAILVIEW|*GROUP|30|290|200|150|Box|FALSE|FALSE|0|||"),
      R("OBJECT8|OBJECT7|*IMAGE|20|10|99|128|1|TRUE|TRUE|0|none.bmp||"),
      R("OBJECT9|OBJECT7|*SBUTTON|20|120|30|40|2|TRUE|FALSE|0|||"),
  };
  const int32_t stale = Add(panel_, {0, 0}, u"AddGrp"_s);
  QTest::mouseClick(W(stale), Qt::LeftButton);
  std::vector<std::string> problems;
  document_.ReplaceLayout(LayoutModel::FromRecords(records, &problems));
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(surface_->Current(), std::nullopt);  // the pressed object is gone
  EXPECT_EQ(panel_->size(), QSize(600, 220));

  auto *tabs = qobject_cast<QTabWidget *>(Find(u"OBJECT2"_s));
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(0), u"First"_s);
  EXPECT_EQ(tabs->tabText(1), u"Second"_s);
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_TRUE(tabs->widget(0)->isVisible());
  EXPECT_FALSE(tabs->widget(1)->isVisible());  // only the shown page
  auto *field = qobject_cast<QLineEdit *>(Find(u"OBJECT5"_s));
  EXPECT_EQ(field->parentWidget(), tabs->widget(0));
  EXPECT_EQ(field->geometry(), QRect(20, 10, 150, 21));
  EXPECT_TRUE(field->isEnabled());
  EXPECT_TRUE(field->isReadOnly());
  EXPECT_EQ(qobject_cast<QLabel *>(Find(u"OBJECT6"_s))->text(), u"Top label"_s);
  EXPECT_FALSE(Find(u"OBJECT6"_s)->autoFillBackground());  // transparent while designing
  EXPECT_EQ(Find(u"OBJECT9"_s)->geometry(), QRect(120, 20, 30, 21));
  EXPECT_EQ(Find(u"OBJECT8"_s)->parentWidget(), Find(u"OBJECT7"_s));
  // Controls answer like added ones: a press makes them current.
  QTest::mouseClick(field, Qt::LeftButton, {}, {2, 2});
  EXPECT_EQ(surface_->Current(), 5);

  auto sorted = [](std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  std::vector<std::string> expected = records;
  expected[3] = R("OBJECT5|OBJECT4|*EDIT|10|20|150|21|Name|FALSE|FALSE|0|||");
  expected[8] = R("OBJECT9|OBJECT7|*SBUTTON|20|120|30|21|2|TRUE|FALSE|0|||");
  const std::vector<std::string> saved = surface_->Model().Records();
  EXPECT_EQ(saved[0], expected[0]);
  // Pages, labels and fields take their sizes from the surface, not from the file.
  std::vector<std::string> comparable;
  for (const std::string &r : saved)
    if (ObjectRecord(r).Kind() != ObjectKind::TabSheet &&
        ObjectRecord(r).Kind() != ObjectKind::Label)
      comparable.push_back(r);
  std::vector<std::string> expectedComparable;
  for (const std::string &r : expected)
    if (ObjectRecord(r).Kind() != ObjectKind::TabSheet &&
        ObjectRecord(r).Kind() != ObjectKind::Label)
      expectedComparable.push_back(r);
  EXPECT_EQ(sorted(comparable), sorted(expectedComparable));
  EXPECT_EQ(saved.size(), records.size());
}

TEST_F(DesignSurfaceTest, PreviewIsAPassiveCardOfTheLayout) {
  // A new project: an empty window of the surface's size, captioned "Detail View".
  std::unique_ptr<QDialog> empty = surface_->MakePreview();
  EXPECT_EQ(empty->objectName(), u"DETAILVIEW"_s);
  EXPECT_EQ(empty->size(), QSize(669, 246));
  EXPECT_EQ(empty->windowTitle(), u"Detail View"_s);
  EXPECT_EQ(empty->findChild<QFrame *>(u"CardFrame"_s), nullptr);

  const int32_t field = Add(panel_, {10, 10}, u"AddField1"_s);
  const int32_t label = Add(panel_, {10, 40}, u"AddLabel1"_s);
  const int32_t image = Add(panel_, {200, 20}, u"AddImage1"_s);
  const int32_t tabs = Add(panel_, {400, 0}, u"AddTabGroup1"_s);
  Choose(qobject_cast<QTabWidget *>(W(tabs))->widget(0), {5, 5}, u"AddTab1"_s);
  surface_->SetObjectProperties(image, {"FIELD1", "", false, true});
  surface_->SetObjectProperties(tabs, {"", "", false, true});
  surface_->SetObjectProperties(S, {"Person", "", false, true});

  std::unique_ptr<QDialog> card = surface_->MakePreview();
  EXPECT_EQ(card->windowTitle(), u"Person"_s);
  ASSERT_NE(card->findChild<QFrame *>(u"CardFrame"_s), nullptr);
  EXPECT_EQ(card->findChild<QFrame *>(u"CardFrame"_s)->geometry(), QRect(0, 0, 669, 246));
  auto *previewField = card->findChild<QLineEdit *>(u"OBJECT1"_s);
  ASSERT_NE(previewField, nullptr);
  EXPECT_FALSE(previewField->isEnabled());  // greyed
  EXPECT_EQ(previewField->text(), u"FIELD"_s);
  EXPECT_TRUE(card->findChild<QLabel *>(u"OBJECT2"_s)->autoFillBackground());  // opaque
  auto *bevel = card->findChild<QFrame *>(u"BVL_OBJECT3"_s);
  ASSERT_NE(bevel, nullptr);
  EXPECT_EQ(bevel->geometry(), QRect(198, 18, 103, 132));
  auto *previewTabs = card->findChild<QTabWidget *>(u"OBJECT4"_s);
  EXPECT_EQ(previewTabs->count(), 2);
  EXPECT_EQ(previewTabs->currentIndex(), 0);
  EXPECT_TRUE(previewTabs->documentMode());  // flat tabs
  // Nothing of the surface changed, and the preview does not answer the mouse.
  EXPECT_EQ(W(field)->parentWidget(), panel_);
  QTest::mouseClick(previewField, Qt::LeftButton);
  EXPECT_NE(surface_->Current(), 1);
  (void)label;
}

TEST_F(DesignSurfaceTest, AnAmpersandInACaptionMarksTheAccessKeyAsOnTheCard) {
  // Labels are the card's own: "&" marks the access key and takes no room, "&&" shows one.
  const LayoutModel::LabelSizer size = LabelSizerFor(panel_->font());
  EXPECT_EQ(size("&Name").width, size("Name").width);
  EXPECT_LT(size("A&&B").width, size("A&&&&B").width);
  const int32_t label = Add(panel_, {10, 10}, u"AddLabel1"_s);
  surface_->SetObjectProperties(label, {"&Name && Co", "", false, false});
  auto *shown = dynamic_cast<platform::CardLabel *>(surface_->WidgetOf(label));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->text(), u"&Name && Co"_s);
  EXPECT_EQ(document_.Layout().Bounds(label).width, size("&Name && Co").width);
  std::unique_ptr<QDialog> card = surface_->MakePreview();
  auto *previewed = dynamic_cast<platform::CardLabel *>(card->findChild<QLabel *>(shown->objectName()));
  ASSERT_NE(previewed, nullptr);
  EXPECT_EQ(previewed->sizeHint(), shown->sizeHint());
}

}  // namespace
}  // namespace murel::editor
