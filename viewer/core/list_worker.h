#pragma once
// Runs the result list's searches and sorts on a worker thread, one at a time, so the
// window goes on painting, scrolling and taking keys while millions of rows are found or
// sorted. A newer request supersedes the one that waits and the one that runs: the engine
// cannot stop a search or sort half-way, so a superseded request runs to its end, but its
// rows are dropped and only the newest request's rows are handed back, on the thread that
// owns the worker, through the done callback. Each request holds the data set it runs on:
// a request on a data set that was replaced meanwhile runs on it to its end, and the data
// set goes once the request does.
#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "viewer/core/data_set.h"
#include "viewer/core/kept_entry.h"
#include "viewer/search/search_engine.h"

class QThread;

namespace murel::viewer {

class ListWorker : public QObject {
  Q_OBJECT
 public:
  struct Request {
    DataSetPtr data;     // the data set the request runs on (never null)
    bool search = true;  // search, then sort the rows found; false: sort `rows` only
    std::string text;    // the search box text (a search)
    FilterChoices filters;             // upper-cased filter texts per column table entry
    std::vector<uint32_t> rows;        // the rows to sort (a sort)
    int sortEntry = -1;                // the column table entry to sort by
    // A search that narrows an earlier one tests only that one's rows; when they are
    // sorted by sortEntry already, so are the rows found.
    std::shared_ptr<const std::vector<uint32_t>> within;
    bool withinSorted = false;
    bool typing = false;  // asked for by search while typing
    // The entry to find in the rows found (see FindKeptEntry); nothing: none.
    std::optional<KeptEntry> keep;
  };
  // What came back: the rows, and where the kept entry is among them (-1: not there).
  struct Result {
    std::optional<std::vector<uint32_t>> rows;
    int64_t keptRecord = -1;
  };
  // The request's rows, sorted; nothing when the search ended early (nothing to search for).
  using Done = std::function<void(const Request &request, Result result)>;

  explicit ListWorker(Done done, QObject *parent = nullptr);
  // Waits for a request that runs.
  ~ListWorker() override;

  // Starts the request, or lets it wait for the one that runs (which it supersedes).
  void Start(Request request);
  // A request runs or waits.
  bool Busy() const { return thread_ != nullptr; }
  // The newest request (the one whose rows will be handed back), without its rows; null
  // when nothing runs.
  const Request *Newest() const;
  // Waits for the request that runs and drops its rows and the waiting request; nothing
  // is handed back.
  void Stop();
  // Runs a request on the calling thread (what the worker thread runs).
  static Result Run(const Request &request, std::optional<std::vector<uint32_t>> rows = {});

 private:
  struct Job;
  void Launch(Request request);
  void Finished(uint64_t id);

  Done done_;
  QThread *thread_ = nullptr;
  std::shared_ptr<Job> running_;
  std::optional<Request> waiting_;
  uint64_t launched_ = 0;  // numbers the jobs, so a late signal of a stopped one is known
};

}  // namespace murel::viewer
