#pragma once
// The directory the viewer shows, as one value that never changes once built: the settings
// read from the configuration copy, the prepared line list, the empty object attribute
// table of the card layout, and the search engine over the lines with its index and kept
// orders. It is shared: the result list, every search, sort, drop-down fill, export and
// card holds the data set it works on, so a newer one can take its place at any moment
// and the old one goes when the last of them lets go, freed on a thread of its own.
// No widgets here: the window, murel-query and the benchmarks build the same value.
#include <QString>
#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "formats/data_file.h"
#include "formats/error.h"
#include "formats/layout_records.h"
#include "platform/files.h"
#include "viewer/search/search_engine.h"
#include "viewer/startup/viewer_config.h"

namespace murel::viewer {

// The object attribute table of a card: one entry per object id of the layout records.
using AttributeTable = std::map<int32_t, FieldDef>;

// Where a data set came from, for the refresh to tell what changed since.
struct DataSetSource {
  QString remoteConfig, localConfig;  // the configuration and its copy (resolved paths)
  QString remoteData, localData;      // the data file and its copy
  // The copies as they were read (for the data copy, the stamp of the file it was taken
  // from: a decoded copy differs from it); nothing for a copy that was missing.
  std::optional<platform::FileStamp> configStamp, dataStamp;
  QString pictureDir;          // resolved, ends with '/'
  bool pictureDirExists = false;
};

// Record lines from which the search index pays for its memory (8 bytes a line).
inline constexpr size_t kIndexedLines = 500000;

struct DataSetOptions {
  // From this many lines the search index is built in the background.
  size_t indexedLines = kIndexedLines;
  // The column table entry whose kept order is built after the index; -1: none.
  int sortEntry = -1;
  // Build neither now: a data set that replaces one in use gets its index and order only
  // once the one it replaces is freed (see PrepareOnceFreed), so the two never hold their
  // caches at once and the memory stays near two files' worth during a reload.
  bool deferPreparing = false;
};

class DataSet;
using DataSetPtr = std::shared_ptr<const DataSet>;

class DataSet {
 public:
  // The configuration's column table and settings, the lines they describe.
  const ViewerConfig &Config() const { return config_; }
  const LineList &Lines() const { return lines_; }
  const SearchEngine &Engine() const { return *engine_; }
  // The card layout's object attribute table with every entry empty; a card fills a copy.
  const AttributeTable &Attributes() const { return attributes_; }
  const DataSetSource &Source() const { return source_; }
  // Set when the status format of the configuration cannot be used: the message, given
  // once when the data set is taken into use; the status text then stays empty.
  const std::optional<Message> &StatusFormatError() const { return statusFormatError_; }

  // Builds the kept order of column table entry `entry` in the background (see
  // SearchEngine::PrepareOrder). The order is a cache of the lines: the data set stays the
  // same value, only later sorts by that column get faster.
  void PrepareOrder(int entry) const { engine_->PrepareOrder(entry); }
  // Made with deferPreparing: its index and order wait for PrepareOnceFreed.
  bool PreparesLater() const { return preparesLater_; }
  // Starts building the search index (from the indexed lines of the options) and the kept
  // order of entry sortEntry (-1: none) in the background; searches give the same rows
  // meanwhile. Once per data set, from one thread.
  void PrepareNow(int sortEntry) const;

  DataSet(const DataSet &) = delete;
  DataSet &operator=(const DataSet &) = delete;
  ~DataSet();

 private:
  friend DataSetPtr MakeDataSet(ViewerConfig, LineList, DataSetSource, const DataSetOptions &);
  DataSet() = default;

  ViewerConfig config_;
  LineList lines_;
  AttributeTable attributes_;
  DataSetSource source_;
  std::optional<Message> statusFormatError_;
  bool preparesLater_ = false;
  std::unique_ptr<SearchEngine> engine_;  // reads lines_ and config_.columns
};

// Builds a data set over the lines (the column filter texts of the configuration are
// cleared: a filter is the user's question, never the data's). The index and the order
// are built in the background; searches give the same rows meanwhile. When the last
// holder lets go, the data set is freed on a thread of its own, unless the program is
// leaving (see LeaveDataSetsToTheSystem).
DataSetPtr MakeDataSet(ViewerConfig config, LineList lines, DataSetSource source = {},
                       const DataSetOptions &options = {});

// An empty data set: no columns, no lines (before the start-up has read anything, or
// when it could not).
DataSetPtr EmptyDataSet();

// The program is about to end: data sets that go from now on are left to the system,
// which takes back their memory at once when the process ends.
void LeaveDataSetsToTheSystem();

// Starts building the index and the kept order of column table entry sortEntry of `data`
// (made with deferPreparing) on the freeing thread, once `predecessor` is freed, or after
// kPrepareWait when something still holds it (a card left open on the old lines).
inline constexpr std::chrono::seconds kPrepareWait{3};
void PrepareOnceFreed(DataSetPtr data, std::weak_ptr<const DataSet> predecessor, int sortEntry);

// Waits until every data set handed to the freeing thread is freed and every build asked
// of it by PrepareOnceFreed is started (tests and benchmarks).
void WaitForDataSetsFreed();

}  // namespace murel::viewer
