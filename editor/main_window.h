#pragma once
// The editor's main window TForm1 "Murel [Client layout editor]": the field list in the
// upper part, the design surface MainPanel in the scroll box below, the status line, the
// main menu, and the project lifecycle (reset, New, Open, Save, Save As, Recent Files,
// close).
//
// The project in memory: the layout, the file name and whether it is modified in the
// project document (EditorDocument), which the design surface and the outline follow; the
// global settings in the controls of the settings dialog (TForm3), the column definitions
// in the rows of ListView1. Every change to them is a command on the undo stack; the
// stack's clean state is the saved state, so the document's modified flag, the title's
// mark and the questions before New, Open and Exit follow it.
#include <QImage>
#include <QMainWindow>
#include <functional>
#include <memory>

#include "editor/editor_document.h"
#include "editor/entries/entries.h"
#include "editor/fields/field_list.h"
#include "editor/project_file.h"
#include "editor/recent_files.h"
#include "editor/surface/layout_model.h"

class QAction;
class QDialog;
class QDockWidget;
class QFrame;
class QLabel;
class QMenu;
class QScrollArea;
class QSplitter;
class QStatusBar;
class QTimer;
class QToolButton;
class QTreeWidget;

namespace murel::platform {
class Dialogs;
}

namespace murel::editor {

class DesignSurface;
class MainPanelWidget;
class ProjectGuard;
class ProjectUndoStack;
class SurfaceHost;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;

// The dialogs created after the main window, once, in this order.
struct EditorDialogs {
  TForm2 *properties = nullptr;       // object properties
  TForm3 *settings = nullptr;         // global settings
  TForm4 *datafieldValues = nullptr;  // datafield values
  TForm5 *about = nullptr;            // About box
  TForm6 *fieldProperties = nullptr;  // field properties
  TForm7 *fieldsWizard = nullptr;     // fields wizard
};

class TForm1 : public QMainWindow {
  Q_OBJECT
 public:
  static constexpr int kStatusInterval = 5000;  // ms a status message stays

  explicit TForm1(platform::Dialogs &dialogs, QWidget *parent = nullptr);
  ~TForm1() override;

  // Hands over the dialogs created after the main window.
  void Attach(const EditorDialogs &windows);
  const EditorDialogs &Windows() const { return windows_; }

  // Controls, named as their objectName.
  QSplitter *Splitter1;  // between the field list and the design surface
  QFrame *Panel2;
  QFrame *Panel3;
  QToolButton *SpeedButton1;  // "&New"
  QToolButton *SpeedButton2;  // "&Delete"
  QToolButton *SpeedButton3;  // "Up"
  QToolButton *SpeedButton4;  // "Down"
  QTreeWidget *ListView1;
  QScrollArea *ScrollBox1;
  MainPanelWidget *MainPanel;
  QStatusBar *StatusBar1;
  QLabel *DefaultImage;  // hidden; holds the built-in default picture
  QTimer *Timer1;
  QAction *New1;
  QAction *Open1;
  QAction *Save1;
  QAction *SaveAs1;
  QMenu *RecentFiles1;
  QAction *Previewdetailform1;
  QAction *Exit1;
  QAction *Undo1;
  QAction *Redo1;
  QAction *EditCut1;     // Cut of the current object, as the context menu's
  QAction *EditPaste1;   // Paste into the current object
  QAction *EditCopy1;    // Copy the current object for Paste
  QAction *EditDuplicate1;  // a copy beside the current object
  QMenu *Align1;            // the align commands for several objects
  QAction *EditDelete1;  // Delete of the current object (the Delete key)
  QAction *FieldsWizard1;
  QAction *DataSettings1;
  QAction *SnaptoGrid1;
  QAction *About1;
  QDockWidget *OutlineDock;  // the outline of the card beside the surface
  QAction *Outline1;         // View > Outline: shows or hides OutlineDock
  QAction *ShowEntry1;       // View > Show Entry: an entry's values in place of field numbers

  // --- What the design surface and the dialogs use ---------------------------------
  FieldList &Fields() { return fields_; }
  // Every change to the project goes on this stack.
  ProjectUndoStack &Undo() const { return *undo_; }
  // The file opened or last saved, as an absolute path; empty for a new project.
  const QString &CurrentFile() const { return document_.FileName(); }
  // Whether the project has changes that are not saved.
  bool Modified() const;
  RecentFiles &Recent() { return recent_; }
  // The design surface on MainPanel, which draws Layout() and edits it.
  DesignSurface &Surface() const { return *surface_; }
  EditorDocument &Document() { return document_; }
  const LayoutModel &Layout() const { return document_.Layout(); }
  // The label measure the surface installs; kept across resets and opens.
  void SetLabelSizer(LayoutModel::LabelSizer sizer);
  // The built-in default picture given to image objects (99 x 128).
  QImage DefaultPicture() const { return defaultPicture_; }
  bool SnapToGrid() const;
  // The global settings as they stand in the settings dialog (its designed values before
  // the dialog exists).
  ProjectSettings Settings() const;
  // The preview of the detail card, once the surface provides it; until then the menu
  // item is disabled.
  void SetPreviewHandler(std::function<void()> preview);

  // --- Entries of the data file ----------------------------------------------------
  // The entries of the data file the settings name (or of the wizard's sample), read
  // again whenever the settings or the project's file change.
  EntryReader &Entries() { return entries_; }
  // The entry Show Entry and the preview start from, when there are entries.
  std::optional<ShownEntry> EntryToShow() const;

  // --- Status line -----------------------------------------------------------------
  // Shows a message and switches the timer on; a running timer keeps its period, so the
  // message is cleared when that period ends.
  void ShowStatus(const QString &text);
  // Shows a message with the timer switched off (while an object is dragged); it stays
  // until the next ShowStatus starts the timer again.
  void HoldStatus(const QString &text);
  QString StatusText() const;
  // A key dropped by a digits-only filter: the status message and a beep.
  void NumbersOnlyRejected();

  // --- Modal dialogs ---------------------------------------------------------------
  // Every dialog of the editor is shown modally through this; tests replace it to act
  // on the dialog instead of waiting for a user.
  using ModalRunner = std::function<void(QDialog *)>;
  void SetModalRunner(ModalRunner runner) { modal_ = std::move(runner); }
  void RunModal(QDialog *dialog);

  // --- Handlers --------------------------------------------------------------------
  void FormCreate();
  void ProjectReset();
  void New1Click();
  void Open1Click();
  // Opens a file as Open does after its dialog (the command line, Recent Files); false
  // when it could not be read and the project stayed as it was.
  bool OpenFile(const QString &path);
  // Save writes the current file (without one it is Save As); both return whether the
  // project was saved.
  bool Save1Click();
  bool SaveAs1Click();
  // A file of the Recent Files menu; one that no longer exists is taken off the list.
  void OpenRecent(const QString &path);
  void Delete1Click();
  void Previewdetailform1Click();
  void Exit1Click();
  void FieldsWizard1Click();
  void DataSettings1Click();
  void About1Click();
  void Timer1Timer();
  // The field list's buttons and double-click.
  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton3Click();
  void SpeedButton4Click();
  void ListView1DblClick();
  void ShowEntry1Click();

 signals:
  // The layout model was replaced (reset or Open): the surface rebuilds its objects.
  void LayoutReplaced();

 protected:
  void closeEvent(QCloseEvent *event) override;  // FormCloseQuery
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void CreateControls();
  void CreateMenu();
  void CreateSurface();
  void CreateEntries();
  // Asks for the entries of the settings as they stand now (nothing when they are read).
  void RequestEntries();
  // Shows the entries read, or the field numbers and the reason there are none.
  void FollowEntries();
  void PreviewCard();
  void ShowError(const QString &text);
  // Before New, Open and Exit: asks whether unsaved changes are to be saved first; true
  // when the caller may go on.
  bool MaySetProjectAside();
  bool SaveTo(const QString &path);
  void UpdateTitle();
  void FillRecentMenu();
  // The file type of the Open and Save As dialogs.
  static QString ConfigFilter();

  platform::Dialogs &dialogs_;
  EditorDialogs windows_;
  QLabel *statusPanel_;
  FieldList fields_;
  EditorDocument document_;
  QImage defaultPicture_;
  QString lastSaveName_;
  ProjectUndoStack *undo_;
  RecentFiles recent_;
  ModalRunner modal_;
  std::function<void()> preview_;
  EntryReader entries_;
  size_t entryIndex_ = 0;  // the entry the preview showed last
  std::unique_ptr<SurfaceHost> surfaceHost_;
  DesignSurface *surface_ = nullptr;
  ProjectGuard *guard_;  // the lock file and the changed-file check
};

}  // namespace murel::editor
