#pragma once
// The viewer's main window: the search box, one header button and one filter box per
// visible column, the result list and the status bar. It keeps no data: the directory is
// the session's data set, which start-up and every refresh build on a thread and hand
// over in one step; the window asks the session its questions and shows the answers.
// The tray, hiding and the single-instance guard attach from outside.
#include <QMainWindow>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "viewer/card/detail_card.h"
#include "viewer/core/data_refresh.h"
#include "viewer/core/data_set.h"
#include "viewer/core/search_session.h"
#include "viewer/search/search_engine.h"
#include "viewer/startup/viewer_config.h"
#include "viewer/startup/viewer_startup.h"
#include "formats/data_file.h"
#include "formats/layout_records.h"
#include "platform/widgets/wait_cursor.h"
#include "viewer/view_state.h"

class QAction;
class QComboBox;
class QFrame;
class QHelpEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QProgressBar;
class QStatusBar;
class QTableView;
class QThread;
class QTimer;
class QToolButton;

namespace murel::platform {
class Dialogs;
class UrlOpener;
}  // namespace murel::platform

namespace murel::viewer {

class ResultModel;
class SearchEngine;

class TForm1 : public QMainWindow, public CardHost {
  Q_OBJECT
 signals:
  // The data were updated (at start and by a refresh): the tray icon's new tooltip.
  void dataUpdated(const QString &toolTip);

 public:
  // programDir: the folder of the program file. Murel.ini is looked for there, then in
  // the configuration folders; the local copies Murel.cfg and Murel.Dat are kept there
  // when the folder is writable, else in the user's cache folder.
  TForm1(platform::Dialogs &dialogs, platform::UrlOpener &urlOpener, const QString &programDir,
         QWidget *parent = nullptr);
  // The same with the places given.
  TForm1(platform::Dialogs &dialogs, platform::UrlOpener &urlOpener, StartupPlaces places,
         QWidget *parent = nullptr);
  ~TForm1() override;

  // Search and list operations. A search over at least BackgroundThreshold() lines, and a
  // sort of at least that many rows, runs on the list's worker thread: the list empties at
  // once (a search) or keeps its rows (a sort) and shows the result when it is there, with
  // the wait cursor meanwhile; a newer search or sort supersedes it. Smaller ones run at
  // once.
  void RunSearch();
  void CollectFilters();
  void SortButtonClick(QToolButton *button);
  void FitColumns();
  void PlaceColumnControls();
  void MainViewDblClick();

  // Key handlers; each returns true when it consumed the key.
  bool Edit1KeyDown(QKeyEvent *event);
  bool FilterKeyDown(QWidget *box, QKeyEvent *event);
  void FilterComboChange(QComboBox *box);
  bool MainViewKeyDown(QKeyEvent *event);

  // Sizing handlers.
  void MainAreaResize();
  void MainViewResize();

  // Taking the result elsewhere. CopyRows puts the selected rows' visible cells on the
  // clipboard as tab-separated text; ExportResult writes the whole result (or the
  // selected rows) as a CSV file, with progress and a way to cancel for large results.
  void CopyRows();
  void ExportResult(bool selectedOnly);
  // Empties the search box and every filter box; the list then shows what an empty search
  // shows (nothing).
  void ClearFilters();
  // Search while typing: the result follows the search box 150 ms after the last key.
  void SetSearchWhileTyping(bool on);
  bool SearchWhileTyping() const;
  static constexpr int kTypingPauseMs = 150;
  // F6: search box, result list, filter boxes, search box again.
  void CycleFocus();
  // The desktop's search hands over: `text` searched with every filter empty, returning
  // once the result is shown; then a record of the result selected with its card open
  // (false when the result does not hold it).
  void SearchFor(const QString &text);
  bool OpenRecord(uint32_t record);
  // The record numbers of the selected rows, in list order.
  std::vector<uint32_t> SelectedRecords() const;
  // The state file of this window (empty: nothing is remembered), and writing it now.
  const QString &StateFile() const { return stateFile_; }
  void SaveViewState();
  // Whether the last search tested only the rows of the search before it.
  bool LastSearchNarrowed() const { return session_->LastSearchNarrowed(); }

  // CardHost: the card moves the selection and reads the selected record.
  void MoveSelection(bool down) override;
  int32_t SelectedRecord() const override;

  // Staying current: the share is checked every DataRefresh::kInterval while the window
  // runs, when it comes back from the notification area or a second start, and on
  // File > Reload (F5), which also takes local copies that differ from those in use.
  // An update is swapped in by TakeData and said once in the status bar; a failure leaves
  // the data as they are and is said once there too.
  void CheckForUpdates();
  void Reload();
  DataRefresh &Refresh() const { return *refresh_; }
  // The status bar's note on the last update or failure (empty once the user searched).
  QString StatusMessage() const;
  // The tray icon's tooltip: when the data were last updated.
  const QString &TrayToolTip() const { return trayToolTip_; }

  // Start-up runs on a thread of its own once the window exists. Loading() is true until
  // the lines are ready; WaitForStartup runs the event loop until then.
  bool Loading() const { return loading_; }
  void WaitForStartup();

  // State, for the shell and for tests. StartMinimized is known before start-up ends: it
  // comes from the configuration copy of the last start.
  bool StartMinimized() const { return minimizeAtStart_; }
  bool CardOpen() const { return cardOpen_; }
  int32_t CurrentRecord() const { return currentRecord_; }
  int SortColumn() const { return sortColumn_; }
  // The search session and its current data set.
  SearchSession &Session() const { return *session_; }
  const DataSetPtr &Data() const { return session_->Data(); }
  const ViewerConfig &Config() const { return shown_->Config(); }
  const LineList &Lines() const { return Data()->Lines(); }
  // The engine of the current data set, for tests and benchmarks to wait for its index
  // and orders.
  SearchEngine *Engine() const { return const_cast<SearchEngine *>(&Data()->Engine()); }
  const AttributeTable &Attributes() const { return shown_->Attributes(); }
  const QString &PictureDir() const { return pictureDir_; }
  bool PictureDirExists() const { return pictureDirExists_; }
  QString StatusText() const;
  ResultModel *Model() const { return model_; }

  // The size from which searches and sorts run on the worker thread (see RunSearch).
  static constexpr size_t kBackgroundLines = SearchSession::kBackgroundLines;
  size_t BackgroundThreshold() const { return session_->BackgroundThreshold(); }
  void SetBackgroundThreshold(size_t lines) { session_->SetBackgroundThreshold(lines); }
  // A search or sort runs on the worker thread, or waits to be shown.
  bool Working() const;
  // Runs the event loop until the worker has handed back the newest search or sort (shown
  // at once, or when the card closes if it is open).
  void WaitForWork();

 protected:
  // Shows the detail card of record and returns when it is closed. The card-open flag is
  // set meanwhile.
  virtual void ShowCard(const CardEnvironment &env, int32_t record);

  // Takes a newer data set in one step: the search text, the filters, the sort and the
  // widths stay; a changed configuration brings its columns; the search shown is run
  // again on the new lines, and the selected entry stays selected when they hold it.
  // Searches, sorts, drop-down fills, exports and cards on the old data set go on on it.
  void TakeData(DataSetPtr data);

  bool eventFilter(QObject *watched, QEvent *event) override;
  // Shown again from the tray, the window is there to look someone up: the search box
  // takes the focus, whichever control had it when the window was hidden.
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  bool event(QEvent *event) override;

 private:
  void BuildControls();
  void BuildMenus();
  void FormCreate();
  void CreateColumnControls(const std::string &caption, int column, int entry, int left,
                            int width, bool dropdown, int tabPosition);
  void FinishColumns();
  void NameSearchControls();
  void NameColumnControls(QToolButton *button, QWidget *filterBox, const QString &caption);
  void ShowSortIndicator();
  bool ShowCellToolTip(QHelpEvent *event);
  void ApplyStartupConfig(StartupConfig result, DataSetPtr data);
  void ApplyStartupData(StartupData data, DataSetPtr dataSet);
  // A first window (no remembered place) grows to show the visible columns' values whole,
  // up to 90 % of the screen's width.
  void WidenToContent();
  void EndStartupWithoutColumns();
  void SetLoading(bool loading);
  void DropColumnControls();
  void SayStatusFormatError();
  void RefreshChecked(const RefreshOutcome &outcome, bool forced);
  void SetUpdated(const DataSet &data);

  Question CollectQuestion();
  void Working(const QString &status);
  void ShowAnswer(Answer answer);
  void ShowSearchResult(const Answer &answer);
  void ShowSortResult(const Answer &answer);
  void StopWork();

  int SelectedRow() const;
  void SelectRow(int row, bool makeCurrent, bool scroll);
  void RememberSelection();
  void SelectKeptRecord();
  void StartSearch(bool typing);
  void RestoreViewState();
  void ApplyViewStateToColumns();
  ViewState CurrentViewState() const;
  void ScheduleStateSave();
  bool DragColumnEdge(QToolButton *button, QEvent *event);
  void LeaveListForSearchBox();
  int SortEntry() const;
  CardEnvironment MakeCardEnvironment(const DataSet &data, AttributeTable &attributes);

  // Gives the window its outer size (frame and title bar included) once the window system
  // tells the size of its frame.
  void ApplyOuterSize();

  platform::Dialogs &dialogs_;
  platform::UrlOpener &urlOpener_;
  StartupPlaces places_;

  // Controls, named as their objectName.
  QWidget *Panel1 = nullptr;
  QLabel *Label1 = nullptr;
  QLineEdit *Edit1 = nullptr;
  QWidget *MainArea = nullptr;
  QFrame *Bevel1 = nullptr;
  QTableView *MainView = nullptr;
  QStatusBar *StatusBar1 = nullptr;
  QLabel *statusPanel_ = nullptr;
  QLabel *shareNotice_ = nullptr;  // shares that could not be mounted
  QProgressBar *loadProgress_ = nullptr;  // shown while start-up loads
  QAction *Reload1 = nullptr;
  QAction *Exit1 = nullptr;
  QAction *About1 = nullptr;
  QAction *ExportResult1 = nullptr;
  QAction *ExportSelected1 = nullptr;
  QAction *CopyRows1 = nullptr;
  QAction *ClearFilters1 = nullptr;
  QAction *Find1 = nullptr;
  QAction *SearchWhileTyping1 = nullptr;
  QAction *NextPane1 = nullptr;
  QToolButton *ClearFiltersButton = nullptr;
  std::vector<QToolButton *> sortButtons_;  // SORTORDERk, k = visible column
  std::vector<QWidget *> filterBoxes_;      // FILTERk: a QLineEdit or a QComboBox

  // Start-up state, kept for the whole run.
  std::unique_ptr<QThread> loader_;
  // Set when the window goes: a copy waiting for a share gives up at once.
  std::shared_ptr<std::atomic<bool>> closing_ = std::make_shared<std::atomic<bool>>(false);
  bool loading_ = false;
  bool searchPending_ = false;  // Enter was pressed while the lines were loading
  bool minimizeAtStart_ = false;
  StartupConfig startup_;
  QString nothingToShow_;  // status text when there is no configuration or no data
  QString pictureDir_;
  bool pictureDirExists_ = false;
  ResultModel *model_ = nullptr;

  // The data set whose configuration the columns and their controls show.
  DataSetPtr shown_;
  SearchSession *session_ = nullptr;
  std::optional<platform::WaitCursor> workCursor_;  // while the worker has a request
  QString statusBeforeSort_;  // the status text a sort on the worker gives back
  // An answer that came while the card was open: shown once it closes.
  std::optional<Answer> heldResult_;
  // The list shows the answer to a search (not an empty search, not nothing yet).
  bool searchShown_ = false;
  DataRefresh *refresh_ = nullptr;
  QString lastFailure_;  // said once until an update or a forced check
  QString trayToolTip_;

  // Search state.
  FilterChoices filterTexts_;  // per column table entry, upper-cased
  // The record selected before a search or sort: selected again when it is in the result.
  int64_t keptRecord_ = -1;
  // The remembered search and filters are shown and wait for the first Enter.
  bool restoredSearchPending_ = false;
  QTimer *typingTimer_ = nullptr;
  // Remembered between runs.
  QString stateFile_;
  ViewState savedState_;
  QTimer *stateTimer_ = nullptr;
  std::vector<int> draggedWidths_;  // per visible column; -1 where the weight decides
  int dragColumn_ = -1;
  int dragStartX_ = 0;
  int dragStartWidth_ = 0;
  int sortColumn_ = 0;
  bool cardOpen_ = false;
  int32_t currentRecord_ = -1;
  bool outerSizePending_ = true;
  int contentOuterWidth_ = 0;  // the first window's width for its content; 0: the designed one
};

}  // namespace murel::viewer
