// The main window's controls and its start-up (FormCreate).
#include "viewer/main_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QFrame>
#include <QHeaderView>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <limits>
#include <new>

#include "viewer/column_layout.h"
#include "viewer/filter_combo.h"
#include "viewer/print/result_printing.h"
#include "viewer/share_notice.h"
#include "viewer/result_model.h"
#include "platform/widgets/wait_cursor.h"
#include "viewer/search/search_engine.h"
#include "viewer/shell/program_icon.h"
#include "formats/config.h"
#include "formats/error.h"
#include "platform/dialogs.h"
#include "platform/pictures/file_lookup.h"
#include "platform/files.h"
#include "platform/qt_text.h"
#include "platform/thread_handoff.h"
#include "platform/translations.h"

using namespace Qt::StringLiterals;

namespace murel::viewer {

namespace {

Qt::Alignment ColumnAlignment(const std::string &upperCased) {
  if (upperCased == "CENTER") return Qt::AlignHCenter;
  if (upperCased == "RIGHT") return Qt::AlignRight;
  return Qt::AlignLeft;
}

constexpr QSize kOuterSize(588, 446);
// Lines measured for the first window's width, spread over the data.
constexpr size_t kWidthSampleLines = 2000;

// The column table entry of the visible column of field `field` (the sort column
// remembered from the last run), else of the first visible column; -1 without any.
int SortEntryOfField(const ViewerConfig &config, int32_t field) {
  for (int entry : config.visibleEntries)
    if (config.columns[size_t(entry)].Index == field) return entry;
  return config.visibleEntries.empty() ? -1 : config.visibleEntries.front();
}

}  // namespace

TForm1::TForm1(platform::Dialogs &dialogs, platform::UrlOpener &urlOpener,
               const QString &programDir, QWidget *parent)
    : TForm1(dialogs, urlOpener, DesktopStartupPlaces(programDir), parent) {}

TForm1::TForm1(platform::Dialogs &dialogs, platform::UrlOpener &urlOpener,
               StartupPlaces places, QWidget *parent)
    : QMainWindow(parent), dialogs_(dialogs), urlOpener_(urlOpener), places_(std::move(places)) {
  setObjectName(u"Form1"_s);
  setWindowTitle(u"Murel"_s);
  setWindowIcon(ProgramIcon());
  // The outer size; the frame is taken off once the window system tells its size.
  resize(kOuterSize);
  setMinimumSize(250, 250);
  if (const QScreen *screen = QApplication::primaryScreen()) {
    const QRect desk = screen->availableGeometry();
    move(desk.center() - QPoint(width() / 2, height() / 2));
  }
  BuildControls();
  BuildMenus();
  RestoreViewState();
  FormCreate();
}

TForm1::~TForm1() {
  // The loader posts to this window: it ends before the window goes (a copy waiting for a
  // share gives up at once).
  closing_->store(true);
  if (loader_) {
    loader_->wait();
    platform::TakeOver(closing_.get());
  }
  SaveViewState();
  // A search or sort on the worker ends first, unshown.
  StopWork();
  for (QWidget *box : filterBoxes_)
    if (auto *combo = qobject_cast<FilterCombo *>(box)) combo->CancelFill();
}

void TForm1::BuildControls() {
  auto *central = new QWidget(this);
  central->setObjectName(u"CentralWidget"_s);
  auto *layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto *panel = new QFrame(central);
  panel->setObjectName(u"Panel1"_s);
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setFrameShadow(QFrame::Raised);
  panel->setFixedHeight(57);
  Panel1 = panel;

  // Texts from the configuration are shown as written, never as markup; the caption's
  // "&" still marks the letter that moves the focus to the search box.
  Label1 = new QLabel(Panel1);
  Label1->setObjectName(u"Label1"_s);
  Label1->setTextFormat(Qt::PlainText);
  Label1->move(8, 8);

  Edit1 = new QLineEdit(Panel1);
  Edit1->setObjectName(u"Edit1"_s);
  Edit1->setGeometry(8, 24, 177, 21);
  Label1->setBuddy(Edit1);

  // Beside the search box: one click back to an empty search and empty filters.
  ClearFiltersButton = new QToolButton(Panel1);
  ClearFiltersButton->setObjectName(u"ClearFiltersButton"_s);
  ClearFiltersButton->setFocusPolicy(Qt::NoFocus);
  ClearFiltersButton->move(189, 24);

  MainArea = new QWidget(central);
  MainArea->setObjectName(u"MainArea"_s);

  Bevel1 = new QFrame(MainArea);
  Bevel1->setObjectName(u"Bevel1"_s);
  Bevel1->setFrameShape(QFrame::Box);
  Bevel1->setFrameShadow(QFrame::Sunken);
  Bevel1->setGeometry(2, 2, 100, 47);

  MainView = new QTableView(MainArea);
  MainView->setObjectName(u"MainView"_s);
  MainView->move(2, 50);
  MainView->horizontalHeader()->hide();
  MainView->verticalHeader()->hide();
  MainView->horizontalHeader()->setMinimumSectionSize(0);
  MainView->horizontalHeader()->setSectionsClickable(false);
  // Every row has the same height, so the view never measures rows one by one.
  MainView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  MainView->verticalHeader()->setDefaultSectionSize(MainView->fontMetrics().height() + 4);
  MainView->setShowGrid(true);
  MainView->setWordWrap(false);
  MainView->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Several rows may be selected (Shift and Ctrl with the mouse or the arrow keys) to be
  // copied or exported; the card and the keys work on the row with the focus mark.
  MainView->setSelectionMode(QAbstractItemView::ExtendedSelection);
  MainView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MainView->setTabKeyNavigation(false);
  MainView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  MainView->setCornerButtonEnabled(false);
  // The list scrolls only where the window asks it to (never while a card is open).
  MainView->setAutoScroll(false);
  model_ = new ResultModel(this);
  MainView->setModel(model_);
  session_ = new SearchSession([this](Answer answer) { ShowAnswer(std::move(answer)); }, this);
  shown_ = session_->Data();
  connect(MainView, &QAbstractItemView::doubleClicked, this, [this] { MainViewDblClick(); });

  shareNotice_ = NewShareNotice(central);
  layout->addWidget(Panel1);
  layout->addWidget(shareNotice_);
  layout->addWidget(MainArea, 1);
  setCentralWidget(central);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(u"StatusBar1"_s);
  statusPanel_ = new QLabel(StatusBar1);
  statusPanel_->setObjectName(u"StatusPanel"_s);
  statusPanel_->setTextFormat(Qt::PlainText);
  StatusBar1->addWidget(statusPanel_, 1);
  loadProgress_ = new QProgressBar(StatusBar1);
  loadProgress_->setObjectName(u"LoadProgress"_s);
  loadProgress_->setAccessibleName(tr("Loading"));
  loadProgress_->setRange(0, 0);  // busy: the load reports no steps
  loadProgress_->setMaximumWidth(120);
  loadProgress_->setMaximumHeight(14);
  loadProgress_->hide();
  StatusBar1->addPermanentWidget(loadProgress_);
  setStatusBar(StatusBar1);

  typingTimer_ = new QTimer(this);
  typingTimer_->setSingleShot(true);
  typingTimer_->setInterval(kTypingPauseMs);
  connect(typingTimer_, &QTimer::timeout, this, [this] { StartSearch(true); });
  connect(Edit1, &QLineEdit::textEdited, this, [this] {
    if (SearchWhileTyping()) typingTimer_->start();
  });
  stateTimer_ = new QTimer(this);
  stateTimer_->setSingleShot(true);
  stateTimer_->setInterval(1000);
  connect(stateTimer_, &QTimer::timeout, this, [this] { SaveViewState(); });

  NameSearchControls();
  Edit1->installEventFilter(this);
  MainView->installEventFilter(this);
  MainView->viewport()->installEventFilter(this);
  MainArea->installEventFilter(this);
  Edit1->setFocus();
}

void TForm1::BuildMenus() {
  QMenu *file = menuBar()->addMenu(tr("&File"));
  file->setObjectName(u"File1"_s);
  ExportResult1 = file->addAction(tr("&Export Result…"), this, [this] { ExportResult(false); });
  ExportResult1->setObjectName(u"ExportResult1"_s);
  ExportResult1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  ExportSelected1 =
      file->addAction(tr("Export &Selected Rows…"), this, [this] { ExportResult(true); });
  ExportSelected1->setObjectName(u"ExportSelected1"_s);
  ExportSelected1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
  new ResultPrinting(*this, dialogs_, *file);  // PDF export, Print Preview…, Print… (Ctrl+P)
  file->addSeparator();
  Reload1 = file->addAction(tr("&Reload"), this, [this] { Reload(); });
  Reload1->setObjectName(u"Reload1"_s);
  Reload1->setShortcut(QKeySequence(Qt::Key_F5));
  file->addSeparator();
  Exit1 = file->addAction(tr("E&xit"));
  Exit1->setObjectName(u"Exit1"_s);

  QMenu *edit = menuBar()->addMenu(tr("&Edit"));
  edit->setObjectName(u"Edit2"_s);
  // Ctrl+C copies rows wherever no text box takes it for its own selected text.
  CopyRows1 = edit->addAction(tr("&Copy Rows"), this, [this] { CopyRows(); });
  CopyRows1->setObjectName(u"CopyRows1"_s);
  CopyRows1->setShortcut(QKeySequence::Copy);
  Find1 = edit->addAction(tr("&Find"), this, [this] {
    Edit1->setFocus(Qt::ShortcutFocusReason);
    Edit1->selectAll();
  });
  Find1->setObjectName(u"Find1"_s);
  Find1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  ClearFilters1 = edit->addAction(tr("C&lear Filters"), this, [this] { ClearFilters(); });
  ClearFilters1->setObjectName(u"ClearFilters1"_s);
  ClearFilters1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backspace));
  ClearFiltersButton->setDefaultAction(ClearFilters1);
  ClearFiltersButton->setText(tr("Clear filters"));
  ClearFiltersButton->setToolTip(tr("Clear filters (Ctrl+Shift+Backspace)"));
  ClearFiltersButton->setAccessibleName(tr("Clear filters"));
  ClearFiltersButton->adjustSize();
  ClearFiltersButton->resize(ClearFiltersButton->width(), 21);

  QMenu *view = menuBar()->addMenu(tr("&View"));
  view->setObjectName(u"View1"_s);
  SearchWhileTyping1 = view->addAction(tr("Search While &Typing"));
  SearchWhileTyping1->setObjectName(u"SearchWhileTyping1"_s);
  SearchWhileTyping1->setCheckable(true);
  NextPane1 = view->addAction(tr("&Next Pane"), this, [this] { CycleFocus(); });
  NextPane1->setObjectName(u"NextPane1"_s);
  NextPane1->setShortcut(QKeySequence(Qt::Key_F6));
  connect(SearchWhileTyping1, &QAction::toggled, this, [this](bool on) {
    if (!on) typingTimer_->stop();
    session_->SetSearchWhileTyping(on);
    ScheduleStateSave();
  });
  QMenu *help = menuBar()->addMenu(tr("&Help"));
  help->setObjectName(u"Help1"_s);
  About1 = help->addAction(tr("About"));
  About1->setObjectName(u"About1"_s);
}

void TForm1::FormCreate() {
  cardOpen_ = false;
  filterTexts_.clear();
  minimizeAtStart_ = MinimizeSettingOfCopy(places_);
  session_->SetSearchWhileTyping(SearchWhileTyping());
  SetLoading(true);
  statusPanel_->setText(tr("Reading the configuration…"));
  refresh_ = new DataRefresh(
      places_,
      [this] {
        // The sort column's order is asked for when the new data set is taken (TakeData).
        return std::pair{Data(), DataSetOptions()};
      },
      this);
  connect(refresh_, &DataRefresh::checked, this,
          [this](const RefreshOutcome &outcome, bool forced) { RefreshChecked(outcome, forced); });

  // Copies from a share and a large data file take time: the window shows at once and the
  // work runs on a thread of its own. Each step's result comes back through the event
  // loop as a data set built on the thread; the thread owns nothing of the window.
  StartupPlaces places = places_;
  places.cancel = closing_;
  if (!places.askLogin) places.askLogin = LoginPromptFor(this, closing_);
  // A share that does not answer: the status bar says what start-up waits for.
  places.waiting = [this](const QString &text) {
    platform::PostTo(this, [this, text] { if (loading_) statusPanel_->setText(text); });
  };
  const int savedSort = savedState_.sorted ? savedState_.sortIndex : -1;
  loader_.reset(QThread::create([this, places, savedSort] {
    // Whatever the thread wrote, also in calls the window drops unrun when it goes, is freed
    // by the window once it has waited for the thread (the destructor takes this over).
    const auto done = qScopeGuard([&places] { platform::HandOver(places.cancel.get()); });
    auto config = std::make_shared<StartupConfig>(ReadStartupConfig(places));
    // The columns come before the lines: a data set of the configuration alone.
    DataSetSource source = SourceOf(*config, nullptr);
    DataSetPtr columns = config->config.error ? DataSetPtr() : MakeDataSet(config->config, LineList(), source);
    platform::PostTo(this, [this, config, columns] { ApplyStartupConfig(*config, columns); });
    if (config->config.error || !config->configFound) return;
    auto data = std::make_shared<StartupData>(LoadStartupData(places, *config));
    DataSetPtr full;
    if (!data->error) {
      DataSetOptions options;
      options.sortEntry = SortEntryOfField(config->config, savedSort);
      full = MakeDataSet(config->config, std::move(data->lines), SourceOf(*config, data.get()),
                         options);
    }
    platform::PostTo(this, [this, data, full] { ApplyStartupData(std::move(*data), full); });
  }));
  loader_->setObjectName(u"MurelLoader"_s);
  loader_->start();
}

void TForm1::SetLoading(bool loading) {
  loading_ = loading;
  loadProgress_->setVisible(loading);
  // A drop-down builds its list from the lines: it takes no input until they are there.
  for (QWidget *box : filterBoxes_)
    if (qobject_cast<QComboBox *>(box)) box->setEnabled(!loading);
  if (loading)
    setCursor(Qt::BusyCursor);  // the window answers meanwhile: busy, not waiting
  else
    unsetCursor();
}

void TForm1::WaitForStartup() {
  // Each step's result is an event: waiting for events wakes when one arrives.
  while (loading_) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void TForm1::ApplyStartupConfig(StartupConfig result, DataSetPtr data) {
  startup_ = std::move(result);
  ShowShareNotice(shareNotice_, MissingSharesText(startup_.missingShares));
  // The status texts read only the data file of the settings; the data set holds them all.
  const std::optional<Message> error = startup_.config.error;
  const std::string searchCaption = startup_.config.searchCaption;
  const std::string dataFile = startup_.config.dataFile;
  startup_.config = ViewerConfig();
  startup_.config.dataFile = dataFile;
  pictureDir_ = startup_.pictureDir;
  // Tested the way pictures are looked up in it: letter case ignored. A share that stopped
  // answering would hold the window at every look: its pictures are left out.
  pictureDirExists_ =
      !startup_.shareStalled && !platform::DefaultFileLookup().FindDirectory(pictureDir_).isEmpty();
  Label1->setText(platform::ToQString(searchCaption));
  Label1->adjustSize();
  NameSearchControls();

  // Whatever a file does to a step (a conversion error, a size no memory holds), the
  // start-up ends with its message and the window opens empty; the program never aborts.
  if (error || !data) {
    // Start-up ends here: the window opens without columns and without record lines.
    EndStartupWithoutColumns();
    if (error) dialogs_.ShowMessage(this, platform::TranslatedText(*error));
    return;
  }
  if (!startup_.configFound) {
    EndStartupWithoutColumns();
    nothingToShow_ = NothingToShowText(places_, startup_, nullptr);
    statusPanel_->setText(nothingToShow_);
    return;
  }
  TakeData(std::move(data));
  // The data path as the configuration writes it (a share path stays recognisable).
  statusPanel_->setText(tr("Loading %1…").arg(platform::ToQString(dataFile)));
}

void TForm1::ApplyStartupData(StartupData data, DataSetPtr dataSet) {
  if (data.error || !dataSet) {
    EndStartupWithoutColumns();
    if (data.error) dialogs_.ShowMessage(this, platform::TranslatedText(*data.error));
    return;
  }
  nothingToShow_ = NothingToShowText(places_, startup_, &data);
  if (!data.missingShares.empty()) {
    std::vector<MissingShare> missing = startup_.missingShares;
    missing.insert(missing.end(), data.missingShares.begin(), data.missingShares.end());
    ShowShareNotice(shareNotice_, MissingSharesText(missing));
  }
  TakeData(std::move(dataSet));
  SetLoading(false);
  statusPanel_->setText(nothingToShow_);
  SetUpdated(*Data());
  refresh_->Start();
  if (!savedState_.placed) WidenToContent();
  // A search asked for while the lines were loading runs now.
  if (searchPending_) {
    searchPending_ = false;
    RunSearch();
  }
  SayStatusFormatError();
}

// A start-up that cannot go on: no columns, no record lines, nothing pending.
void TForm1::EndStartupWithoutColumns() {
  StopWork();
  DropColumnControls();
  shown_ = EmptyDataSet();
  session_->SetData(shown_);
  model_->SetColumns({});
  model_->SetResult(shown_, nullptr);
  SetLoading(false);
  searchPending_ = false;
  statusPanel_->clear();
}

void TForm1::TakeData(DataSetPtr data) {
  if (!data) return;
  // The entry selected in the list, to be found again in the new lines.
  std::optional<KeptEntry> keep;
  if (const DataSetPtr &listed = model_->Data(); listed && SelectedRow() >= 0)
    keep = KeepEntry(*listed, uint32_t(SelectedRecord()));
  // A search shown or on its way is run again on the new lines.
  const bool rerun = !loading_ && (searchShown_ || (heldResult_ && heldResult_->search) ||
                                   (session_->Newest() && session_->Newest()->search));
  // A configuration read anew brings its columns; the user's filters, sort and widths
  // stay with the columns of the same field and caption.
  const bool newColumns = shown_->Source().configStamp != data->Source().configStamp ||
                          shown_->Source().localConfig != data->Source().localConfig;
  if (newColumns) {
    if (!filterBoxes_.empty()) savedState_ = CurrentViewState();
    DropColumnControls();
  }
  const std::weak_ptr<const DataSet> previous = shown_;
  shown_ = data;
  session_->SetData(data);
  if (newColumns) {
    Label1->setText(platform::ToQString(data->Config().searchCaption));
    Label1->adjustSize();
    NameSearchControls();
    // At start the remembered filters wait for the first Enter; on a reload they are the
    // user's own, in use.
    const bool pending = restoredSearchPending_;
    FinishColumns();
    if (!loading_) restoredSearchPending_ = pending;
    model_->SetResult(data, nullptr);
    searchShown_ = false;
  } else {
    // Lists built from the old lines are built again from the new ones when next needed.
    for (QWidget *box : filterBoxes_)
      if (auto *combo = qobject_cast<FilterCombo *>(box)) combo->Reset();
  }
  if (!data->Source().pictureDir.isEmpty() && data->Source().pictureDir != pictureDir_) {
    pictureDir_ = data->Source().pictureDir;
    pictureDirExists_ = !platform::DefaultFileLookup().FindDirectory(pictureDir_).isEmpty();
  }
  if (data->PreparesLater()) PrepareOnceFreed(data, previous, SortEntry());
  else data->PrepareOrder(SortEntry());
  if (!rerun) return;
  // An answer on its way or held for the card belongs to the old lines.
  heldResult_.reset();
  session_->Search(CollectQuestion(), true, std::move(keep));
}

void TForm1::DropColumnControls() {
  for (QToolButton *button : sortButtons_) delete button;
  for (QWidget *box : filterBoxes_) delete box;
  sortButtons_.clear();
  filterBoxes_.clear();
  draggedWidths_.clear();
  dragColumn_ = -1;
  model_->SetColumns({});
}

void TForm1::SayStatusFormatError() {
  // Said once as the configuration is taken into use; the status text then stays empty.
  if (const std::optional<Message> &error = Data()->StatusFormatError())
    StatusBar1->showMessage(platform::TranslatedText(*error));
}

void TForm1::SetUpdated(const DataSet &data) {
  Q_UNUSED(data);
  trayToolTip_ = tr("Murel: data updated %1")
                     .arg(QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
  emit dataUpdated(trayToolTip_);
}

void TForm1::CheckForUpdates() {
  if (!loading_) refresh_->Check(false);
}

void TForm1::Reload() {
  if (!loading_) refresh_->Check(true);
}

void TForm1::RefreshChecked(const RefreshOutcome &outcome, bool forced) {
  switch (outcome.kind) {
    case RefreshOutcome::Kind::Updated:
      TakeData(outcome.data);
      SayStatusFormatError();
      if (!Data()->StatusFormatError())
        StatusBar1->showMessage(UpdatedText(QTime::currentTime(), Data()->Lines().size()));
      SetUpdated(*Data());
      lastFailure_.clear();
      break;
    case RefreshOutcome::Kind::Failed:
      // A share that stays away is said once, not at every check.
      if (forced || outcome.text != lastFailure_) StatusBar1->showMessage(outcome.text);
      lastFailure_ = outcome.text;
      break;
    case RefreshOutcome::Kind::Unchanged:
      if (forced)
        StatusBar1->showMessage(tr("Checked %1: no changes.")
                                    .arg(QTime::currentTime().toString(u"HH:mm"_s)));
      break;
  }
}

QString TForm1::StatusMessage() const { return StatusBar1->currentMessage(); }

// Creates the list's columns and each visible column's header button and filter box.
void TForm1::FinishColumns() {
  const ViewerConfig &config = shown_->Config();
  std::vector<ResultModel::Column> columns;
  int64_t totalWidth = 0;
  int k = 0;
  for (int entry : config.visibleEntries) {
    const FieldDef &def = config.columns[size_t(entry)];
    totalWidth += def.Width;
    columns.push_back({entry, ColumnAlignment(def.Alignment), platform::ToQString(def.Caption)});
    const int64_t left = MainView->x() + totalWidth;
    CreateColumnControls(def.Caption, k, entry,
                         int(std::clamp<int64_t>(left, 0, std::numeric_limits<int>::max())),
                         std::max(0, def.Width), def.Dropdown, k);
    ++k;
  }
  model_->SetColumns(std::move(columns));

  // Keyboard order: the search box, the filter boxes from left to right, the list.
  QWidget *previous = Edit1;
  for (QWidget *box : filterBoxes_) {
    setTabOrder(previous, box);
    previous = box;
  }
  setTabOrder(previous, MainView);

  sortColumn_ = 0;
  draggedWidths_.assign(filterBoxes_.size(), -1);
  ApplyViewStateToColumns();
  ShowSortIndicator();
  Bevel1->resize(MainView->viewport()->width(), Bevel1->height());
  FitColumns();
}

void TForm1::CreateColumnControls(const std::string &caption, int column, int entry, int left,
                                  int width, bool dropdown, int tabPosition) {
  Q_UNUSED(tabPosition);  // the tab order is set once all boxes exist
  auto *button = new QToolButton(MainArea);
  button->setObjectName(u"SORTORDER"_s + QString::number(column));
  button->setFocusPolicy(Qt::NoFocus);
  button->setText(platform::ToQString(caption));
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setGeometry(left, 4, width, 21);
  button->setProperty("tag", column);
  button->raise();
  connect(button, &QToolButton::clicked, this, [this, button] { SortButtonClick(button); });
  // The right edge of a header button drags the column's width.
  button->setMouseTracking(true);
  button->installEventFilter(this);
  sortButtons_.push_back(button);

  QWidget *box = nullptr;
  if (!dropdown) {
    auto *edit = new QLineEdit(MainArea);
    edit->setGeometry(left, 26, width, 21);
    box = edit;
  } else {
    // The list of distinct values is built when the drop-down is first opened, from the
    // data set current then, which the list holds as long as it shows its values.
    const int32_t fieldIndex = shown_->Config().columns[size_t(entry)].Index;
    auto *combo = new FilterCombo(
        [session = session_, fieldIndex] {
          return [data = session->Data(), fieldIndex](const std::atomic<bool> &cancel) {
            return FilterCombo::Items{
                data->Engine().DistinctItems(fieldIndex, kDistinctMemoryBound, &cancel), data};
          };
        },
        MainArea);
    // Nothing to list before the lines are there.
    combo->setEnabled(!loading_);
    // The control's own height follows the font; the list below opens over the rows.
    combo->setGeometry(left, 26, width, 21);
    connect(combo, &FilterCombo::choicesChanged, this, [this, combo] { FilterComboChange(combo); });
    box = combo;
  }
  box->setObjectName(u"FILTER"_s + QString::number(column));
  NameColumnControls(button, box, platform::ToQString(caption));
  box->setProperty("tag", shown_->Config().columnEntries[size_t(entry)]);
  box->installEventFilter(this);
  box->show();
  button->show();
  filterBoxes_.push_back(box);
}

void TForm1::ApplyOuterSize() {
  if (!outerSizePending_ || !windowHandle()) return;
  const QMargins frame = windowHandle()->frameMargins();
  if (frame.isNull()) return;  // not known yet, or a window system without frames
  outerSizePending_ = false;
  const QPoint centre = frameGeometry().center();
  resize(QSize(std::max(kOuterSize.width(), contentOuterWidth_), kOuterSize.height())
             .shrunkBy(frame));
  QRect outer = frameGeometry();
  outer.moveCenter(centre);
  move(outer.topLeft());
}

void TForm1::WidenToContent() {
  const QScreen *display = screen();
  const DataSetPtr data = Data();
  if (!display || !data || data->Config().visibleEntries.empty()) return;
  const ViewerConfig &config = data->Config();
  std::vector<int32_t> weights;
  std::vector<int32_t> fields;
  int64_t total = 0;
  for (int entry : config.visibleEntries) {
    weights.push_back(config.columns[size_t(entry)].Width);
    fields.push_back(config.columns[size_t(entry)].Index);
    total += weights.back();
  }
  const QFontMetrics metrics(MainView->font());
  // A cell's text has the style's margins on both sides.
  const int margins = 2 * (MainView->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 3);
  std::vector<int> content = ContentWidths(
      data->Lines(), config.separator, fields,
      [&](std::string_view text) { return metrics.horizontalAdvance(platform::ToQString(text)); },
      kWidthSampleLines);
  for (size_t k = 0; k < content.size(); ++k)
    content[k] = std::max(content[k], metrics.horizontalAdvance(platform::ToQString(
                                          config.columns[size_t(config.visibleEntries[k])].Caption))) +
                 margins;
  // The list spans the window but for its margins, its frame and a vertical scroll bar
  // (measured so, not from the list itself: before the window first shows, its layout has
  // not placed the list yet).
  const int chrome = 4 + 2 * MainView->frameWidth() +
                     MainView->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, MainView);
  const int outer = frameGeometry().width();
  const int frame = outer - width();
  const int maxOuter = display->availableGeometry().width() * 9 / 10;
  const int wanted = InnerWidthForContent(weights, total, content, maxOuter);
  contentOuterWidth_ = std::min(maxOuter, wanted + chrome + frame);
  if (contentOuterWidth_ <= outer) return;
  const QPoint centre = frameGeometry().center();
  resize(contentOuterWidth_ - frame, height());
  QRect placed = frameGeometry();
  placed.moveCenter(centre);
  // Kept on the screen: a window grown about its centre may reach past an edge.
  const QRect room = display->availableGeometry();
  placed.moveLeft(std::clamp(placed.left(), room.left(), std::max(room.left(), room.right() - placed.width())));
  move(placed.topLeft());
}

void TForm1::closeEvent(QCloseEvent *event) {
  SaveViewState();
  QMainWindow::closeEvent(event);
}

bool TForm1::event(QEvent *event) {
  const bool result = QMainWindow::event(event);
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
      if (outerSizePending_ && isVisible()) ApplyOuterSize();
      break;
    default:
      break;
  }
  return result;
}

void TForm1::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  // A spontaneous show (the window system un-minimising the window) keeps the focus.
  if (!event->spontaneous()) Edit1->setFocus();
  // Back from the notification area, the directory may have changed meanwhile.
  if (!event->spontaneous()) CheckForUpdates();
}

QString TForm1::StatusText() const { return statusPanel_->text(); }

}  // namespace murel::viewer
