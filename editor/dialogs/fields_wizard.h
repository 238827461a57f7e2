#pragma once
// The fields wizard TForm7 "Field Wizard": reads a sample of the data file, shows it split
// into columns for the chosen delimiter and text qualifier, appends one field row per
// column with the titles of the sample's first line ("Create &fields"), and copies the
// delimiter options and the sample's path into the global settings ("&Set as global").
// The splitting rules live in sample_split, the grid's rows in SamplePreviewModel.
#include <QDialog>
#include <QString>
#include <functional>

#include "editor/dialogs/sample_split.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QTableView;
class QToolButton;

namespace murel::platform {
class Dialogs;
}

namespace murel::editor {

class FieldList;
class ProjectUndoStack;
class SamplePreviewModel;
class TForm3;

class TForm7 : public QDialog {
  Q_OBJECT
 public:
  // fields receives the created rows, settings the global options, each as one undo step
  // on undo; universalPath gives the universal form of the sample's path.
  TForm7(QWidget *parent, platform::Dialogs &dialogs, FieldList &fields, ProjectUndoStack &undo,
         TForm3 *settings, std::function<QString(const QString &)> universalPath);

  QGroupBox *GroupBox1;    // " Chose the delimiter that seperates your fiels "
  QRadioButton *Delimit1;  // "Tab"
  QRadioButton *Delimit2;  // "Semicolon"
  QRadioButton *Delimit3;  // "Comma"
  QRadioButton *Delimit4;  // "Space"
  QRadioButton *Delimit5;  // "Other"
  QLineEdit *Delimit5text;
  QCheckBox *CheckBox1;              // "First row contains field names"
  QComboBox *FieldDetailsSeperator;  // text qualifier
  QComboBox *FieldDataEncoding;      // how the sample is decoded
  QTableView *StringGrid1;
  QToolButton *SpeedButton1;  // "Create &fields"
  QToolButton *SpeedButton3;  // "&Set as global"
  QToolButton *SpeedButton2;  // "&Close"

  // Reads the sample file and prepares the showing: "Tab" and "{none}" selected, the grid
  // split at the tab. A file that cannot be read is reported and false returned; the
  // wizard is then not to be shown.
  bool ReadSample(const QString &path);
  const QString &SampleFile() const { return sampleFile_; }
  SamplePreviewModel &Preview() const { return *preview_; }

  // The selected delimiter choice.
  DelimiterChoice Choice() const;
  void SpeedButton1Click();  // Create fields
  void SpeedButton3Click();  // Set as global

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  // Closing lets go of the sample lines; the next showing reads the file again.
  void done(int result) override;

 private:
  void Split();
  void CheckBox1Click(bool checked);
  std::string OtherText() const;
  std::optional<char> Qualifier() const;

  platform::Dialogs &dialogs_;
  FieldList &fields_;
  ProjectUndoStack &undo_;
  TForm3 *settings_;
  std::function<QString(const QString &)> universalPath_;
  SamplePreviewModel *preview_;
  QString sampleFile_;
};

}  // namespace murel::editor
