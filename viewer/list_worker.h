#pragma once
// Runs the result list's searches and sorts on a worker thread, one at a time, so the
// window goes on painting, scrolling and taking keys while millions of rows are found or
// sorted. A newer request supersedes the one that waits and the one that runs: the engine
// cannot stop a search or sort half-way, so a superseded request runs to its end, but its
// rows are dropped and only the newest request's rows are handed back, on the thread that
// owns the worker, through the done callback.
#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "viewer/search/search_engine.h"

class QThread;

namespace murel::viewer {

class ListWorker : public QObject {
  Q_OBJECT
 public:
  struct Request {
    bool search = true;  // search, then sort the rows found; false: sort `rows` only
    std::string text;    // the search box text (a search)
    FilterChoices filters;             // upper-cased filter texts per column table entry
    std::vector<uint32_t> rows;        // the rows to sort (a sort)
    int sortEntry = -1;                // the column table entry to sort by
    // A search that narrows an earlier one tests only that one's rows; when they are
    // sorted by sortEntry already, so are the rows found.
    std::shared_ptr<const std::vector<uint32_t>> within;
    bool withinSorted = false;
  };
  // The request's rows, sorted; nothing when the search ended early (nothing to search for).
  using Done = std::function<void(const Request &request, std::optional<std::vector<uint32_t>> rows)>;

  explicit ListWorker(Done done, QObject *parent = nullptr);
  // Waits for a request that runs.
  ~ListWorker() override;

  // The engine the requests run on. It must stay until Stop returns or the worker goes.
  void SetEngine(const SearchEngine *engine) { engine_ = engine; }

  // Starts the request, or lets it wait for the one that runs (which it supersedes).
  void Start(Request request);
  // A request runs or waits.
  bool Busy() const { return thread_ != nullptr; }
  // The newest request (the one whose rows will be handed back), without its rows; null
  // when nothing runs.
  const Request *Newest() const;
  // Waits for the request that runs and drops its rows and the waiting request; nothing
  // is handed back. The engine may go afterwards.
  void Stop();

 private:
  struct Job;
  void Launch(Request request);
  void Finished(uint64_t id);

  Done done_;
  const SearchEngine *engine_ = nullptr;
  QThread *thread_ = nullptr;
  std::shared_ptr<Job> running_;
  std::optional<Request> waiting_;
  uint64_t launched_ = 0;  // numbers the jobs, so a late signal of a stopped one is known
};

}  // namespace murel::viewer
