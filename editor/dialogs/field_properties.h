#pragma once
// The field properties dialog TForm6 "Field properties.": adds a field row (add mode) or
// edits the selected one (edit mode). The action button's caption is the mode: "&Add"
// or "&Ok". The dialog is created once and keeps its values and mode between showings.
#include <QDialog>
#include <functional>

#include "editor/project_file.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QToolButton;

namespace murel::platform {
class Dialogs;
}

namespace murel::editor {

class FieldList;
class ProjectUndoStack;

class TForm6 : public QDialog {
  Q_OBJECT
 public:
  // fields: the field list the action button adds to or edits, each change an undo step
  // on undo; rejectedKey runs when the digits-only filter drops a key.
  TForm6(QWidget *parent, platform::Dialogs &dialogs, FieldList &fields, ProjectUndoStack &undo,
         std::function<void()> rejectedKey);

  QGroupBox *GroupBox1;
  QLineEdit *SimpleIndex;
  QLineEdit *SimpleCaption;
  QLineEdit *SimpleWidth;
  QComboBox *SimpleAlignment;
  QCheckBox *SimpleDropDown;
  QCheckBox *SimpleVisible;
  QToolButton *SpeedButton1;  // "&Close"
  QToolButton *SpeedButton2;  // the action button: "&Add" or "&Ok"

  // The project reset: add mode, Data Index "1", Caption "New Item", Width "100",
  // alignment "Left", both check boxes unchecked.
  void ResetValues();
  // New field: add mode for a list of rowCount rows.
  void PrepareNew(int rowCount);
  // Edit field: edit mode with a row's values.
  void PrepareEdit(const QString &rowName, const FieldRow &row);
  bool AddMode() const;
  // The six values as the action button stores them.
  FieldRow Values() const;

  void SpeedButton2Click();

 private:
  platform::Dialogs &dialogs_;
  FieldList &fields_;
  ProjectUndoStack &undo_;
};

}  // namespace murel::editor
