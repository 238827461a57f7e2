// The field list and the field properties dialog: New, Edit by double-click in both
// modes, the action button, Up, Down, Delete and the renumbering of the rows.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "editor/dialogs/field_properties.h"
#include "editor/editor_program.h"
#include "platform/network_path.h"
#include "tests/common/scripted_dialogs.h"

using namespace Qt::StringLiterals;
using murel::editor::FieldRow;
using murel::platform::MessageButton;
using murel::test::ScriptedDialogs;

namespace {

// Builds the whole editor with scripted message and file dialogs, so each test drives the field
// list form and its field properties dialog without a user. Instead of a modal run, the dialog
// gets whatever script_ holds at that moment.
class FieldListTest : public ::testing::Test {
 protected:
  // The path function hands every path back unchanged. dialogs_ is declared before program_
  // because program_ is built from it. form_ and dialog_ refer into program_, so they come after
  // it.
  FieldListTest()
      : program_(murel::editor::CreateEditorWindows(
            dialogs_, [](const QString &p) { return p; })),
        form_(*program_.form1),
        dialog_(*program_.windows.fieldProperties) {
    // The dialog is run by the test's script instead of a user.
    form_.SetModalRunner([this](QDialog *) {
      // Counted on every showing, even with no script, so a test can tell how many times the
      // dialog opened.
      ++shown_;
      // An empty script leaves the dialog as it was and returns at once, as if the user had closed
      // it.
      if (script_) script_();
    });
  }

  // Appends n rows numbered from 1. Row i gets Index i, caption "Caption i" and width i times ten,
  // so Rows(3) yields FIELD1 to FIELD3 with widths "10", "20" and "30".
  void Rows(int n) {
    for (int i = 1; i <= n; ++i) {
      const std::string t = std::to_string(i);
      form_.Fields().Append({t, "Caption " + t, t + "0", "True", "False", "Left"});
    }
  }
  // The row names and captions, as "FIELD1:Caption 1".
  std::vector<QString> Names() {
    std::vector<QString> out;
    for (int i = 0; i < form_.Fields().Count(); ++i)
      out.push_back(form_.Fields().RowName(i) + u':' + QString::fromStdString(form_.Fields().Row(i).caption));
    return out;
  }
  // Selects the row first, then double-clicks the centre of its item. For a negative row it clicks
  // 5 pixels in from the viewport's lower left corner and clears the selection, so the click lands
  // on no item.
  void DoubleClickList(int row) {
    form_.Fields().Select(row);
    QWidget *viewport = form_.ListView1->viewport();
    const QPoint at = row >= 0 ? form_.ListView1->visualItemRect(form_.ListView1->topLevelItem(row)).center()
                               : QPoint(5, viewport->height() - 5);
    if (row < 0) form_.ListView1->clearSelection();
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
  }

  ScriptedDialogs dialogs_;
  murel::editor::EditorProgram program_;
  murel::editor::TForm1 &form_;
  murel::editor::TForm6 &dialog_;
  // Each test sets this before the action that opens the dialog, and it runs inside that action.
  std::function<void()> script_;
  int shown_ = 0;
};

TEST_F(FieldListTest, NewProposesTheNextIndexAndAdds) {
  // An empty list proposes 1; five rows propose 6, whatever their Index values.
  form_.SpeedButton1->click();
  EXPECT_EQ(dialog_.SimpleIndex->text(), u"1"_s);
  Rows(5);
  // Row 5 gets Index 99 to show that the proposal follows the row count plus one, not the largest
  // Index.
  form_.Fields().SetRow(4, {"99", "x", "1", "True", "False", "Left"});
  form_.Fields().Select(2);
  script_ = [this] {
    EXPECT_EQ(dialog_.SimpleIndex->text(), u"6"_s);
    EXPECT_EQ(dialog_.SimpleCaption->text(), u"New Item"_s);
    EXPECT_EQ(dialog_.SimpleWidth->text(), u"100"_s);
    EXPECT_EQ(dialog_.SimpleAlignment->currentText(), u"Left"_s);
    EXPECT_FALSE(dialog_.SimpleVisible->isChecked());
    EXPECT_EQ(dialog_.GroupBox1->title(), u"[ NEW ]"_s);
    EXPECT_EQ(form_.Fields().Selected(), -1);  // New deselects
    dialog_.SimpleCaption->setText(u"Phone"_s);
    dialog_.SimpleVisible->setChecked(true);
    // Alignment entry 1 is stored as "Right", and the checked box is stored as "True".
    dialog_.SimpleAlignment->setCurrentIndex(1);
    dialog_.SpeedButton2->click();
  };
  form_.SpeedButton1->click();
  ASSERT_EQ(form_.Fields().Count(), 6);
  EXPECT_EQ(form_.Fields().RowName(5), u"FIELD6"_s);
  // Width keeps the proposed "100" because the script left it alone.
  EXPECT_EQ(form_.Fields().Row(5), (FieldRow{"6", "Phone", "100", "True", "False", "Right"}));
  EXPECT_EQ(dialog_.SpeedButton2->text(), u"&Ok"_s);  // the add switched the mode
  EXPECT_EQ(form_.Fields().Selected(), -1);

  // A double-click without a selected row opens the dialog as it was left: edit mode,
  // and its action button changes nothing.
  const auto before = form_.Fields().Rows();
  script_ = [this] {
    EXPECT_EQ(dialog_.SimpleCaption->text(), u"Phone"_s);
    dialog_.SimpleCaption->setText(u"Changed"_s);
    dialog_.SpeedButton2->click();
  };
  DoubleClickList(-1);
  // Three showings: the first New click with no script, the add, and this double-click.
  EXPECT_EQ(shown_, 3);
  EXPECT_EQ(form_.Fields().Rows(), before);
}

TEST_F(FieldListTest, CloseWithoutAddingKeepsAddMode) {
  // No row is added, and the dialog stays in add mode.
  script_ = [this] { dialog_.SpeedButton1->click(); };  // "&Close"
  form_.SpeedButton1->click();
  EXPECT_EQ(form_.Fields().Count(), 0);
  script_ = [this] {
    EXPECT_EQ(dialog_.GroupBox1->title(), u"[ NEW ]"_s);
    EXPECT_TRUE(dialog_.AddMode());
    dialog_.SpeedButton2->click();
  };
  // With no row selected, the double-click reopens the dialog in the mode it was left in, so Ok
  // here adds the first row.
  DoubleClickList(-1);
  EXPECT_EQ(form_.Fields().Count(), 1);
}

// Row texts are shown through the dialog's controls and written back from them, so Ok without
// changes normalises them.
TEST_F(FieldListTest, EditShowsAndStoresTheRowsTexts) {
  Rows(3);
  // Going by these cases, only "false" in any letter case unchecks a box, while "" and "no" check
  // it. "center" becomes "Center", and "Middle", which is not in the list, shows and stores an
  // empty alignment.
  form_.Fields().SetRow(2, {"7", "By", "", "false", "TRUE", "center"});
  form_.Fields().SetRow(1, {"2", "Navn", "50", "", "no", "Middle"});
  const struct {
    int row;
    const char16_t *group;
    bool visible;
    bool dropdown;
    const char16_t *align;
    FieldRow stored;  // after Ok without changes
  } cases[] = {
      {2, u"[ FIELD3 ]", false, true, u"Center", {"7", "By", "", "False", "True", "Center"}},
      {1, u"[ FIELD2 ]", true, true, u"", {"2", "Navn", "50", "True", "True", ""}},
  };
  for (const auto &c : cases) {
    // The script runs inside DoubleClickList, while c is still the current case.
    script_ = [&] {
      EXPECT_EQ(dialog_.GroupBox1->title(), QString::fromUtf16(c.group));
      EXPECT_EQ(dialog_.SimpleVisible->isChecked(), c.visible);
      EXPECT_EQ(dialog_.SimpleDropDown->isChecked(), c.dropdown);
      EXPECT_EQ(dialog_.SimpleAlignment->currentText(), QString::fromUtf16(c.align));
      EXPECT_EQ(dialog_.SpeedButton2->text(), u"&Ok"_s);
      dialog_.SpeedButton2->click();
    };
    DoubleClickList(c.row);
    EXPECT_EQ(form_.Fields().Row(c.row), c.stored);
  }
  EXPECT_EQ(shown_, 2);
}

TEST_F(FieldListTest, TextTheFileCannotHoldIsRefused) {
  Rows(1);
  script_ = [this] {
    // 'Ł' has no place in the file's character set, so Ok is refused with one message naming that
    // character, and the caption keeps its old text.
    dialog_.SimpleCaption->setText(u"Łódź"_s);
    dialog_.SpeedButton2->click();
  };
  DoubleClickList(0);
  EXPECT_EQ(form_.Fields().Row(0).caption, "Caption 1");
  ASSERT_EQ(dialogs_.Count(ScriptedDialogs::Kind::Message), 1u);
  EXPECT_TRUE(dialogs_.requests.back().text.contains(u"'Ł'"_s));
}

TEST_F(FieldListTest, MovesCarryAllValuesAndTheSelection) {
  Rows(4);
  form_.Fields().SetRow(2, {"3", "Caption 3", "30", "False", "True", "Right"});
  form_.Fields().Select(2);
  // A move swaps all of the rows' values while the FIELDn names stay with the positions, so FIELD2
  // now holds Caption 3 with Index "3".
  form_.SpeedButton3->click();  // FIELD3 up
  EXPECT_EQ(Names(), (std::vector<QString>{u"FIELD1:Caption 1"_s, u"FIELD2:Caption 3"_s,
                                           u"FIELD3:Caption 2"_s, u"FIELD4:Caption 4"_s}));
  EXPECT_EQ(form_.Fields().Row(1), (FieldRow{"3", "Caption 3", "30", "False", "True", "Right"}));
  EXPECT_EQ(form_.Fields().Selected(), 1);
  // The tree's current item follows the selection, so a further move acts on the same row.
  EXPECT_EQ(form_.ListView1->currentItem(), form_.ListView1->topLevelItem(1));

  form_.SpeedButton4->click();  // and down again
  EXPECT_EQ(form_.Fields().Row(2).caption, "Caption 3");
  EXPECT_EQ(form_.Fields().Selected(), 2);

  // At the ends and without a selection nothing moves.
  form_.Fields().Select(0);
  // Up on the first row, and below it Down on the last, leave both the order and the selection
  // alone.
  form_.SpeedButton3->click();
  EXPECT_EQ(form_.Fields().Selected(), 0);
  form_.Fields().Select(3);
  form_.SpeedButton4->click();
  EXPECT_EQ(form_.Fields().Selected(), 3);
  form_.Fields().Select(-1);
  form_.SpeedButton3->click();
  form_.SpeedButton4->click();
  EXPECT_EQ(Names(), (std::vector<QString>{u"FIELD1:Caption 1"_s, u"FIELD2:Caption 2"_s,
                                           u"FIELD3:Caption 3"_s, u"FIELD4:Caption 4"_s}));
}

TEST_F(FieldListTest, DeleteAsksAndRenumbers) {
  Rows(4);
  form_.SpeedButton2->click();  // no selection: no question
  EXPECT_TRUE(dialogs_.requests.empty());

  form_.Fields().Select(1);
  // Each queued answer is taken by the next question, so No keeps all four rows.
  dialogs_.buttons.push_back(MessageButton::No);
  form_.SpeedButton2->click();
  EXPECT_EQ(form_.Fields().Count(), 4);
  ASSERT_EQ(dialogs_.requests.size(), 1u);
  EXPECT_EQ(dialogs_.requests[0].text,
            u"Delete selected record?\n\nNOTE: This will rearrange field arrangement!"_s);
  EXPECT_EQ(dialogs_.requests[0].icon, murel::platform::MessageIcon::Warning);
  EXPECT_EQ(dialogs_.requests[0].buttons, murel::platform::MessageButtons::YesNo);

  dialogs_.buttons.push_back(MessageButton::Yes);
  form_.SpeedButton2->click();
  // Yes removes FIELD2 and the rows after it are renamed: Caption 3 becomes FIELD2 and Caption 4
  // becomes FIELD3.
  EXPECT_EQ(Names(), (std::vector<QString>{u"FIELD1:Caption 1"_s, u"FIELD2:Caption 3"_s,
                                           u"FIELD3:Caption 4"_s}));
}

}  // namespace
