// A drop-down filter list over a column of distinct addresses: building the items (time,
// the memory the build took at its peak and what the finished list keeps), putting them
// into the filter box and opening its list, and the longest time the event loop is kept
// from running while the list builds and opens. MUREL_DROPDOWN_VALUES sets the number of
// distinct values (default 300 000; 3 000 000 for the large case). The lines are made in
// memory: "n;<address>;x", each address once, in a scattered order.
#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <numeric>
#include <thread>
#include <malloc.h>
#include <memory>
#include <string>

#include "viewer/filter_combo.h"
#include "bench/event_loop.h"
#include "bench/resident_memory.h"
#include "viewer/search/search_engine.h"
#include "formats/data_file.h"
#include "formats/layout_records.h"

namespace {

using murel::viewer::DistinctList;
using murel::viewer::SearchEngine;

size_t ValueCount() {
  const char *text = std::getenv("MUREL_DROPDOWN_VALUES");
  const long long n = text ? std::atoll(text) : 0;
  return n > 0 ? size_t(n) : 300000;
}

// Address i: street, house number, floor and side, postcode; all distinct for i below
// 25 * 499 * 30 * 9000.
std::string Address(size_t i) {
  static const char *const streets[] = {
      "Vestergade", "\xD8stergade", "N\xF8rregade", "S\xF8ndergade", "Algade", "Bredgade",
      "Kirkevej", "Skovvej", "Strandvejen", "M\xF8llevej", "\xC5" "boulevarden", "Havnegade",
      "Jernbanegade", "Torvet", "Parkvej", "Engvej", "Birkevej", "Egevej", "B\xF8gevej",
      "Granvej", "Lindevej", "Rosenvej", "Tulipanvej", "Violvej", "\xC6" "blehaven"};
  constexpr size_t kStreets = sizeof(streets) / sizeof(streets[0]);
  std::string s = streets[i % kStreets];
  i /= kStreets;
  s += ' ';
  s += std::to_string(i % 499 + 1);
  i /= 499;
  s += ", ";
  s += std::to_string(i % 10);
  s += i / 10 % 3 == 0 ? ". th" : i / 10 % 3 == 1 ? ". tv" : ". mf";
  i /= 30;
  s += ", ";
  s += std::to_string(1000 + (i * 13) % 9000);
  return s;
}

struct Column {
  murel::LineList lines;
  std::vector<murel::FieldDef> columns;
  std::unique_ptr<SearchEngine> engine;
  size_t textBytes = 0;  // the distinct text
};

Column &Data() {
  static Column column = [] {
    Column c;
    const size_t n = ValueCount();
    std::string text;
    // A step coprime with n visits every value once, out of order.
    size_t step = 7919;
    while (std::gcd(step, n) != 1) ++step;
    for (size_t k = 0, i = 0; k < n; ++k, i = (i + step) % n) {
      const std::string a = Address(i);
      c.textBytes += a.size();
      text += std::to_string(k) + ';' + a + ";x\r\n";
    }
    c.lines = murel::LineList::FromText(text);
    murel::PrepareLines(c.lines, false, ";", "{none}");
    murel::FieldDef def;
    def.Index = 2;
    c.columns.push_back(def);
    c.engine = std::make_unique<SearchEngine>(c.lines, ";", c.columns);
    return c;
  }();
  return column;
}

size_t HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

using murel::bench::ResidentBytes;

// The build's time, the resident memory it added at its peak (sampled every 2 ms) and the
// heap the finished list keeps.
void BM_DropDownBuild(benchmark::State &state) {
  Column &c = Data();
  size_t items = 0, kept = 0, peak = 0;
  bool complete = true;
  for (auto _ : state) {
    malloc_trim(0);
    const size_t heapBefore = HeapInUse(), residentBefore = ResidentBytes();
    std::atomic<bool> done{false};
    std::atomic<size_t> highest{residentBefore};
    std::thread sampler([&] {
      while (!done) {
        highest = std::max(highest.load(), ResidentBytes());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    });
    DistinctList list = c.engine->DistinctItems(2);
    done = true;
    sampler.join();
    kept = HeapInUse() - heapBefore;
    peak = highest - residentBefore;
    items = list.items.size();
    complete = list.complete;
  }
  state.counters["items"] = double(items);
  state.counters["complete"] = complete ? 1 : 0;
  state.counters["text_MB"] = double(c.textBytes) / 1e6;
  state.counters["peak_MB"] = double(peak) / 1e6;
  state.counters["peak_per_text_byte"] = double(peak) / double(c.textBytes);
  state.counters["kept_MB"] = double(kept) / 1e6;
}
BENCHMARK(BM_DropDownBuild)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// A filter box over the address column, shown, its list not built yet.
std::unique_ptr<murel::viewer::FilterCombo> ShownFilterBox(Column &c) {
  auto combo = std::make_unique<murel::viewer::FilterCombo>([&c] {
    return [&c](const std::atomic<bool> &cancel) {
      return murel::viewer::FilterCombo::Items{
          c.engine->DistinctItems(2, murel::viewer::kDistinctMemoryBound, &cancel), nullptr};
    };
  });
  combo->resize(200, 21);
  combo->show();
  return combo;
}

// Building in the filter box and opening its list: the time until the list is shown.
void BM_DropDownOpen(benchmark::State &state) {
  Column &c = Data();
  int count = 0;
  double fillMs = 0, popupMs = 0;
  for (auto _ : state) {
    const std::unique_ptr<murel::viewer::FilterCombo> box = ShownFilterBox(c);
    murel::viewer::FilterCombo &combo = *box;
    QElapsedTimer timer;
    timer.start();
    combo.Fill();
    fillMs = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    combo.showPopup();
    popupMs = double(timer.nsecsElapsed()) / 1e6;
    count = combo.count();
    combo.hidePopup();
  }
  state.counters["items"] = count;
  state.counters["fill_ms"] = fillMs;
  state.counters["popup_ms"] = popupMs;
}
BENCHMARK(BM_DropDownOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Opening the list as the user does (the build runs on a worker thread, the list opens
// when it is done): the longest time the event loop was kept from running meanwhile.
void BM_DropDownOpenResponsive(benchmark::State &state) {
  Column &c = Data();
  double shownMs = 0, stall = 0;
  int count = 0;
  for (auto _ : state) {
    const std::unique_ptr<murel::viewer::FilterCombo> box = ShownFilterBox(c);
    murel::viewer::FilterCombo &combo = *box;
    murel::bench::StallMeter meter;
    meter.Start();
    QElapsedTimer timer;
    timer.start();
    combo.showPopup();
    murel::bench::SpinUntil([&] { return combo.view()->isVisible(); });
    shownMs = double(timer.nsecsElapsed()) / 1e6;
    murel::bench::Spin(50);
    stall = meter.Stop();
    count = combo.count();
    combo.hidePopup();
  }
  state.counters["items"] = count;
  state.counters["shown_ms"] = shownMs;
  state.counters["max_stall_ms"] = stall;
}
BENCHMARK(BM_DropDownOpenResponsive)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
