// Building a data set, and freeing it away from the window's thread: at ten million lines
// the lines, the index and the kept orders take a second and more to give back, which no
// window should wait for.
#include "viewer/core/data_set.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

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

// Frees data sets one after the other on a thread of its own; the thread ends with the
// program, after freeing what is left (unless the program leaves them to the system).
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
      if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
  }

  void Leave() { leaving_.store(true); }

  void WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !freeing_; });
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return ending_ || !queue_.empty(); });
      if (queue_.empty()) return;
      const DataSet *data = queue_.front();
      queue_.pop_front();
      freeing_ = true;
      lock.unlock();
      if (!leaving_.load()) delete data;
      lock.lock();
      freeing_ = false;
      idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<const DataSet *> queue_;
  bool ending_ = false;
  bool freeing_ = false;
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
  // A large list gets the search index, built while the window is in use; smaller ones are
  // scanned fast enough. Then the order of the sort column, so that the first search sorts
  // by walking it.
  data->engine_->SetIndexLines(options.indexedLines);
  data->engine_->StartIndexing();
  if (options.sortEntry >= 0) data->engine_->PrepareOrder(options.sortEntry);
  if (options.ready) {
    data->engine_->WaitForIndex();
    data->engine_->WaitForOrders();
  }
  TheReaper();  // made before the first data set, so it outlives them all
  return DataSetPtr(data.release(), [](const DataSet *d) { TheReaper().Free(d); });
}

DataSetPtr EmptyDataSet() { return MakeDataSet(ViewerConfig(), LineList()); }

void LeaveDataSetsToTheSystem() { TheReaper().Leave(); }

void WaitForDataSetsFreed() { TheReaper().WaitIdle(); }

}  // namespace murel::viewer
