// Building a data set, and freeing it away from the window's thread: at ten million lines
// the lines, the index and the kept orders take a second and more to give back, which no
// window should wait for.
#include "viewer/core/data_set.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "viewer/search/status_format.h"

namespace murel::viewer {

namespace {

// The empty object attribute table: the root (id 0) and every object id of the layout
// records below the next object id. Its size follows the records, so neither a wild next
// object id nor a stray large id costs memory.
AttributeTable EmptyAttributeTable(const ViewerConfig &config) {
  AttributeTable table;
  if (config.layout.empty() || config.nextObjectId < 0) return table;
  table[0];
  for (size_t i = 1; i < config.layout.size(); ++i) {
    try {
      const int32_t id = ObjectId(config.layout[i]);
      if (id > 0 && id < config.nextObjectId) table[id];
    } catch (const Error &) {
      // A malformed record fails when a card is built; it names no table entry here.
    }
  }
  return table;
}

// Frees data sets one after the other on a thread of its own, and starts the builds of a
// data set that waits for its predecessor to go (PrepareOnceFreed); the thread ends with
// the program, after freeing what is left (unless the program leaves them to the system).
class Reaper {
 public:
  ~Reaper() {
    {
      std::lock_guard lock(mutex_);
      ending_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void Free(const DataSet *data) {
    if (leaving_.load()) return;
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(data);
      StartThread();
    }
    wake_.notify_all();
  }

  void PrepareLater(DataSetPtr data, std::weak_ptr<const DataSet> predecessor, int sortEntry) {
    if (leaving_.load()) return;
    {
      std::lock_guard lock(mutex_);
      pending_.push_back({std::move(data), std::move(predecessor), sortEntry,
                          std::chrono::steady_clock::now() + kPrepareWait});
      StartThread();
    }
    wake_.notify_all();
  }

  void Leave() { leaving_.store(true); }

  void WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && pending_.empty() && !working_; });
  }

 private:
  struct Pending {
    DataSetPtr data;
    std::weak_ptr<const DataSet> predecessor;
    int sortEntry = -1;
    std::chrono::steady_clock::time_point deadline;
  };

  void StartThread() {
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }

  // A build that may start: the freeing is done and its predecessor gone, or it waited long
  // enough. Called with the lock held.
  std::optional<size_t> DuePending() const {
    if (!queue_.empty()) return std::nullopt;
    const auto now = std::chrono::steady_clock::now();
    for (size_t i = 0; i < pending_.size(); ++i)
      if (ending_ || pending_[i].predecessor.expired() || now >= pending_[i].deadline) return i;
    return std::nullopt;
  }

  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      if (!queue_.empty()) {
        const DataSet *data = queue_.front();
        queue_.pop_front();
        working_ = true;
        lock.unlock();
        if (!leaving_.load()) delete data;
        lock.lock();
        working_ = false;
        idle_.notify_all();
        continue;
      }
      if (const std::optional<size_t> due = DuePending()) {
        Pending next = std::move(pending_[*due]);
        pending_.erase(pending_.begin() + std::ptrdiff_t(*due));
        const bool ending = ending_;
        working_ = true;
        lock.unlock();
        // The program ending drops the build; the data set may go here (Free locks).
        if (!leaving_.load() && !ending) next.data->PrepareNow(next.sortEntry);
        next = {};
        lock.lock();
        working_ = false;
        idle_.notify_all();
        continue;
      }
      if (ending_) return;
      if (pending_.empty()) {
        wake_.wait(lock);
      } else {
        auto first = pending_.front().deadline;
        for (const Pending &p : pending_) first = std::min(first, p.deadline);
        wake_.wait_until(lock, first);
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<const DataSet *> queue_;
  std::vector<Pending> pending_;
  bool ending_ = false;
  bool working_ = false;
  std::atomic<bool> leaving_{false};
  std::thread thread_;
};

Reaper &TheReaper() {
  static Reaper reaper;
  return reaper;
}

}  // namespace

DataSet::~DataSet() {
  // The engine's background builds read the lines: it goes first.
  engine_.reset();
}

void DataSet::PrepareNow(int sortEntry) const {
  // A large list gets the search index, built while the window is in use; smaller ones are
  // scanned fast enough. Then the order of the sort column, so that the first search sorts
  // by walking it.
  engine_->StartIndexing();
  if (sortEntry >= 0) engine_->PrepareOrder(sortEntry);
}

DataSetPtr MakeDataSet(ViewerConfig config, LineList lines, DataSetSource source,
                       const DataSetOptions &options) {
  std::unique_ptr<DataSet> data(new DataSet);
  for (FieldDef &column : config.columns) column.FilterText.clear();
  data->config_ = std::move(config);
  data->lines_ = std::move(lines);
  data->source_ = std::move(source);
  data->attributes_ = EmptyAttributeTable(data->config_);
  try {
    (void)FormatStatus(data->config_.statusFormat, 0, 0);
  } catch (const Error &e) {
    data->statusFormatError_ = e.Text();
  }
  data->engine_ = std::make_unique<SearchEngine>(data->lines_, data->config_.separator,
                                                 data->config_.columns);
  data->engine_->SetIndexLines(options.indexedLines);
  data->preparesLater_ = options.deferPreparing;
  if (!options.deferPreparing) data->PrepareNow(options.sortEntry);
  TheReaper();  // made before the first data set, so it outlives them all
  return DataSetPtr(data.release(), [](const DataSet *d) { TheReaper().Free(d); });
}

DataSetPtr EmptyDataSet() { return MakeDataSet(ViewerConfig(), LineList()); }

void LeaveDataSetsToTheSystem() { TheReaper().Leave(); }

void PrepareOnceFreed(DataSetPtr data, std::weak_ptr<const DataSet> predecessor, int sortEntry) {
  if (data) TheReaper().PrepareLater(std::move(data), std::move(predecessor), sortEntry);
}

void WaitForDataSetsFreed() { TheReaper().WaitIdle(); }

}  // namespace murel::viewer
