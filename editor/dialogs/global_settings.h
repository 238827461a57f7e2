#pragma once
// The global settings dialog TForm3 "Global settings". Its controls show the project
// document's global settings and follow their changes; while the dialog is up they are a
// copy the user edits, which Data Settings applies as one undo step when it closes. There
// is no Cancel.
#include <QDialog>
#include <functional>
#include <string_view>
#include <vector>

#include "editor/editor_document.h"
#include "editor/project_file.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;

namespace murel::platform {
class Dialogs;
}

namespace murel::editor {

// The data file encodings in the order the encoding lists offer them, and how they read.
inline constexpr TextEncoding kEncodingEntries[] = {
    TextEncoding::Automatic, TextEncoding::Windows1252, TextEncoding::Utf8};
QString EncodingEntryShown(TextEncoding encoding);
// Fills an encoding list and selects an entry in it.
void FillEncodingList(QComboBox *list);
void SelectEncoding(QComboBox *list, TextEncoding encoding);
TextEncoding SelectedEncoding(const QComboBox *list);

// A text qualifier entry as the qualifier lists show it: the marks as they are, "{none}"
// in the user's language.
QString QualifierEntryShown(std::string_view entry);

class TForm3 : public QDialog {
  Q_OBJECT
 public:
  // universalPath turns a chosen path into its universal form (network shares as
  // \\host\share\...); rejectedKey runs when the digits-only filter drops a key.
  TForm3(QWidget *parent, platform::Dialogs &dialogs,
         std::function<QString(const QString &)> universalPath,
         std::function<void()> rejectedKey);

  QLineEdit *FieldSeperator;
  QComboBox *FieldDetailsSeperator;
  QCheckBox *FieldIgnoreLine;
  QComboBox *FieldDataEncoding;  // Automatic, Windows-1252, UTF-8
  QLineEdit *GridSize;
  QLineEdit *FieldDataFile;
  QToolButton *SpeedButton1;  // "..." browse for the data file
  QLineEdit *FieldPictureDir;
  QToolButton *SpeedButton2;  // "..." browse for the picture directory
  QLineEdit *FieldMailDomain;
  QLineEdit *FieldFullSearch;
  QLineEdit *FieldStatusBartext;
  QCheckBox *FieldMinimize;
  QToolButton *SpeedButton3;  // "&Ok"

  ProjectSettings Settings() const;
  void SetSettings(const ProjectSettings &settings);

  // What the controls hold, exactly as typed (Settings() gives "?" for a character the
  // file cannot hold): what undo puts back.
  using Snapshot = SettingsTexts;
  Snapshot TakeSnapshot() const;
  void Restore(const Snapshot &snapshot);
  // The message for the first setting that a configuration file cannot hold, or nothing.
  std::optional<QString> Unstorable() const;

  void SpeedButton1Click();
  void SpeedButton2Click();

 private:
  std::vector<QLineEdit *> Edits() const;

  platform::Dialogs &dialogs_;
  std::function<QString(const QString &)> universalPath_;
};

}  // namespace murel::editor
