// The main window's search, sorting, keys, selection moves and column sizing.
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <algorithm>

#include "viewer/column_layout.h"
#include "viewer/main_window.h"
#include "viewer/result_model.h"
#include "platform/widgets/wait_cursor.h"
#include "viewer/search/search_engine.h"
#include "viewer/search/status_format.h"
#include "formats/error.h"
#include "formats/text.h"
#include "platform/dialogs.h"
#include "platform/qt_text.h"

using namespace Qt::StringLiterals;

namespace murel::viewer {

namespace {

bool IsEnter(const QKeyEvent *event) {
  return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool IsPagingKey(const QKeyEvent *event) {
  switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      return true;
    default:
      return false;
  }
}

int Tag(const QObject *object) { return object->property("tag").toInt(); }

}  // namespace

void TForm1::CollectFilters() {
  for (FieldDef &column : config_.columns) column.FilterText.clear();
  filterTexts_.assign(config_.columns.size(), std::string());
  for (QWidget *box : filterBoxes_) {
    QString text;
    if (auto *edit = qobject_cast<QLineEdit *>(box)) text = edit->text();
    else if (auto *combo = qobject_cast<QComboBox *>(box)) text = combo->currentText();
    const int position = ColumnPosition(config_, Tag(box));
    if (position < 0) continue;
    std::string upper = platform::FromQString(text);
    UpperCaseInPlace(upper);
    config_.columns[size_t(position)].FilterText = upper;
    filterTexts_[size_t(position)] = std::move(upper);
  }
}

int TForm1::SortEntry() const {
  if (sortColumn_ < 0 || size_t(sortColumn_) >= config_.visibleEntries.size()) return -1;
  return config_.visibleEntries[size_t(sortColumn_)];
}

bool TForm1::InBackground(size_t size) const {
  // Once a request is on the worker, every newer one queues behind it, so results are
  // shown in the order they were asked for.
  return worker_->Busy() || heldResult_ || size >= backgroundThreshold_;
}

void TForm1::RunSearch() {
  if (loading_) {
    // The lines are not there yet: the search runs once they are.
    searchPending_ = true;
    return;
  }
  CollectFilters();
  std::string text = platform::FromQString(Edit1->text());
  if (InBackground(lines_.size())) {
    ListWorker::Request request;
    request.text = std::move(text);
    request.filters = filterTexts_;
    request.sortEntry = SortEntry();
    // The list empties at once; the rows come when the worker has found and sorted them.
    model_->SetRows({});
    StartWork(std::move(request), u"Searching\u2026"_s);
    return;
  }
  auto rows = engine_->Search(text, filterTexts_);
  if (rows) {
    platform::WaitCursor wait;
    engine_->Sort(*rows, SortEntry());
  }
  ShowSearchResult(std::move(rows));
}

void TForm1::ShowSearchResult(std::optional<std::vector<uint32_t>> rows) {
  if (!rows) {
    // Nothing to search for: the list is emptied, and the status text with it.
    model_->SetRows({});
    statusPanel_->clear();
    return;
  }
  {
    platform::WaitCursor wait;
    MainView->setUpdatesEnabled(false);
    model_->SetRows(std::move(*rows));
    // A new result starts at its first row, wherever the previous one was scrolled to.
    MainView->scrollToTop();
    MainView->setUpdatesEnabled(true);
    FitColumns();
  }
  if (!nothingToShow_.isEmpty()) {
    // No configuration or no data: the status keeps saying so rather than counting none.
    statusPanel_->setText(nothingToShow_);
    return;
  }
  try {
    const std::string status = FormatStatus(config_.statusFormat, int32_t(model_->Rows().size()),
                                             int32_t(lines_.size()));
    statusPanel_->setText(platform::ToQString(status));
  } catch (const Error &e) {
    dialogs_.ShowMessage(this, platform::ToQString(e.what()));
  }
}

void TForm1::SortButtonClick(QToolButton *button) {
  sortColumn_ = Tag(button);
  ShowSortIndicator();
  // Later sorts by this column, of any number of rows, walk its kept order.
  if (engine_) engine_->PrepareOrder(SortEntry());
  const ListWorker::Request *newest = heldResult_ ? &heldResult_->first : worker_->Newest();
  if (newest && newest->search) {
    // A search is on its way: it is asked for again, sorted by the new column.
    ListWorker::Request again = *newest;
    again.sortEntry = SortEntry();
    StartWork(std::move(again), u"Searching\u2026"_s);
    return;
  }
  // The engine's sort keeps record-number order among equal keys, whatever order the
  // rows are in now.
  std::vector<uint32_t> rows = model_->Rows();
  if (InBackground(rows.size())) {
    ListWorker::Request request;
    request.search = false;
    request.rows = std::move(rows);
    request.sortEntry = SortEntry();
    // The status text the sort gives back: the one before the first of the sorts.
    if (!workCursor_) statusBeforeSort_ = statusPanel_->text();
    StartWork(std::move(request), u"Sorting\u2026"_s);
    return;
  }
  platform::WaitCursor wait;
  engine_->Sort(rows, SortEntry());
  ShowSortResult(std::move(rows));
}

void TForm1::ShowSortResult(std::vector<uint32_t> rows) {
  // The selected row keeps its selection (and the focus mark) when it moves.
  const int selected = SelectedRow();
  const int64_t selectedRecord = selected >= 0 ? int64_t(model_->RecordAt(selected)) : -1;
  const bool wasCurrent = selected >= 0 && MainView->currentIndex().row() == selected;
  model_->SetRows(std::move(rows));
  if (selectedRecord >= 0) {
    const auto &sorted = model_->Rows();
    const auto it = std::find(sorted.begin(), sorted.end(), uint32_t(selectedRecord));
    if (it != sorted.end()) SelectRow(int(it - sorted.begin()), wasCurrent, false);
  }
}

void TForm1::StartWork(ListWorker::Request request, const QString &status) {
  // A result held back for an open card is stale now.
  heldResult_.reset();
  if (!workCursor_) workCursor_.emplace();
  statusPanel_->setText(status);
  worker_->Start(std::move(request));
}

void TForm1::WorkDone(const ListWorker::Request &request,
                      std::optional<std::vector<uint32_t>> rows) {
  if (cardOpen_) {
    // The card walks the list as it is: the new rows wait until it closes.
    heldResult_.emplace(request, std::move(rows));
    return;
  }
  workCursor_.reset();
  if (request.search) {
    ShowSearchResult(std::move(rows));
  } else {
    statusPanel_->setText(statusBeforeSort_);
    ShowSortResult(std::move(*rows));
  }
}

void TForm1::StopWork() {
  worker_->Stop();
  heldResult_.reset();
  workCursor_.reset();
}

bool TForm1::Working() const { return worker_->Busy() || heldResult_.has_value(); }

void TForm1::WaitForWork() {
  // The worker's result is an event: waiting for events wakes when it arrives.
  while (worker_->Busy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void TForm1::FitColumns() {
  const int count = model_->columnCount();
  if (count > 0) {
    std::vector<int32_t> weights;
    int64_t total = 0;
    for (const auto &column : model_->Columns()) {
      const int32_t w = config_.columns[size_t(column.entry)].Width;
      weights.push_back(w);
      total += w;
    }
    const std::vector<int> widths =
        FitColumnWidths(weights, total, MainView->viewport()->width());
    for (int i = 0; i < count; ++i) MainView->setColumnWidth(i, std::max(0, widths[size_t(i)]));
  }
  PlaceColumnControls();
  Bevel1->resize(MainView->width(), Bevel1->height());
}

void TForm1::PlaceColumnControls() {
  std::vector<int> widths;
  for (int i = 0; i < model_->columnCount(); ++i) widths.push_back(MainView->columnWidth(i));
  const std::vector<ColumnPlace> places = PlaceColumns(widths, MainView->x(), MainView->width());
  for (size_t i = 0; i < places.size() && i < filterBoxes_.size(); ++i) {
    const int w = std::max(0, places[i].width);
    QWidget *box = filterBoxes_[i];
    box->setGeometry(places[i].left, box->y(), w, box->height());
    QToolButton *button = sortButtons_[i];
    button->setGeometry(places[i].left + 1, button->y(), w, button->height());
  }
}

int TForm1::SelectedRow() const {
  const QModelIndexList rows = MainView->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

int32_t TForm1::SelectedRecord() const {
  const int row = SelectedRow();
  return row < 0 ? -1 : int32_t(model_->RecordAt(row));
}

void TForm1::SelectRow(int row, bool makeCurrent, bool scroll) {
  const QModelIndex index = model_->index(row, 0);
  QItemSelectionModel *selection = MainView->selectionModel();
  const auto flags = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
  if (makeCurrent) selection->setCurrentIndex(index, flags);
  else selection->select(index, flags);
  if (scroll) MainView->scrollTo(index);
}

void TForm1::LeaveListForSearchBox() {
  MainView->selectionModel()->clearSelection();
  MainView->selectionModel()->clearCurrentIndex();
  Edit1->setFocus();
}

void TForm1::MoveSelection(bool down) {
  const int count = model_->rowCount();
  if (count == 0) return;
  const int i = SelectedRow();
  if (i < 0) {
    // No row to move from: Down starts at the first row, Up at the last.
    SelectRow(down ? 0 : count - 1, true, !cardOpen_);
    return;
  }
  const bool atEnd = down ? i == count - 1 : i == 0;
  if (atEnd) {
    if (!cardOpen_) LeaveListForSearchBox();
    return;
  }
  SelectRow(down ? i + 1 : i - 1, true, !cardOpen_);
}

CardEnvironment TForm1::MakeCardEnvironment() {
  CardEnvironment env;
  env.layout = &config_.layout;
  env.attributes = &attributes_;
  env.lines = &lines_;
  env.separator = config_.separator;
  env.pictureDir = pictureDir_;
  env.pictureDirExists = pictureDirExists_;
  env.mailDomain = config_.mailDomain;
  env.dialogs = &dialogs_;
  env.urlOpener = &urlOpener_;
  return env;
}

void TForm1::ShowCard(const CardEnvironment &env, int32_t record) {
  murel::viewer::ShowCard(this, *this, env, record);
}

void TForm1::MainViewDblClick() {
  const int row = SelectedRow();
  if (row < 0 || config_.layout.empty()) return;
  currentRecord_ = int32_t(model_->RecordAt(row));
  struct CardOpenScope {
    bool &flag;
    explicit CardOpenScope(bool &f) : flag(f) { flag = true; }
    ~CardOpenScope() { flag = false; }
  };
  {
    CardOpenScope open(cardOpen_);
    ShowCard(MakeCardEnvironment(), currentRecord_);
  }
  const int after = SelectedRow();
  if (after >= 0) MainView->scrollTo(model_->index(after, 0));
  if (heldResult_) {
    auto held = std::move(*heldResult_);
    heldResult_.reset();
    WorkDone(held.first, std::move(held.second));
  }
}

bool TForm1::Edit1KeyDown(QKeyEvent *event) {
  const int count = model_->rowCount();
  switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
      if (count > 0) {
        MainView->setFocus(Qt::OtherFocusReason);
        SelectRow(event->key() == Qt::Key_Down ? 0 : count - 1, true, true);
      }
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      for (QWidget *box : filterBoxes_)
        if (auto *edit = qobject_cast<QLineEdit *>(box)) edit->clear();
      if (Edit1->selectedText().size() == Edit1->text().size()) {
        MainViewDblClick();
      } else {
        RunSearch();
        Edit1->selectAll();
      }
      return true;
    default:
      return false;
  }
}

bool TForm1::FilterKeyDown(QWidget *box, QKeyEvent *event) {
  if (IsEnter(event)) {
    Edit1->clear();
    RunSearch();
    return true;
  }
  const bool up = event->key() == Qt::Key_Up;
  if ((up || event->key() == Qt::Key_Down) && qobject_cast<QLineEdit *>(box)) {
    const int count = model_->rowCount();
    if (count > 0) {
      MainView->setFocus(Qt::OtherFocusReason);
      SelectRow(up ? count - 1 : 0, false, false);
    }
    return true;
  }
  return false;
}

void TForm1::FilterComboChange(QComboBox *box) {
  Q_UNUSED(box);
  RunSearch();
  Edit1->selectAll();
}

bool TForm1::MainViewKeyDown(QKeyEvent *event) {
  if (IsEnter(event)) {
    MainViewDblClick();
    return true;
  }
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
      MoveSelection(event->key() == Qt::Key_Down);
      return true;
    default:
      return false;
  }
}

void TForm1::MainViewResize() {
  MainView->resize(std::max(0, MainArea->width() - 4), std::max(0, MainArea->height() - 72));
}

void TForm1::MainAreaResize() {
  MainView->setUpdatesEnabled(false);
  MainViewResize();
  FitColumns();
  MainView->setUpdatesEnabled(true);
}

bool TForm1::eventFilter(QObject *watched, QEvent *event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress) {
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == MainView && IsPagingKey(key)) {
      // The list moves its current row by pages or to an end itself (with or without
      // Ctrl); the row is scrolled into view after that.
      QMetaObject::invokeMethod(
          this, [this] { MainView->scrollTo(MainView->currentIndex()); }, Qt::QueuedConnection);
    }
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
      return QMainWindow::eventFilter(watched, event);
    if (watched == Edit1) return Edit1KeyDown(key);
    if (watched == MainView) return MainViewKeyDown(key);
    for (QWidget *box : filterBoxes_)
      if (watched == box) return FilterKeyDown(box, key);
  } else if (type == QEvent::ToolTip && watched == MainView->viewport()) {
    return ShowCellToolTip(static_cast<QHelpEvent *>(event));
  } else if (type == QEvent::Resize) {
    if (watched == MainArea) {
      MainAreaResize();
    } else if (watched == MainView->viewport()) {
      // The list's inner width changes when its scroll bar comes or goes.
      FitColumns();
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace murel::viewer
