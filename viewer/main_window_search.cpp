// The main window's search, sorting, keys, selection moves and column sizing.
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <algorithm>

#include "viewer/column_layout.h"
#include "viewer/filter_combo.h"
#include "viewer/main_window.h"
#include "viewer/result_model.h"
#include "platform/widgets/wait_cursor.h"
#include "viewer/search/search_engine.h"
#include "viewer/search/status_format.h"
#include "formats/error.h"
#include "formats/text.h"
#include "platform/dialogs.h"
#include "platform/qt_text.h"
#include "platform/translations.h"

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
  filterTexts_.assign(config_.columns.size(), {});
  for (QWidget *box : filterBoxes_) {
    QStringList texts;
    if (auto *edit = qobject_cast<QLineEdit *>(box)) texts.append(edit->text());
    else if (auto *combo = qobject_cast<FilterCombo *>(box)) texts = combo->Choices();
    else if (auto *plain = qobject_cast<QComboBox *>(box)) texts.append(plain->currentText());
    const int position = ColumnPosition(config_, Tag(box));
    if (position < 0) continue;
    std::vector<std::string> upper;
    for (const QString &text : texts) {
      std::string value = platform::FromQString(text);
      UpperCaseInPlace(value);
      if (!value.empty()) upper.push_back(std::move(value));
    }
    // Several chosen values filter together; the column's filter text names the first.
    if (!upper.empty()) config_.columns[size_t(position)].FilterText = upper.front();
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

void TForm1::RunSearch() { StartSearch(false); }

void TForm1::StartSearch(bool typing) {
  typingTimer_->stop();
  if (loading_) {
    // The lines are not there yet: the search runs once they are.
    searchPending_ = true;
    return;
  }
  ScheduleStateSave();
  restoredSearchPending_ = false;
  RememberSelection();
  CollectFilters();
  std::string text = platform::FromQString(Edit1->text());
  asked_ = NarrowBase{text, filterTexts_, SortEntry(), nullptr};
  // A search that narrows the last one tests only that one's rows, which are in order
  // already when they were sorted by the same column.
  std::shared_ptr<const std::vector<uint32_t>> within;
  bool withinSorted = false;
  if (narrowBase_ && SearchNarrows(narrowBase_->text, narrowBase_->filters, text, filterTexts_)) {
    within = narrowBase_->rows;
    withinSorted = narrowBase_->sortEntry == SortEntry();
  }
  lastSearchNarrowed_ = within != nullptr;
  if (InBackground(within ? within->size() : lines_.size())) {
    ListWorker::Request request;
    request.text = std::move(text);
    request.filters = filterTexts_;
    request.sortEntry = SortEntry();
    request.within = std::move(within);
    request.withinSorted = withinSorted;
    // The list empties at once; the rows come when the worker has found and sorted them.
    // While typing the rows stay until the next ones are there.
    if (!typing) model_->SetRows({});
    StartWork(std::move(request), tr("Searching…"));
    return;
  }
  auto rows = within ? engine_->SearchWithin(text, filterTexts_, *within)
                     : engine_->SearchChoices(text, filterTexts_);
  if (rows && !(within && withinSorted)) {
    platform::WaitCursor wait;
    engine_->Sort(*rows, SortEntry());
  }
  ShowSearchResult(std::move(rows), asked_);
}

void TForm1::ShowSearchResult(std::optional<std::vector<uint32_t>> rows, const NarrowBase &query) {
  if (!rows) {
    // Nothing to search for: the list is emptied, and the status text with it.
    narrowBase_.reset();
    model_->SetRows({});
    statusPanel_->clear();
    return;
  }
  // While the search follows the typing, the next keystroke's search may narrow this one.
  // A text with an empty word (a blank just typed) finds nothing and narrows nothing: the
  // result before it stays the one to narrow.
  const std::vector<std::string> words = SplitSearchWords(query.text);
  const bool anyEmptyWord =
      std::any_of(words.begin(), words.end(), [](const std::string &w) { return w.empty(); });
  {
    platform::WaitCursor wait;
    MainView->setUpdatesEnabled(false);
    model_->SetRows(std::move(*rows));
    // The list's rows are shared, not copied.
    if (!SearchWhileTyping()) {
      narrowBase_.reset();
    } else if (!anyEmptyWord) {
      narrowBase_ = query;
      narrowBase_->rows = model_->SharedRows();
    }
    SelectKeptRecord();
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
    dialogs_.ShowMessage(this, platform::TranslatedText(e.Text()));
  }
}

void TForm1::SortButtonClick(QToolButton *button) {
  sortColumn_ = Tag(button);
  ShowSortIndicator();
  // Later sorts by this column, of any number of rows, walk its kept order.
  if (engine_) engine_->PrepareOrder(SortEntry());
  ScheduleStateSave();
  const ListWorker::Request *newest = heldResult_ ? &heldResult_->first : worker_->Newest();
  if (newest && newest->search) {
    // A search is on its way: it is asked for again, sorted by the new column.
    ListWorker::Request again = *newest;
    again.sortEntry = SortEntry();
    again.withinSorted = false;
    StartWork(std::move(again), tr("Searching…"));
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
    StartWork(std::move(request), tr("Sorting…"));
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
    // The selected entry stays in sight wherever the sort moved it.
    if (it != sorted.end()) SelectRow(int(it - sorted.begin()), wasCurrent, true);
  }
}

void TForm1::RememberSelection() {
  // A list emptied for a search on its way keeps the record remembered before.
  if (SelectedRow() >= 0) keptRecord_ = SelectedRecord();
  else if (model_->rowCount() > 0) keptRecord_ = -1;
}

void TForm1::SelectKeptRecord() {
  const auto &rows = model_->Rows();
  const auto it = keptRecord_ < 0 ? rows.end() : std::find(rows.begin(), rows.end(), uint32_t(keptRecord_));
  if (it == rows.end()) {
    // A new result starts at its first row, wherever the previous one was scrolled to.
    MainView->scrollToTop();
    return;
  }
  const int row = int(it - rows.begin());
  SelectRow(row, true, false);
  MainView->scrollTo(model_->index(row, 0), QAbstractItemView::PositionAtCenter);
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
    ShowSearchResult(std::move(rows), NarrowBase{request.text, request.filters, request.sortEntry, nullptr});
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
    // Columns whose width the user dragged keep it; the others share the rest of the room
    // by their weights, the last of them taking what is left.
    std::vector<int32_t> weights;
    int64_t total = 0;
    int room = MainView->viewport()->width();
    for (int i = 0; i < count; ++i) {
      const int dragged = size_t(i) < draggedWidths_.size() ? draggedWidths_[size_t(i)] : -1;
      if (dragged >= 0) {
        room -= dragged;
        continue;
      }
      const int32_t w = config_.columns[size_t(model_->Columns()[size_t(i)].entry)].Width;
      weights.push_back(w);
      total += w;
    }
    const std::vector<int> fitted = FitColumnWidths(weights, total, std::max(0, room));
    size_t next = 0;
    for (int i = 0; i < count; ++i) {
      const int dragged = size_t(i) < draggedWidths_.size() ? draggedWidths_[size_t(i)] : -1;
      const int width = dragged >= 0 ? dragged : fitted[next++];
      MainView->setColumnWidth(i, std::max(0, width));
    }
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
  // Of several selected rows, the one with the focus mark; else the first.
  const QItemSelectionModel *selection = MainView->selectionModel();
  const QModelIndex current = MainView->currentIndex();
  if (current.isValid() && selection->isRowSelected(current.row(), {})) return current.row();
  int first = -1;
  for (const QItemSelectionRange &range : selection->selection())
    if (first < 0 || range.top() < first) first = range.top();
  return first;
}

std::vector<uint32_t> TForm1::SelectedRecords() const {
  // Ranges, not indexes: a whole list of millions of rows selected is one range.
  std::vector<std::pair<int, int>> ranges;
  for (const QItemSelectionRange &range : MainView->selectionModel()->selection())
    ranges.emplace_back(range.top(), range.bottom());
  std::sort(ranges.begin(), ranges.end());
  std::vector<uint32_t> records;
  int next = 0;  // rows before this one are taken
  for (const auto &[top, bottom] : ranges)
    for (int r = std::max(top, next); r <= bottom && r < model_->rowCount(); ++r) {
      records.push_back(model_->RecordAt(r));
      next = r + 1;
    }
  return records;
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
  env.configDir = startup_.configDir;
  env.shares = places_.shares;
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
      if (restoredSearchPending_) {
        // The search and filters remembered from the last run are shown, not run: the
        // first Enter runs them as they are.
        RunSearch();
        Edit1->selectAll();
        return true;
      }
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
    // Shift with Up or Down widens the selection, as the list does by itself.
    if (watched == MainView && (key->modifiers() & Qt::ShiftModifier) &&
        (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down))
      return QMainWindow::eventFilter(watched, event);
    if (watched == Edit1) return Edit1KeyDown(key);
    if (watched == MainView) return MainViewKeyDown(key);
    for (QWidget *box : filterBoxes_)
      if (watched == box) return FilterKeyDown(box, key);
  } else if (auto *button = qobject_cast<QToolButton *>(watched);
             button && button->property("tag").isValid() && DragColumnEdge(button, event)) {
    return true;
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
