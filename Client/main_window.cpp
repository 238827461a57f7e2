// The main window's controls and its start-up (FormCreate).
#include "Client/main_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <limits>
#include <new>

#include "Client/filter_combo.h"
#include "Client/result_model.h"
#include "platform/widgets/wait_cursor.h"
#include "Client/search/search_engine.h"
#include "Client/shell/program_icon.h"
#include "Client/startup/local_copy.h"
#include "formats/config.h"
#include "formats/config_keys.h"
#include "formats/error.h"
#include "platform/dialogs.h"
#include "Client/pictures/file_lookup.h"
#include "platform/files.h"
#include "platform/qt_text.h"

using namespace Qt::StringLiterals;

namespace murel::client {

namespace {

Qt::Alignment ColumnAlignment(const std::string &upperCased) {
  if (upperCased == "CENTER") return Qt::AlignHCenter;
  if (upperCased == "RIGHT") return Qt::AlignRight;
  return Qt::AlignLeft;
}

constexpr QSize kOuterSize(588, 446);

// The object attribute table, all entries empty: the root (id 0) and every object id of
// the layout records below the next object id. Its size follows the records, so neither a
// wild next object id nor a stray large id costs memory.
AttributeTable EmptyAttributeTable(const ViewerConfig &config) {
  AttributeTable table;
  if (config.layout.empty() || config.nextObjectId < 0) return table;
  table[0];
  for (size_t i = 1; i < config.layout.size(); ++i) {
    try {
      const int32_t id = ObjectId(config.layout[i]);
      if (id > 0 && id < config.nextObjectId) table[id];
    } catch (const Error &) {
      // A malformed record fails when a card is built; it names no table entry here.
    }
  }
  return table;
}

}  // namespace

TForm1::TForm1(platform::Dialogs &dialogs, platform::UrlOpener &urlOpener,
               const QString &programDir, QWidget *parent)
    : QMainWindow(parent), dialogs_(dialogs), urlOpener_(urlOpener), programDir_(programDir) {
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
  FormCreate();
}

TForm1::~TForm1() {
  // The model and the drop-down builds read through the engine: detach them before the
  // engine goes.
  model_->SetEngine(nullptr);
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
  MainView->setSelectionMode(QAbstractItemView::SingleSelection);
  MainView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MainView->setTabKeyNavigation(false);
  MainView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  MainView->setCornerButtonEnabled(false);
  // The list scrolls only where the window asks it to (never while a card is open).
  MainView->setAutoScroll(false);
  model_ = new ResultModel(this);
  MainView->setModel(model_);
  connect(MainView, &QAbstractItemView::doubleClicked, this, [this] { MainViewDblClick(); });

  layout->addWidget(Panel1);
  layout->addWidget(MainArea, 1);
  setCentralWidget(central);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(u"StatusBar1"_s);
  statusPanel_ = new QLabel(StatusBar1);
  statusPanel_->setObjectName(u"StatusPanel"_s);
  statusPanel_->setTextFormat(Qt::PlainText);
  StatusBar1->addWidget(statusPanel_, 1);
  setStatusBar(StatusBar1);

  Edit1->installEventFilter(this);
  MainView->installEventFilter(this);
  MainView->viewport()->installEventFilter(this);
  MainArea->installEventFilter(this);
  Edit1->setFocus();
}

void TForm1::BuildMenus() {
  QMenu *file = menuBar()->addMenu(u"&File"_s);
  file->setObjectName(u"File1"_s);
  Exit1 = file->addAction(u"E&xit"_s);
  Exit1->setObjectName(u"Exit1"_s);
  QMenu *help = menuBar()->addMenu(u"&Help"_s);
  help->setObjectName(u"Help1"_s);
  About1 = help->addAction(u"About"_s);
  About1->setObjectName(u"About1"_s);
}

void TForm1::FormCreate() {
  platform::WaitCursor wait;
  cardOpen_ = false;
  filterTexts_.clear();

  const QString dir = QDir(programDir_).absolutePath() + u'/';
  // Whatever a file does to a step (a conversion error, a size no memory holds), the
  // start-up ends with its message and the window opens empty; the program never aborts.
  try {
    const IniFile locator(platform::LocalFilePath(dir + u"Murel.ini"_s));
    const QString remoteConfig =
        platform::PathFromSetting(locator.ReadString(config_keys::kLocatorLayout.section,
                                                     config_keys::kLocatorLayout.name,
                                                     config_keys::kLocatorLayout.viewerDefault));
    const QString localConfig = dir + u"Murel.cfg"_s;
    RefreshLocalCopy(remoteConfig, localConfig);

    {
      const IniFile config(platform::LocalFilePath(localConfig));
      config_ = ReadViewerConfig(config, platform::FromQString(dir));
    }
    pictureDir_ = platform::PathFromSetting(config_.pictureDir);
    // Tested the way pictures are looked up in it: letter case ignored.
    pictureDirExists_ = !DefaultFileLookup().FindDirectory(pictureDir_).isEmpty();
    Label1->setText(platform::ToQString(config_.searchCaption));
    Label1->adjustSize();

    if (config_.error) throw Error(*config_.error);
    attributes_ = EmptyAttributeTable(config_);

    const QString localData = dir + u"Murel.Dat"_s;
    RefreshLocalCopy(platform::PathFromSetting(config_.dataFile), localData);
    lines_ = LoadViewerLines(platform::LocalFilePath(localData), config_);
  } catch (const std::exception &e) {
    // Start-up ends here: the window opens without columns and without record lines.
    const std::string message = dynamic_cast<const std::bad_alloc *>(&e)
                                    ? std::string("Out of memory.")
                                    : std::string(e.what());
    config_.columns.clear();
    config_.columnEntries.clear();
    config_.visibleEntries.clear();
    config_.layout.clear();
    attributes_.clear();
    lines_ = LineList();
    engine_ = std::make_unique<SearchEngine>(lines_, config_.separator, config_.columns);
    model_->SetEngine(engine_.get());
    dialogs_.ShowMessage(this, platform::ToQString(message));
    return;
  }

  engine_ = std::make_unique<SearchEngine>(lines_, config_.separator, config_.columns);
  model_->SetEngine(engine_.get());
  FinishColumns();
}

// Creates the list's columns and each visible column's header button and filter box.
void TForm1::FinishColumns() {
  std::vector<ResultModel::Column> columns;
  int64_t totalWidth = 0;
  int k = 0;
  for (int entry : config_.visibleEntries) {
    const FieldDef &def = config_.columns[size_t(entry)];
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
  sortButtons_.push_back(button);

  QWidget *box = nullptr;
  if (!dropdown) {
    auto *edit = new QLineEdit(MainArea);
    edit->setGeometry(left, 26, width, 21);
    box = edit;
  } else {
    // The list of distinct values is built when the drop-down is first opened.
    const int32_t fieldIndex = config_.columns[size_t(entry)].Index;
    // The engine is taken when the list is built: the one in place once start-up is done.
    auto *combo = new FilterCombo(
        [this, fieldIndex](const std::atomic<bool> &cancel) {
          return engine_->DistinctItems(fieldIndex, kDistinctMemoryBound, &cancel);
        },
        MainArea);
    // The control's own height follows the font; the list below opens over the rows.
    combo->setGeometry(left, 26, width, 21);
    connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] { FilterComboChange(combo); });
    box = combo;
  }
  box->setObjectName(u"FILTER"_s + QString::number(column));
  box->setProperty("tag", config_.columnEntries[size_t(entry)]);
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
  resize(kOuterSize.shrunkBy(frame));
  QRect outer = frameGeometry();
  outer.moveCenter(centre);
  move(outer.topLeft());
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
}

QString TForm1::StatusText() const { return statusPanel_->text(); }

}  // namespace murel::client
