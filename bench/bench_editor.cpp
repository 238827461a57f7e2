// The editor with a layout of 2 000 objects: opening it (records to model, and the
// rebuild into controls on the design surface), saving it (model to records to the
// configuration text), one drag step, one handle drag step and one rubber band step on the
// full surface, and selecting 2 000 siblings with a band and aligning them; and opening
// layouts at the bounds of the layout readers (50 000 objects, 100 levels); adding an
// object with the outline shown; View > Show Entry switched on over 2 000 objects, and the
// preview moving to the next entry with its photo. Offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>

#include "editor/entries/entries.h"
#include "editor/surface/design_surface.h"
#include "editor/surface/outline_tree.h"
#include "editor/surface/preview.h"
#include "editor/undo/project_undo_stack.h"
#include "formats/config.h"
#include "formats/layout_limits.h"
#include "tests/common/scripted_dialogs.h"

namespace {

using namespace murel::editor;
using murel::ObjectKind;
constexpr int32_t S = LayoutModel::kSurface;

// Group boxes, each with a two-page tab group holding labels and fields, a panel with
// labels, an image and a mail button, until the layout holds `count` objects.
LayoutModel LargeLayout(size_t count) {
  LayoutModel model;
  model.SetSurfaceSize(4000, 4000);
  for (int32_t n = 0; model.ObjectCount() < count; ++n) {
    const int32_t group = model.Add(ObjectKind::Group, S, (n % 20) * 200, (n / 20) * 300);
    const int32_t tabs = model.Add(ObjectKind::Page, group, 4, 16);
    model.AddTab(tabs);
    for (int32_t page : model.Pages(tabs)) {
      for (int row = 0; row < 3; ++row) {
        model.Add(ObjectKind::Label, page, 4, 4 + row * 24);
        model.Add(ObjectKind::Edit, page, 60, 4 + row * 24);
      }
    }
    const int32_t panel = model.Add(ObjectKind::Panel, group, 4, 210);
    model.Add(ObjectKind::Label, panel, 4, 4);
    model.Add(ObjectKind::Label, panel, 4, 24);
    model.Add(ObjectKind::Image, group, 150, 16);
    model.Add(ObjectKind::MailButton, group, 150, 150);
  }
  return model;
}

class BenchHost : public SurfaceHost {
 public:
  murel::test::ScriptedDialogs dialogs;
  murel::platform::Dialogs &Dialogs() override { return dialogs; }
  void ShowStatus(const QString &, bool) override {}
  QString GridSizeText() const override { return QStringLiteral("8"); }
  bool SnapToGrid() const override { return false; }
  QPixmap DefaultPicture() const override { return picture; }
  void ShowProperties() override {}
  QPixmap picture{99, 128};
};

const std::vector<std::string> &Records() {
  static const std::vector<std::string> records = LargeLayout(2000).Records();
  return records;
}

// A design surface on a window of its own, over the layout it is given (empty when none).
struct SurfaceOnWindow {
  explicit SurfaceOnWindow(LayoutModel layout = {})
      : surface(new DesignSurface(panel, document, host)) {
    document.ReplaceLayout(std::move(layout));
  }
  BenchHost host;
  QWidget window;
  QWidget *panel = new QWidget(&window);
  EditorDocument document;
  DesignSurface *surface;
};

void BM_OpenLayoutModel(benchmark::State &state) {
  for (auto _ : state) {
    std::vector<std::string> problems;
    LayoutModel model = LayoutModel::FromRecords(Records(), &problems);
    benchmark::DoNotOptimize(model.ObjectCount());
  }
  state.counters["objects"] = double(Records().size() - 1);
}
BENCHMARK(BM_OpenLayoutModel)->Unit(benchmark::kMillisecond);

// Open: the records rebuilt into the model and into controls on a hidden design surface.
void BM_OpenOnSurface(benchmark::State &state) {
  SurfaceOnWindow on;
  auto &[host, window, panel, document, surface] = on;
  for (auto _ : state) {
    panel->hide();
    document.ReplaceLayout(LayoutModel::FromRecords(Records(), nullptr));
    panel->show();
    QApplication::processEvents();
  }
  state.counters["objects"] = double(surface->Model().ObjectCount());
}
BENCHMARK(BM_OpenOnSurface)->Unit(benchmark::kMillisecond);

// Layouts at the bounds of the layout readers: `count` objects side by side on the card
// (labels, fields, images, mail buttons, panels and group boxes in turn), or chains of
// containers 100 levels deep side by side until there are `count` objects.
const std::vector<std::string> &BoundLayout(size_t count, bool nested) {
  static std::map<std::pair<size_t, bool>, std::vector<std::string>> made;
  std::vector<std::string> &records = made[{count, nested}];
  if (!records.empty()) return records;
  LayoutModel model;
  model.SetSurfaceSize(4000, 4000);
  const ObjectKind flat[] = {ObjectKind::Label,      ObjectKind::Edit,  ObjectKind::Image,
                             ObjectKind::MailButton, ObjectKind::Panel, ObjectKind::Group};
  for (size_t n = 0; model.ObjectCount() < count; ++n) {
    const int32_t left = int32_t(n % 40) * 90;
    const int32_t top = int32_t(n / 40 % 40) * 90;
    if (!nested) {
      model.Add(flat[n % std::size(flat)], S, left, top);
      continue;
    }
    int32_t container = model.Add(ObjectKind::Group, S, left, top);
    while (model.Depth(container) < murel::kMaxLayoutDepth && model.ObjectCount() < count)
      container = model.Add(model.Depth(container) % 2 ? ObjectKind::Panel : ObjectKind::Group,
                            container, 2, 14);
  }
  records = model.Records();
  return records;
}

// Open of a layout at the bounds: records to model, controls on the design surface, the
// surface shown. The figure is the time of one Open.
void BM_OpenAtTheBounds(benchmark::State &state) {
  const std::vector<std::string> &records = BoundLayout(size_t(state.range(0)), state.range(1));
  SurfaceOnWindow on;
  auto &[host, window, panel, document, surface] = on;
  window.show();
  for (auto _ : state) {
    panel->hide();
    document.ReplaceLayout(LayoutModel::FromRecords(records, nullptr));
    panel->show();
    QApplication::processEvents();
  }
  state.counters["objects"] = double(surface->Model().ObjectCount());
}
BENCHMARK(BM_OpenAtTheBounds)
    ->ArgNames({"objects", "nested"})
    ->Args({10000, 0})
    ->Args({50000, 0})
    ->Args({50000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Open of a file of 20 000 panels, each inside the one before: the first 100 levels are
// built, the rest left out and named.
void BM_OpenTwentyThousandLevels(benchmark::State &state) {
  std::vector<std::string> records = {murel::ComposeHeadRecord(669, 246, 20001, {})};
  for (int32_t id = 1; id <= 20000; ++id) {
    const std::string parent = id == 1 ? std::string(murel::kRootName) : murel::ObjectName(id - 1);
    records.push_back(murel::ComposeObjectRecord(murel::ObjectName(id), parent, ObjectKind::Panel,
                                                 0, 0, 9, 9, {}));
  }
  SurfaceOnWindow on;
  auto &[host, window, panel, document, surface] = on;
  window.show();
  size_t problems = 0;
  for (auto _ : state) {
    std::vector<std::string> mended;
    panel->hide();
    document.ReplaceLayout(LayoutModel::FromRecords(records, &mended));
    panel->show();
    QApplication::processEvents();
    problems = mended.size();
  }
  state.counters["objects"] = double(surface->Model().ObjectCount());
  state.counters["problems"] = double(problems);
}
BENCHMARK(BM_OpenTwentyThousandLevels)->Unit(benchmark::kMillisecond)->Iterations(3);

// Save As: the layout writer and the whole [DESIGN] section composed as file text.
void BM_SaveLayout(benchmark::State &state) {
  const LayoutModel model = LayoutModel::FromRecords(Records(), nullptr);
  for (auto _ : state) {
    const std::vector<std::string> records = model.Records();
    murel::IniFile ini;
    murel::WriteLayout(ini, records[0], {records.begin() + 1, records.end()});
    benchmark::DoNotOptimize(ini.ToText());
  }
}
BENCHMARK(BM_SaveLayout)->Unit(benchmark::kMillisecond);

// One step of dragging a group box with everything in it across a surface of 2 000 objects.
void BM_DragStepOnFullSurface(benchmark::State &state) {
  SurfaceOnWindow on(LayoutModel::FromRecords(Records(), nullptr));
  auto &[host, window, panel, document, surface] = on;
  window.show();
  QApplication::processEvents();
  const int32_t group = surface->Model().Children(S).front();
  QWidget *widget = surface->WidgetOf(group);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5),
                    QPointF(widget->mapToGlobal(QPoint(5, 5))), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  int step = 0;
  for (auto _ : state) {
    const QPoint at(5 + (step++ % 2 ? 3 : -3), 5);
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_DragStepOnFullSurface)->Unit(benchmark::kMicrosecond);

// A left-button mouse event at a point of a control.
void SendMouse(QWidget *widget, QEvent::Type type, QPoint at, Qt::KeyboardModifiers modifiers = {}) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, modifiers);
  QApplication::sendEvent(widget, &event);
}

// One step of dragging the corner handle of a group box on a surface of 2 000 objects.
void BM_HandleDragStepOnFullSurface(benchmark::State &state) {
  SurfaceOnWindow on(LayoutModel::FromRecords(Records(), nullptr));
  auto &[host, window, panel, document, surface] = on;
  window.show();
  QApplication::processEvents();
  const int32_t group = surface->Model().Children(S).front();
  surface->SetCurrent(group);
  QWidget *widget = surface->WidgetOf(group);
  const QPoint corner = widget->mapTo(panel, QPoint(widget->width() + 1, widget->height() + 1));
  SendMouse(panel, QEvent::MouseButtonPress, corner);
  int step = 0;
  for (auto _ : state) {
    SendMouse(panel, QEvent::MouseMove, corner + QPoint(step++ % 2 ? 3 : -3, 2));
    QApplication::processEvents();
  }
  SendMouse(panel, QEvent::MouseButtonRelease, corner);
}
BENCHMARK(BM_HandleDragStepOnFullSurface)->Unit(benchmark::kMicrosecond);

// 2 000 fields side by side on the surface: the siblings a rubber band selects at once.
LayoutModel FlatLayout(size_t count) {
  LayoutModel model;
  model.SetSurfaceSize(4000, 4000);
  for (size_t n = 0; n < count; ++n)
    model.Add(ObjectKind::Edit, S, int32_t(n % 25) * 150, int32_t(n / 25) * 40);
  return model;
}

// One step of a rubber band drawn over a surface of 2 000 objects.
void BM_RubberBandStepOnFullSurface(benchmark::State &state) {
  SurfaceOnWindow on(LayoutModel::FromRecords(Records(), nullptr));
  auto &[host, window, panel, document, surface] = on;
  window.show();
  QApplication::processEvents();
  SendMouse(panel, QEvent::MouseButtonPress, {3995, 3995});
  int step = 0;
  for (auto _ : state) {
    SendMouse(panel, QEvent::MouseMove, {3000 + (step++ % 2 ? 7 : -7), 2000});
    QApplication::processEvents();
  }
  SendMouse(panel, QEvent::MouseButtonRelease, {3995, 3995});
  benchmark::DoNotOptimize(surface->Selection().size());
}
BENCHMARK(BM_RubberBandStepOnFullSurface)->Unit(benchmark::kMicrosecond);

// Selecting all 2 000 objects with a rubber band and aligning their left edges, then
// the alignment undone for the next round; with the outline beside the surface, which
// selects the 2 000 items too.
void BM_SelectAllAndAlign(benchmark::State &state) {
  SurfaceOnWindow on(FlatLayout(2000));
  auto &[host, window, panel, document, surface] = on;
  if (state.range(0)) {
    auto *outline = new OutlineTree(*surface, &window);
    outline->setGeometry(0, 0, 300, 600);
  }
  window.show();
  QApplication::processEvents();
  for (auto _ : state) {
    SendMouse(panel, QEvent::MouseButtonPress, {3999, 3999});
    SendMouse(panel, QEvent::MouseMove, {0, 0});
    SendMouse(panel, QEvent::MouseButtonRelease, {0, 0});
    surface->AlignSelection(AlignKind::Left);
    QApplication::processEvents();
    state.PauseTiming();
    if (surface->Selection().size() != 2000) state.SkipWithError("not all selected");
    surface->Undo().undo();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SelectAllAndAlign)->ArgName("outline")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Adding one object beside 2 000 with the outline shown: the tree is built anew.
void BM_AddWithOutline(benchmark::State &state) {
  SurfaceOnWindow on(LayoutModel::FromRecords(Records(), nullptr));
  auto &[host, window, panel, document, surface] = on;
  auto *outline = new OutlineTree(*surface, &window);
  outline->setGeometry(0, 0, 300, 600);
  window.show();
  QApplication::processEvents();
  for (auto _ : state) {
    surface->SetCurrent(S);
    surface->AddLabel1Click();
    QApplication::processEvents();
    state.PauseTiming();
    surface->Undo().undo();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["items"] = double(outline->topLevelItem(0)->childCount());
}
BENCHMARK(BM_AddWithOutline)->Unit(benchmark::kMillisecond);

// Entries for the designs with real entries: `count` lines of eight fields, the sixth
// naming one of `photos` photos (480 x 640 JPEG files, each its own) in a picture folder.
struct EntryFixture {
  QTemporaryDir dir;
  murel::editor::ShownEntry entry;

  EntryFixture(size_t count, int photos) {
    const QString folder = dir.path() + QStringLiteral("/pictures/");
    QDir().mkpath(folder);
    for (int i = 0; i < photos; ++i) {
      QImage photo(480, 640, QImage::Format_RGB32);
      photo.fill(QColor((i * 37) % 256, 120, 200));
      QPainter(&photo).drawEllipse(100 + i % 50, 100, 280, 360);
      photo.save(folder + QStringLiteral("photo%1.jpg").arg(i), "JPG");
    }
    std::string text;
    for (size_t n = 0; n < count; ++n)
      text += "First" + std::to_string(n) + ";Last" + std::to_string(n) + ";Department " +
              std::to_string(n % 12) + ";Title;+45 12 34 56 78;photo" +
              std::to_string(n % size_t(photos)) + ";Street " + std::to_string(n) + ";Town\r\n";
    auto set = std::make_shared<murel::editor::EntrySet>();
    set->lines = murel::LineList::FromText(text);
    set->separator = ";";
    entry.entries = set;
    entry.pictures = {folder, true};
    entry.mailDomain = "@example.dk";
  }
};

// The large layout with every label and field showing fields 1 and 2, and every image the
// photo field 6.
LayoutModel LargeDataLayout() {
  LayoutModel model = LayoutModel::FromRecords(Records(), nullptr);
  for (int32_t id = 1; id < model.NextObjectId(); ++id) {
    if (!model.Exists(id)) continue;
    switch (*model.KindOf(id)) {
      case ObjectKind::Label:
      case ObjectKind::Edit:
        model.SetProperties(id, {"1,2", "", true, false});
        break;
      case ObjectKind::Image:
        model.SetProperties(id, {"6", "", true, false});
        break;
      default:
        break;
    }
  }
  return model;
}

// View > Show Entry switched on: every data field of 2 000 objects shows the entry's values
// and every image its photo (the field numbers come back between the runs, untimed).
void BM_ShowEntryOnFullSurface(benchmark::State &state) {
  static EntryFixture entries(2000, 1);
  SurfaceOnWindow on(LargeDataLayout());
  auto &[host, window, panel, document, surface] = on;
  window.show();
  QApplication::processEvents();
  double callMs = 0;
  for (auto _ : state) {
    QElapsedTimer call;
    call.start();
    surface->ShowEntry(entries.entry);
    callMs += double(call.nsecsElapsed()) / 1e6;
    QApplication::processEvents();
    state.PauseTiming();
    surface->ShowEntry(std::nullopt);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["objects"] = double(surface->Model().ObjectCount());
  // The switch itself, without the painting that follows it (wall time).
  state.counters["switch_ms"] = callMs / double(state.iterations());
}
BENCHMARK(BM_ShowEntryOnFullSurface)->Unit(benchmark::kMillisecond);

// The preview of a card like the demo's (a photo, eight fields, a mail button) moving to
// the next entry: 200 photos, so every step decodes a photo the picture cache does not
// hold.
void BM_PreviewNextEntry(benchmark::State &state) {
  static EntryFixture entries(2000, 200);
  LayoutModel card;
  card.SetSurfaceSize(669, 300);
  card.SetProperties(S, {"1,2", "", true, false});
  const int32_t image = card.Add(ObjectKind::Image, S, 12, 20);
  card.SetProperties(image, {"6", "", true, true});
  for (int32_t row = 0; row < 8; ++row) {
    card.Add(ObjectKind::Label, S, 124, 20 + row * 32);
    const int32_t field = card.Add(ObjectKind::Edit, S, 200, 20 + row * 32);
    card.SetProperties(field, {std::to_string(row + 1), "", true, false});
  }
  const int32_t mail = card.Add(ObjectKind::MailButton, S, 12, 164);
  card.SetProperties(mail, {"6", "", true, false});
  QWidget owner;
  PreviewWindow preview(card, &owner, owner.font(), QPixmap(99, 128), {}, entries.entry);
  preview.show();
  QApplication::processEvents();
  size_t next = 0;
  for (auto _ : state) {
    next = (next + 1) % entries.entry.Count();
    preview.ShowEntryAt(next);
    QApplication::processEvents();
  }
  state.counters["entries"] = double(entries.entry.Count());
}
BENCHMARK(BM_PreviewNextEntry)->Unit(benchmark::kMillisecond);

}  // namespace
