// The outline of the card beside the design surface: the tree follows the model (added,
// removed, undone, rebuilt), the selection follows both ways, and a drop moves objects
// into another container as Cut and Paste do.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "editor/surface/design_surface.h"
#include "editor/surface/outline_tree.h"
#include "editor/undo/project_undo_stack.h"
#include "tests/common/scripted_dialogs.h"

namespace murel::editor {
namespace {

using namespace Qt::StringLiterals;
using Kind = test::ScriptedDialogs::Kind;

constexpr int32_t S = LayoutModel::kSurface;

class Host : public SurfaceHost {
 public:
  test::ScriptedDialogs dialogs;
  platform::Dialogs &Dialogs() override { return dialogs; }
  void ShowStatus(const QString &, bool) override {}
  QString GridSizeText() const override { return u"8"_s; }
  bool SnapToGrid() const override { return false; }
  QPixmap DefaultPicture() const override { return QPixmap(99, 128); }
  void ShowProperties() override {}
};

class OutlineTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.resize(1000, 400);
    auto *layout = new QHBoxLayout(&window_);
    panel_ = new QWidget(&window_);
    panel_->setMinimumSize(700, 300);
    layout->addWidget(panel_);
    surface_ = new DesignSurface(panel_, document_, host_);
    tree_ = new OutlineTree(*surface_, &window_);
    layout->addWidget(tree_);
    window_.show();
    // A group box with a label and a field, a tab group with two pages, a field on the
    // second page, and a field on the surface.
    group_ = Add(ObjectKind::Group, S, 10, 10);
    label_ = Add(ObjectKind::Label, group_, 10, 20);
    field_ = Add(ObjectKind::Edit, group_, 60, 20);
    tabs_ = Add(ObjectKind::Page, S, 300, 10);  // its first page is tabs_ + 1
    secondPage_ = tabs_ + 2;
    surface_->SetCurrent(tabs_ + 1);
    surface_->AddTab1Click();
    onPage_ = Add(ObjectKind::Edit, secondPage_, 5, 5);
    loose_ = Add(ObjectKind::Edit, S, 10, 200);
  }

  int32_t Add(ObjectKind kind, int32_t container, int32_t left, int32_t top) {
    const int32_t id = surface_->Model().NextObjectId();
    surface_->SetCurrent(container);
    const std::function<void()> add[] = {
        [&] { surface_->AddGrpClick(); },   [&] { surface_->AddTabGroup1Click(); },
        [] {},                              [&] { surface_->AddPanel1Click(); },
        [&] { surface_->AddLabel1Click(); }, [&] { surface_->AddField1Click(); },
        [&] { surface_->AddImage1Click(); }, [&] { surface_->AddMailbutton1Click(); }};
    add[int(kind)]();
    surface_->MoveObject(id, left, top);
    return id;
  }

  // The tree as text: each item's id, its children in brackets.
  std::string Shape(const QTreeWidgetItem *item = nullptr) {
    if (!item) {
      QApplication::processEvents();  // the tree follows once the event loop runs
      item = tree_->topLevelItem(0);
    }
    std::string text = std::to_string(OutlineTree::IdOf(item));
    if (item->childCount() == 0) return text;
    text += "(";
    for (int i = 0; i < item->childCount(); ++i)
      text += (i ? "," : "") + Shape(item->child(i));
    return text + ")";
  }
  std::vector<int32_t> TreeSelection() {
    QApplication::processEvents();
    std::vector<int32_t> ids;
    for (const QTreeWidgetItem *item : tree_->selectedItems()) ids.push_back(OutlineTree::IdOf(item));
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  QModelIndex IndexOf(QTreeWidgetItem *item) {
    if (!item->parent()) return tree_->model()->index(tree_->indexOfTopLevelItem(item), 0);
    return tree_->model()->index(item->parent()->indexOfChild(item), 0, IndexOf(item->parent()));
  }
  // Selects items in the tree at once, as a click or a range with Shift does, the first
  // being the current item.
  void Pick(std::initializer_list<int32_t> ids) {
    QApplication::processEvents();
    QItemSelectionModel *selection = tree_->selectionModel();
    selection->setCurrentIndex(IndexOf(tree_->ItemOf(*ids.begin())), QItemSelectionModel::NoUpdate);
    QItemSelection items;
    for (int32_t id : ids) items.select(IndexOf(tree_->ItemOf(id)), IndexOf(tree_->ItemOf(id)));
    selection->select(items, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }

  QWidget window_;
  QWidget *panel_ = nullptr;
  EditorDocument document_;
  Host host_;
  DesignSurface *surface_ = nullptr;
  OutlineTree *tree_ = nullptr;
  int32_t group_ = 0, label_ = 0, field_ = 0, tabs_ = 0, secondPage_ = 0, onPage_ = 0,
          loose_ = 0;
};

TEST_F(OutlineTreeTest, TheTreeFollowsTheModelInTheWritersOrder) {
  // Siblings as the writer writes them: the last added first.
  EXPECT_EQ(Shape(), "0(8,4(6(7),5),1(3,2))");
  const QTreeWidgetItem *label = tree_->ItemOf(label_);
  EXPECT_EQ(label->text(0), u"Label OBJECT2"_s);
  EXPECT_EQ(label->text(1), u"Textlabel"_s);  // its value
  EXPECT_EQ(tree_->ItemOf(tabs_)->text(0), u"Tab Group OBJECT4"_s);
  EXPECT_EQ(tree_->ItemOf(S)->text(1), u"Detail View"_s);

  // Removed, undone, given a new value, and a whole new layout drawn.
  surface_->RemoveObject(group_);
  EXPECT_EQ(Shape(), "0(8,4(6(7),5))");
  EXPECT_EQ(tree_->ItemOf(label_), nullptr);
  surface_->Undo().undo();
  EXPECT_EQ(Shape(), "0(8,4(6(7),5),1(3,2))");
  surface_->SetObjectProperties(label_, {"Name:", "", false, false});
  QApplication::processEvents();
  EXPECT_EQ(tree_->ItemOf(label_)->text(1), u"Name:"_s);
  // A folded container stays folded when the tree is built anew.
  tree_->ItemOf(group_)->setExpanded(false);
  Add(ObjectKind::Label, group_, 100, 40);
  EXPECT_EQ(Shape(), "0(8,4(6(7),5),1(9,3,2))");
  EXPECT_FALSE(tree_->ItemOf(group_)->isExpanded());
  EXPECT_TRUE(tree_->ItemOf(tabs_)->isExpanded());
  document_.ResetLayout();
  EXPECT_EQ(Shape(), "0");
}

TEST_F(OutlineTreeTest, TheTreeCatchesUpWhenShownAgain) {
  EXPECT_EQ(Shape(), "0(8,4(6(7),5),1(3,2))");
  tree_->hide();
  surface_->RemoveObject(loose_);
  QApplication::processEvents();
  EXPECT_NE(tree_->ItemOf(loose_), nullptr);  // a hidden tree does no work
  tree_->show();
  EXPECT_EQ(tree_->ItemOf(loose_), nullptr);
  EXPECT_EQ(Shape(), "0(4(6(7),5),1(3,2))");
}

TEST_F(OutlineTreeTest, SelectionFollowsBothWays) {
  // From the surface: the current object, a page, several objects, the surface itself.
  surface_->SetCurrent(field_);
  EXPECT_EQ(TreeSelection(), (std::vector<int32_t>{field_}));
  EXPECT_EQ(tree_->currentItem(), tree_->ItemOf(field_));
  surface_->SelectObjects({field_, label_});
  EXPECT_EQ(TreeSelection(), (std::vector<int32_t>{label_, field_}));
  surface_->SetCurrent(S);
  EXPECT_EQ(TreeSelection(), (std::vector<int32_t>{S}));

  // From the tree: one object; siblings together, the first selected before staying first
  // (Align's reference); an object of another container is dropped from the selection.
  Pick({label_});
  EXPECT_EQ(surface_->Current(), label_);
  Pick({label_, field_});
  EXPECT_EQ(surface_->Selection(), (std::vector<int32_t>{label_, field_}));
  Pick({field_, label_, loose_});
  EXPECT_EQ(surface_->Selection(), (std::vector<int32_t>{label_, field_}));
  EXPECT_EQ(TreeSelection(), (std::vector<int32_t>{label_, field_}));

  // An object on a hidden tab page: the page is shown.
  auto *tabs = qobject_cast<QTabWidget *>(surface_->WidgetOf(tabs_));
  ASSERT_EQ(tabs->currentIndex(), 0);
  Pick({onPage_});
  EXPECT_EQ(surface_->Current(), onPage_);
  EXPECT_EQ(tabs->currentWidget(), surface_->WidgetOf(secondPage_));
  Pick({S});
  EXPECT_EQ(surface_->Current(), S);
}

TEST_F(OutlineTreeTest, ADropMovesTheSelectionIntoAContainerAsOneStep) {
  const auto target = [this](int32_t id, OutlineTree::DropIndicatorPosition where) {
    QApplication::processEvents();
    return tree_->DropTarget(tree_->ItemOf(id), where);
  };
  using P = OutlineTree;
  // On a container: into it; between items: into their container; on anything else or
  // beside the surface: refused.
  EXPECT_EQ(target(group_, P::OnItem), group_);
  EXPECT_EQ(target(S, P::OnItem), S);
  EXPECT_EQ(target(label_, P::AboveItem), group_);
  EXPECT_EQ(target(label_, P::OnItem), std::nullopt);
  EXPECT_EQ(target(S, P::BelowItem), std::nullopt);

  // The loose field dropped on the second page: one step, at its place pulled inside.
  Pick({loose_});
  const int steps = surface_->Undo().index();
  ASSERT_TRUE(tree_->DropInto(secondPage_));
  EXPECT_EQ(surface_->Model().Parent(loose_), secondPage_);
  EXPECT_EQ(surface_->WidgetOf(loose_)->parentWidget(), surface_->WidgetOf(secondPage_));
  const Rect page = surface_->Model().Bounds(secondPage_);
  EXPECT_EQ(surface_->Model().Bounds(loose_),
            (Rect{10, page.height - LayoutModel::kFieldHeight, 100, LayoutModel::kFieldHeight}));
  EXPECT_EQ(surface_->Undo().index(), steps + 1);
  EXPECT_EQ(Shape(), "0(4(6(8,7),5),1(3,2))");
  surface_->Undo().undo();
  EXPECT_EQ(surface_->Model().Parent(loose_), S);
  EXPECT_EQ(surface_->Model().Bounds(loose_).top, 200);
  EXPECT_EQ(Shape(), "0(8,4(6(7),5),1(3,2))");

  // Two siblings together; a tab page's item moves its tab group, as Cut does.
  Pick({label_, field_});
  ASSERT_TRUE(tree_->DropInto(S));
  EXPECT_EQ(surface_->Model().Parent(label_), S);
  EXPECT_EQ(surface_->Model().Parent(field_), S);
  EXPECT_EQ(surface_->Undo().index(), steps + 1);
  surface_->Undo().undo();
  EXPECT_EQ(surface_->Model().Parent(field_), group_);
  Pick({secondPage_});
  ASSERT_TRUE(tree_->DropInto(group_));
  EXPECT_EQ(surface_->Model().Parent(tabs_), group_);
  surface_->Undo().undo();

  // Into itself or its own child: refused with Paste's message, nothing to undo.
  Pick({tabs_});
  EXPECT_FALSE(tree_->DropInto(secondPage_));
  ASSERT_EQ(host_.dialogs.Count(Kind::Message), 1u);
  EXPECT_EQ(host_.dialogs.requests.back().text, u"Error. Object can not be moved inside itself!"_s);
  EXPECT_EQ(surface_->Model().Parent(tabs_), S);
  EXPECT_EQ(surface_->Undo().index(), steps);
  // Onto its own container: nothing happens.
  Pick({label_});
  EXPECT_FALSE(tree_->DropInto(group_));
  EXPECT_EQ(surface_->Undo().index(), steps);
}

}  // namespace
}  // namespace murel::editor
