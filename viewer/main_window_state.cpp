// What the main window remembers between runs (see view_state.h): read when the window is
// made, the columns' part applied once they exist, written a moment after each change and
// when the window closes or goes.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>

#include "formats/error.h"
#include "platform/qt_text.h"
#include "viewer/filter_combo.h"
#include "viewer/main_window.h"

using namespace Qt::StringLiterals;

namespace murel::viewer {

void TForm1::RestoreViewState() {
  stateFile_ = places_.stateFile;
  if (stateFile_.isEmpty()) return;
  savedState_ = ReadViewState(platform::LocalFilePath(stateFile_));
  // The search text is shown, not run: Enter runs it. It stands selected, as Ctrl+F
  // leaves it: the first key typed replaces it.
  Edit1->setText(platform::ToQString(savedState_.searchText));
  Edit1->selectAll();
  restoredSearchPending_ = !savedState_.searchText.empty();
  {
    const QSignalBlocker quiet(SearchWhileTyping1);
    SearchWhileTyping1->setChecked(savedState_.searchWhileTyping);
  }
  if (!savedState_.placed) return;
  // A place on a screen that is no longer there is forgotten: the window opens centred.
  const QRect place(savedState_.left, savedState_.top, savedState_.width, savedState_.height);
  for (const QScreen *screen : QApplication::screens()) {
    if (screen->availableGeometry().intersects(place)) {
      setGeometry(place);
      outerSizePending_ = false;
      return;
    }
  }
}

void TForm1::ApplyViewStateToColumns() {
  const ViewerConfig &config = Config();
  for (size_t k = 0; k < filterBoxes_.size() && k < config.visibleEntries.size(); ++k) {
    const FieldDef &def = config.columns[size_t(config.visibleEntries[k])];
    if (savedState_.sorted && def.Index == savedState_.sortIndex && def.Caption == savedState_.sortCaption)
      sortColumn_ = int(k);
    const SavedColumn *saved = FindSavedColumn(savedState_, def.Index, def.Caption);
    if (!saved) continue;
    if (auto *edit = qobject_cast<QLineEdit *>(filterBoxes_[k])) {
      edit->setText(platform::ToQString(saved->filter));
    } else if (auto *combo = qobject_cast<FilterCombo *>(filterBoxes_[k])) {
      QStringList values;
      for (const std::string &value : saved->choices) values.append(platform::ToQString(value));
      combo->SetChoices(values);
    }
    if (!saved->filter.empty() || !saved->choices.empty()) restoredSearchPending_ = true;
    draggedWidths_[k] = saved->width;
  }
}

ViewState TForm1::CurrentViewState() const {
  const ViewerConfig &config = Config();
  // Without columns (no configuration this time) the columns' part stays as it was read.
  ViewState state = savedState_;
  state.searchText = platform::FromQString(Edit1->text());
  state.searchWhileTyping = SearchWhileTyping();
  if (!filterBoxes_.empty()) {
    state.columns.clear();
    state.sorted = false;
    for (size_t k = 0; k < filterBoxes_.size() && k < config.visibleEntries.size(); ++k) {
      const FieldDef &def = config.columns[size_t(config.visibleEntries[k])];
      SavedColumn column;
      column.index = def.Index;
      column.caption = def.Caption;
      if (auto *edit = qobject_cast<QLineEdit *>(filterBoxes_[k])) {
        column.filter = platform::FromQString(edit->text());
      } else if (auto *combo = qobject_cast<FilterCombo *>(filterBoxes_[k])) {
        for (const QString &value : combo->Choices())
          column.choices.push_back(platform::FromQString(value));
      }
      column.width = k < draggedWidths_.size() ? draggedWidths_[k] : -1;
      if (int(k) == sortColumn_) {
        state.sorted = true;
        state.sortIndex = def.Index;
        state.sortCaption = def.Caption;
      }
      state.columns.push_back(std::move(column));
    }
  }
  const QRect place = geometry();
  state.placed = place.isValid();
  state.left = place.x();
  state.top = place.y();
  state.width = place.width();
  state.height = place.height();
  return state;
}

void TForm1::ScheduleStateSave() {
  if (!stateFile_.isEmpty()) stateTimer_->start();
}

void TForm1::SaveViewState() {
  stateTimer_->stop();
  if (stateFile_.isEmpty()) return;
  try {
    WriteViewState(platform::LocalFilePath(stateFile_), CurrentViewState());
  } catch (const Error &) {
    // The state is a convenience: a folder that cannot be written costs only the state.
  }
}

}  // namespace murel::viewer
