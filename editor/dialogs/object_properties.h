#pragma once
// The object properties dialog TForm2 "Properties": edits the size and position of the
// current layout object (or of the design surface) and its entry in the object attribute
// table. Edits take effect on "&Apply" or "&Ok"; "&Delete" removes the object; "...."
// composes a field-number list in the datafield values dialog. The rules live in
// properties_rules; this window copies them to and from its controls.
#include <QDialog>
#include <cstdint>
#include <functional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace murel::platform {
class Dialogs;
}

namespace murel::editor {

class TForm1;

class TForm2 : public QDialog {
  Q_OBJECT
 public:
  // form1 gives the design surface, the datafield values dialog and modal showing;
  // rejectedKey runs when the digits-only filter drops a key.
  TForm2(TForm1 *form1, platform::Dialogs &dialogs, std::function<void()> rejectedKey);

  QFrame *Panel1;
  QGroupBox *GroupBox1;       // "[ Size && Position ]"
  QLineEdit *Edit1;           // X-Width
  QLineEdit *Edit2;           // Y-Height
  QLineEdit *Edit3;           // X-Start
  QLineEdit *Edit4;           // Y-Start
  QGroupBox *GroupBox2;       // "[ Object Data ]"
  QLineEdit *Edit5;           // Value
  QToolButton *SpeedButton5;  // "...." field browser
  QLabel *Label4;             // "N/A" or "Default image"
  QLabel *PictureNote;        // beside Edit6: the default picture finds no file
  QLineEdit *Edit6;           // Default image
  QCheckBox *CheckBox1;       // "Datafield"
  QCheckBox *CheckBox2;       // "Frame Object" or "Flat tab display"
  QToolButton *SpeedButton1;  // "&Delete"
  QToolButton *SpeedButton2;  // "&Cancel"
  QToolButton *SpeedButton3;  // "&Apply"
  QToolButton *SpeedButton4;  // "&Ok"

  // Fills the controls from the current object; runs every time before the dialog shows.
  // A tab group's shown page becomes the current object.
  void FormShow();
  // Shows or hides PictureNote for the default image as it stands.
  void ShowPictureNote();
  // Apply; false when a check refused it (the message was shown, nothing changed).
  bool SpeedButton3Click();
  void SpeedButton4Click();  // Ok: Apply, then close unless refused
  void SpeedButton1Click();  // Delete
  void SpeedButton5Click();  // field browser
  void CheckBox1Click(bool checked);

 private:
  void ShowError(const QString &text);

  TForm1 *form1_;
  platform::Dialogs &dialogs_;
  bool ready_ = false;
};

}  // namespace murel::editor
