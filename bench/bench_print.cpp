// The result list as a PDF file: 100 000 rows of a generated export (first name, last name,
// department, title, phone, city) written through the atomic writer, as File > Export
// Result as PDF does. Reports the pages and the file's size, and how much the process's
// resident memory grew while writing (sampled after every page): the writer streams the
// pages to the file, so the growth stays flat whatever the number of rows.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include "bench/generator.h"
#include "bench/resident_memory.h"
#include "formats/data_file.h"
#include "platform/qt_text.h"
#include "viewer/print/pdf_output.h"

namespace {

using namespace Qt::StringLiterals;

class GeneratedList : public murel::viewer::PrintableList {
 public:
  explicit GeneratedList(uint64_t rows) {
    murel::bench::GeneratorOptions options;
    options.lines = rows;
    std::ostringstream out;
    murel::bench::GeneratePeople(out, options);
    lines_ = murel::LineList::FromText(out.str());
  }
  std::vector<murel::viewer::PrintColumn> Columns() const override {
    return {{u"Fornavn"_s, Qt::AlignLeft}, {u"Efternavn"_s, Qt::AlignLeft},
            {u"Afdeling"_s, Qt::AlignLeft}, {u"Titel"_s, Qt::AlignLeft},
            {u"Telefon"_s, Qt::AlignRight}, {u"By"_s, Qt::AlignLeft}};
  }
  size_t RowCount() const override { return lines_.size(); }
  QString Cell(size_t row, int column) const override {
    static constexpr int kFields[] = {1, 2, 3, 4, 5, 8};
    return murel::platform::ToQString(murel::ExtractField(lines_[row], kFields[column], ";"));
  }
  QString Title() const override { return u"Telefonliste"_s; }
  QString Query() const override { return u"Afdeling: Salg"_s; }

 private:
  murel::LineList lines_;
};

void BM_ListPdf(benchmark::State &state) {
  const GeneratedList list(uint64_t(state.range(0)));
  QTemporaryDir dir;
  const std::string path = (dir.path() + u"/list.pdf"_s).toStdString();
  size_t growth = 0;
  for (auto _ : state) {
    const size_t before = murel::bench::ResidentBytes();
    murel::viewer::WriteListPdf(path, list, u"13.12.2026"_s, QPageSize::A4, [&](size_t) {
      growth = std::max(growth, murel::bench::ResidentBytes() - std::min(before, murel::bench::ResidentBytes()));
      return true;
    });
  }
  state.counters["rows"] = double(list.RowCount());
  state.counters["file_MB"] = double(std::filesystem::file_size(path)) / 1e6;
  state.counters["rss_growth_MB"] = double(growth) / 1e6;
}
BENCHMARK(BM_ListPdf)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
