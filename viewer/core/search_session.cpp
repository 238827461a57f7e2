// The search session: questions in, answers out, on whichever data set is current.
#include "viewer/core/search_session.h"

#include <QCoreApplication>
#include <algorithm>

namespace murel::viewer {

SearchSession::SearchSession(Show show, QObject *parent)
    : QObject(parent),
      show_(std::move(show)),
      data_(EmptyDataSet()),
      worker_([this](const ListWorker::Request &request,
                     ListWorker::Result result) { Answered(request, std::move(result)); }) {}

SearchSession::~SearchSession() { worker_.Stop(); }

void SearchSession::SetData(DataSetPtr data) {
  data_ = data ? std::move(data) : EmptyDataSet();
  // Rows of the former lines narrow nothing in the new ones.
  narrowBase_.reset();
  emit dataChanged();
}

void SearchSession::SetSearchWhileTyping(bool on) {
  searchWhileTyping_ = on;
  narrowBase_.reset();
}

bool SearchSession::InBackground(size_t size) const {
  // Once a request is on the worker, every newer one queues behind it, so answers come in
  // the order they were asked for.
  return worker_.Busy() || size >= backgroundThreshold_;
}

bool SearchSession::Search(Question question, bool typing, std::optional<KeptEntry> keep) {
  asked_ = question;
  ListWorker::Request request;
  request.data = data_;
  request.typing = typing;
  request.keep = std::move(keep);
  // A search that narrows the last one tests only that one's rows, which are in order
  // already when they were sorted by the same column.
  if (narrowBase_ && narrowBase_->data == data_ &&
      SearchNarrows(narrowBase_->question.text, narrowBase_->question.filters, question.text,
                    question.filters)) {
    request.within = narrowBase_->rows;
    request.withinSorted = narrowBase_->question.sortEntry == question.sortEntry;
  }
  lastSearchNarrowed_ = request.within != nullptr;
  request.text = std::move(question.text);
  request.filters = std::move(question.filters);
  request.sortEntry = question.sortEntry;
  if (InBackground(request.within ? request.within->size() : data_->Lines().size())) {
    worker_.Start(std::move(request));
    return true;
  }
  ListWorker::Result result = ListWorker::Run(request);
  Answered(request, std::move(result));
  return false;
}

bool SearchSession::Sort(DataSetPtr data, std::vector<uint32_t> rows, int sortEntry) {
  ListWorker::Request request;
  request.data = data ? std::move(data) : data_;
  request.search = false;
  request.sortEntry = sortEntry;
  if (InBackground(rows.size())) {
    request.rows = std::move(rows);
    worker_.Start(std::move(request));
    return true;
  }
  ListWorker::Result result = ListWorker::Run(request, std::move(rows));
  Answered(request, std::move(result));
  return false;
}

void SearchSession::Answered(const ListWorker::Request &request, ListWorker::Result result) {
  Answer answer;
  answer.data = request.data;
  answer.search = request.search;
  answer.question = Question{request.text, request.filters, request.sortEntry};
  answer.typing = request.typing;
  answer.narrowed = request.within != nullptr;
  answer.keptAsked = request.keep.has_value();
  answer.keptRecord = result.keptRecord;
  if (result.rows)
    answer.rows = std::make_shared<const std::vector<uint32_t>>(std::move(*result.rows));
  if (request.search) {
    // While the search follows the typing, the next keystroke's search may narrow this
    // one. A text with an empty word (a blank just typed) finds nothing and narrows
    // nothing: the result before it stays the one to narrow.
    const std::vector<std::string> words = SplitSearchWords(request.text);
    const bool anyEmptyWord =
        std::any_of(words.begin(), words.end(), [](const std::string &w) { return w.empty(); });
    if (!answer.rows || !searchWhileTyping_) narrowBase_.reset();
    else if (!anyEmptyWord) narrowBase_ = NarrowBase{answer.data, answer.question, answer.rows};
  }
  show_(std::move(answer));
}

void SearchSession::WaitForWork() {
  // The worker's answer is an event: waiting for events wakes when it arrives.
  while (worker_.Busy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace murel::viewer
