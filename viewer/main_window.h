#pragma once
// The viewer's main window: the search box, one header button and one filter box per
// visible column, the result list and the status bar. FormCreate runs the whole start-up
// (locator file, local copies, settings, line list, column table); the handlers run the
// search and the keys. The tray, hiding and the single-instance guard attach from outside.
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
#include "viewer/list_worker.h"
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
  // The record numbers of the selected rows, in list order.
  std::vector<uint32_t> SelectedRecords() const;
  // The state file of this window (empty: nothing is remembered), and writing it now.
  const QString &StateFile() const { return stateFile_; }
  void SaveViewState();
  // Whether the last search tested only the rows of the search before it.
  bool LastSearchNarrowed() const { return lastSearchNarrowed_; }

  // CardHost: the card moves the selection and reads the selected record.
  void MoveSelection(bool down) override;
  int32_t SelectedRecord() const override;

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
  const ViewerConfig &Config() const { return config_; }
  const LineList &Lines() const { return lines_; }
  // The engine over the lines (null before start-up has made one).
  SearchEngine *Engine() const { return engine_.get(); }
  const AttributeTable &Attributes() const { return attributes_; }
  const QString &PictureDir() const { return pictureDir_; }
  bool PictureDirExists() const { return pictureDirExists_; }
  QString StatusText() const;
  ResultModel *Model() const { return model_; }

  // The size from which searches and sorts run on the worker thread (see RunSearch).
  static constexpr size_t kBackgroundLines = 250000;
  size_t BackgroundThreshold() const { return backgroundThreshold_; }
  void SetBackgroundThreshold(size_t lines) { backgroundThreshold_ = lines; }
  // A search or sort runs on the worker thread, or waits to be shown.
  bool Working() const;
  // Runs the event loop until the worker has handed back the newest search or sort (shown
  // at once, or when the card closes if it is open).
  void WaitForWork();

 protected:
  // Shows the detail card of record and returns when it is closed. The card-open flag is
  // set meanwhile.
  virtual void ShowCard(const CardEnvironment &env, int32_t record);

  // Puts a new engine over the current line list and column table, for new settings or new
  // data. A search or sort on the worker is waited for and dropped; the list empties.
  void ReplaceEngine();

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
  void ApplyStartupConfig(StartupConfig result);
  void ApplyStartupData(StartupData data);
  // A first window (no remembered place) grows to show the visible columns' values whole,
  // up to 90 % of the screen's width.
  void WidenToContent();
  void EndStartupWithoutColumns();
  void SetLoading(bool loading);

  bool InBackground(size_t size) const;
  void StartWork(ListWorker::Request request, const QString &status);
  void WorkDone(const ListWorker::Request &request, std::optional<std::vector<uint32_t>> rows);
  struct NarrowBase;
  void ShowSearchResult(std::optional<std::vector<uint32_t>> rows, const NarrowBase &query);
  void ShowSortResult(std::vector<uint32_t> rows);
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
  CardEnvironment MakeCardEnvironment();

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
  ViewerConfig config_;
  LineList lines_;
  AttributeTable attributes_;  // object attribute table
  QString pictureDir_;
  bool pictureDirExists_ = false;
  std::unique_ptr<SearchEngine> engine_;
  ResultModel *model_ = nullptr;

  // Searches and sorts on the worker thread.
  ListWorker *worker_ = nullptr;
  size_t backgroundThreshold_ = kBackgroundLines;
  std::optional<platform::WaitCursor> workCursor_;  // while the worker has a request
  QString statusBeforeSort_;  // the status text a sort on the worker gives back
  // A result that came while the card was open: shown once it closes.
  std::optional<std::pair<ListWorker::Request, std::optional<std::vector<uint32_t>>>> heldResult_;

  // Search state.
  FilterChoices filterTexts_;  // per column table entry, upper-cased
  // The record selected before a search or sort: selected again when it is in the result.
  int64_t keptRecord_ = -1;
  // The last full result without an empty word: a search that narrows it tests only its rows.
  struct NarrowBase {
    std::string text;
    FilterChoices filters;
    int sortEntry = -1;
    std::shared_ptr<const std::vector<uint32_t>> rows;
  };
  std::optional<NarrowBase> narrowBase_;
  // The query of the newest search asked for (shown or on its way).
  NarrowBase asked_;
  bool lastSearchNarrowed_ = false;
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
