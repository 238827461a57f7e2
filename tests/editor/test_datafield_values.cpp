// The datafield values dialog: parsing a Value text into entries and joining entries into
// a field-number list, the lists in field order across a run of the editor (the value list
// sorts from the first "<" on), and the dialog wired to the properties dialog's Value edit,
// its entries shown by caption and number.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "editor/dialogs/datafield_values.h"
#include "editor/dialogs/field_value_lists.h"
#include "tests/editor/editor_fixture.h"

namespace murel::editor {
namespace {

using namespace Qt::StringLiterals;
using Entries = std::vector<std::string>;

Entries Rows(int n) {
  Entries names;
  for (int i = 1; i <= n; ++i) names.push_back("FIELD" + std::to_string(i));
  return names;
}

TEST(FieldValueLists, ValueTextsParseAndJoinUntrimmed) {
  struct Case {
    std::string_view text;
    Entries entries;
    std::string_view joined;  // what Ok writes back
  };
  const Case cases[] = {
      {"", {}, ""},
      {"7", {"FIELD7"}, "7"},
      {"3,1", {"FIELD3", "FIELD1"}, "3,1"},
      {"1, 2", {"FIELD1", "FIELD 2"}, "1, 2"},
      {"3,", {"FIELD3", "FIELD"}, "3,"},
      {",", {"FIELD", "FIELD"}, ","},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(ParseFieldValue(c.text), c.entries) << c.text;
    EXPECT_EQ(JoinFieldNumbers(c.entries), c.joined) << c.text;
  }
  // Field order: by number, then entries that are no number, as text.
  EXPECT_TRUE(FieldOrderLess("FIELD2", "FIELD10"));
  EXPECT_FALSE(FieldOrderLess("FIELD10", "FIELD2"));
  EXPECT_TRUE(FieldOrderLess("FIELD99", "FIELD"));
  EXPECT_TRUE(FieldOrderLess("FIELD 2", "FIELDx"));
  EXPECT_EQ(EntryLabel("FIELD3", "Efternavn"), "Efternavn (3)");
  EXPECT_EQ(EntryLabel("FIELD3", ""), "FIELD3");
  EXPECT_EQ(EntryLabel("FIELD 2", "Navn"), "FIELD 2");
}

TEST(FieldValueLists, ValueListSortsFromTheFirstTakeForTheRestOfTheRun) {
  FieldValueLists lists;
  lists.Open(Rows(12), "3,1");
  EXPECT_EQ(lists.Values(), (Entries{"FIELD3", "FIELD1"}));
  EXPECT_EQ(lists.Available(), (Entries{"FIELD2", "FIELD4", "FIELD5", "FIELD6", "FIELD7",
                                        "FIELD8", "FIELD9", "FIELD10", "FIELD11", "FIELD12"}));
  EXPECT_EQ(lists.FieldNumbers(), "3,1");

  lists.Take(0);  // FIELD2
  EXPECT_EQ(lists.Values(), (Entries{"FIELD1", "FIELD2", "FIELD3"}));
  EXPECT_EQ(lists.FieldNumbers(), "1,2,3");

  lists.Open(Rows(12), "12,2");
  EXPECT_EQ(lists.Values(), (Entries{"FIELD2", "FIELD12"}));
  EXPECT_EQ(lists.FieldNumbers(), "2,12");

  lists.Give(1);  // FIELD12 goes back to its place in field order
  EXPECT_EQ(lists.Available().back(), "FIELD12");
  EXPECT_EQ(lists.FieldNumbers(), "2");
  lists.Give(0);
  EXPECT_EQ(lists.FieldNumbers(), "");
  lists.Give(0);  // nothing selected: nothing happens
  lists.Take(99);
  EXPECT_EQ(lists.Available().size(), 12u);
}

TEST(FieldValueLists, EntriesWithoutARowStayAndTakeNothingAway) {
  FieldValueLists lists;
  lists.Open(Rows(5), "7,field2");
  EXPECT_EQ(lists.Values(), (Entries{"FIELD7", "FIELDfield2"}));
  EXPECT_EQ(lists.Available().size(), 5u);
  lists.Open(Rows(5), "2");
  EXPECT_EQ(lists.Available(), (Entries{"FIELD1", "FIELD3", "FIELD4", "FIELD5"}));
}

class DatafieldDialog : public test::EditorFixture {
 protected:
  void SetUp() override {
    for (int i = 1; i <= 5; ++i)
      form_.Fields().Append(FieldRow{std::to_string(10 + i), "Caption " + std::to_string(i), "100",
                                     "True", "False", "Left"});
  }
  TForm4 &Dialog() { return *program_.windows.datafieldValues; }
  QStringList Texts(QListWidget *list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
  }
};

TEST_F(DatafieldDialog, SelectionShowsTheRowAndMovesFollowClicksAndDoubleClicks) {
  TForm4 &d = Dialog();
  QLineEdit value;
  value.setText(u"4,7"_s);
  d.FormShow(&value);
  EXPECT_EQ(Texts(d.ListBox1), (QStringList{u"Caption 4 (4)"_s, u"FIELD7"_s}));
  EXPECT_EQ(Texts(d.ListBox2), (QStringList{u"Caption 1 (1)"_s, u"Caption 2 (2)"_s,
                                            u"Caption 3 (3)"_s, u"Caption 5 (5)"_s}));

  d.ListBox1->setCurrentRow(0);  // FIELD4: Index and Caption of the fourth row
  EXPECT_EQ(d.Edit2->text(), u"14"_s);
  EXPECT_EQ(d.Edit1->text(), u"Caption 4"_s);
  d.ListBox1->setCurrentRow(1);  // FIELD7 has no row: the edits keep what they showed
  EXPECT_EQ(d.Edit2->text(), u"14"_s);
  d.ListBox1->clearSelection();
  EXPECT_TRUE(d.Edit2->text().isEmpty());
  EXPECT_TRUE(d.Edit1->text().isEmpty());

  // "<" without a selection does nothing; a double-click moves the entry.
  d.SpeedButton2->click();
  EXPECT_EQ(d.ListBox1->count(), 2);
  d.ListBox2->setCurrentRow(1);  // the press of a double-click selects FIELD2
  emit d.ListBox2->itemDoubleClicked(d.ListBox2->item(1));
  EXPECT_EQ(Texts(d.ListBox1), (QStringList{u"Caption 2 (2)"_s, u"Caption 4 (4)"_s, u"FIELD7"_s}));
  d.ListBox1->setCurrentRow(2);
  d.SpeedButton3->click();  // ">" gives FIELD7 back to the available list
  EXPECT_EQ(Texts(d.ListBox2), (QStringList{u"Caption 1 (1)"_s, u"Caption 3 (3)"_s,
                                            u"Caption 5 (5)"_s, u"FIELD7"_s}));

  d.SpeedButton1->click();  // Cancel writes nothing
  EXPECT_EQ(value.text(), u"4,7"_s);
  d.SpeedButton4->click();
  EXPECT_EQ(value.text(), u"2,4"_s);
  EXPECT_EQ(d.result(), QDialog::Accepted);

  // After the first move the value list shows its entries sorted on every opening.
  value.setText(u"4,2"_s);
  d.FormShow(&value);
  EXPECT_EQ(Texts(d.ListBox1), (QStringList{u"Caption 2 (2)"_s, u"Caption 4 (4)"_s}));
  // Emptied, Ok gives an empty value, which the properties dialog then refuses.
  for (int i = 0; i < 2; ++i) {
    d.ListBox1->setCurrentRow(0);
    d.SpeedButton3->click();
  }
  d.SpeedButton4->click();
  EXPECT_TRUE(value.text().isEmpty());
}

}  // namespace
}  // namespace murel::editor
