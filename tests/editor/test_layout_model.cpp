// The editor's layout model: adding, moving, nesting and removing objects, the layout
// writer, and the rebuild from records including files from elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "editor/surface/layout_model.h"
#include "formats/error.h"
#include "formats/layout_limits.h"
#include "tests/common/layout_builders.h"

namespace murel::editor {
namespace {

// Records in tests spell the section sign as '|'.
using test::Bars;
// Turns every record in the list from the '|' spelling into the form the model reads and writes,
// so whole lists can be handed to FromRecords or compared with Records() in one step.
std::vector<std::string> Rs(std::vector<std::string> records) {
  for (std::string &r : records) r = Bars(r);
  return records;
}

// The surface's id. It serves as the parent of top-level objects and as the key for the root's
// Entry and SetProperties.
constexpr int32_t S = LayoutModel::kSurface;

// The model is filled first with an object, root properties and a new size, so that each part
// Reset must undo has something to undo. The single head record afterwards holds the 669 by 246
// size and next object id 1.
TEST(LayoutModel, ResetLeavesANewProjectsLayout) {
  LayoutModel model;
  model.Add(ObjectKind::Panel, S, 1, 1);
  model.SetProperties(S, {"Card", "x.bmp", true, true});
  model.SetSurfaceSize(10, 10);
  model.Reset();
  EXPECT_EQ(model.NextObjectId(), 1);
  EXPECT_EQ(model.ObjectCount(), 0u);
  EXPECT_TRUE(model.Children(S).empty());
  const FieldDef root = model.Entry(S);
  EXPECT_EQ(root, (FieldDef{"", "Detail View", "", 0, false, false, true}));
  EXPECT_EQ(model.Records(), Rs({"DETAILVIEW|SELF|669|246|1|Detail View|FALSE|FALSE|||"}));
}

// Each kind is added at 5,7 on the surface and takes ids from 1 in call order. The entry name is
// "OBJECT" followed by the id. The label's 63 by 13 comes from the sizer: "Textlabel" has 9
// characters, and 9 × 7 = 63.
TEST(LayoutModel, AddGivesEachKindItsSizeNameAndEntry) {
  struct Case {
    ObjectKind kind;
    Rect bounds;
    const char *text;
    const char *value;
    bool dataField;
    bool frameAllowed;
  };
  // Labels are sized to their text by the sizer: here 7 pixels a character, 13 high.
  const Case cases[] = {
      {ObjectKind::Group, {5, 7, 135, 185}, "GroupBox", "GroupBox", false, false},
      {ObjectKind::Panel, {5, 7, 135, 180}, "", "FIELD", false, false},
      {ObjectKind::Label, {5, 7, 63, 13}, "Textlabel", "Textlabel", false, false},
      {ObjectKind::Edit, {5, 7, 100, 21}, "Field", "FIELD", false, false},
      {ObjectKind::Image, {5, 7, 99, 128}, "", "FIELD1", false, true},
      {ObjectKind::MailButton, {5, 7, 24, 21}, "", "", true, false},
  };
  LayoutModel model;
  // Makes label bounds predictable: width is 7 per character and height is 13, whatever the text.
  model.SetLabelSizer([](std::string_view text) { return Size{int32_t(text.size()) * 7, 13}; });
  int32_t expectedId = 1;
  for (const Case &c : cases) {
    const int32_t id = model.Add(c.kind, S, 5, 7);
    ASSERT_EQ(id, expectedId++);
    const LayoutObject &object = model.Object(id);
    EXPECT_EQ(object.kind, c.kind);
    EXPECT_EQ(object.parent, S);
    EXPECT_EQ(object.bounds, c.bounds) << c.value;
    EXPECT_EQ(object.text, c.text);
    const FieldDef expected{
        "OBJECT" + std::to_string(id), c.value, c.value, 0, false, c.dataField, c.frameAllowed};
    EXPECT_EQ(model.Entry(id), expected);
  }
  // Six additions took ids 1 to 6, so the counter stands at 7. Children lists them in the order
  // added.
  EXPECT_EQ(model.NextObjectId(), 7);
  EXPECT_EQ(model.Children(S), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  // Leaves hold nothing; tab pages come only with AddTab.
  EXPECT_THROW(model.Add(ObjectKind::Label, 3, 0, 0), std::invalid_argument);
  EXPECT_THROW(model.Add(ObjectKind::TabSheet, 1, 0, 0), std::invalid_argument);
}

// Three labels take ids 1 to 3. The tab group then takes 4 and its automatic first page takes 5,
// so one Add moves the counter by two.
TEST(LayoutModel, TabGroupsTakeTwoIdsAndTabsAreNumberedByCount) {
  LayoutModel model;
  for (int i = 0; i < 3; ++i) model.Add(ObjectKind::Label, S, 0, 0);
  const int32_t group = model.Add(ObjectKind::Page, S, 10, 20);
  EXPECT_EQ(group, 4);
  EXPECT_EQ(model.Object(group).bounds, (Rect{10, 20, 240, 185}));
  EXPECT_EQ(model.Entry(group), (FieldDef{"OBJECT4", "", "", 0, false, false, false}));
  ASSERT_EQ(model.Pages(group), std::vector<int32_t>{5});
  EXPECT_EQ(model.Entry(5), (FieldDef{"OBJECT5", "TAB1", "TAB1", 0, false, false, false}));
  EXPECT_EQ(model.Object(5).text, "TAB1");
  EXPECT_EQ(model.NextObjectId(), 6);

  // AddTab accepts a page id as well as the group's id: passing page 5 still adds to the group.
  // The third page is captioned TAB3 because it makes three pages, and its PageIndex is 2 because
  // the index counts from 0.
  const int32_t second = model.AddTab(5);
  const int32_t third = model.AddTab(group);
  EXPECT_EQ(model.Object(third).text, "TAB3");
  EXPECT_EQ(model.Entry(third).PageIndex, 2);
  // Pages fill the tab group's page area and follow its size.
  model.Resize(group, 300, 200);
  // Traced for a 300 by 200 group: the page sits at 4,24, has width 300 − 2×4 = 292 and height 200
  // − 24 − 4 = 172.
  EXPECT_EQ(model.Bounds(second), (Rect{4, 24, 292, 172}));
  // Deleting a page renumbers the later ones; a new tab's caption counts pages, so it
  // can repeat one that is left.
  model.Remove(second);
  EXPECT_EQ(model.Entry(third).PageIndex, 1);
  // Two pages are left after the removal, so the caption is TAB(2+1) = TAB3, the same as the
  // remaining third page. Its index is 2.
  const int32_t fourth = model.AddTab(group);
  EXPECT_EQ(model.Object(fourth).text, "TAB3");
  EXPECT_EQ(model.Entry(fourth).PageIndex, 2);
  // Id 1 is a Label, neither a tab group nor a page.
  EXPECT_THROW(model.AddTab(1), std::invalid_argument);
}

TEST(LayoutModel, AnAdditionWithoutIdsLeftAddsNothing) {
  // A layout whose next object id is the last but one: a tab group needs two ids (its
  // first page takes the second), so it is refused whole; a panel takes the last one.
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // The head record's fifth field is the next object id, set here to one below the int32 maximum.
  // Only kMax − 1 is still below kMax, so exactly one id is left.
  LayoutModel model = LayoutModel::FromRecords(
      Rs({"DETAILVIEW|SELF|669|246|" + std::to_string(kMax - 1) + "|Detail View|FALSE|FALSE|||"}),
      nullptr);
  const std::vector<std::string> records = model.Records();
  EXPECT_FALSE(model.HasIdsLeft(2));
  // The refused tab group must leave the records byte for byte as they were: no half-built group
  // and no consumed id.
  EXPECT_THROW(model.Add(ObjectKind::Page, S, 0, 0), Error);
  EXPECT_EQ(model.Records(), records);
  EXPECT_EQ(model.Add(ObjectKind::Panel, S, 0, 0), kMax - 1);
  // The panel took the last id and the counter now stands at kMax, so any further addition throws.
  EXPECT_THROW(model.Add(ObjectKind::Label, S, 0, 0), Error);
  EXPECT_EQ(model.NextObjectId(), kMax);
  EXPECT_EQ(model.ObjectCount(), 1u);
}

// Each round trip (a group with content, a single page, a whole tab group) must give identical
// records. So Insert restores the sibling position, the page numbering and everything inside.
TEST(LayoutModel, SubtreesGoBackWhereTheyWere) {
  LayoutModel model;
  const int32_t group = model.Add(ObjectKind::Group, S, 0, 0);
  const int32_t label = model.Add(ObjectKind::Label, group, 4, 4);
  const int32_t tabs = model.Add(ObjectKind::Page, S, 0, 200);
  const int32_t second = model.AddTab(tabs);
  const int32_t third = model.AddTab(tabs);
  const int32_t field = model.Add(ObjectKind::Edit, second, 1, 2);
  model.SetProperties(label, {"Name", "", false, true});
  const std::vector<std::string> records = model.Records();

  for (const int32_t id : {group, second, tabs}) {
    const LayoutSubtree subtree = model.Subtree(id);
    model.Remove(id);
    model.Insert(subtree);
    EXPECT_EQ(model.Records(), records) << id;
    // Inserting the same subtree a second time throws, because its ids already exist.
    EXPECT_THROW(model.Insert(subtree), std::invalid_argument);  // already there
  }
  // The third page keeps index 2 after the second was removed and reinserted, so Insert renumbers
  // the pages back.
  EXPECT_EQ(model.Entry(third).PageIndex, 2);
  EXPECT_THROW(model.SetNextObjectId(field), std::invalid_argument);  // an id in use
  // Reparent can put an object back at its old place among the children.
  model.Reparent(group, tabs, 5, 5);
  // The fifth argument is the position among the new parent's children. Position 0 restores the
  // group as the surface's first child, giving the original records.
  model.Reparent(group, S, 0, 0, 0);
  EXPECT_EQ(model.Records(), records);
}

// Group 1 holds panel 2, which holds labels 3 to 5; edit 6 lies outside. Remove returns the ids of
// the whole subtree in no promised order, hence the sort.
TEST(LayoutModel, RemoveTakesTheSubtreeAndKeepsEntriesAndIds) {
  LayoutModel model;
  const int32_t group = model.Add(ObjectKind::Group, S, 0, 0);
  const int32_t panel = model.Add(ObjectKind::Panel, group, 0, 0);
  std::vector<int32_t> labels;
  for (int i = 0; i < 3; ++i) labels.push_back(model.Add(ObjectKind::Label, panel, 0, 0));
  const int32_t outside = model.Add(ObjectKind::Edit, S, 0, 0);

  std::vector<int32_t> removed = model.Remove(group);
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed, (std::vector<int32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(model.Children(S), std::vector<int32_t>{outside});
  for (int32_t id : removed) EXPECT_FALSE(model.Exists(id));
  // The entry of a removed object can still be read. Removed ids are not reused: the next addition
  // gets 7, not 1.
  EXPECT_EQ(model.Entry(labels[0]).ObjectName, "OBJECT3");
  EXPECT_EQ(model.Add(ObjectKind::Panel, S, 0, 0), 7);
}

TEST(LayoutModel, ReparentMovesAnObjectWithItsContentButNeverIntoItself) {
  LayoutModel model;
  const int32_t a = model.Add(ObjectKind::Group, S, 0, 0);
  const int32_t label = model.Add(ObjectKind::Label, a, 3, 3);
  const int32_t b = model.Add(ObjectKind::Group, S, 200, 0);
  const int32_t inB = model.Add(ObjectKind::Edit, b, 0, 0);
  const int32_t panelInA = model.Add(ObjectKind::Panel, a, 0, 0);

  // The label is appended after inB. Its position becomes 40,50 while its width and height stay.
  model.Reparent(label, b, 40, 50);
  EXPECT_EQ(model.Children(b), (std::vector<int32_t>{inB, label}));
  EXPECT_EQ(model.Children(a), std::vector<int32_t>{panelInA});
  EXPECT_EQ(model.Object(label).bounds,
            (Rect{40, 50, model.Object(label).bounds.width, model.Object(label).bounds.height}));
  // Removing the old parent afterwards leaves the moved label alone.
  model.Remove(a);
  EXPECT_TRUE(model.Exists(label));

  const int32_t group = model.Add(ObjectKind::Page, S, 0, 0);
  const int32_t page = model.Pages(group)[0];
  const int32_t onPage = model.Add(ObjectKind::Panel, page, 0, 0);
  // The refusals cover moving into the group's own descendant, into itself, moving a page out of
  // its tab group, and moving into a leaf that is b's own child.
  EXPECT_THROW(model.Reparent(group, onPage, 0, 0), std::invalid_argument);
  EXPECT_THROW(model.Reparent(group, group, 0, 0), std::invalid_argument);
  EXPECT_THROW(model.Reparent(page, S, 0, 0), std::invalid_argument);
  EXPECT_THROW(model.Reparent(b, inB, 0, 0), std::invalid_argument);
}

// An edit and a mail button keep height 21 whatever height is asked; an image takes both sizes. A
// label ignores Resize and is sized only from its caption, through the default sizer here.
TEST(LayoutModel, ResizeKeepsTheNaturalHeightsAndLabelSizes) {
  LayoutModel model;
  const int32_t field = model.Add(ObjectKind::Edit, S, 0, 0);
  const int32_t button = model.Add(ObjectKind::MailButton, S, 0, 0);
  const int32_t label = model.Add(ObjectKind::Label, S, 0, 0);
  const int32_t image = model.Add(ObjectKind::Image, S, 0, 0);
  model.Resize(field, 150, 80);
  model.Resize(button, 30, 80);
  model.Resize(image, 200, 100);
  const Rect labelBefore = model.Bounds(label);
  model.Resize(label, 500, 500);
  EXPECT_EQ(model.Bounds(field), (Rect{0, 0, 150, 21}));
  EXPECT_EQ(model.Bounds(button), (Rect{0, 0, 30, 21}));
  EXPECT_EQ(model.Bounds(image), (Rect{0, 0, 200, 100}));
  EXPECT_EQ(model.Bounds(label), labelBefore);
  // A label follows its caption.
  model.SetProperties(label, {"A much longer caption", "", false, false});
  EXPECT_GT(model.Bounds(label).width, labelBefore.width);
  EXPECT_EQ(model.Object(label).text, "A much longer caption");
}

// The head record is followed by a reversed pre-order walk: later siblings first, and each object
// after everything it contains. On the surface, 3 (with 5 under its page 4) comes before 1, and
// inside group 1, 6 comes before 2. Records put the vertical position first: the group added at
// 8,16 is written 16|8. The page's 232|157 is 240 − 8 by 185 − 28.
TEST(LayoutModel, WriterPutsEachObjectAfterWhatItContains) {
  LayoutModel model;
  model.SetLabelSizer([](std::string_view) { return Size{50, 13}; });
  const int32_t group = model.Add(ObjectKind::Group, S, 8, 16);                    // 1
  const int32_t label = model.Add(ObjectKind::Label, group, 2, 3);                 // 2
  const int32_t tabs = model.Add(ObjectKind::Page, S, 150, 0);                     // 3, page 4
  const int32_t image = model.Add(ObjectKind::Image, model.Pages(tabs)[0], 1, 2);  // 5
  model.Add(ObjectKind::MailButton, group, 9, 9);                                  // 6
  model.SetProperties(image, {"1", "nophoto.bmp", true, true});
  // The first two properties become the head's caption field and the empty field after it. The two
  // flags are written as FALSE|TRUE.
  model.SetProperties(S, {"Card", "", false, true});
  (void)label;
  EXPECT_EQ(model.Records(),
            Rs({"DETAILVIEW|SELF|669|246|7|Card|FALSE|TRUE|||",
                "OBJECT5|OBJECT4|*IMAGE|2|1|99|128|1|TRUE|TRUE|0|nophoto.bmp||",
                "OBJECT4|OBJECT3|*TABSHEET|24|4|232|157|TAB1|FALSE|FALSE|0|TAB1||",
                "OBJECT3|DETAILVIEW|*PAGE|0|150|240|185||FALSE|FALSE|0|||",
                "OBJECT6|OBJECT1|*SBUTTON|9|9|24|21||TRUE|FALSE|0|||",
                "OBJECT2|OBJECT1|*LABEL|3|2|50|13|Textlabel|FALSE|FALSE|0|Textlabel||",
                "OBJECT1|DETAILVIEW|*GROUP|16|8|135|185|GroupBox|FALSE|FALSE|0|GroupBox||"}));
}

TEST(LayoutModel, RecordsRebuildTheSameLayout) {
  LayoutModel model;
  const int32_t group = model.Add(ObjectKind::Group, S, 8, 16);
  model.Add(ObjectKind::Label, group, 2, 3);
  model.Add(ObjectKind::Edit, group, 2, 30);
  const int32_t tabs = model.Add(ObjectKind::Page, S, 150, 0);
  const int32_t second = model.AddTab(tabs);
  model.AddTab(tabs);
  model.Add(ObjectKind::Image, second, 1, 2);
  // A panel placed directly in the tab group beside its pages, so the rebuild must handle a child
  // of a tab group that is not a page.
  model.Add(ObjectKind::Panel, tabs, 100, 100);  // over the pages
  model.Remove(second);                          // pages TAB1, TAB3 remain
  model.SetSurfaceSize(700, 300);
  model.SetProperties(S, {"1,2", "x", true, true});

  std::vector<std::string> problems;
  // Problems collects a message for each mend. It stays empty for records the model wrote itself.
  const LayoutModel back = LayoutModel::FromRecords(model.Records(), &problems);
  EXPECT_TRUE(problems.empty());
  // The same records in the same order: the objects come back in the order added.
  EXPECT_EQ(back.Records(), model.Records());
  EXPECT_EQ(back.Children(group), model.Children(group));
  EXPECT_EQ(back.Entry(S), model.Entry(S));
  EXPECT_EQ(back.NextObjectId(), model.NextObjectId());
  std::vector<std::string> captions;
  for (int32_t page : back.Pages(tabs)) captions.push_back(back.Object(page).text);
  EXPECT_EQ(captions, (std::vector<std::string>{"TAB1", "TAB3"}));
  // The rebuild sets what is never saved.
  EXPECT_TRUE(back.Entry(S).FrameAllowed);
}

// Records are built from the last one back. That is why the surface children come out as 7, 2, 1,
// and why OBJECT3 finds OBJECT2 although it appears before it. An unknown kind, its child and an
// orphan are dropped without a problem message, leaving four objects. The edit's stored height of
// 99 becomes its natural 21.
TEST(LayoutModel, RebuildVisitsRecordsFromTheLastAndMendsNothingInGoodFiles) {
  const auto records = Rs({
      "DETAILVIEW|SELF|500|200|9|Card|FALSE|FALSE|||",
      "OBJECT1|DETAILVIEW|*PANEL|0|0|100|100|FIELD|FALSE|FALSE|0|FIELD||",
      "OBJECT3|OBJECT2|*EDIT|5|6|80|99|Name|FALSE|FALSE|0|Name||",  // child before parent
      "OBJECT2|DETAILVIEW|*GROUP|0|200|135|185|Box|FALSE|FALSE|0|Box||",
      "OBJECT4|OBJECT9|*LABEL|0|0|1|1|lost|FALSE|FALSE|0|||",   // no such parent
      "OBJECT5|DETAILVIEW|*BUTTON|0|0|1|1|x|FALSE|FALSE|0|||",  // no such kind
      "OBJECT6|OBJECT5|*LABEL|0|0|1|1|child of nothing|FALSE|FALSE|0|||",
      "OBJECT7|DETAILVIEW|*IMAGE|1|2|99|128|1|TRUE|true|0|no.bmp||",
  });
  std::vector<std::string> problems;
  const LayoutModel model = LayoutModel::FromRecords(records, &problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(model.Width(), 500);
  EXPECT_EQ(model.Entry(S).Value, "Card");
  EXPECT_EQ(model.Children(S), (std::vector<int32_t>{7, 2, 1}));
  EXPECT_EQ(model.Children(2), std::vector<int32_t>{3});
  EXPECT_EQ(model.Bounds(3), (Rect{6, 5, 80, 21}));  // a field keeps its natural height
  EXPECT_EQ(model.ObjectCount(), 4u);
  EXPECT_EQ(model.Entry(7), (FieldDef{"OBJECT7", "1", "no.bmp", 0, false, true, true}));
  // All kept ids lie below the head's 9, so the counter is not raised.
  EXPECT_EQ(model.NextObjectId(), 9);

  // No records: a new project's layout; the head alone: no objects.
  EXPECT_EQ(LayoutModel::FromRecords({}, &problems).Records(), LayoutModel().Records());
  EXPECT_EQ(LayoutModel::FromRecords({records[0]}, &problems).ObjectCount(), 0u);
}

// Unlike mending, text that is not a number makes FromRecords throw Error, quoting the text. The
// cases cover the head's width and next id, a position, a height, an id suffix and a page index.
// The base records give the appended objects a tab group, OBJECT2, as their parent.
TEST(LayoutModel, RebuildRefusesNumbersThatAreNotNumbers) {
  // Each case replaces the head record or adds one object record to a tab group.
  struct Case {
    const char *record;
    const char *message;
  };
  const Case cases[] = {
      {"DETAILVIEW|SELF|6x9|246|1|Detail View|FALSE|FALSE|||",
       "'6x9' is not a valid integer value"},
      {"DETAILVIEW|SELF|669|246||Detail View|FALSE|FALSE|||", "'' is not a valid integer value"},
      {"OBJECT1|OBJECT2|*PANEL|0|1O|5|5||FALSE|FALSE|0|||", "'1O' is not a valid integer value"},
      {"OBJECT1|OBJECT2|*PANEL|0|0|5|||FALSE|FALSE|0|||", "'' is not a valid integer value"},
      {"OBJECTX|OBJECT2|*PANEL|0|0|5|5||FALSE|FALSE|0|||", "'X' is not a valid integer value"},
      {"OBJECT1|OBJECT2|*TABSHEET|0|0|5|5||FALSE|FALSE|first|||",
       "'first' is not a valid integer value"},
  };
  for (const Case &c : cases) {
    std::vector<std::string> records = {
        Bars("DETAILVIEW|SELF|669|246|5|Detail View|FALSE|FALSE|||"),
        Bars("OBJECT2|DETAILVIEW|*PAGE|0|0|240|185||FALSE|FALSE|0|||")};
    if (std::string_view(c.record).starts_with("DETAILVIEW"))
      records[0] = Bars(c.record);
    else
      records.push_back(Bars(c.record));
    try {
      LayoutModel::FromRecords(records, nullptr);
      // Reaching this line means FromRecords accepted the record.
      ADD_FAILURE() << c.record;
    } catch (const Error &e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(LayoutModel, RebuildMendsFilesFromElsewhere) {
  struct Case {
    const char *name;
    std::vector<std::string> records;
    std::vector<std::string> problems;  // each must mention these words
    std::vector<int32_t> surfaceChildren;
    int32_t nextObjectId;
  };
  const std::string head = "DETAILVIEW|SELF|669|246|3|Detail View|FALSE|FALSE|||";
  // First case traced from the last record back: OBJECT2 is below 3 and kept. OBJECT3 is not below
  // 3, so the counter becomes 4. OBJECT40 then raises it to 41. The message order shows the
  // last-to-first visit.
  const Case cases[] = {
      {"id beyond the table raises the next id",
       {head, "OBJECT40|DETAILVIEW|*PANEL|0|0|5|5||FALSE|FALSE|0|||",
        "OBJECT3|DETAILVIEW|*PANEL|0|0|5|5||FALSE|FALSE|0|||",
        "OBJECT2|DETAILVIEW|*PANEL|0|0|5|5||FALSE|FALSE|0|||"},
       {"OBJECT3: the object id 3 is not below the next object id 3, which is now 4.",
        "OBJECT40: the object id 40 is not below the next object id 4, which is now 41."},
       {2, 3, 40},
       41},
      {"a tab outside a tab group is left out with what it holds",
       {head, "OBJECT1|DETAILVIEW|*GROUP|0|0|5|5||FALSE|FALSE|0|||",
        "OBJECT2|OBJECT1|*TABSHEET|0|0|5|5||FALSE|FALSE|0|||",
        "OBJECT9|OBJECT2|*LABEL|0|0|5|5||FALSE|FALSE|0|||"},
       {"OBJECT2: a tab that does not lie in a tab group; left out."},
       {1},
       3},
      {"a second object of a name or id is left out",
       {head, "OBJECT1|DETAILVIEW|*PANEL|0|0|5|5|first|FALSE|FALSE|0|||",
        "OBJECT1|DETAILVIEW|*PANEL|0|0|5|5|second|FALSE|FALSE|0|||",
        "OBJECT01|DETAILVIEW|*PANEL|0|0|5|5|third|FALSE|FALSE|0|||",
        "DETAILVIEW|DETAILVIEW|*PANEL|0|0|5|5|root|FALSE|FALSE|0|||"},
       {"DETAILVIEW: a second object with the name DETAILVIEW; left out.",
        "OBJECT1: a second object with the object id 1; left out.",
        "OBJECT1: a second object with the object id 1; left out."},
       {1},
       3},
      {"ids below 1 are left out",
       {head, "OBJECT0|DETAILVIEW|*PANEL|0|0|5|5||FALSE|FALSE|0|||",
        "OBJECT-4|DETAILVIEW|*PANEL|0|0|5|5||FALSE|FALSE|0|||"},
       {"OBJECT-4: the object id -4 is not usable; left out.",
        "OBJECT0: the object id 0 is not usable; left out."},
       {},
       3},
  };
  for (const Case &c : cases) {
    std::vector<std::string> problems;
    const LayoutModel model = LayoutModel::FromRecords(Rs(c.records), &problems);
    // Each message is compared only by its beginning, in the order produced.
    ASSERT_EQ(problems.size(), c.problems.size()) << c.name;
    for (size_t i = 0; i < problems.size(); ++i)
      EXPECT_TRUE(problems[i].starts_with(c.problems[i])) << c.name << ": " << problems[i];
    std::vector<int32_t> children = model.Children(S);
    std::sort(children.begin(), children.end());
    EXPECT_EQ(children, c.surfaceChildren) << c.name;
    EXPECT_EQ(model.NextObjectId(), c.nextObjectId) << c.name;
    EXPECT_EQ(model.Entry(S).Value, "Detail View") << c.name;  // the root is never replaced
  }
  // A new object after a mended file takes a fresh id.
  std::vector<std::string> problems;
  // The mended counter of 41 is what the next Add uses.
  LayoutModel model = LayoutModel::FromRecords(Rs(cases[0].records), &problems);
  EXPECT_EQ(model.Add(ObjectKind::Label, S, 0, 0), 41);
}

TEST(LayoutModel, TabsComeBackInTheirStoredOrder) {
  struct Case {
    std::vector<int32_t> positions;  // PageIndex of TAB1, TAB2, TAB3 in file order
    std::vector<std::string> order;  // captions after the rebuild
    bool mended;
  };
  // Pages are ordered by their stored index and renumbered 0, 1, 2. For 5,0,9 the order is TAB2
  // (0), TAB1 (5), TAB3 (9), with one mend message because the positions are not 0 to 2. For
  // 1,1,−3, building from the last record makes TAB3, TAB2, TAB1. So TAB3 (−3) comes first, and
  // the equal pair keeps TAB2 before TAB1.
  const Case cases[] = {
      {{0, 1, 2}, {"TAB1", "TAB2", "TAB3"}, false},
      {{2, 0, 1}, {"TAB2", "TAB3", "TAB1"}, false},
      {{5, 0, 9}, {"TAB2", "TAB1", "TAB3"}, true},
      {{1, 1, -3}, {"TAB3", "TAB2", "TAB1"}, true},  // equal positions: the order built
  };
  for (const Case &c : cases) {
    std::vector<std::string> records = {"DETAILVIEW|SELF|669|246|9|Detail View|FALSE|FALSE|||"};
    for (int i = 0; i < 3; ++i) {
      const std::string n = std::to_string(i + 2);
      records.push_back("OBJECT" + n + "|OBJECT1|*TABSHEET|0|0|5|5|TAB" + std::to_string(i + 1) +
                        "|FALSE|FALSE|" + std::to_string(c.positions[i]) + "|||");
    }
    // The tab group comes after its tabs in the file, as the writer puts it. The label after that
    // is built first.
    records.push_back("OBJECT1|DETAILVIEW|*PAGE|0|0|240|185||FALSE|FALSE|0|||");
    records.push_back("OBJECT8|OBJECT1|*LABEL|0|0|5|5|over the pages|FALSE|FALSE|0|||");
    std::vector<std::string> problems;
    const LayoutModel model = LayoutModel::FromRecords(Rs(records), &problems);
    std::vector<std::string> captions;
    const std::vector<int32_t> pages = model.Pages(1);
    for (size_t i = 0; i < pages.size(); ++i) {
      captions.push_back(model.Object(pages[i]).text);
      EXPECT_EQ(model.Entry(pages[i]).PageIndex, int32_t(i));
    }
    EXPECT_EQ(captions, c.order);
    EXPECT_EQ(problems.size(), c.mended ? 1u : 0u);
    if (c.mended) {
      EXPECT_NE(problems[0].find("OBJECT1: the tab positions"), std::string::npos);
    }
    EXPECT_EQ(model.Children(1).front(), 8);  // the label keeps its place among them
  }
}

// A chain of panels, each inside the one before: OBJECT1 on the surface ... OBJECT<levels>.
std::vector<std::string> Chain(int levels, int32_t nextId) {
  // The head's next id is given by the caller. For the chain to load without raising the counter,
  // it must exceed the levels.
  std::vector<std::string> records = {"DETAILVIEW|SELF|669|246|" + std::to_string(nextId) +
                                      "|Detail View|FALSE|FALSE|||"};
  for (int level = 1; level <= levels; ++level) {
    const std::string parent = level == 1 ? "DETAILVIEW" : "OBJECT" + std::to_string(level - 1);
    records.push_back("OBJECT" + std::to_string(level) + "|" + parent +
                      "|*PANEL|0|0|5|5||FALSE|FALSE|0|||");
  }
  return Rs(records);
}

TEST(LayoutModel, RebuildKeepsTheBoundsOfTheLayoutReaders) {
  // 20 000 levels: the first 100 are built; the 101st is named with everything in it
  // left out, and so is a label beside it.
  std::vector<std::string> records = Chain(20000, 30000);
  records.push_back(Bars("OBJECT25000|OBJECT100|*LABEL|0|0|5|5|x|FALSE|FALSE|0|||"));
  std::vector<std::string> problems;
  const LayoutModel deep = LayoutModel::FromRecords(records, &problems);
  EXPECT_EQ(deep.ObjectCount(), size_t(kMaxLayoutDepth));
  EXPECT_EQ(deep.Depth(kMaxLayoutDepth), kMaxLayoutDepth);
  EXPECT_EQ(deep.Levels(1), kMaxLayoutDepth);
  EXPECT_EQ(problems, std::vector<std::string>{"The layout nests objects deeper than 100 levels; "
                                               "these records are left out: OBJECT25000, "
                                               "OBJECT101."});
  // What is built writes and reads back as it is.
  std::vector<std::string> again;
  // The trimmed 100-level layout writes and rebuilds with no further problems.
  EXPECT_EQ(LayoutModel::FromRecords(deep.Records(), &again).Records(), deep.Records());
  EXPECT_TRUE(again.empty());

  // 50 000 objects open (and records that are left out do not count); one more is refused.
  std::vector<std::string> flat = {Bars("DETAILVIEW|SELF|669|246|60000|Detail View|FALSE|FALSE|||")};
  for (size_t n = 1; n <= kMaxLayoutObjects; ++n)
    flat.push_back(Bars("OBJECT" + std::to_string(n) + "|DETAILVIEW|*LABEL|0|0|5|5|x|FALSE|FALSE|0|||"));
  // The duplicate OBJECT1 is left out with one problem. Only the 50000 distinct objects count
  // toward the limit.
  flat.push_back(Bars("OBJECT1|DETAILVIEW|*LABEL|0|0|5|5|twin|FALSE|FALSE|0|||"));
  problems.clear();
  EXPECT_EQ(LayoutModel::FromRecords(flat, &problems).ObjectCount(), kMaxLayoutObjects);
  EXPECT_EQ(problems.size(), 1u);
  // One object past the limit is not mended: FromRecords throws.
  flat.push_back(Bars("OBJECT50001|DETAILVIEW|*LABEL|0|0|5|5|x|FALSE|FALSE|0|||"));
  try {
    LayoutModel::FromRecords(flat, &problems);
    ADD_FAILURE() << "50 001 objects built";
  } catch (const Error &e) {
    EXPECT_STREQ(e.what(), "The layout holds more than 50000 objects to build.");
  }
}

TEST(LayoutModel, ChangesPastTheBoundsAreRefusedAndChangeNothing) {
  std::vector<std::string> problems;
  // Chain(100) puts object n at depth n, so object 100 is at the deepest allowed level.
  LayoutModel model = LayoutModel::FromRecords(Chain(kMaxLayoutDepth, 200), &problems);
  const std::vector<std::string> before = model.Records();
  // Each refused change must throw with the exact message and leave the records as they were.
  const auto refused = [&](const std::function<void()> &change, const std::string &message) {
    try {
      change();
      ADD_FAILURE() << "allowed: " << message;
    } catch (const Error &e) {
      EXPECT_EQ(e.what(), message);
    }
    EXPECT_EQ(model.Records(), before);
  };
  const std::string tooDeepAdd = "Here objects would lie more than 100 levels deep; nothing is added.";
  refused([&] { model.Add(ObjectKind::Label, kMaxLayoutDepth, 0, 0); }, tooDeepAdd);
  // A tab group 99 levels deep would hold its page at 101.
  refused([&] { model.Add(ObjectKind::Page, kMaxLayoutDepth - 1, 0, 0); }, tooDeepAdd);
  // A tab group under object 98 lies at 99, and its page at 100.
  const int32_t tabs = model.Add(ObjectKind::Page, kMaxLayoutDepth - 2, 0, 0);
  EXPECT_EQ(model.Depth(model.AddTab(tabs)), kMaxLayoutDepth);

  // Pasting a group holding a panel: allowed where both fit, refused one level further.
  const int32_t group = model.Add(ObjectKind::Group, S, 0, 0);
  model.Add(ObjectKind::Panel, group, 0, 0);
  // The group lands at 99 and its panel at 100. One level further, the panel would be at 101, so
  // the whole move is refused.
  model.Reparent(group, kMaxLayoutDepth - 2, 0, 0);
  EXPECT_EQ(model.Depth(group), kMaxLayoutDepth - 1);
  const std::vector<std::string> pasted = model.Records();
  try {
    model.Reparent(group, kMaxLayoutDepth - 1, 0, 0);
    ADD_FAILURE() << "pasted too deep";
  } catch (const Error &e) {
    EXPECT_STREQ(e.what(), "Here objects would lie more than 100 levels deep; nothing is pasted.");
  }
  EXPECT_EQ(model.Records(), pasted);

  // The count: up to 50 000 objects, then neither an object nor a tab group's two.
  LayoutModel full;
  const int32_t firstTabs = full.Add(ObjectKind::Page, S, 0, 0);
  while (full.ObjectCount() < kMaxLayoutObjects - 1) full.Add(ObjectKind::Edit, S, 0, 0);
  const int32_t next = full.NextObjectId();
  const auto tooMany = [&](const std::function<void()> &change, const char *held) {
    try {
      change();
      ADD_FAILURE() << "more than 50 000 objects";
    } catch (const Error &e) {
      EXPECT_EQ(e.what(), "The layout holds " + std::string(held) +
                              " objects and can hold no more than 50000; nothing is added.");
    }
    // A refused addition uses no id. The counter moves only for the one label that was added.
    EXPECT_EQ(full.NextObjectId(), next + (full.ObjectCount() == kMaxLayoutObjects ? 1 : 0));
  };
  tooMany([&] { full.Add(ObjectKind::Page, S, 0, 0); }, "49999");
  full.Add(ObjectKind::Label, S, 0, 0);
  EXPECT_EQ(full.ObjectCount(), kMaxLayoutObjects);
  tooMany([&] { full.Add(ObjectKind::Label, S, 0, 0); }, "50000");
  tooMany([&] { full.AddTab(firstTabs); }, "50000");
}

}  // namespace
}  // namespace murel::editor
