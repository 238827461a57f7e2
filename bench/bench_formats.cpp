// Load and prepare a generated 1 000 000-line export; reports MB/s. The file is made once
// in the system's temporary folder (MUREL_BENCH_FILE overrides the path). The same export
// in UTF-8 (made beside it, ".utf8") is loaded straight (as murel-query reads a data file)
// and as the viewer starts on the copy it keeps of it (".copy" beside each), against the
// Windows-1252 original loaded the same ways; and the copy taken afresh.
#include <benchmark/benchmark.h>

#include <QString>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/generator.h"
#include "formats/data_file.h"
#include "formats/text.h"
#include "viewer/startup/local_copy.h"

namespace {

void BM_LoadAndPrepare(benchmark::State &state, const char *qualifier) {
  const std::string path = murel::bench::BenchmarkFile();
  const auto bytes = std::filesystem::file_size(path);
  for (auto _ : state) {
    murel::LineList lines = murel::LineList::Load(path, murel::LineList::Access::MapOwnFile);
    murel::PrepareLines(lines, true, ";", qualifier);
    benchmark::DoNotOptimize(lines.size());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK_CAPTURE(BM_LoadAndPrepare, no_qualifier, "{none}")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_LoadAndPrepare, quote_qualifier, "\"")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The yardstick, measured in the same run: `wc -l` on the same file.
void BM_WcL(benchmark::State &state) {
  const std::string path = murel::bench::BenchmarkFile();
  const auto bytes = std::filesystem::file_size(path);
  const std::string command = "wc -l '" + path + "' > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("wc -l failed");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_WcL)->Unit(benchmark::kMillisecond)->UseRealTime();

// The UTF-8 twin of the benchmark file, converted once in blocks of whole lines.
std::string Utf8Twin() {
  const std::string source = murel::bench::BenchmarkFile();
  const std::string path = source + ".utf8";
  if (std::filesystem::exists(path)) return path;
  std::ifstream in(source, std::ios::binary);
  std::ofstream out(path + ".part", std::ios::binary);
  std::string line;
  std::string block;
  while (std::getline(in, line)) {
    block += murel::Cp1252ToUtf8(line);
    block += '\n';
    if (block.size() > (size_t(4) << 20)) {
      out << block;
      block.clear();
    }
  }
  out << block;
  out.close();
  std::filesystem::rename(path + ".part", path);
  return path;
}

// As the viewer loads its data copy: mapped, the encoding found by looking, prepared.
void BM_ViewerLoad(benchmark::State &state, bool utf8) {
  const std::string path = utf8 ? Utf8Twin() : murel::bench::BenchmarkFile();
  const auto bytes = std::filesystem::file_size(path);
  size_t lines = 0;
  for (auto _ : state) {
    murel::LineList list = murel::LineList::Load(path, murel::LineList::Access::MapOwnFile,
                                                  murel::TextEncoding::Automatic);
    murel::PrepareLines(list, false, ";", "{none}");
    lines = list.size();
    benchmark::DoNotOptimize(lines);
  }
  state.counters["lines"] = double(lines);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
// Process time counts both threads: the machine is shared, so real time says little.
BENCHMARK_CAPTURE(BM_ViewerLoad, windows_1252, false)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ViewerLoad, utf8, true)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// As the viewer starts on the copy it keeps of the export: the copy refreshed once from
// the export (outside the timing; a UTF-8 export's copy is kept decoded), then mapped and
// read in the encoding CopyEncoding gives, and prepared.
void BM_ViewerLoadCopy(benchmark::State &state, bool utf8) {
  const std::string source = utf8 ? Utf8Twin() : murel::bench::BenchmarkFile();
  const QString copy = QString::fromStdString(source + ".copy");
  murel::viewer::RefreshLocalCopy(QString::fromStdString(source), copy, {},
                                  std::chrono::milliseconds(0), {},
                                  murel::TextEncoding::Automatic);
  const murel::TextEncoding encoding =
      murel::viewer::CopyEncoding(copy, murel::TextEncoding::Automatic);
  const auto bytes = std::filesystem::file_size(copy.toStdString());
  size_t lines = 0;
  for (auto _ : state) {
    murel::LineList list =
        murel::LineList::Load(copy.toStdString(), murel::LineList::Access::MapOwnFile, encoding);
    murel::PrepareLines(list, false, ";", "{none}");
    lines = list.size();
    benchmark::DoNotOptimize(lines);
  }
  state.counters["lines"] = double(lines);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK_CAPTURE(BM_ViewerLoadCopy, windows_1252, false)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ViewerLoadCopy, utf8, true)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// What the first start after a new export pays once: the copy taken afresh (from a file
// in the page cache, so the copying itself is measured, not a share), and for the UTF-8
// export decoded too.
void BM_CopyRefresh(benchmark::State &state, bool utf8) {
  const std::string source = utf8 ? Utf8Twin() : murel::bench::BenchmarkFile();
  const std::string copy = source + ".fresh";
  const auto bytes = std::filesystem::file_size(source);
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(copy);
    std::filesystem::remove(copy + ".stamp");
    state.ResumeTiming();
    murel::viewer::RefreshLocalCopy(QString::fromStdString(source), QString::fromStdString(copy),
                                    {}, std::chrono::milliseconds(0), {},
                                    murel::TextEncoding::Automatic);
  }
  std::filesystem::remove(copy);
  std::filesystem::remove(copy + ".stamp");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK_CAPTURE(BM_CopyRefresh, windows_1252, false)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_CopyRefresh, utf8, true)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_ExtractField(benchmark::State &state) {
  murel::LineList lines = murel::LineList::Load(murel::bench::BenchmarkFile(),
                                                  murel::LineList::Access::MapOwnFile);
  murel::PrepareLines(lines, false, ";", "{none}");
  size_t total = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < lines.size(); ++i) total += murel::ExtractField(lines[i], 7, ";").size();
  }
  benchmark::DoNotOptimize(total);
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(lines.size()));
}
BENCHMARK(BM_ExtractField)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
