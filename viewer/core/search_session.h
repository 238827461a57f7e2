#pragma once
// The user's search, apart from any widget: the data set searched, the question (the
// search text, the filters, the sort column), the entry kept selected, and the searches
// and sorts that answer it, run at once when they are small and on the list's worker
// thread when they are large. The window asks and shows what comes back; a newer data set
// can take over at any moment (SetData), and every answer carries the data set its record
// numbers belong to.
#include <QObject>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "viewer/core/data_set.h"
#include "viewer/core/kept_entry.h"
#include "viewer/core/list_worker.h"
#include "viewer/search/search_engine.h"

namespace murel::viewer {

struct Question {
  std::string text;       // the search box text
  FilterChoices filters;  // upper-cased filter texts per column table entry
  int sortEntry = -1;     // the column table entry to sort by; -1: record order
};

// A search's or sort's rows, for the window to show.
struct Answer {
  DataSetPtr data;  // the data set the record numbers belong to
  bool search = true;
  Question question;  // the question a search answers
  // The rows, sorted; null when a search had nothing to search for.
  std::shared_ptr<const std::vector<uint32_t>> rows;
  bool typing = false;     // asked for by search while typing
  bool narrowed = false;   // tested only the rows of the search before it
  // An entry was kept across a change of data set (keptAsked), and where it is among the
  // rows: -1 when it is not there.
  bool keptAsked = false;
  int64_t keptRecord = -1;
};

class SearchSession : public QObject {
  Q_OBJECT
 public:
  // show: called with every answer, on the session's thread: before Search or Sort return
  // when they ran at once, later from the event loop when they ran on the worker.
  using Show = std::function<void(Answer answer)>;
  explicit SearchSession(Show show, QObject *parent = nullptr);
  ~SearchSession() override;

  // The data set searched now (never null: an empty one before the first is given).
  const DataSetPtr &Data() const { return data_; }
  // Takes a newer data set in one step. Searches and sorts on the worker go on on the data
  // set they began with, and their answers say so; searches asked from now on run on the
  // new one. The narrowing base (rows of the old lines) is dropped. Emits dataChanged.
  void SetData(DataSetPtr data);

  // Asks a question. Returns true when it runs on the worker (the answer comes later),
  // false when it was answered already. keep: an entry to find among the rows (after a
  // change of data set).
  bool Search(Question question, bool typing, std::optional<KeptEntry> keep = {});
  // Sorts rows of the data set shown (data) by a column; true when on the worker.
  bool Sort(DataSetPtr data, std::vector<uint32_t> rows, int sortEntry);

  // The newest question asked (answered or on its way).
  const Question &Asked() const { return asked_; }
  // Whether the last search tested only the rows of the search before it.
  bool LastSearchNarrowed() const { return lastSearchNarrowed_; }
  // A search while typing may narrow the one before it; any other does not.
  void SetSearchWhileTyping(bool on);
  void ForgetNarrowing() { narrowBase_.reset(); }

  // The size from which searches and sorts run on the worker thread.
  static constexpr size_t kBackgroundLines = 250000;
  size_t BackgroundThreshold() const { return backgroundThreshold_; }
  void SetBackgroundThreshold(size_t lines) { backgroundThreshold_ = lines; }
  // A request runs on the worker or waits there.
  bool Working() const { return worker_.Busy(); }
  // The newest request on the worker, null when none.
  const ListWorker::Request *Newest() const { return worker_.Newest(); }
  // Waits for the worker and drops what it finds (nothing is shown).
  void Stop() { worker_.Stop(); }
  // Runs the event loop until the worker has handed back the newest request.
  void WaitForWork();

 signals:
  void dataChanged();

 private:
  bool InBackground(size_t size) const;
  void Answered(const ListWorker::Request &request, ListWorker::Result result);

  Show show_;
  DataSetPtr data_;
  ListWorker worker_;
  size_t backgroundThreshold_ = kBackgroundLines;
  bool searchWhileTyping_ = false;
  // The last full result without an empty word: a search that narrows it tests only its rows.
  struct NarrowBase {
    DataSetPtr data;
    Question question;
    std::shared_ptr<const std::vector<uint32_t>> rows;
  };
  std::optional<NarrowBase> narrowBase_;
  Question asked_;
  bool lastSearchNarrowed_ = false;
};

}  // namespace murel::viewer
