#pragma once
// Keeping the viewer's data current while it runs: a check of the share's configuration
// and data file (their time stamps and sizes, nothing more), and when either changed, new
// local copies taken by the rules of start-up and a new data set built from them, all on
// a thread of its own while the user goes on searching the current data set. The caller
// swaps the new data set in when it comes. Checks run every few minutes and whenever the
// caller asks (the window coming back from the notification area, File > Reload).
#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

#include "viewer/core/data_set.h"
#include "viewer/startup/viewer_startup.h"

namespace murel::viewer {

// Where a data set read by the start-up steps came from. data: null while only the
// configuration is read.
DataSetSource SourceOf(const StartupConfig &config, const StartupData *data);

// The outcome of a check.
struct RefreshOutcome {
  enum class Kind {
    Unchanged,  // the share's files are those of the data set
    Updated,    // data: the new data set, ready to search
    Failed,     // text: what went wrong; the current data set stays
  };
  Kind kind = Kind::Unchanged;
  DataSetPtr data;
  QString text;
};

// One check, on the calling thread. force: take new copies and build a new data set also
// when only the local copies differ from those of the current data set (or are missing).
// options: how to build the new data set. It is returned without its index and order:
// whoever takes it into use asks for them with PrepareOnceFreed, so they are built once the
// data set it replaces is freed, as at start-up.
RefreshOutcome CheckAndBuild(const StartupPlaces &places, const DataSetSource &current,
                             bool force, const DataSetOptions &options);

class DataRefresh : public QObject {
  Q_OBJECT
 public:
  static constexpr std::chrono::milliseconds kInterval = std::chrono::minutes(5);

  // current: the data set to compare with and the build options for its successor, asked
  // on the owning thread as each check begins.
  using Current = std::function<std::pair<DataSetPtr, DataSetOptions>()>;
  DataRefresh(StartupPlaces places, Current current, QObject *parent = nullptr);
  // A check that runs is told to give up, and waited for.
  ~DataRefresh() override;

  // The periodic check: off until Start, then every interval.
  void Start();
  void SetInterval(std::chrono::milliseconds interval);
  std::chrono::milliseconds Interval() const;

  // Checks now, or once the check that runs has ended.
  void Check(bool force);
  bool Busy() const { return thread_ != nullptr; }
  // Runs the event loop until no check runs (tests).
  void WaitForCheck();

 signals:
  // A check ended (on the owning thread).
  void checked(const murel::viewer::RefreshOutcome &outcome, bool forced);

 private:
  void Finished();

  StartupPlaces places_;
  Current current_;
  QTimer timer_;
  QThread *thread_ = nullptr;
  std::shared_ptr<RefreshOutcome> outcome_;
  bool runningForced_ = false;
  bool checkNext_ = false;  // a check was asked for while one ran
  bool forceNext_ = false;
  std::shared_ptr<std::atomic<bool>> cancel_ = std::make_shared<std::atomic<bool>>(false);
};

// The status text of an update: "Updated 14:02: 2 047 entries".
QString UpdatedText(const QTime &when, size_t entries);

}  // namespace murel::viewer
