// The object properties dialog: its rules without widgets (the checks of Apply and their
// order, the refused characters, the minimum size, the clamp, the tab page's entries, the
// target of Delete), then the dialog in the editor: opening by kind, Apply and Ok, the
// Datafield question, Delete and the field browser.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "editor/dialogs/datafield_values.h"
#include "editor/dialogs/properties_rules.h"
#include "editor/dialogs/global_settings.h"
#include "editor/main_panel.h"
#include "editor/picture_check.h"
#include "tests/common/test_support.h"
#include "tests/editor/editor_fixture.h"

namespace murel::editor {
namespace {

using namespace Qt::StringLiterals;
using platform::MessageButton;
using platform::MessageButtons;
using platform::MessageIcon;
// Id of the design surface. It is the parent when top-level objects are added, and it is the
// object opened when the surface's own properties are tested.
constexpr int32_t S = LayoutModel::kSurface;

// Builds an input that passes every check: width 100, height 50, start 0,0, the given value, no
// default image and both flags off. Each case then changes only what it tests, so any refusal
// comes from that change alone.
PropertiesInput Input(std::string value = "Name") {
  return PropertiesInput{"100", "50", "0", "0", std::move(value), "", false, false};
}

// Each case must be refused with the given kind, and the message must contain the quoted text. The
// first two cases also carry a bad width, so they show which check wins when two would fail.
TEST(PropertiesRules, ChecksComeInOrderAndNameWhatTheyRefuse) {
  LayoutModel model;
  const int32_t group = model.Add(ObjectKind::Group, S, 0, 0);
  struct Case {
    PropertiesInput input;
    ApplyRefusal::Kind kind;
    std::string mentions;
  };
  // Copies the valid input, lets the case's lambda alter the copy and returns it, which keeps each
  // case to one line.
  auto with = [](auto change) {
    PropertiesInput in = Input();
    change(in);
    return in;
  };
  // clang-format off
  using K = ApplyRefusal::Kind;
  const Case cases[] = {
      // An empty value comes first, even before a bad number.
      {with([](auto &in) { in.value.clear(); in.width = "x"; }), K::EmptyValue, "Value field is empty!"},
      // Characters a layout record cannot hold come before numbers.
      {with([](auto &in) { in.value = "Name=Value"; in.width = "x"; }), K::RefusedCharacter, "\"=\""},
      {with([](auto &in) { in.value = "a\xA7" "b"; }), K::RefusedCharacter, "\"\xA7\""},
      {with([](auto &in) { in.value = "two\nlines"; }), K::RefusedCharacter, "line break"},
      {with([](auto &in) { in.value = "two\rlines"; }), K::RefusedCharacter, "line break"},
      {with([](auto &in) { in.value = std::string("a\0b", 3); }), K::RefusedCharacter, "zero byte"},
      {with([](auto &in) { in.defaultImage = "x=y.bmp"; }), K::RefusedCharacter, "Default image"},
      // Numbers: the decimal separator passes the key filter, pasted text is not filtered.
      {with([](auto &in) { in.width = "1.5"; }), K::NotWholeNumber, "X-Width: '1.5'"},
      {with([](auto &in) { in.height = "12,5"; }), K::NotWholeNumber, "Y-Height: '12,5'"},
      {with([](auto &in) { in.left = "abc"; }), K::NotWholeNumber, "X-Start"},
      {with([](auto &in) { in.top = "99999999999"; }), K::NotWholeNumber, "Y-Start"},
      {with([](auto &in) { in.top = " 5"; }), K::NotWholeNumber, "Y-Start"},
      {with([](auto &in) { in.width = "+"; }), K::NotWholeNumber, "X-Width"},
  };
  // clang-format on
  for (const Case &c : cases) {
    // PlanApply yields either an ApplyPlan or an ApplyRefusal. A null get_if means the input was
    // accepted, and the ASSERT stops before refusal is dereferenced.
    const auto result = PlanApply(model, group, c.input);
    const auto *refusal = std::get_if<ApplyRefusal>(&result);
    ASSERT_NE(refusal, nullptr) << c.mentions;
    EXPECT_EQ(refusal->kind, c.kind) << c.mentions;
    // On failure the whole message is printed, so the text the check actually produced can be
    // seen.
    EXPECT_NE(refusal->message.find(c.mentions), std::string::npos) << refusal->message;
  }
}

// Trace: width "" and height "5" both become 10, the minimum. Left "" becomes 0, and top "-20" is
// read as a signed number and kept. The plan holds both the text written back to the edits and the
// parsed numbers, and the two must agree.
TEST(PropertiesRules, EmptyAndSmallSizesAreReplacedAndSignedStartsRead) {
  LayoutModel model;
  const int32_t group = model.Add(ObjectKind::Group, S, 0, 0);
  PropertiesInput in = Input();
  in.width = "";
  in.height = "5";
  in.left = "";
  in.top = "-20";
  // std::get throws if PlanApply refused, so a refusal fails the test with an exception rather
  // than a wrong comparison.
  const ApplyPlan plan = std::get<ApplyPlan>(PlanApply(model, group, in));
  EXPECT_EQ(std::tie(plan.widthText, plan.heightText, plan.leftText, plan.topText),
            std::tie("10", "10", "0", "-20"));
  EXPECT_EQ(std::tuple(plan.width, plan.height, plan.left, plan.top), std::tuple(10, 10, 0, -20));
}

// Bounds are left, top, width, height, and the parent is 250 wide and 100 high. Row one: 200 + 100
// = 300 passes 250, so left becomes 250 - 100 = 150. Row two: 250 - 300 = -50. Row three: 90 + 20
// = 110 passes 100, so top becomes 80. Row four: starts below zero are left as they are.
TEST(PropertiesRules, StartInsideParentHasNoLowerBound) {
  struct Case {
    Rect bounds;
    Point start;
  };
  const Case cases[] = {
      {{200, 0, 100, 20}, {150, 0}},   // right edge pulled back
      {{10, 10, 300, 20}, {-50, 10}},  // wider than the parent: negative
      {{5, 90, 20, 20}, {5, 80}},      // bottom edge pulled back
      {{-5, -5, 10, 10}, {-5, -5}},    // left and top are not raised
  };
  for (const Case &c : cases) EXPECT_EQ(StartInsideParent(c.bounds, 250, 100), c.start);
}

TEST(PropertiesRules, TabPageEditsItsGroupsSizeAndFlatTabs) {
  LayoutModel model;
  const int32_t group = model.Add(ObjectKind::Page, S, 0, 0);
  // Adding the Page kind creates a tab group together with its first page. That page's id is the
  // group's id plus one, which this test and the later ones rely on.
  const int32_t page = group + 1;
  // Viewing a page shows its group: target and bounds come from the group, and the frame check box
  // becomes the flat-tab option.
  const PropertiesView view = ViewFor(model, page);
  EXPECT_EQ(view.target, group);
  EXPECT_EQ(view.bounds, model.Bounds(group));
  EXPECT_EQ(view.frameCaption, "Flat tab display");
  EXPECT_TRUE(view.frameEnabled);

  PropertiesInput in = Input("Address");
  in.frame = true;
  // Applying on the page yields two entries. The page gets the value, and the group gets the frame
  // flag while keeping its own value.
  const ApplyPlan plan = std::get<ApplyPlan>(PlanApply(model, page, in));
  EXPECT_EQ(plan.target, group);
  ASSERT_EQ(plan.entries.size(), 2u);
  EXPECT_EQ(plan.entries[0].first, page);
  EXPECT_EQ(plan.entries[0].second.Value, "Address");
  EXPECT_FALSE(plan.entries[0].second.Frame);  // the page's own flag stays
  EXPECT_EQ(plan.entries[1].first, group);
  EXPECT_TRUE(plan.entries[1].second.Frame);
  EXPECT_EQ(plan.entries[1].second.Value, model.Entry(group).Value);

  // Delete never leaves a tab group without pages.
  EXPECT_EQ(PropertiesDeleteTarget(model, page), group);
  // Once a second page exists, Delete on a page targets that page. With only one page, it targeted
  // the whole group.
  const int32_t second = model.AddTab(page);
  EXPECT_EQ(PropertiesDeleteTarget(model, page), page);
  EXPECT_EQ(PropertiesDeleteTarget(model, second), second);
}

// --- The dialog in the editor ---------------------------------------------------------

class PropertiesDialog : public test::EditorFixture {};

// The default image's name is looked up as the viewer looks it up; the dialog and the
// preview say when no file answers it.
TEST_F(PropertiesDialog, ADefaultImageThatFindsNoFileIsPointedOut) {
  // One file sits in the picture folder with different letter case from the names looked up. The
  // other sits in a config folder outside it.
  test::TempDir dir;
  test::WriteFile(dir.File("pics/NoPhoto.jpg"), "x");
  test::WriteFile(dir.File("cfg/beside.gif"), "x");
  // Points the picture folder in the global settings at the temporary pics folder, so bare names
  // are looked up there.
  EditSettings([&dir](TForm3 &settings) {
    settings.FieldPictureDir->setText(QString::fromStdString(dir.File("pics")));
  });
  const int32_t image = Add(ObjectKind::Image, S, 8, 8);
  OpenProperties(image);
  TForm2 &d = Properties();
  const struct {
    QString name;
    bool missing;
  } cases[] = {{u""_s, false},
               {u"nophoto.jpg"_s, false},  // in the picture folder, letter case aside
               {u"other.jpg"_s, true},
               {QString::fromStdString(dir.File("pics/nophoto.JPG")), false},
               {u"\\\\nohost\\share\\x.jpg"_s, true}};
  for (const auto &c : cases) {
    d.Edit6->setText(c.name);
    // Changing the text alone updates the note, without Apply. isVisibleTo checks the note's own
    // visibility even though the dialog is not shown.
    EXPECT_EQ(d.PictureNote->isVisibleTo(&d), c.missing) << c.name.toStdString();
    if (c.missing) {
      EXPECT_TRUE(d.PictureNote->toolTip().startsWith(u"No file "_s + c.name));
    }
  }
  // With an empty picture folder as the second argument, a bare name that exists beside the file
  // named by the third argument is found, so no note is returned.
  EXPECT_EQ(MissingPictureNote("beside.gif", "", QString::fromStdString(dir.File("cfg/p.CFG"))),
            std::nullopt);

  // A missing picture is only pointed out, not refused, so Ok stores the name. Edit5 is filled
  // when empty because an empty value would make Apply refuse.
  d.Edit6->setText(u"other.jpg"_s);
  if (d.Edit5->text().isEmpty()) d.Edit5->setText(u"photo"_s);
  d.SpeedButton4->click();  // Ok
  ASSERT_EQ(Model().Entry(image).DefaultImageName, "other.jpg");
  // The preview is built from the stored entry and shows its own note for the stored name.
  const std::unique_ptr<QDialog> preview = Surface().MakePreview();
  const auto *note = preview->findChild<QLabel *>(u"PictureNote"_s);
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->text().startsWith(u"No file other.jpg in the picture folder"_s));
}

// Each row gives which edits are enabled, whether the object-data box, default image edit, frame
// box and Delete button are shown or enabled, and the captions of Label4 and the frame box. The
// surface has no start and no Delete, a label and a mail button keep their size, and a field's
// left is fixed while its top is editable.
TEST_F(PropertiesDialog, OpensByKind) {
  struct Case {
    const char *name;
    std::optional<ObjectKind> kind;  // nothing: the design surface
    bool size, left, top, objectData, defaultImage, frameEnabled, deleteShown;
    const char16_t *label4;
    const char16_t *frameCaption;
  };
  // clang-format off
  const Case cases[] = {
      {"surface", std::nullopt, true, false, false, true, false, true, false, u"N/A", u"Frame Object"},
      {"group", ObjectKind::Group, true, true, true, true, false, false, true, u"N/A", u"Frame Object"},
      {"tab group", ObjectKind::Page, true, true, true, true, false, true, true, u"N/A", u"Flat tab display"},
      {"panel", ObjectKind::Panel, true, true, true, false, false, false, true, u"N/A", u"Frame Object"},
      {"label", ObjectKind::Label, false, true, true, true, false, false, true, u"N/A", u"Frame Object"},
      {"field", ObjectKind::Edit, true, false, true, true, false, false, true, u"N/A", u"Frame Object"},
      {"image", ObjectKind::Image, true, true, true, true, true, true, true, u"Default image", u"Frame Object"},
      {"mail button", ObjectKind::MailButton, false, true, true, true, false, false, true, u"N/A", u"Frame Object"},
  };
  // clang-format on
  TForm2 &d = Properties();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Objects are added at 16,8 on the surface. The surface row opens S itself.
    const int32_t id = c.kind ? Add(*c.kind, S, 16, 8) : S;
    // Message boxes counted before opening must equal the count after, so filling the dialog never
    // raises a question.
    const size_t boxes = dialogs_.requests.size();
    OpenProperties(id);
    EXPECT_EQ(shown_.back(), u"TForm2"_s);
    EXPECT_EQ(dialogs_.requests.size(), boxes);  // filling asks nothing
    EXPECT_EQ(d.Edit1->isEnabled(), c.size);
    EXPECT_EQ(d.Edit2->isEnabled(), c.size);
    EXPECT_EQ(d.Edit3->isEnabled(), c.left);
    EXPECT_EQ(d.Edit4->isEnabled(), c.top);
    EXPECT_EQ(d.GroupBox2->isVisibleTo(&d), c.objectData);
    EXPECT_EQ(d.Edit6->isEnabled(), c.defaultImage);
    EXPECT_EQ(d.Label4->text(), QString::fromUtf16(c.label4));
    EXPECT_EQ(d.CheckBox2->text(), QString::fromUtf16(c.frameCaption));
    EXPECT_EQ(d.CheckBox2->isEnabled(), c.frameEnabled);
    EXPECT_EQ(d.SpeedButton1->isVisibleTo(&d), c.deleteShown);
    // Value, default image and Datafield come from the entry of the object edited, a
    // tab group's shown page for a tab group; the edits from its (group's) bounds.
    const int32_t edited = c.kind == ObjectKind::Page ? id + 1 : id;
    // Opening the properties also makes the edited object current on the surface.
    EXPECT_EQ(Surface().Current(), edited);
    const FieldDef &entry = Model().Entry(edited);
    EXPECT_EQ(d.Edit5->text().toStdString(), entry.Value);
    EXPECT_EQ(d.CheckBox1->isChecked(), entry.DataField);
    // A Datafield entry locks the value edit and unlocks the field browser button; without
    // Datafield it is the other way round.
    EXPECT_EQ(d.Edit5->isEnabled(), !entry.DataField);
    EXPECT_EQ(d.SpeedButton5->isEnabled(), entry.DataField);
    // Size and start come from the bounds of id, which for a tab group is the group, not its page.
    const Rect bounds = Model().Bounds(id);
    EXPECT_EQ(d.Edit1->text(), QString::number(bounds.width));
    EXPECT_EQ(d.Edit3->text(), QString::number(bounds.left));
  }
}

TEST_F(PropertiesDialog, ApplyClampsIntoTheParentAndWritesTheStartBack) {
  // The group is 250 by 185, and the panel is placed at 200,10 inside it. On Apply (SpeedButton3)
  // with width 100: 200 + 100 passes 250, so left is pulled back to 150.
  const int32_t group = Add(ObjectKind::Group, S, 0, 0);
  Surface().ResizeObject(group, 250, 185);
  const int32_t panel = Add(ObjectKind::Panel, group, 200, 10);
  TForm2 &d = Properties();
  OpenProperties(panel);
  d.Edit1->setText(u"100"_s);
  d.SpeedButton3->click();
  // 180 high at top 10 in a parent 185 high: pulled up to 5 as well.
  EXPECT_EQ(Model().Bounds(panel), (Rect{150, 5, 100, 180}));
  // The clamped start is written back into the edits as well as into the model.
  EXPECT_EQ(d.Edit3->text(), u"150"_s);
  EXPECT_EQ(d.Edit4->text(), u"5"_s);
  // The panel's widget on the surface is moved to match the model.
  EXPECT_TRUE(Surface().WidgetOf(panel)->geometry() == QRect(150, 5, 100, 180));

  // Wider than its parent: a negative start, which a later Apply reads back.
  d.Edit1->setText(u"300"_s);
  // Trace: 250 - 300 = -50, shown in the left edit.
  d.SpeedButton3->click();
  EXPECT_EQ(d.Edit3->text(), u"-50"_s);
  d.Edit1->setText(u"5"_s);  // below the minimum
  // Width 5 is raised to 10. Left stays -50 because -50 + 10 lies inside the parent and there is
  // no lower bound.
  d.SpeedButton3->click();
  EXPECT_EQ(d.Edit1->text(), u"10"_s);
  EXPECT_EQ(Model().Bounds(panel), (Rect{-50, 5, 10, 180}));
  // None of these Applies raised a message box: clamping and raising the size happen silently.
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(PropertiesDialog, TheDesignSurfaceGrowsFreelyButNotBelowTheMinimum) {
  TForm2 &d = Properties();
  // The surface has no parent to clamp into, so height 2000 stands, while width 5 is still raised
  // to the minimum of 10.
  OpenProperties(S);
  d.Edit1->setText(u"5"_s);
  d.Edit2->setText(u"2000"_s);
  d.Edit5->setText(u"Person"_s);
  d.SpeedButton4->click();
  // Ok accepts the dialog only because the Apply before it succeeded.
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.Edit1->text(), u"10"_s);
  EXPECT_EQ(Model().Width(), 10);
  EXPECT_EQ(Model().Height(), 2000);
  // The main panel widget takes the new size, not only the model.
  EXPECT_EQ(form_.MainPanel->size(), QSize(10, 2000));
  EXPECT_EQ(Model().Entry(S).Value, "Person");
}

TEST_F(PropertiesDialog, ValueBecomesTheVisibleTextAndTheTabGroupsFlatTabs) {
  TForm2 &d = Properties();
  const int32_t label = Add(ObjectKind::Label);
  OpenProperties(label);
  d.Edit5->setText(u"Name:"_s);
  d.SpeedButton3->click();
  // On Apply the value becomes the label widget's text as well as the label's stored value.
  EXPECT_EQ(qobject_cast<QLabel *>(Surface().WidgetOf(label))->text(), u"Name:"_s);
  EXPECT_EQ(Model().Entry(label).Value, "Name:");

  // A tab group with three pages, the second shown: its shown page is edited.
  const int32_t group = Add(ObjectKind::Page, S, 100, 0);
  // Each TabSheet added with the first page as parent adds one more page to the group, giving
  // three in all.
  Add(ObjectKind::TabSheet, group + 1);
  Add(ObjectKind::TabSheet, group + 1);
  auto *tabs = qobject_cast<QTabWidget *>(Surface().WidgetOf(group));
  tabs->setCurrentIndex(1);
  // The id of the page at tab index 1, which opening the group must edit.
  const int32_t shown = Surface().ShownPage(group);
  OpenProperties(group);
  // The size edit shows the group's width, not the page's.
  EXPECT_EQ(d.Edit1->text(), u"240"_s);
  d.Edit5->setText(u"Address"_s);
  d.CheckBox2->setChecked(true);
  d.SpeedButton3->click();
  // The value lands on the shown page's tab text and entry. The frame flag goes to the group entry
  // only.
  EXPECT_EQ(tabs->tabText(1), u"Address"_s);
  EXPECT_EQ(Model().Entry(shown).Value, "Address");
  EXPECT_TRUE(Model().Entry(group).Frame);
  EXPECT_FALSE(Model().Entry(shown).Frame);
}

TEST_F(PropertiesDialog, RefusedApplyChangesNothingAndOkStaysOpen) {
  TForm2 &d = Properties();
  const int32_t image = Add(ObjectKind::Image, S, 20, 20);
  const Rect before = Model().Bounds(image);
  const FieldDef entry = Model().Entry(image);
  struct Case {
    const char16_t *field;  // which edit gets the bad text
    QString text;
    MessageIcon icon;
    MessageButtons buttons;
    QString mentions;
  };
  const Case cases[] = {
      {u"Edit5", QString(), MessageIcon::Warning, MessageButtons::No, u"Value field is empty!"_s},
      {u"Edit5", u"a=b"_s, MessageIcon::Error, MessageButtons::Ok, u"\"=\""_s},
      {u"Edit6", u"x\u00A7y.bmp"_s, MessageIcon::Error, MessageButtons::Ok, u"\u00A7"_s},
      {u"Edit5", u"two\nlines"_s, MessageIcon::Error, MessageButtons::Ok, u"line break"_s},
      {u"Edit5", u"\u0141ukasz"_s, MessageIcon::Error, MessageButtons::Ok, u"\u0141"_s},
      {u"Edit3", u"1,5"_s, MessageIcon::Error, MessageButtons::Ok, u"X-Start"_s},
      {u"Edit2", u"abc"_s, MessageIcon::Error, MessageButtons::Ok, u"Y-Height"_s},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.mentions.toStdString());
    OpenProperties(image);
    // Resetting the result lets the check below tell whether this Ok accepted the dialog.
    d.setResult(QDialog::Rejected);
    // Every other edit holds a change that would apply.
    d.Edit1->setText(u"50"_s);
    d.Edit4->setText(u"60"_s);
    d.Edit5->setText(u"photo"_s);
    // The case's edit is found by object name and overwritten with the bad text.
    d.findChild<QLineEdit *>(QString::fromUtf16(c.field))->setText(c.text);
    d.SpeedButton4->click();  // Ok applies first
    EXPECT_EQ(d.result(), QDialog::Rejected);
    ASSERT_FALSE(dialogs_.requests.empty());
    const auto &box = dialogs_.requests.back();
    EXPECT_EQ(box.icon, c.icon);
    EXPECT_EQ(box.buttons, c.buttons);
    EXPECT_TRUE(box.text.contains(c.mentions)) << box.text.toStdString();
    // Bounds and entry are compared with the copies taken before the loop. A refusal must leave
    // everything untouched, including the valid width, top and value in the other edits.
    EXPECT_EQ(Model().Bounds(image), before);
    EXPECT_EQ(Model().Entry(image), entry);
  }
  // The mail button as added has Datafield set and no value: refused until fields are
  // chosen.
  OpenProperties(Add(ObjectKind::MailButton));
  // Apply alone, without Ok, is enough to show the refusal.
  d.SpeedButton3->click();
  EXPECT_EQ(Boxes().back(), u"Value field is empty!"_s);
}

TEST_F(PropertiesDialog, DatafieldAsksBeforeClearingTheValue) {
  TForm2 &d = Properties();
  const int32_t label = Add(ObjectKind::Label);
  OpenProperties(label);
  // The scripted answer is queued before the click, so the question gets No. The check box then
  // reverts, and the value edit keeps the label's default text.
  dialogs_.buttons.push_back(MessageButton::No);
  d.CheckBox1->click();
  EXPECT_EQ(Boxes().back(), u"This will clear current field value, continue?"_s);
  EXPECT_EQ(dialogs_.requests.back().buttons, MessageButtons::YesNo);
  EXPECT_FALSE(d.CheckBox1->isChecked());
  EXPECT_EQ(d.Edit5->text(), u"Textlabel"_s);
  EXPECT_TRUE(d.Edit5->isEnabled());
  EXPECT_FALSE(d.SpeedButton5->isEnabled());

  // Answering Yes checks the box, empties the value edit, locks it and unlocks the field browser.
  dialogs_.buttons.push_back(MessageButton::Yes);
  d.CheckBox1->click();
  EXPECT_TRUE(d.CheckBox1->isChecked());
  EXPECT_TRUE(d.Edit5->text().isEmpty());
  EXPECT_FALSE(d.Edit5->isEnabled());
  EXPECT_TRUE(d.SpeedButton5->isEnabled());
  EXPECT_EQ(Model().Entry(label).Value, "Textlabel");  // only Apply writes the entry

  // Turning it off asks nothing and keeps the text.
  const size_t asked = dialogs_.requests.size();
  d.Edit5->setText(u"1,2"_s);
  // Unchecking goes through with text already typed in the locked edit's place.
  d.CheckBox1->click();
  EXPECT_EQ(dialogs_.requests.size(), asked);
  EXPECT_EQ(d.Edit5->text(), u"1,2"_s);
  EXPECT_TRUE(d.Edit5->isEnabled());
}

TEST_F(PropertiesDialog, FieldBrowserComposesTheValueAndApplyStoresIt) {
  // Three field rows are appended so the field browser lists three fields.
  for (const char *caption : {"Name", "Phone", "Mail"})
    form_.Fields().Append(FieldRow{"1", caption, "100", "True", "False", "Left"});
  TForm2 &d = Properties();
  const int32_t button = Add(ObjectKind::MailButton);
  OpenProperties(button);
  // Runs when TForm4 is shown: it selects the third row, then clicks SpeedButton2 and
  // SpeedButton4.
  scripts_[u"TForm4"_s] = [](QDialog *dialog) {
    auto *values = static_cast<TForm4 *>(dialog);
    values->ListBox2->setCurrentRow(2);  // FIELD3
    values->SpeedButton2->click();
    values->SpeedButton4->click();
  };
  d.SpeedButton5->click();
  EXPECT_EQ(shown_.back(), u"TForm4"_s);
  // Row index 2, the third field, composes the value "3". The model stays empty until Ok applies
  // it.
  EXPECT_EQ(d.Edit5->text(), u"3"_s);
  EXPECT_EQ(Model().Entry(button).Value, "");
  d.SpeedButton4->click();
  EXPECT_EQ(Model().Entry(button).Value, "3");
  // DataField stays set, because the mail button was added with it.
  EXPECT_TRUE(Model().Entry(button).DataField);
}

TEST_F(PropertiesDialog, DeleteRemovesTheObjectAndNeverLeavesAnEmptyTabGroup) {
  TForm2 &d = Properties();
  const int32_t image = Add(ObjectKind::Image);
  OpenProperties(image);
  // Delete asks nothing. The model entry, the surface widget and the current selection all go.
  d.SpeedButton1->click();
  EXPECT_FALSE(Model().Exists(image));
  EXPECT_EQ(Surface().WidgetOf(image), nullptr);
  EXPECT_FALSE(Surface().Current().has_value());

  // Of two pages only the shown one goes; the only page takes its tab group along.
  const int32_t group = Add(ObjectKind::Page);
  const int32_t second = Add(ObjectKind::TabSheet, group + 1);
  OpenProperties(group);  // the first page is shown
  // Deleting the shown first page leaves the second as the only page, renumbered to index 0.
  d.SpeedButton1->click();
  EXPECT_FALSE(Model().Exists(group + 1));
  EXPECT_EQ(Model().Pages(group), std::vector<int32_t>{second});
  EXPECT_EQ(Model().Entry(second).PageIndex, 0);
  OpenProperties(second);
  // Deleting the only page removes the whole tab group, matching what PropertiesDeleteTarget
  // returned in the rules test.
  d.SpeedButton1->click();
  EXPECT_FALSE(Model().Exists(group));
  // No message box appeared at any point during the deletes.
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace murel::editor
