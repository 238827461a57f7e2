// Rules of the design surface: grid, snapping, pulling back, nudging, the context menu and
// what Cut, Paste and Delete act on.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "editor/surface/surface_rules.h"

namespace murel::editor {
namespace {

// The id of the design surface itself; objects added with it as parent sit on the top level, and
// it is passed wherever the surface is the container.
constexpr int32_t S = LayoutModel::kSurface;

TEST(SurfaceRules, GridStepIsAWholeNumberOfAtLeastOne) {
  // Only text that parses as a whole number of at least one is taken as it is; zero, negative,
  // fractional and non-numeric text all fall back to a step of 8.
  const std::pair<const char *, int32_t> cases[] = {{"8", 8},  {"16", 16}, {"1", 1},   {"0", 8},
                                                    {"-4", 8}, {"", 8},    {"abc", 8}, {"8.5", 8}};
  for (const auto &[text, step] : cases) EXPECT_EQ(GridStep(text), step) << text;
}

TEST(SurfaceRules, SnappingRoundsTowardZeroAndDropsGroupBoxes) {
  // Both coordinates go down to a multiple of the step: 13 / 8 gives 1, so 8, and 21 / 8 gives 2,
  // so 16.
  EXPECT_EQ(SnapPosition(ObjectKind::Panel, {13, 21}, 8), (Point{8, 16}));
  EXPECT_EQ(SnapPosition(ObjectKind::Group, {13, 21}, 8), (Point{8, 19}));
  // Rounding is toward zero, not down: -13 becomes -8 rather than -16, and -7 becomes 0.
  EXPECT_EQ(SnapPosition(ObjectKind::Edit, {-13, -7}, 8), (Point{-8, 0}));
  // A step of 1 leaves every point where it is.
  EXPECT_EQ(SnapPosition(ObjectKind::Label, {13, 21}, 1), (Point{13, 21}));
}

TEST(SurfaceRules, ReleasePullsTheObjectBackIntoItsParent) {
  struct Case {
    Rect bounds;
    Point expected;
  };
  // The parent here is 669 x 246. Negative edges go to 0. A right edge of 600 + 100 = 700 moves
  // left to 669 - 100 = 569. Where the object is larger than the parent, the right and bottom
  // edges win: 669 - 800 = -131 and 246 - 300 = -54, so left and top may end up negative.
  const Case cases[] = {
      {{-30, -5, 100, 21}, {0, 0}},
      {{600, 240, 100, 21}, {569, 225}},  // right and bottom edges at the parent's
      {{10, 10, 800, 300}, {-131, -54}},  // larger than the parent
      {{5, 6, 100, 21}, {5, 6}},
  };
  for (const Case &c : cases) EXPECT_EQ(PullInside(c.bounds, 669, 246), c.expected);
  // Negative coordinates are printed as they are, with a comma and no space between them.
  EXPECT_EQ(ObjectPositionText({-131, 5}), "Object position: -131,5");
}

TEST(SurfaceRules, NudgingMovesOrWidensByOneOrTheGridStep) {
  const Rect start = {40, 50, 100, 21};
  struct Case {
    NudgeKey key;
    Modifiers mods;
    Rect expected;
  };
  // The aggregate fields are shift, ctrl and alt, in that order.
  const Modifiers none, shift{true}, ctrl{false, true}, both{true, true}, alt{false, false, true},
      shiftAlt{true, false, true};
  // No modifier moves by 1 and Shift moves by the grid step. Ctrl changes the width by 1 and
  // Ctrl+Shift by the step, Right widening and Left narrowing; Up and Down with Ctrl leave the
  // rect unchanged.
  const Case cases[] = {
      {NudgeKey::Right, shift, {48, 50, 100, 21}},
      {NudgeKey::Left, both, {40, 50, 92, 21}},
      {NudgeKey::Up, ctrl, start},
      {NudgeKey::Down, both, start},
      {NudgeKey::Down, none, {40, 51, 100, 21}},
      {NudgeKey::Up, shift, {40, 42, 100, 21}},
      {NudgeKey::Left, none, {39, 50, 100, 21}},
      {NudgeKey::Right, ctrl, {40, 50, 101, 21}},
      {NudgeKey::Right, alt, {41, 50, 100, 21}},  // other modifiers: plain moves by 1
      {NudgeKey::Down, shiftAlt, {40, 51, 100, 21}},
  };
  for (const Case &c : cases) EXPECT_EQ(Nudge(start, c.key, c.mods, 8), c.expected);
  // A width of 5 narrowed by 8 stops at 0 instead of going to -3.
  EXPECT_EQ(Nudge({0, 0, 5, 21}, NudgeKey::Left, both, 8).width, 0);

  // A grid size near 2^31 stops at the ends of the range instead of wrapping around.
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  // The largest int32 is accepted as a grid step, so the additions below would overflow without
  // saturation.
  const int32_t step = GridStep("2147483647");
  ASSERT_EQ(step, kMax);
  EXPECT_EQ(Nudge(start, NudgeKey::Right, shift, step).left, kMax);
  EXPECT_EQ(Nudge(start, NudgeKey::Down, shift, step).top, kMax);
  // -40 minus the maximum would be -2147483687, below the int32 minimum, so the result saturates
  // at the minimum.
  EXPECT_EQ(Nudge({-40, -50, 100, 21}, NudgeKey::Left, shift, step).left, kMin);
  EXPECT_EQ(Nudge({-40, -50, 100, 21}, NudgeKey::Up, shift, step).top, kMin);
  EXPECT_EQ(Nudge(start, NudgeKey::Right, both, step).width, kMax);
  EXPECT_EQ(Nudge(start, NudgeKey::Left, both, step).width, 0);
}

TEST(SurfaceRules, HandlesMoveTheirEdgesSnappedAndNeverBelowTheMinimum) {
  const Rect start = {20, 30, 100, 50};
  struct Case {
    Handle handle;
    Point by;
    int32_t step;
    HandleSet set;
    Rect expected;
  };
  // A step of 0 means no snapping. A handle moves only its own edges and the opposite edges stay
  // fixed: TopLeft by {-5, 6} gives left 15 and top 36, with width 120 - 15 = 105 and height 80 -
  // 36 = 44. Side handles ignore the other axis, so Left by {0, 40} changes nothing.
  const Case cases[] = {
      {Handle::BottomRight, {15, -7}, 0, HandleSet::All, {20, 30, 115, 43}},
      {Handle::TopLeft, {-5, 6}, 0, HandleSet::All, {15, 36, 105, 44}},
      {Handle::Top, {9, -4}, 0, HandleSet::All, {20, 26, 100, 54}},
      {Handle::Left, {0, 40}, 0, HandleSet::All, {20, 30, 100, 50}},
      // Snapped edges go to the nearest multiple of the step: 120 + 13 -> 136, 80 + 3 -> 80.
      {Handle::BottomRight, {13, 3}, 8, HandleSet::All, {20, 30, 116, 50}},
      {Handle::TopLeft, {-5, -5}, 8, HandleSet::All, {16, 24, 104, 56}},
      // Past the opposite edge: the minimum size, the opposite edge stays.
      {Handle::Left, {500, 0}, 0, HandleSet::All, {110, 30, 10, 50}},
      {Handle::Bottom, {0, -500}, 0, HandleSet::All, {20, 30, 100, 10}},
      // Fields and mail buttons keep their top and height; labels keep everything.
      {Handle::BottomRight, {10, 10}, 0, HandleSet::WidthOnly, {20, 30, 110, 50}},
      {Handle::Top, {10, 10}, 0, HandleSet::WidthOnly, {20, 30, 100, 50}},
      {Handle::BottomRight, {10, 10}, 0, HandleSet::None, start},
  };
  // Handle snapping rounds to the nearest multiple, unlike SnapPosition. A right edge of 133 goes
  // to 136, giving width 116. For TopLeft, 15 goes to 16 and 25 goes to 24, giving 104 x 56.
  // Dragging Left by 500 stops at the 10-pixel minimum width with the right edge kept at 120, so
  // left is 110.
  for (const Case &c : cases)
    EXPECT_EQ(ResizeByHandle(start, c.handle, c.by, c.step, c.set), c.expected)
        << int(c.handle) << " " << c.by.x << "," << c.by.y;
  // Edits and mail buttons may only change their width, and labels cannot be resized by handles at
  // all.
  EXPECT_EQ(HandlesOf(ObjectKind::Edit), HandleSet::WidthOnly);
  EXPECT_EQ(HandlesOf(ObjectKind::MailButton), HandleSet::WidthOnly);
  EXPECT_EQ(HandlesOf(ObjectKind::Label), HandleSet::None);
  EXPECT_EQ(HandlesOf(ObjectKind::Group), HandleSet::All);
  // Edges near the ends of the 32-bit range do not wrap.
  const Rect far = ResizeByHandle({std::numeric_limits<int32_t>::max() - 20, 0, 10, 10},
                                  Handle::Right, {1000, 0}, 0, HandleSet::All);
  // The right edge is max - 10, and adding 1000 to it would wrap; the width must stay positive
  // instead.
  EXPECT_GT(far.width, 0);
  EXPECT_EQ(ObjectSizeText({120, 21}), "Object size: 120,21");
}

TEST(SurfaceRules, ReleasingAHandleBringsTheMovedEdgesBackInside) {
  // Right and bottom beyond a 200 x 100 container; left and top untouched.
  EXPECT_EQ(FitHandleInside({50, 40, 300, 200}, Handle::BottomRight, 200, 100),
            (Rect{50, 40, 150, 60}));
  // In a 200 x 100 container, TopLeft moves left and top to 0 while right (70) and bottom (40)
  // stay, giving 70 x 40. BottomRight cuts the right edge from 350 to 200 and the bottom from 240
  // to 100.
  EXPECT_EQ(FitHandleInside({-30, -10, 100, 50}, Handle::TopLeft, 200, 100),
            (Rect{0, 0, 70, 40}));
  // An edge the handle did not move may stay outside.
  EXPECT_EQ(FitHandleInside({-30, 10, 100, 50}, Handle::Right, 200, 100),
            (Rect{-30, 10, 100, 50}));
  // The minimum holds even where the container is smaller.
  EXPECT_EQ(FitHandleInside({195, 0, 50, 50}, Handle::Right, 200, 100), (Rect{195, 0, 10, 50}));
}

TEST(SurfaceRules, CopiesTakeNewIdsAndNamesInsideAndKeepTheirPages) {
  LayoutModel model;
  // Adding a Page creates a tab group together with its first page; Pages() lists the pages in tab
  // order.
  const int32_t tabs = model.Add(ObjectKind::Page, S, 10, 10);  // tab group and page
  const int32_t second = model.AddTab(tabs);
  const int32_t label = model.Add(ObjectKind::Label, second, 5, 5);
  const int32_t next = model.NextObjectId();
  // The subtree holds the group, both pages and the label, in that order. Ids are handed out from
  // next in the same order, so the label becomes next + 3 with parent next + 2, and its name
  // becomes OBJECT plus its new id. Only the root is moved to {300, 20} and reparented to the
  // surface.
  const LayoutSubtree copy = RenumberedCopy(model.Subtree(tabs), next, S, {300, 20});
  ASSERT_EQ(copy.objects.size(), 4u);
  EXPECT_EQ(copy.objects[0].id, next);
  EXPECT_EQ(copy.objects[0].parent, S);
  EXPECT_EQ(copy.objects[0].bounds.left, 300);
  EXPECT_EQ(copy.objects[0].bounds.top, 20);
  EXPECT_EQ(copy.objects[0].children, (std::vector<int32_t>{next + 1, next + 2}));
  EXPECT_EQ(copy.objects[3].parent, next + 2);
  EXPECT_EQ(copy.entries[3].ObjectName, "OBJECT" + std::to_string(next + 3));
  // The second page keeps its tab position 1 in the copy.
  EXPECT_EQ(copy.entries[2].PageIndex, 1);
  // The copy took ids next to next + 3, so the counter is moved past them before inserting.
  model.SetNextObjectId(next + 4);
  model.Insert(copy);
  // The inserted root is appended after the existing children of the surface.
  EXPECT_EQ(model.Children(S), (std::vector<int32_t>{tabs, next}));
  EXPECT_EQ(model.Pages(next), (std::vector<int32_t>{next + 1, next + 2}));
  EXPECT_EQ(model.Object(label).parent, second);  // the original is untouched

  // Tab walks the objects as the writer writes them.
  const std::vector<int32_t> order = WriterOrder(model);
  // Eight objects are present: four originals and four copies.
  ASSERT_EQ(order.size(), 8u);
  std::vector<std::string> names;
  for (int32_t id : order) names.push_back(model.Entry(id).ObjectName);
  const std::vector<std::string> records = model.Records();
  // records[0] does not belong to an object. Record i + 1 must start with the name of the i-th
  // object in writer order, followed by the section sign.
  for (size_t i = 0; i < order.size(); ++i)
    EXPECT_TRUE(records[i + 1].starts_with(names[i] + kSectionSign)) << i;
}

TEST(SurfaceRules, AlignFollowsTheFirstObjectAndSpacesEvenly) {
  const std::vector<Rect> three = {{10, 10, 50, 20}, {40, 50, 30, 21}, {5, 100, 70, 40}};
  const auto lefts = [](const std::vector<Rect> &rects) {
    std::vector<int32_t> v;
    for (const Rect &r : rects) v.push_back(r.left);
    return v;
  };
  EXPECT_EQ(lefts(Align(three, AlignKind::Left, 0)), (std::vector<int32_t>{10, 10, 10}));
  // The third argument is the index of the reference object. Right alignment matches right edges
  // to 10 + 50 = 60, so the widths 30 and 70 give lefts of 30 and -10.
  EXPECT_EQ(lefts(Align(three, AlignKind::Right, 0)), (std::vector<int32_t>{10, 30, -10}));
  // The reference bottom is 10 + 20 = 30; a height of 40 puts the top at -10.
  EXPECT_EQ(Align(three, AlignKind::Bottom, 0)[2].top, -10);
  EXPECT_EQ(Align(three, AlignKind::Top, 1)[0].top, 50);
  // SameWidth copies only the width of the reference, 50; position and height stay.
  EXPECT_EQ(Align(three, AlignKind::SameWidth, 0)[2], (Rect{5, 100, 50, 40}));
  EXPECT_EQ(Align(three, AlignKind::SameHeight, 2)[1], (Rect{40, 50, 30, 40}));
  // Spread downwards more than across: vertical gaps, the first and last stay.
  const std::vector<Rect> spaced = Align(three, AlignKind::SpaceEvenly, 0);
  // The tops span 10 to 140, while the lefts span only 5 to 75, so spacing is vertical. The free
  // space between the bottom of the first (30) and the top of the last (100) is 70; minus the
  // middle height of 21 that leaves 49.
  EXPECT_EQ(spaced[0].top, 10);
  EXPECT_EQ(spaced[2].top, 100);
  // Gaps of 49 pixels in all: 24 and 25.
  EXPECT_EQ(spaced[1].top, 10 + 20 + 24);
  // Across, given in any order; two objects are left as they are.
  const std::vector<Rect> row = {{200, 0, 10, 10}, {0, 5, 10, 10}, {30, 0, 20, 10}};
  // Objects are sorted by left: 0, 30, 200. Between 10 and 200 there are 190 pixels; minus the
  // middle width of 20 that leaves 170, or 85 per gap, so the middle object goes to 95. Results
  // come back in input order.
  EXPECT_EQ(lefts(Align(row, AlignKind::SpaceEvenly, 0)), (std::vector<int32_t>{200, 0, 95}));
  EXPECT_EQ(Align({row[0], row[1]}, AlignKind::SpaceEvenly, 0), (std::vector<Rect>{row[0], row[1]}));
}

TEST(SurfaceRules, PopupMenuCaptionsAndItemsFollowTheCurrentAndCutObject) {
  struct Case {
    std::optional<ObjectKind> current;  // nothing: the design surface
    std::optional<ObjectKind> cut;
    const char *cutCaption, *pasteCaption, *deleteCaption, *propertiesCaption;
    bool adds, addTab, testImage, cutAndDelete, paste;
  };
  using K = ObjectKind;
  // Adds are enabled only for the surface and the Group, Panel, Page and TabSheet kinds. Add Tab
  // is enabled only on a TabSheet and Test Image only on an Image. Cut and Delete are disabled
  // only on the surface. Paste needs something cut and, in these cases, a Group, Panel or Page as
  // the current object. Without a cut object the paste caption is plain "Paste".
  const Case cases[] = {
      {K::Label, K::Edit, "Cut Label", "Paste Field", "Delete Label", "Properties of Label", false,
       false, false, true, false},
      {K::TabSheet, std::nullopt, "Cut Tab Groupbox", "Paste", "Delete", "Properties Tab Groupbox",
       true, true, false, true, false},
      {std::nullopt, std::nullopt, "Cut Panel", "Paste", "Delete Panel", "Properties of Panel",
       true, false, false, false, false},
      {K::Group, K::Label, "Cut GroupBox", "Paste Label", "Delete GroupBox",
       "Properties of GroupBox", true, false, false, true, true},
      {K::Panel, K::Page, "Cut Panel", "Paste Tab GroupBox", "Delete Panel", "Properties of Panel",
       true, false, false, true, true},
      {K::Page, K::Image, "Cut Tab GroupBox", "Paste Image", "Delete Tab GroupBox",
       "Properties of Tab GroupBox", true, false, false, true, true},
      {K::Image, K::Group, "Cut Image", "Paste GroupBox", "Delete Image", "Properties of Image",
       false, false, true, true, false},
      {K::Edit, std::nullopt, "Cut Field", "Paste", "Delete Field", "Properties of Field", false,
       false, false, true, false},
      {K::MailButton, K::MailButton, "Cut Mailbutton", "Paste Mailbutton", "Delete Mailbutton",
       "Properties of Mailbutton", false, false, false, true, false},
  };
  for (const Case &c : cases) {
    const PopupMenuState s = PopupMenuFor(c.current, c.cut);
    SCOPED_TRACE(c.cutCaption);
    EXPECT_EQ(s.cutCaption, c.cutCaption);
    EXPECT_EQ(s.pasteCaption, c.pasteCaption);
    EXPECT_EQ(s.deleteCaption, c.deleteCaption);
    EXPECT_EQ(s.propertiesCaption, c.propertiesCaption);
    for (bool add : {s.addGroup, s.addTabGroup, s.addPanel, s.addLabel, s.addField, s.addImage,
                     s.addMailButton})
      EXPECT_EQ(add, c.adds);
    EXPECT_EQ(s.addTab, c.addTab);
    EXPECT_EQ(s.testImage, c.testImage);
    EXPECT_EQ(s.cut, c.cutAndDelete);
    EXPECT_EQ(s.deleteObject, c.cutAndDelete);
    EXPECT_EQ(s.paste, c.paste);
    EXPECT_TRUE(s.properties);
  }
}

TEST(SurfaceRules, CutMovesTabGroupsAndPasteNeverGoesInsideItself) {
  LayoutModel model;
  const int32_t a = model.Add(ObjectKind::Group, S, 0, 0);
  const int32_t panelInA = model.Add(ObjectKind::Panel, a, 0, 0);
  const int32_t b = model.Add(ObjectKind::Group, S, 0, 0);
  const int32_t tabs = model.Add(ObjectKind::Page, S, 0, 0);
  const int32_t page = model.Pages(tabs)[0];
  const int32_t onPage = model.Add(ObjectKind::Panel, page, 0, 0);

  // Cutting a page moves its whole tab group, while any other object moves alone.
  EXPECT_EQ(MovedObject(model, page), tabs);
  EXPECT_EQ(MovedObject(model, panelInA), panelInA);
  EXPECT_TRUE(CanPasteInto(model, a, b));
  EXPECT_TRUE(CanPasteInto(model, a, S));
  // Pasting into the cut object itself or anything below it is refused; siblings and the surface
  // accept the paste.
  for (int32_t inside : {a, panelInA}) EXPECT_FALSE(CanPasteInto(model, a, inside));
  for (int32_t inside : {tabs, page, onPage}) EXPECT_FALSE(CanPasteInto(model, tabs, inside));
}

TEST(SurfaceRules, DeletingTabPages) {
  LayoutModel model;
  const int32_t lonely = model.Add(ObjectKind::Page, S, 0, 0);
  const int32_t tabs = model.Add(ObjectKind::Page, S, 0, 0);
  const int32_t second = model.AddTab(tabs);
  const int32_t first = model.Pages(tabs)[0];
  const int32_t label = model.Add(ObjectKind::Label, second, 0, 0);
  using A = DeletePlan::Action;
  struct Case {
    int32_t current;
    A action;
    int32_t target;
  };
  // Deleting the only page removes its whole group without asking. A later page goes alone. The
  // first page of several asks, then removes the whole tab group.
  const Case cases[] = {
      {model.Pages(lonely)[0], A::Remove, lonely},  // the only page: the whole group, silently
      {second, A::Remove, second},                  // a later page alone
      {first, A::AskThenRemove, tabs},              // the first of several: asks first
      {label, A::Remove, label},
      {tabs, A::Remove, tabs},
  };
  for (const Case &c : cases) {
    const DeletePlan plan = PlanDelete(model, c.current);
    EXPECT_EQ(plan.action, c.action) << c.current;
    EXPECT_EQ(plan.target, c.target) << c.current;
  }
}

}  // namespace
}  // namespace murel::editor
