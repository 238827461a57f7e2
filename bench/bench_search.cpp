// The viewer's search on a generated export (1 000 000 lines unless MUREL_BENCH_FILE names
// another, such as scripts/bench-compare --lines 10000000 makes): one search inside the
// loaded engine (rows found and sorted by the first column, cells not taken), a sort of
// nearly every line by the address column (a header click), loading and preparing the
// lines, the drop-down list of the address column, and the resident memory of the loaded
// engine. The 1 000 000-line file is made once in the system's temporary folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <malloc.h>

#include "viewer/search/search_engine.h"
#include "viewer/startup/viewer_config.h"
#include "bench/generator.h"
#include "bench/resident_memory.h"
#include "formats/config.h"
#include "platform/large_buffers.h"

namespace {

using murel::viewer::SearchEngine;

// Columns over the generated fields: first name, last name, department (drop-down),
// title, phone, address (drop-down), city, and the ninth field of the other shapes.
constexpr std::string_view kConfig =
    "[Global]\nSeperator=59\nFieldCount=8\n"
    "[FIELD1]\nIndex=1\nCaption=First name\nWidth=100\nVisible=True\n"
    "[FIELD2]\nIndex=2\nCaption=Last name\nWidth=100\nVisible=True\n"
    "[FIELD3]\nIndex=3\nCaption=Department\nWidth=100\nVisible=True\nDropdown=True\n"
    "[FIELD4]\nIndex=4\nCaption=Title\nWidth=100\nVisible=True\n"
    "[FIELD5]\nIndex=5\nCaption=Phone\nWidth=100\nVisible=True\n"
    "[FIELD6]\nIndex=7\nCaption=Address\nWidth=100\nVisible=True\nDropdown=True\n"
    "[FIELD7]\nIndex=8\nCaption=City\nWidth=100\nVisible=True\n"
    "[FIELD8]\nIndex=9\nCaption=Extra\nWidth=100\nVisible=True\n";

// The export's shape (murel-gen --shape; MUREL_BENCH_SHAPE, "people" when unset) decides
// the filter of the filter-only search: the last-name column on "SEN" (52 % of the lines),
// or on the names shape the employment column on "ANSAT" (82 %).
bool NamesShape() {
  const char *shape = std::getenv("MUREL_BENCH_SHAPE");
  return shape && std::string_view(shape) == "names";
}
const int kShapeFilterEntry = NamesShape() ? 7 : 1;
const char *const kShapeFilter = NamesShape() ? "ANSAT" : "SEN";

const murel::viewer::ViewerConfig &Config() {
  static const murel::viewer::ViewerConfig config =
      murel::viewer::ReadViewerConfig(murel::IniFile::FromText(kConfig), "/");
  return config;
}

using murel::bench::ResidentBytes;

struct Loaded {
  murel::LineList lines;
  std::unique_ptr<SearchEngine> engine;
  size_t before = 0;          // resident bytes before loading
  size_t residentBytes = 0;   // what loading and the engine added
  size_t indexedBytes = 0;    // the same once the index is built
  double indexSeconds = 0;    // the index build, on its own thread
};

Loaded &Engine() {
  static Loaded loaded = [] {
    Loaded l;
    murel::platform::GiveLargeBuffersBack();  // as the viewer does
    l.before = ResidentBytes();
    l.lines = murel::viewer::LoadViewerLines(murel::bench::BenchmarkFile(), Config(),
                                             murel::LineList::Access::MapOwnFile);
    l.engine = std::make_unique<SearchEngine>(l.lines, Config().separator, Config().columns);
    l.residentBytes = ResidentBytes() - l.before;
    const auto start = std::chrono::steady_clock::now();
    l.engine->StartIndexing();
    l.engine->WaitForIndex();
    l.indexSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    l.indexedBytes = ResidentBytes() - l.before;
    // Then the kept order of the sort column, as the viewer builds it: the searches below
    // measure the steady state.
    l.engine->PrepareOrder(0);
    l.engine->WaitForOrders();
    return l;
  }();
  return loaded;
}

// Resident memory of the loaded engine against the file size (reported, not timed): after
// loading, and with the search index built. It runs first, before other benchmarks leave
// freed memory in the process; BM_ResidentMemoryAtEnd reports what is held after them.
void BM_ResidentMemory(benchmark::State &state) {
  Loaded &l = Engine();
  for (auto _ : state) benchmark::DoNotOptimize(l.lines.size());
  const double fileBytes = double(std::filesystem::file_size(murel::bench::BenchmarkFile()));
  state.counters["resident_MB"] = double(l.residentBytes) / 1e6;
  state.counters["file_MB"] = fileBytes / 1e6;
  state.counters["ratio"] = double(l.residentBytes) / fileBytes;
  state.counters["indexed_MB"] = double(l.indexedBytes) / 1e6;
  state.counters["indexed_ratio"] = double(l.indexedBytes) / fileBytes;
  state.counters["index_build_ms"] = l.indexSeconds * 1e3;
}
BENCHMARK(BM_ResidentMemory)->Iterations(1);

void BM_LoadAndPrepare(benchmark::State &state) {
  const std::string path = murel::bench::BenchmarkFile();
  for (auto _ : state) {
    murel::LineList lines = murel::viewer::LoadViewerLines(path, Config(),
                                                             murel::LineList::Access::MapOwnFile);
    SearchEngine engine(lines, Config().separator, Config().columns);
    benchmark::DoNotOptimize(lines.size());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(path)));
}
BENCHMARK(BM_LoadAndPrepare)->Unit(benchmark::kMillisecond)->UseRealTime();

// One search as Enter runs it: rows found, then sorted by the first column.
void BM_Search(benchmark::State &state, const char *text, int filterEntry, const char *filter) {
  Loaded &l = Engine();
  std::vector<std::string> filters(Config().columns.size());
  if (filterEntry >= 0) filters[size_t(filterEntry)] = filter;
  size_t rows = 0;
  for (auto _ : state) {
    auto found = l.engine->Search(text, filters);
    l.engine->Sort(*found, 0);
    rows = found->size();
  }
  state.counters["rows"] = double(rows);
  state.counters["line_share_pct"] = 100.0 * double(rows) / double(l.lines.size());
  state.counters["through_index"] = l.engine->LastSearchUsedIndex() ? 1 : 0;
}
// Words in Windows-1252: "s\xF8ren" is søren.
BENCHMARK_CAPTURE(BM_Search, word_in_84pct, "en", -1, "")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Search, word_under_10pct, "hansen", -1, "")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Search, two_words, "s\xF8ren hansen", -1, "")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Search, word_and_filter, "anna", 6, "AARHUS")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Search, filter_only, "", kShapeFilterEntry, kShapeFilter)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first search after start-up (a word in most lines, sorted by the first column), in
// an engine of its own over the same lines: with the index and the kept order of the sort
// column built ahead as the viewer does, or with the index only (the search's sort then
// orders every line itself). Only the search and its sort are timed.
void BM_FirstSearch(benchmark::State &state, bool orderAhead) {
  Loaded &l = Engine();
  size_t rows = 0;
  for (auto _ : state) {
    SearchEngine fresh(l.lines, Config().separator, Config().columns);
    fresh.StartIndexing();
    if (orderAhead) fresh.PrepareOrder(0);
    fresh.WaitForIndex();
    fresh.WaitForOrders();
    const auto start = std::chrono::steady_clock::now();
    auto found = fresh.Search("en", {});
    fresh.Sort(*found, 0);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    rows = found->size();
  }
  state.counters["rows"] = double(rows);
}
BENCHMARK_CAPTURE(BM_FirstSearch, order_ahead, true)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
BENCHMARK_CAPTURE(BM_FirstSearch, index_only, false)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

// A header click on the address column with nearly every line found.
void BM_SortByAddress(benchmark::State &state) {
  Loaded &l = Engine();
  const auto all = l.engine->Search("e", {});
  for (auto _ : state) {
    std::vector<uint32_t> rows = *all;
    l.engine->Sort(rows, 5);
    benchmark::DoNotOptimize(rows.data());
  }
  state.counters["rows"] = double(all->size());
}
BENCHMARK(BM_SortByAddress)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first sort by a column after start-up, when no order of that column is kept yet:
// an engine of its own over the same lines, each time.
void BM_FirstSort(benchmark::State &state, int entry) {
  Loaded &l = Engine();
  const auto all = l.engine->Search("e", {});
  for (auto _ : state) {
    SearchEngine fresh(l.lines, Config().separator, Config().columns);
    std::vector<uint32_t> rows = *all;
    fresh.Sort(rows, entry);
    benchmark::DoNotOptimize(rows.data());
  }
  state.counters["rows"] = double(all->size());
}
BENCHMARK_CAPTURE(BM_FirstSort, by_address, 5)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK_CAPTURE(BM_FirstSort, by_first_name, 0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The drop-down list of the address column: about 300 000 distinct values.
void BM_DistinctAddresses(benchmark::State &state) {
  Loaded &l = Engine();
  size_t items = 0;
  for (auto _ : state) items = l.engine->DistinctValues(7).size();
  state.counters["items"] = double(items);
}
BENCHMARK(BM_DistinctAddresses)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the process holds after the searches and sorts above: the lines, the index, the
// kept column orders and the sort's working memory.
void BM_ResidentMemoryAtEnd(benchmark::State &state) {
  Loaded &l = Engine();
  for (auto _ : state) benchmark::DoNotOptimize(l.lines.size());
  const double fileBytes = double(std::filesystem::file_size(murel::bench::BenchmarkFile()));
  const size_t held = ResidentBytes() - l.before;
  state.counters["resident_MB"] = double(held) / 1e6;
  state.counters["ratio"] = double(held) / fileBytes;
  // Freed memory the allocator kept for reuse, given back.
  malloc_trim(0);
  state.counters["trimmed_MB"] = double(ResidentBytes() - l.before) / 1e6;
}
BENCHMARK(BM_ResidentMemoryAtEnd)->Iterations(1);


}  // namespace

BENCHMARK_MAIN();
