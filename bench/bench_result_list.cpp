// The viewer's window over a large export (the generated 1 000 000-line file, or the file
// MUREL_BENCH_FILE names, such as a 10 000 000-line one): the longest time the window's
// event loop is kept from running while a word found in most lines is searched, while the
// result list is scrolled (page down many times, the scroll bar dragged, Ctrl+End,
// Ctrl+Home), while a header click sorts it by the address column, while a row's card
// opens, and how soon each letter's result shows when the search follows the typing. A 5 ms timer runs meanwhile; its largest gap, less its own 5 ms, is the stall.
// Input arrives as posted events, the way the window system delivers it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "viewer/main_window.h"
#include "viewer/result_model.h"
#include "viewer/search/search_engine.h"
#include "bench/generator.h"
#include "bench/event_loop.h"
#include "bench/resident_memory.h"
#include "platform/large_buffers.h"
#include "tests/common/scripted_dialogs.h"

namespace {

using murel::bench::Spin;
using murel::bench::SpinUntil;
using murel::bench::StallMeter;

using namespace Qt::StringLiterals;
using murel::viewer::TForm1;

constexpr char kSection = '\xA7';

void WriteBytes(const std::string &path, const std::string &bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Columns over the generated fields (first name, last name, department, title, phone,
// address, city) and a card with a group of captions and fields.
std::string Configuration(const std::string &dataFile) {
  std::string cfg = "[Global]\r\nSeperator=59\r\nDataFile=" + dataFile + "\r\nFieldCount=7\r\n";
  const struct {
    int index;
    const char *caption;
  } columns[] = {{1, "Fornavn"}, {2, "Efternavn"}, {3, "Afdeling"}, {4, "Titel"},
                 {5, "Telefon"}, {7, "Adresse"},   {8, "By"}};
  int n = 1;
  for (const auto &c : columns) {
    cfg += "[FIELD" + std::to_string(n++) + "]\r\nIndex=" + std::to_string(c.index) +
           "\r\nCaption=" + c.caption + "\r\nWidth=100\r\nVisible=True\r\nDropDown=False\r\n";
  }
  const auto record = [](std::initializer_list<std::string> tokens) {
    std::string r;
    for (const std::string &t : tokens) r += t + kSection;
    return r + kSection + "=\r\n";
  };
  cfg += "[DESIGN]\r\n";
  cfg += record({"DETAILVIEW", "SELF", "420", "300", "40", "1,2", "TRUE", "FALSE", "", ""});
  cfg += record({"OBJECT1", "DETAILVIEW", "*GROUP", "8", "8", "380", "250", "Person", "FALSE",
                 "FALSE", "0", ""});
  for (int field = 1; field <= 8; ++field) {
    const int top = 20 + (field - 1) * 26;
    cfg += record({"OBJECT" + std::to_string(2 * field), "OBJECT1", "*LABEL",
                   std::to_string(top + 2), "12", "90", "16", "Felt " + std::to_string(field),
                   "FALSE", "FALSE", "0", ""});
    cfg += record({"OBJECT" + std::to_string(2 * field + 1), "OBJECT1", "*EDIT",
                   std::to_string(top), "110", "250", "21", std::to_string(field), "TRUE",
                   "FALSE", "0", ""});
  }
  return cfg;
}



void PostKey(QWidget *to, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, modifiers));
  QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, key, modifiers));
}

struct Window {
  QTemporaryDir dir;
  murel::test::ScriptedDialogs dialogs;
  murel::test::RecordingUrlOpener opener;
  std::unique_ptr<TForm1> form;
  double loadSeconds = 0;

  Window() {
    murel::platform::GiveLargeBuffersBack();  // as the viewer's main does
    const std::string data = murel::bench::BenchmarkFile();
    const std::string folder = dir.path().toStdString();
    // The local data copy is the export itself (a link), so start-up copies nothing.
    const std::filesystem::path copy = std::filesystem::path(folder) / "Murel.Dat";
    std::error_code error;
    std::filesystem::create_hard_link(data, copy, error);
    if (error) std::filesystem::create_symlink(std::filesystem::absolute(data), copy);
    WriteBytes(folder + "/Murel.ini", "[Data]\r\nLayout=" + folder + "/Murel.cfg\r\n");
    WriteBytes(folder + "/Murel.cfg", Configuration(data));
    murel::viewer::StartupPlaces places;
    places.programDir = dir.path();
    places.copyDir = dir.path();
    places.locatorCandidates = {dir.path() + u"/Murel.ini"_s};
    QElapsedTimer clock;
    clock.start();
    form = std::make_unique<TForm1>(dialogs, opener, places);
    form->resize(900, 700);
    form->show();
    form->WaitForStartup();
    loadSeconds = double(clock.nsecsElapsed()) / 1e9;
  }

  template <class W>
  W *Find(const QString &name) const {
    return form->findChild<W *>(name);
  }
  QTableView *View() const { return Find<QTableView>(u"MainView"_s); }
};

// Made on first use; it goes while the application still exists.
Window &TheWindow() {
  static std::unique_ptr<Window> window;
  if (!window) {
    window = std::make_unique<Window>();
    qAddPostRoutine([] { window.reset(); });
  }
  return *window;
}

// Enter in the search box with a word found in about nine lines in ten.
void Search(Window &w) {
  auto *edit = w.Find<QLineEdit>(u"Edit1"_s);
  edit->setText(u"en"_s);
  PostKey(edit, Qt::Key_Return);
  SpinUntil([&] { return !w.form->Working() && w.form->Model()->rowCount() > 0; });
  Spin(50);
}

double ProcessResidentMb() { return double(murel::bench::ResidentBytes()) / 1e6; }

double FileMb() { return double(std::filesystem::file_size(murel::bench::BenchmarkFile())) / 1e6; }

void BM_Search(benchmark::State &state) {
  Window &w = TheWindow();
  // The whole process once started, and once the search index is built.
  const double loaded = ProcessResidentMb();
  state.counters["loaded_resident_MB"] = loaded;
  state.counters["loaded_ratio"] = loaded / FileMb();
  w.form->Engine()->WaitForIndex();
  const double indexed = ProcessResidentMb();
  state.counters["indexed_resident_MB"] = indexed;
  state.counters["indexed_ratio"] = indexed / FileMb();
  StallMeter meter;
  double stall = 0, shownMs = 0;
  for (auto _ : state) {
    w.form->Model()->SetRows({});
    meter.Start();
    QElapsedTimer clock;
    clock.start();
    Search(w);
    shownMs = double(clock.nsecsElapsed()) / 1e6 - 50;
    stall = meter.Stop();
  }
  state.counters["lines"] = double(w.form->Lines().size());
  state.counters["rows"] = w.form->Model()->rowCount();
  state.counters["load_s"] = w.loadSeconds;
  state.counters["shown_ms"] = shownMs;
  state.counters["max_stall_ms"] = stall;
}
BENCHMARK(BM_Search)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_Scroll(benchmark::State &state) {
  Window &w = TheWindow();
  if (w.form->Model()->rowCount() == 0) Search(w);
  QTableView *view = w.View();
  QScrollBar *bar = view->verticalScrollBar();
  StallMeter meter;
  double pages = 0, drag = 0, ends = 0;
  for (auto _ : state) {
    PostKey(w.Find<QLineEdit>(u"Edit1"_s), Qt::Key_Down);  // the first row, the list focused
    Spin(50);
    meter.Start();
    for (int i = 0; i < 100; ++i) {
      PostKey(view, Qt::Key_PageDown);
      Spin(10);
    }
    pages = meter.Stop();
    meter.Start();
    for (int i = 1; i <= 20; ++i) {
      QTimer::singleShot(0, bar, [bar, i] { bar->setValue(int(int64_t(bar->maximum()) * i / 20)); });
      Spin(10);
    }
    drag = meter.Stop();
    meter.Start();
    PostKey(view, Qt::Key_Home, Qt::ControlModifier);
    Spin(30);
    PostKey(view, Qt::Key_End, Qt::ControlModifier);
    Spin(30);
    PostKey(view, Qt::Key_Home, Qt::ControlModifier);
    Spin(30);
    ends = meter.Stop();
  }
  state.counters["rows"] = w.form->Model()->rowCount();
  state.counters["page_down_max_stall_ms"] = pages;
  state.counters["scroll_bar_max_stall_ms"] = drag;
  state.counters["ctrl_end_home_max_stall_ms"] = ends;
  state.counters["max_stall_ms"] = std::max({pages, drag, ends});
}
BENCHMARK(BM_Scroll)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// A click on the address column's header button, with the selected row kept; onWindow
// forces the sort onto the window's thread, as it ran before the worker, for comparison.
void BM_SortByAddress(benchmark::State &state, bool onWindow) {
  Window &w = TheWindow();
  if (w.form->Model()->rowCount() == 0) Search(w);
  auto *address = w.Find<QToolButton>(u"SORTORDER5"_s);
  auto *first = w.Find<QToolButton>(u"SORTORDER0"_s);
  const size_t threshold = w.form->BackgroundThreshold();
  if (onWindow) w.form->SetBackgroundThreshold(size_t(-1));
  StallMeter meter;
  double stall = 0, shownMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    first->click();
    w.form->WaitForWork();
    state.ResumeTiming();
    meter.Start();
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(0, address, &QToolButton::click);
    Spin(1);
    SpinUntil([&] { return !w.form->Working(); });
    shownMs = double(clock.nsecsElapsed()) / 1e6;
    Spin(30);
    stall = meter.Stop();
  }
  w.form->SetBackgroundThreshold(threshold);
  state.counters["rows"] = w.form->Model()->rowCount();
  state.counters["shown_ms"] = shownMs;
  state.counters["max_stall_ms"] = stall;
}
BENCHMARK_CAPTURE(BM_SortByAddress, on_worker, false)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_SortByAddress, on_window_thread, true)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Search while typing: "hansen anders" typed a letter at a time into the search box, each
// letter once the previous letter's result is shown. A letter's latency is the time from
// its key press to its result in the list, less the 150 ms pause the window waits for
// more typing. The first letter searches every line; each later one that extends the
// text tests only the rows before it. Typing starts once the work that follows start-up
// (the index, the kept order of the sort column) is done, as it is a few seconds after
// start; a search during that work is BM_Search's.
void BM_SearchWhileTyping(benchmark::State &state) {
  Window &w = TheWindow();
  w.form->Engine()->WaitForIndex();
  w.form->Engine()->WaitForOrders();
  auto *edit = w.Find<QLineEdit>(u"Edit1"_s);
  w.form->SetSearchWhileTyping(true);
  const QString text = u"hansen anders"_s;
  std::vector<double> latencies;
  StallMeter meter;
  double stall = 0;
  int rows = 0;
  for (auto _ : state) {
    latencies.clear();
    edit->clear();
    edit->setFocus();
    w.form->Model()->SetRows({});
    Spin(50);
    meter.Start();
    for (QChar letter : text) {
      QElapsedTimer clock;
      clock.start();
      bool shown = false;
      const auto connection = QObject::connect(w.form->Model(), &QAbstractItemModel::modelReset,
                                               [&] { shown = true; });
      QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter)));
      QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyRelease, 0, Qt::NoModifier, QString(letter)));
      SpinUntil([&] { return shown && !w.form->Working(); });
      latencies.push_back(double(clock.nsecsElapsed()) / 1e6 - TForm1::kTypingPauseMs);
      QObject::disconnect(connection);
      Spin(20);
    }
    stall = meter.Stop();
    rows = w.form->Model()->rowCount();
  }
  w.form->SetSearchWhileTyping(false);
  std::vector<double> sorted = latencies;
  std::sort(sorted.begin(), sorted.end());
  for (size_t k = 0; k < latencies.size(); ++k)
    fprintf(stderr, "key %zu '%s': %.1f ms\n", k + 1, qPrintable(text.left(qsizetype(k + 1))), latencies[k]);
  state.counters["keys"] = double(latencies.size());
  state.counters["first_key_ms"] = latencies.front();
  state.counters["median_ms"] = sorted[sorted.size() / 2];
  state.counters["worst_ms"] = sorted.back();
  state.counters["rows"] = rows;
  state.counters["max_stall_ms"] = stall;
}
BENCHMARK(BM_SearchWhileTyping)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Enter on a row far down the list opens its card; it is closed once it shows.
void BM_OpenCard(benchmark::State &state) {
  Window &w = TheWindow();
  if (w.form->Model()->rowCount() == 0) Search(w);
  QTableView *view = w.View();
  StallMeter meter;
  double stall = 0, shownMs = 0;
  for (auto _ : state) {
    PostKey(w.Find<QLineEdit>(u"Edit1"_s), Qt::Key_Up);  // the last row, the list focused
    Spin(50);
    meter.Start();
    QElapsedTimer clock;
    clock.start();
    bool closed = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      QWidget *card = QApplication::activeModalWidget();
      if (card && card->isVisible() && !closed) {
        shownMs = double(clock.nsecsElapsed()) / 1e6;
        closed = true;
        Spin(30);  // the card paints
        card->close();
      }
    });
    watch.start(1);
    PostKey(view, Qt::Key_Return);
    SpinUntil([&] { return closed && !QApplication::activeModalWidget(); });
    watch.stop();
    Spin(30);
    stall = meter.Stop();
  }
  state.counters["rows"] = w.form->Model()->rowCount();
  state.counters["shown_ms"] = shownMs;
  state.counters["max_stall_ms"] = stall;
  // The whole process by now: libraries, lines, index, kept orders, the result rows.
  const double resident = ProcessResidentMb();
  state.counters["process_resident_MB"] = resident;
  state.counters["process_ratio"] = resident / FileMb();
}
BENCHMARK(BM_OpenCard)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

namespace {

// F5 with a newer export (the same lines with a new time: the copy is the export itself,
// so nothing is copied and the whole cost is the new data set and the swap): the longest
// pause of the window's event loop from F5 until the search is shown on the new lines,
// the time until then, the process's resident memory at its highest until the new lines'
// index and order are built (after the old lines are freed) against the file, and the
// first search on the new lines then against the same search before.
void BM_Reload(benchmark::State &state) {
  Window &w = TheWindow();
  w.form->Engine()->WaitForIndex();
  w.form->Engine()->WaitForOrders();
  w.form->Model()->SetRows({});
  QElapsedTimer clock;
  clock.start();
  Search(w);
  const double searchBefore = double(clock.nsecsElapsed()) / 1e6 - 50;
  StallMeter meter;
  double stall = 0, reloadMs = 0, peak = 0, firstSearch = 0;
  const std::filesystem::path file = murel::bench::BenchmarkFile();
  for (auto _ : state) {
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now());
    meter.Start();
    clock.restart();
    w.form->Reload();
    SpinUntil([&] {
      peak = std::max(peak, ProcessResidentMb());
      return !w.form->Refresh().Busy() && !w.form->Working();
    });
    reloadMs = double(clock.nsecsElapsed()) / 1e6;
    stall = meter.Stop();
    // The old lines freed, then the new ones' index and order built, as after start-up;
    // the memory is watched until then.
    std::atomic<bool> prepared = false;
    std::thread waiter([&, current = w.form->Data(), engine = w.form->Engine()] {
      murel::viewer::WaitForDataSetsFreed();
      engine->WaitForIndex();
      engine->WaitForOrders();
      prepared = true;
    });
    SpinUntil([&] {
      peak = std::max(peak, ProcessResidentMb());
      return prepared.load();
    });
    waiter.join();
    w.form->Model()->SetRows({});
    clock.restart();
    Search(w);
    firstSearch = double(clock.nsecsElapsed()) / 1e6 - 50;
  }
  state.counters["lines"] = double(w.form->Lines().size());
  state.counters["max_stall_ms"] = stall;
  state.counters["reload_ms"] = reloadMs;
  state.counters["peak_percent_of_file"] = 100 * peak / FileMb();
  state.counters["search_before_ms"] = searchBefore;
  state.counters["first_search_after_ms"] = firstSearch;
}
BENCHMARK(BM_Reload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// File > Exit: the program writes the window's state and ends without freeing (exit_ms);
// free_ms is what freeing the window and its data set would take instead.
void BM_Exit(benchmark::State &state) {
  Window &w = TheWindow();
  if (w.form->Model()->rowCount() == 0) Search(w);
  double exitMs = 0, freeMs = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    w.form->SaveViewState();
    exitMs = double(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    w.form.reset();
    murel::viewer::WaitForDataSetsFreed();
    freeMs = double(clock.nsecsElapsed()) / 1e6;
  }
  state.counters["exit_ms"] = exitMs;
  state.counters["free_ms"] = freeMs;
}
BENCHMARK(BM_Exit)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
