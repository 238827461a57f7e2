// The editor's main window: controls, menu, status line and the project lifecycle.
#include "editor/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "editor/dialogs/about_box.h"
#include "editor/dialogs/field_properties.h"
#include "editor/dialogs/fields_wizard.h"
#include "editor/dialogs/global_settings.h"
#include "editor/digits_filter.h"
#include "editor/editor_look.h"
#include "editor/main_panel.h"
#include "editor/project_guard.h"
#include "editor/surface/design_surface.h"
#include "editor/undo/field_row_commands.h"
#include "editor/undo/project_undo_stack.h"
#include "editor/undo/settings_command.h"
#include "formats/error.h"
#include "platform/dialogs.h"
#include "platform/pictures/picture_decoders.h"
#include "platform/qt_text.h"
#include "platform/translations.h"
#include "platform/widgets/wait_cursor.h"

using namespace Qt::StringLiterals;

// The editor's resources live in its static library: register them before first use.
static void InitEditorResources() { Q_INIT_RESOURCE(editor); }

namespace murel::editor {

namespace {

constexpr int kClientWidth = 673;
constexpr int kClientHeight = 438;
constexpr int kStatusHeight = 19;
constexpr int kMinimumWidth = 480;
constexpr int kMinimumHeight = 320;

QImage LoadDefaultPicture() {
  try {
    return platform::DecodeJpeg(u":/editor/default_image.jpg"_s);
  } catch (const std::exception &) {
    return {};
  }
}

}  // namespace

TForm1::TForm1(platform::Dialogs &dialogs, QWidget *parent)
    : QMainWindow(parent), dialogs_(dialogs), fields_(nullptr, nullptr), undo_(new ProjectUndoStack(this)) {
  InitEditorResources();
  setObjectName(u"TForm1"_s);
  undo_->setObjectName(u"UndoStack"_s);
  // The stack outlives the document (a child is deleted after the members): the
  // connection ends with the document.
  connect(undo_, &QUndoStack::cleanChanged, &document_,
          [this](bool clean) { document_.SetModified(!clean); });
  connect(&document_, &EditorDocument::ModifiedChanged, this, &QWidget::setWindowModified);
  connect(&document_, &EditorDocument::FileNameChanged, this, &TForm1::UpdateTitle);
  connect(&document_, &EditorDocument::LayoutReplaced, this, [this] {
    MainPanel->resize(document_.Layout().Width(), document_.Layout().Height());
    emit LayoutReplaced();
  });
  UpdateTitle();
  setWindowIcon(QIcon(u":/editor/murel.png"_s));
  // A window that can be resized and maximised; it starts at its designed size.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
  setFont(EditorFont());
  CreateControls();
  CreateMenu();
  CreateSurface();
  CreateEntries();
  guard_ = new ProjectGuard(*this, dialogs_);
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  resize(kClientWidth, menuBar()->sizeHint().height() + kClientHeight);
  CentreOnScreen(this);
  FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::CreateControls() {
  auto *central = new QWidget(this);
  central->setObjectName(u"ClientArea"_s);
  setCentralWidget(central);

  // The field list above, the design surface below; the splitter between them has no
  // width of its own (its grab area overlaps both), so the controls keep their places at
  // start, and the extra room of a larger window goes to both.
  auto *areas = new QVBoxLayout(central);
  areas->setContentsMargins(0, 0, 0, 0);
  Splitter1 = new QSplitter(Qt::Vertical, central);
  Splitter1->setObjectName(u"Splitter1"_s);
  Splitter1->setHandleWidth(0);
  Splitter1->setChildrenCollapsible(false);
  areas->addWidget(Splitter1);
  Panel2 = new QFrame(Splitter1);
  Panel2->setObjectName(u"Panel2"_s);
  Panel2->setMinimumHeight(90);
  Panel2->setGeometry(0, 0, kClientWidth, 168);
  Panel3 = new QFrame(Panel2);
  Panel3->setObjectName(u"Panel3"_s);
  Panel3->setFrameShape(QFrame::Panel);
  Panel3->setFrameShadow(QFrame::Sunken);
  Panel3->setGeometry(8, 8, 657, 33);
  SpeedButton1 = NewFlatButton(Panel3, u"SpeedButton1"_s, tr("&New"), {5, 4, 65, 25});
  SpeedButton2 = NewFlatButton(Panel3, u"SpeedButton2"_s, tr("&Delete"), {71, 4, 65, 25});
  SpeedButton3 = NewFlatButton(Panel3, u"SpeedButton3"_s, tr("Up"), {583, 4, 33, 25});
  SpeedButton4 = NewFlatButton(Panel3, u"SpeedButton4"_s, tr("Down"), {616, 4, 33, 25});
  ListView1 = FieldList::NewListView(Panel2);
  ListView1->setGeometry(8, 40, 657, 121);
  ListView1->viewport()->installEventFilter(this);
  Panel2->installEventFilter(this);  // lays out the field list when its area changes
  fields_ = FieldList(ListView1, &document_);
  fields_.Follow();
  connect(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
  connect(SpeedButton2, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);
  connect(SpeedButton3, &QToolButton::clicked, this, &TForm1::SpeedButton3Click);
  connect(SpeedButton4, &QToolButton::clicked, this, &TForm1::SpeedButton4Click);

  ScrollBox1 = new QScrollArea(Splitter1);
  ScrollBox1->setObjectName(u"ScrollBox1"_s);
  ScrollBox1->setMinimumHeight(60);
  ScrollBox1->setGeometry(0, 168, kClientWidth, 250);
  Splitter1->addWidget(Panel2);
  Splitter1->addWidget(ScrollBox1);
  Splitter1->setStretchFactor(0, 1);
  Splitter1->setStretchFactor(1, 1);
  Splitter1->setSizes({168, 250});
  // The places at start, before the first show lays the window out.
  Splitter1->setGeometry(0, 0, kClientWidth, 168 + 250);
  Panel2->setGeometry(0, 0, kClientWidth, 168);
  ScrollBox1->setGeometry(0, 168, kClientWidth, 250);
  ScrollBox1->setFrameShape(QFrame::NoFrame);
  ScrollBox1->setBackgroundRole(QPalette::Dark);  // the button-shadow colour
  ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ScrollBox1->setWidgetResizable(false);
  MainPanel = new MainPanelWidget(ScrollBox1);
  MainPanel->SetCaption(tr("( Rightclick to add components )"));
  MainPanel->resize(LayoutModel::kSurfaceWidth, LayoutModel::kSurfaceHeight);
  ScrollBox1->setWidget(MainPanel);
  ScrollBox1->viewport()->setBackgroundRole(QPalette::Dark);
  MainPanel->setBackgroundRole(QPalette::Button);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(u"StatusBar1"_s);
  StatusBar1->setFixedHeight(kStatusHeight);
  StatusBar1->setSizeGripEnabled(false);
  statusPanel_ = new QLabel(StatusBar1);
  statusPanel_->setObjectName(u"StatusPanel1"_s);
  // One panel of 200 pixels; being the last panel it reaches to the right edge, so long
  // messages (a full path) are not cut.
  statusPanel_->setMinimumWidth(200);
  StatusBar1->addWidget(statusPanel_, 1);
  setStatusBar(StatusBar1);

  defaultPicture_ = LoadDefaultPicture();
  DefaultImage = new QLabel(central);
  DefaultImage->setObjectName(u"DefaultImage"_s);
  DefaultImage->setPixmap(QPixmap::fromImage(defaultPicture_));
  DefaultImage->resize(defaultPicture_.size());
  DefaultImage->hide();

  Timer1 = new QTimer(this);
  Timer1->setObjectName(u"Timer1"_s);
  Timer1->setInterval(kStatusInterval);
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
}

void TForm1::CreateMenu() {
  QMenuBar *bar = menuBar();
  bar->setObjectName(u"MainMenu1"_s);
  auto add = [this](QMenu *menu, const char *name, const QString &text, auto handler) {
    QAction *action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return action;
  };
  QMenu *file = bar->addMenu(tr("&File"));
  file->setObjectName(u"File1"_s);
  New1 = add(file, "New1", tr("&New"), &TForm1::New1Click);
  Open1 = add(file, "Open1", tr("&Open"), &TForm1::Open1Click);
  RecentFiles1 = file->addMenu(tr("Recent &Files"));
  RecentFiles1->setObjectName(u"RecentFiles1"_s);
  Save1 = add(file, "Save1", tr("Sa&ve"), &TForm1::Save1Click);
  SaveAs1 = add(file, "SaveAs1", tr("&Save As"), &TForm1::SaveAs1Click);
  file->addSeparator();
  Previewdetailform1 = add(file, "Previewdetailform1", tr("&Preview detailform"),
                           &TForm1::Previewdetailform1Click);
  Previewdetailform1->setEnabled(false);
  file->addSeparator();
  Exit1 = add(file, "Exit1", tr("E&xit"), &TForm1::Exit1Click);
  FillRecentMenu();

  QMenu *edit = bar->addMenu(tr("&Edit"));
  edit->setObjectName(u"View1"_s);
  // Undo and Redo name the step they take back or do again ("Undo Move Label").
  Undo1 = undo_->createUndoAction(this, tr("&Undo"));
  Undo1->setObjectName(u"Undo1"_s);
  Redo1 = undo_->createRedoAction(this, tr("&Redo"));
  Redo1->setObjectName(u"Redo1"_s);
  edit->addAction(Undo1);
  edit->addAction(Redo1);
  edit->addSeparator();
  EditCut1 = edit->addAction(tr("Cu&t Object"), this, [this] { Surface().Cut1Click(); });
  EditCut1->setObjectName(u"EditCut1"_s);
  EditCopy1 = edit->addAction(tr("&Copy Object"), this, [this] { Surface().Copy1Click(); });
  EditCopy1->setObjectName(u"EditCopy1"_s);
  EditPaste1 = edit->addAction(tr("&Paste Object"), this, [this] { Surface().Paste1Click(); });
  EditPaste1->setObjectName(u"EditPaste1"_s);
  EditDuplicate1 =
      edit->addAction(tr("D&uplicate Object"), this, [this] { Surface().Duplicate1Click(); });
  EditDuplicate1->setObjectName(u"EditDuplicate1"_s);
  EditDelete1 = add(edit, "EditDelete1", tr("&Delete Object"), &TForm1::Delete1Click);
  // The align commands act on several selected objects, to the first one selected.
  Align1 = edit->addMenu(tr("&Align"));
  Align1->setObjectName(u"Align1"_s);
  const std::pair<const char *, AlignKind> aligns[] = {
      {QT_TR_NOOP("&Left Edges"), AlignKind::Left},
      {QT_TR_NOOP("&Right Edges"), AlignKind::Right},
      {QT_TR_NOOP("&Top Edges"), AlignKind::Top},
      {QT_TR_NOOP("&Bottom Edges"), AlignKind::Bottom},
      {QT_TR_NOOP("Same &Width"), AlignKind::SameWidth},
      {QT_TR_NOOP("Same &Height"), AlignKind::SameHeight},
      {QT_TR_NOOP("Space &Evenly"), AlignKind::SpaceEvenly},
  };
  int alignIndex = 0;
  for (const auto &[text, alignKind] : aligns) {
    // A copy to capture: clang 14 cannot capture a structured binding.
    const AlignKind kind = alignKind;
    QAction *item = Align1->addAction(tr(text), this,
                                      [this, kind] { Surface().AlignSelection(kind); });
    item->setObjectName(u"Align%1"_s.arg(++alignIndex));
  }
  edit->addSeparator();
  FieldsWizard1 = add(edit, "FieldsWizard1", tr("Fields Wizard"), &TForm1::FieldsWizard1Click);
  DataSettings1 = add(edit, "DataSettings1", tr("Data Settings"), &TForm1::DataSettings1Click);
  edit->addSeparator();
  // A checkable item: a click toggles its check mark, which the surface reads.
  SnaptoGrid1 = edit->addAction(tr("Snap to Grid"));
  SnaptoGrid1->setObjectName(u"SnaptoGrid1"_s);
  SnaptoGrid1->setCheckable(true);
  SnaptoGrid1->setChecked(false);
  // The grid's dots show while it is checked.
  connect(SnaptoGrid1, &QAction::toggled, this, [this] { Surface().ShowGrid(); });

  QMenu *help = bar->addMenu(tr("&Help"));
  help->setObjectName(u"Help1"_s);
  About1 = add(help, "About1", tr("&About"), &TForm1::About1Click);

  // The platform's standard keys, shown in the menus.
  New1->setShortcut(QKeySequence::New);
  Open1->setShortcut(QKeySequence::Open);
  Save1->setShortcut(QKeySequence::Save);
  SaveAs1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  Exit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  Undo1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  Redo1->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                       QKeySequence(Qt::CTRL | Qt::Key_Y)});
  EditCut1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
  EditPaste1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  EditCopy1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  EditDuplicate1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  EditDelete1->setShortcut(QKeySequence(Qt::Key_Delete));
  Previewdetailform1->setShortcut(QKeySequence(Qt::Key_F5));
}

void TForm1::UpdateTitle() {
  // The file's name after the caption, and Qt's mark while changes are not saved.
  const QString caption = tr("Murel [Client layout editor]");
  const QString &file = document_.FileName();
  const QString title =
      file.isEmpty() ? caption : tr("%1 - %2").arg(caption, QFileInfo(file).fileName());
  setWindowTitle(title + u"[*]"_s);
}

QString TForm1::ConfigFilter() { return tr("Configuration file (*.CFG *.cfg)"); }

bool TForm1::Modified() const { return document_.Modified(); }

void TForm1::FillRecentMenu() {
  RecentFiles1->clear();
  const QStringList files = recent_.Files();
  for (int i = 0; i < files.size(); ++i) {
    // "&&" shows an ampersand of the path instead of marking an access key.
    QString shown = files[i];
    shown.replace(u'&', u"&&"_s);
    QAction *item = RecentFiles1->addAction(u"&%1 %2"_s.arg(i + 1).arg(shown));
    item->setObjectName(u"RecentFile%1"_s.arg(i + 1));
    item->setData(files[i]);
    connect(item, &QAction::triggered, this, [this, file = files[i]] { OpenRecent(file); });
  }
  RecentFiles1->setEnabled(!files.isEmpty());
}

void TForm1::Attach(const EditorDialogs &windows) {
  windows_ = windows;
  // The settings dialog shows the document's settings; it edits a copy while it is up.
  if (TForm3 *settings = windows_.settings) {
    settings->Restore(document_.Settings());
    connect(&document_, &EditorDocument::SettingsChanged, settings,
            [this, settings] { settings->Restore(document_.Settings()); });
  }
}

void TForm1::SetLabelSizer(LayoutModel::LabelSizer sizer) {
  document_.SetLabelSizer(std::move(sizer));
}

bool TForm1::SnapToGrid() const { return SnaptoGrid1->isChecked(); }

ProjectSettings TForm1::Settings() const { return document_.StoredSettings(); }

void TForm1::SetPreviewHandler(std::function<void()> preview) {
  preview_ = std::move(preview);
  Previewdetailform1->setEnabled(bool(preview_));
}

// --- Status line --------------------------------------------------------------------

void TForm1::ShowStatus(const QString &text) {
  statusPanel_->setText(text);
  if (!Timer1->isActive()) Timer1->start();
}

void TForm1::HoldStatus(const QString &text) {
  Timer1->stop();
  statusPanel_->setText(text);
}

QString TForm1::StatusText() const { return statusPanel_->text(); }

void TForm1::Timer1Timer() {
  statusPanel_->clear();
  Timer1->stop();
}

void TForm1::NumbersOnlyRejected() {
  ShowStatus(OnlyNumbersMessage());
  dialogs_.Beep();
}

// --- Modal dialogs ------------------------------------------------------------------

void TForm1::RunModal(QDialog *dialog) {
  if (modal_) modal_(dialog);
  else dialog->exec();
}

void TForm1::ShowError(const QString &text) {
  dialogs_.Message(this, platform::MessageIcon::Error, platform::MessageButtons::Ok, {}, text);
}

// --- Project lifecycle --------------------------------------------------------------

void TForm1::FormCreate() { ProjectReset(); }

void TForm1::ProjectReset() {
  undo_->clear();  // a new project starts with nothing to undo
  document_.SetRows({});
  if (windows_.fieldProperties) windows_.fieldProperties->ResetValues();
  // The reset at program start comes before the dialogs: the settings keep their start
  // values (text qualifier "{none}"); every later reset sets the reset settings.
  if (windows_.settings) document_.SetSettings(TextsOf(ResetSettings()));
  document_.ResetLayout();
}

bool TForm1::MaySetProjectAside() {
  if (!Modified()) return true;
  switch (dialogs_.Message(this, platform::MessageIcon::Warning,
                           platform::MessageButtons::SaveDiscardCancel, {},
                           tr("The project has changes that are not saved.\n\nSave them first?"))) {
    case platform::MessageButton::Save:
      return Save1Click();
    case platform::MessageButton::Discard:
      return true;
    default:
      return false;
  }
}

void TForm1::New1Click() {
  // With unsaved changes the question is whether to save them; without, whether to clear.
  if (Modified()) {
    if (!MaySetProjectAside()) return;
  } else if (dialogs_.Message(this, platform::MessageIcon::Question,
                              platform::MessageButtons::YesNo, {},
                              tr("Clear current project?")) != platform::MessageButton::Yes) {
    return;
  }
  ProjectReset();
  document_.SetFileName({});
  guard_->Closed();
}

void TForm1::Open1Click() {
  if (!MaySetProjectAside()) return;
  const QString path = dialogs_.OpenFileName(this, tr("Open"), QString(), ConfigFilter());
  if (path.isEmpty()) return;
  OpenFile(path);
}

void TForm1::OpenRecent(const QString &path) {
  if (!QFileInfo(path).isFile()) {
    recent_.Remove(path);
    FillRecentMenu();
    dialogs_.Message(this, platform::MessageIcon::Warning, platform::MessageButtons::Ok, {},
                     tr("The file %1 no longer exists. It is taken off the list of recent files.")
                         .arg(path));
    return;
  }
  if (!MaySetProjectAside()) return;
  OpenFile(path);
}

bool TForm1::OpenFile(const QString &path) {
  // The whole file is read and checked before anything of the open project changes: a
  // file that cannot be read leaves the project, the surface and the cursor as they were.
  std::optional<ProjectGuard::Opening> opening = guard_->BeforeOpen(path);
  if (!opening) return false;
  ProjectData data;
  std::vector<std::string> problems;
  LayoutModel layout;
  std::optional<QString> failure;
  {
    platform::WaitCursor wait;
    try {
      data = ReadProjectFile(platform::LocalFilePath(path));
      layout = LayoutModel::FromRecords(data.layout, &problems, document_.LabelSizer());
    } catch (const Error &e) {
      failure = platform::TranslatedText(e.Text());
    }
  }
  // Shown with the normal cursor back.
  if (failure) {
    ShowError(*failure);
    return false;
  }
  {
    platform::WaitCursor wait;
    MainPanel->hide();
    ProjectReset();
    document_.SetSettings(TextsOf(data.settings));
    document_.SetRows(std::move(data.rows));
    document_.ReplaceLayout(std::move(layout));
    MainPanel->show();
  }
  document_.SetFileName(QFileInfo(path).absoluteFilePath());
  guard_->Opened(std::move(*opening));
  recent_.Add(document_.FileName());
  FillRecentMenu();
  if (!problems.empty())
    dialogs_.Message(this, platform::MessageIcon::Warning, platform::MessageButtons::Ok, {},
                     platform::ToQString(LayoutProblemsMessage(problems)));
  ShowStatus(tr("File: %1 loaded.").arg(document_.FileName()));
  return true;
}

bool TForm1::Save1Click() {
  if (document_.FileName().isEmpty()) return SaveAs1Click();
  fields_.Renumber();
  return SaveTo(document_.FileName());
}

bool TForm1::SaveAs1Click() {
  fields_.Renumber();
  QString path = dialogs_.SaveFileName(this, tr("Save As"),
                                       lastSaveName_.isEmpty() ? document_.FileName() : lastSaveName_,
                                       ConfigFilter());
  if (path.isEmpty()) return false;
  if (QFileInfo(path).suffix().isEmpty()) {
    path += u".cfg"_s;  // the default extension
    // The dialog checked the name as typed; the file the extension makes of it may exist.
    if (QFileInfo::exists(path) &&
        dialogs_.Message(this, platform::MessageIcon::Warning, platform::MessageButtons::YesNo,
                         tr("Save As"),
                         tr("%1 already exists.\nDo you want to replace it?")
                             .arg(QFileInfo(path).fileName())) !=
            platform::MessageButton::Yes)
      return false;
  }
  lastSaveName_ = path;
  return SaveTo(path);
}

bool TForm1::SaveTo(const QString &path) {
  if (windows_.settings) {
    if (const auto message = windows_.settings->Unstorable()) {
      dialogs_.Message(this, platform::MessageIcon::Warning, platform::MessageButtons::Ok, {},
                       *message);
      return false;
    }
  }
  std::optional<ProjectGuard::Saving> saving = guard_->BeforeSave(path);
  if (!saving) return false;
  ProjectData data;
  data.settings = Settings();
  data.rows = fields_.Rows();
  data.layout = document_.Layout().Records();
  try {
    platform::WaitCursor wait;
    SaveProjectFile(data, platform::LocalFilePath(path));
  } catch (const Error &e) {
    ShowError(platform::TranslatedText(e.Text()));
    return false;
  }
  document_.SetFileName(QFileInfo(path).absoluteFilePath());
  guard_->Saved(std::move(*saving));
  undo_->setClean();
  recent_.Add(document_.FileName());
  FillRecentMenu();
  ShowStatus(tr("File: %1 saved.").arg(document_.FileName()));
  return true;
}

void TForm1::Previewdetailform1Click() {
  if (preview_) preview_();
}

void TForm1::Exit1Click() { close(); }

void TForm1::closeEvent(QCloseEvent *event) {
  // Unsaved changes: save, discard or stay. Nothing to lose: the plain question.
  if (Modified())
    event->setAccepted(MaySetProjectAside());
  else
    event->setAccepted(dialogs_.Message(this, platform::MessageIcon::Question,
                                        platform::MessageButtons::YesNo, {},
                                        tr("Do you wish to exit?")) == platform::MessageButton::Yes);
  if (event->isAccepted()) guard_->Closed();
}

void TForm1::FieldsWizard1Click() {
  const QString file =
      dialogs_.OpenFileName(this, tr("Open"), QString(), tr("TXT files (*.TXT *.txt);;All files (*)"));
  if (file.isEmpty() || !windows_.fieldsWizard) return;
  windows_.fieldsWizard->CheckBox1->setChecked(false);
  if (!windows_.fieldsWizard->ReadSample(file)) return;
  CentreOnScreen(windows_.fieldsWizard);
  RunModal(windows_.fieldsWizard);
  RequestEntries();  // a project that names no data file shows the sample's entries
}

void TForm1::DataSettings1Click() {
  if (!windows_.settings) return;
  // The dialog edits the settings as they are typed; what it changed is one undo step.
  // The dialog edits a copy of the settings; what it changed becomes one step.
  const SettingsTexts before = document_.Settings();
  windows_.settings->Restore(before);
  CentreOnScreen(windows_.settings);
  RunModal(windows_.settings);
  if (const SettingsTexts after = windows_.settings->TakeSnapshot(); after != before)
    undo_->Push(new SettingsCommand(tr("Data Settings"), document_, before, after));
}

void TForm1::Delete1Click() {
  // The Delete key acts where the focus is: on the field list its selected row, else the
  // current object of the design surface.
  if (ListView1->hasFocus())
    SpeedButton2Click();
  else
    Surface().DeleteObject1Click();
}

void TForm1::About1Click() {
  if (!windows_.about) return;
  CentreOnScreen(windows_.about);
  RunModal(windows_.about);
}

}  // namespace murel::editor
