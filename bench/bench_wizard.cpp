// The fields wizard on a large sample export: showing it (reading the sample with the
// formats library's loader, the column count, the first screen of the grid painted) and
// switching the delimiter (a new split and the grid painted again). Offscreen.
//
// The sample is generated into the temporary folder on first use: MUREL_WIZARD_LINES
// lines (default 100 000; set 1000000 for the ~100 MB sample the wizard is measured on)
// of eight ';'-separated fields with a header line.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRadioButton>
#include <QTableView>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "bench/generator.h"
#include "editor/dialogs/fields_wizard.h"
#include "editor/dialogs/sample_preview.h"
#include "editor/editor_document.h"
#include "editor/fields/field_list.h"
#include "editor/undo/project_undo_stack.h"
#include "tests/common/scripted_dialogs.h"

namespace {

using namespace murel::editor;

uint64_t SampleLines() {
  if (const char *lines = std::getenv("MUREL_WIZARD_LINES"))
    return std::strtoull(lines, nullptr, 10);
  return 100000;
}

std::string SampleFile() {
  const uint64_t lines = SampleLines();
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("murel-wizard-sample-" + std::to_string(lines) + ".txt"))
                               .string();
  if (!std::filesystem::exists(path)) {
    murel::bench::GeneratorOptions options;
    options.lines = lines;
    options.header = true;
    const std::string partial = path + ".part";
    {
      std::ofstream out(partial, std::ios::binary);
      murel::bench::GeneratePeople(out, options);
    }
    std::filesystem::rename(partial, path);
  }
  return path;
}

// A wizard as the editor creates it, shown on the offscreen screen.
struct ShownWizard {
  murel::test::ScriptedDialogs dialogs;
  QWidget owner;
  murel::editor::EditorDocument document;
  FieldList fields{FieldList::NewListView(&owner), &document};
  murel::editor::ProjectUndoStack undo;
  TForm7 wizard{&owner, dialogs, fields, undo, nullptr, {}};

  ShownWizard() {
    fields.Follow();
    wizard.show();
  }
  // Paints the grid's visible cells now, as the event loop would.
  void Paint() { wizard.StringGrid1->viewport()->repaint(); }
};

void BM_WizardShowsSample(benchmark::State &state) {
  const QString path = QString::fromStdString(SampleFile());
  ShownWizard w;
  for (auto _ : state) {
    if (!w.wizard.ReadSample(path)) state.SkipWithError("the sample cannot be read");
    w.wizard.Delimit2->click();  // the user's first choice: the sample's delimiter
    w.Paint();
  }
  state.counters["lines"] = double(w.wizard.Preview().Lines().size());
  state.counters["columns"] = double(w.wizard.Preview().Shape().columns);
}
BENCHMARK(BM_WizardShowsSample)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_WizardSwitchesDelimiter(benchmark::State &state) {
  ShownWizard w;
  if (!w.wizard.ReadSample(QString::fromStdString(SampleFile())))
    state.SkipWithError("the sample cannot be read");
  bool comma = false;
  for (auto _ : state) {
    (comma ? w.wizard.Delimit3 : w.wizard.Delimit2)->click();
    w.Paint();
    comma = !comma;
  }
}
BENCHMARK(BM_WizardSwitchesDelimiter)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
