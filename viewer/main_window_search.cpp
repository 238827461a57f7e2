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
#include <QStatusBar>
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
  const ViewerConfig &config = Config();
  filterTexts_.assign(config.columns.size(), {});
  for (QWidget *box : filterBoxes_) {
    QStringList texts;
    if (auto *edit = qobject_cast<QLineEdit *>(box)) texts.append(edit->text());
    else if (auto *combo = qobject_cast<FilterCombo *>(box)) texts = combo->Choices();
    else if (auto *plain = qobject_cast<QComboBox *>(box)) texts.append(plain->currentText());
    const int position = ColumnPosition(config, Tag(box));
    if (position < 0) continue;
    std::vector<std::string> upper;
    for (const QString &text : texts) {
      std::string value = platform::FromQString(text);
      UpperCaseInPlace(value);
      if (!value.empty()) upper.push_back(std::move(value));
    }
    // Several chosen values filter together.
    filterTexts_[size_t(position)] = std::move(upper);
  }
}

Question TForm1::CollectQuestion() {
  CollectFilters();
  return Question{platform::FromQString(Edit1->text()), filterTexts_, SortEntry()};
}

int TForm1::SortEntry() const {
  const ViewerConfig &config = Config();
  if (sortColumn_ < 0 || size_t(sortColumn_) >= config.visibleEntries.size()) return -1;
  return config.visibleEntries[size_t(sortColumn_)];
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
  // A note on an update is read by now.
  StatusBar1->clearMessage();
  RememberSelection();
  // A result held back for an open card is stale now.
  heldResult_.reset();
  if (session_->Search(CollectQuestion(), typing)) {
    // The list empties at once; the rows come when the worker has found and sorted them.
    // While typing the rows stay until the next ones are there.
    if (!typing) model_->SetRows({});
    Working(tr("Searching…"));
  }
}

void TForm1::ShowAnswer(Answer answer) {
  if (cardOpen_) {
    // The card walks the list as it is: the new rows wait until it closes.
    heldResult_ = std::move(answer);
    return;
  }
  // Answered on the spot while the worker is idle, or the newest request came back.
  if (!session_->Working()) workCursor_.reset();
  if (answer.search) {
    ShowSearchResult(answer);
  } else {
    statusPanel_->setText(statusBeforeSort_);
    ShowSortResult(answer);
  }
}

void TForm1::ShowSearchResult(const Answer &answer) {
  searchShown_ = answer.rows != nullptr;
  if (!answer.rows) {
    // Nothing to search for: the list is emptied, and the status text with it.
    model_->SetResult(answer.data, nullptr);
    statusPanel_->clear();
    return;
  }
  {
    platform::WaitCursor wait;
    MainView->setUpdatesEnabled(false);
    // The list's rows are shared, not copied.
    model_->SetResult(answer.data, answer.rows);
    // After a change of data set the entry kept is the one found in the new lines.
    if (answer.keptAsked) keptRecord_ = answer.keptRecord;
    SelectKeptRecord();
    MainView->setUpdatesEnabled(true);
    FitColumns();
  }
  if (!nothingToShow_.isEmpty()) {
    // No configuration or no data: the status keeps saying so rather than counting none.
    statusPanel_->setText(nothingToShow_);
    return;
  }
  // A format that cannot be used was reported when the configuration was read: the
  // status text stays empty.
  if (answer.data->StatusFormatError()) {
    statusPanel_->clear();
    return;
  }
  try {
    const std::string status =
        FormatStatus(answer.data->Config().statusFormat, int32_t(answer.rows->size()),
                     int32_t(answer.data->Lines().size()));
    statusPanel_->setText(platform::ToQString(status));
  } catch (const Error &) {
    statusPanel_->clear();
  }
}

void TForm1::SortButtonClick(QToolButton *button) {
  sortColumn_ = Tag(button);
  ShowSortIndicator();
  // Later sorts by this column, of any number of rows, walk its kept order.
  Data()->PrepareOrder(SortEntry());
  ScheduleStateSave();
  StatusBar1->clearMessage();
  const bool searchOnItsWay = heldResult_ ? heldResult_->search
                                          : session_->Newest() && session_->Newest()->search;
  if (searchOnItsWay) {
    // A search is on its way: it is asked for again, sorted by the new column.
    Question again = session_->Asked();
    again.sortEntry = SortEntry();
    heldResult_.reset();
    session_->ForgetNarrowing();
    if (session_->Search(std::move(again), false)) Working(tr("Searching…"));
    return;
  }
  // The engine's sort keeps record-number order among equal keys, whatever order the
  // rows are in now. The rows are those of the data set the list shows.
  heldResult_.reset();
  // The status text the sort gives back: the one before the first of the sorts.
  if (!workCursor_) statusBeforeSort_ = statusPanel_->text();
  const DataSetPtr data = model_->Data() ? model_->Data() : Data();
  if (session_->Sort(data, model_->Rows(), SortEntry())) Working(tr("Sorting…"));
}

void TForm1::ShowSortResult(const Answer &answer) {
  // The selected row keeps its selection (and the focus mark) when it moves.
  const int selected = SelectedRow();
  const int64_t selectedRecord = selected >= 0 ? int64_t(model_->RecordAt(selected)) : -1;
  const bool wasCurrent = selected >= 0 && MainView->currentIndex().row() == selected;
  platform::WaitCursor wait;
  model_->SetResult(answer.data, answer.rows);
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

void TForm1::Working(const QString &status) {
  if (!workCursor_) workCursor_.emplace();
  statusPanel_->setText(status);
}

void TForm1::StopWork() {
  session_->Stop();
  heldResult_.reset();
  workCursor_.reset();
}

bool TForm1::Working() const { return session_->Working() || heldResult_.has_value(); }

void TForm1::WaitForWork() { session_->WaitForWork(); }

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
      const int32_t w = Config().columns[size_t(model_->Columns()[size_t(i)].entry)].Width;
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

CardEnvironment TForm1::MakeCardEnvironment(const DataSet &data, AttributeTable &attributes) {
  CardEnvironment env;
  env.layout = &data.Config().layout;
  env.attributes = &attributes;
  env.lines = &data.Lines();
  env.separator = data.Config().separator;
  env.pictureDir = pictureDir_;
  env.pictureDirExists = pictureDirExists_;
  env.configDir = startup_.configDir;
  env.shares = places_.shares;
  env.mailDomain = data.Config().mailDomain;
  env.columns = &data.Config().columns;
  env.dialogs = &dialogs_;
  env.urlOpener = &urlOpener_;
  return env;
}

void TForm1::ShowCard(const CardEnvironment &env, int32_t record) {
  murel::viewer::ShowCard(this, *this, env, record);
}

void TForm1::MainViewDblClick() {
  const int row = SelectedRow();
  // The card shows the entry of the data set the list shows, and holds that data set
  // until it closes, whatever replaces it meanwhile.
  const DataSetPtr data = model_->Data();
  if (row < 0 || !data || data->Config().layout.empty()) return;
  currentRecord_ = int32_t(model_->RecordAt(row));
  AttributeTable attributes = data->Attributes();
  struct CardOpenScope {
    bool &flag;
    explicit CardOpenScope(bool &f) : flag(f) { flag = true; }
    ~CardOpenScope() { flag = false; }
  };
  {
    CardOpenScope open(cardOpen_);
    ShowCard(MakeCardEnvironment(*data, attributes), currentRecord_);
  }
  const int after = SelectedRow();
  if (after >= 0) MainView->scrollTo(model_->index(after, 0));
  if (heldResult_) {
    Answer held = std::move(*heldResult_);
    heldResult_.reset();
    ShowAnswer(std::move(held));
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
