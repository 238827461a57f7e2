// The result list's worker thread: one request at a time, the newest one's rows handed
// back through the event loop.
#include "viewer/core/list_worker.h"

#include <QThread>

#include "platform/thread_handoff.h"
#include "viewer/search/search_engine.h"

namespace murel::viewer {

// A request on its way through the worker thread. The thread reads the request and writes
// only the rows; the owning thread reads the request meanwhile and the rows once the
// thread has ended.
struct ListWorker::Job {
  uint64_t id = 0;
  Request request;  // without its rows, which moved to `rows`
  std::optional<std::vector<uint32_t>> rows;  // the rows to sort
  Result result;
};

ListWorker::Result ListWorker::Run(const Request &r, std::optional<std::vector<uint32_t>> rows) {
  const SearchEngine &engine = r.data->Engine();
  Result result;
  if (r.search) {
    rows = r.within ? engine.SearchWithin(r.text, r.filters, *r.within)
                    : engine.SearchChoices(r.text, r.filters);
    if (rows && !(r.within && r.withinSorted)) engine.Sort(*rows, r.sortEntry);
  } else if (rows) {
    engine.Sort(*rows, r.sortEntry);
  }
  if (r.keep && rows) result.keptRecord = FindKeptEntry(*r.data, *rows, *r.keep);
  result.rows = std::move(rows);
  return result;
}

ListWorker::ListWorker(Done done, QObject *parent) : QObject(parent), done_(std::move(done)) {}

ListWorker::~ListWorker() { Stop(); }

void ListWorker::Start(Request request) {
  if (thread_) {
    waiting_ = std::move(request);
    return;
  }
  Launch(std::move(request));
}

const ListWorker::Request *ListWorker::Newest() const {
  if (waiting_) return &*waiting_;
  return running_ ? &running_->request : nullptr;
}

void ListWorker::Launch(Request request) {
  auto job = std::make_shared<Job>();
  job->id = ++launched_;
  if (!request.search) job->rows = std::move(request.rows);
  request.rows = {};
  job->request = std::move(request);
  running_ = job;
  thread_ = QThread::create([job] { 
    job->result = Run(job->request, std::move(job->rows));
    platform::HandOver(job.get());
  });
  thread_->setObjectName(QStringLiteral("MurelListWorker"));
  const uint64_t id = job->id;
  connect(thread_, &QThread::finished, this, [this, id] { Finished(id); });
  thread_->start();
}

void ListWorker::Finished(uint64_t id) {
  // The signal of a job that Stop has waited for already finds another job, or none.
  if (!thread_ || !running_ || running_->id != id) return;
  thread_->wait();
  platform::TakeOver(running_.get());
  delete thread_;
  thread_ = nullptr;
  std::shared_ptr<Job> job = std::move(running_);
  if (waiting_) {
    // A newer request came meanwhile: these rows are stale.
    Request next = std::move(*waiting_);
    waiting_.reset();
    Launch(std::move(next));
    return;
  }
  done_(job->request, std::move(job->result));
}

void ListWorker::Stop() {
  waiting_.reset();
  if (!thread_) return;
  thread_->wait();
  platform::TakeOver(running_.get());
  delete thread_;
  thread_ = nullptr;
  running_.reset();
}

}  // namespace murel::viewer
