#pragma once
// The fields wizard TForm7 "Field Wizard": builds field rows from the header line of a
// sample data file. Created at program start; the main window chooses the sample file
// and unchecks "First row contains field names" before showing it. The preview and the
// commands come with the wizard itself.
#include <QDialog>
#include <QString>

class QCheckBox;

namespace murel::editor {

class TForm7 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm7(QWidget *parent);

  QCheckBox *CheckBox1;  // "First row contains field names"

  // The sample file chosen in the shared open dialog.
  void SetSampleFile(const QString &path) { sampleFile_ = path; }
  const QString &SampleFile() const { return sampleFile_; }

 private:
  QString sampleFile_;
};

}  // namespace murel::editor
