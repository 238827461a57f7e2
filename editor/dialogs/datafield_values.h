#pragma once
// The datafield values dialog TForm4 "Datafield.value(s)": composes an object's
// field-number list from the field rows without typing. It reads the properties dialog's
// Value edit when it opens and writes the list back into it on "&Ok". The lists and their
// rules live in FieldValueLists; whether the value list sorts survives from use to use.
#include <QDialog>

#include "editor/dialogs/field_value_lists.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace murel::editor {

class FieldList;

class TForm4 : public QDialog {
  Q_OBJECT
 public:
  TForm4(QWidget *parent, FieldList &fields);

  QGroupBox *GroupBox1;       // "[ Field Value(s) ]"
  QListWidget *ListBox1;      // value list
  QPushButton *SpeedButton2;  // "<"
  QPushButton *SpeedButton3;  // ">"
  QGroupBox *GroupBox2;       // "[ Available Fields ]"
  QListWidget *ListBox2;      // available list
  QLineEdit *Edit2;           // "Field Index:"
  QLineEdit *Edit1;           // "Field Caption:"
  QPushButton *SpeedButton4;  // "&Ok"
  QPushButton *SpeedButton1;  // "&Cancel"

  // Fills both lists from the field rows and the text of valueEdit, which Ok writes to.
  void FormShow(QLineEdit *valueEdit);
  void SpeedButton2Click();  // "<"
  void SpeedButton3Click();  // ">"
  void SpeedButton4Click();  // Ok
  // A changed selection in either list shows the Index and Caption of its entry's row.
  void ListBoxClick(QListWidget *list);

  const FieldValueLists &Lists() const { return lists_; }

 private:
  void ShowLists();

  FieldList &fields_;
  FieldValueLists lists_;
  QLineEdit *valueEdit_ = nullptr;
};

}  // namespace murel::editor
