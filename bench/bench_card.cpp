// Opening and refreshing a detail card of 100 objects with 3 framed photos, offscreen.
// With --grab FILE.png it instead renders a person card to FILE.png to look at.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QUrl>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "viewer/card/card_builder.h"
#include "viewer/card/card_walk.h"
#include "bench/generator.h"
#include "formats/data_file.h"
#include "tests/common/scripted_dialogs.h"
#include "platform/qt_text.h"

namespace {

using namespace Qt::StringLiterals;
using murel::FieldDef;
using murel::viewer::CardEnvironment;

// Each token is followed by the section sign and one more sign closes the record, so {"A", "B"}
// gives A, sign, B, sign, sign.
std::string Record(std::initializer_list<std::string> tokens) {
  std::string record;
  for (const std::string &token : tokens) record += token + murel::kSectionSign;
  return record + murel::kSectionSign;
}

// A layout object as twelve tokens: its name OBJECT<id>, the parent's name, the kind, top, left,
// width, height, the value, the data-field and frame flags as TRUE or FALSE, the page index and
// the default image.
std::string Object(int id, const std::string &parent, const std::string &kind, int top, int left,
                   int width, int height, const std::string &value, bool dataField = false,
                   bool frame = false, int pageIndex = 0, const std::string &defaultImage = "") {
  return Record({"OBJECT" + std::to_string(id), parent, kind, std::to_string(top),
                 std::to_string(left), std::to_string(width), std::to_string(height), value,
                 dataField ? "TRUE" : "FALSE", frame ? "TRUE" : "FALSE",
                 std::to_string(pageIndex), defaultImage});
}

// A stand-in portrait: a soft gradient with a head and shoulders.
QImage Portrait(int shade) {
  // Callers pass shades from 0 to 49, so every colour component stays in range: the top red is at
  // most 150 + 49 = 199.
  QImage photo(96, 128, QImage::Format_RGB32);
  QPainter p(&photo);
  QLinearGradient sky(0, 0, 0, 128);
  sky.setColorAt(0, QColor(150 + shade, 170, 200));
  sky.setColorAt(1, QColor(60, 80 + shade, 110));
  p.fillRect(photo.rect(), sky);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(70, 60 + shade / 2, 90));
  // The shoulders' circle runs from y 84 to 164, past the 128-pixel bottom, so only its upper part
  // shows.
  p.drawEllipse(QRect(8, 84, 80, 80));
  p.setBrush(QColor(230, 190, 160));
  p.drawEllipse(QRect(28, 28, 40, 48));
  return photo;
}

// Owns everything a CardEnvironment points to; an environment holds only addresses, so this must
// outlive every card built from it, and later changes to its layout are seen through those
// addresses.
struct CardBench {
  QTemporaryDir pictures;
  std::vector<std::string> layout;
  murel::viewer::AttributeTable attributes;
  murel::LineList lines;
  murel::test::ScriptedDialogs dialogs;
  murel::test::RecordingUrlOpener opener;

  // Fifty generated people, parsed into the line list that the cards read their fields from.
  CardBench() {
    murel::bench::GeneratorOptions options;
    options.lines = 50;
    std::ostringstream text;
    murel::bench::GeneratePeople(text, options);
    lines = murel::LineList::FromText(text.str());
  }

  CardEnvironment Environment() {
    CardEnvironment env;
    env.layout = &layout;
    env.attributes = &attributes;
    env.lines = &lines;
    env.separator = ";";
    // The temporary folder with a closing slash, where WritePhotos puts the pictures.
    env.pictureDir = pictures.path() + u'/';
    env.pictureDirExists = true;
    env.mailDomain = "@example.dk";
    env.dialogs = &dialogs;
    env.urlOpener = &opener;
    return env;
  }

  // Photos of the first entries, named after fields 6, 1 and 2.
  void WritePhotos(int entries) {
    // Entries must not exceed the 50 generated lines; shades such as i * 7 % 50 stay in 0..49 and
    // differ between an entry's three photos (7, 11 and 13 for entry 1).
    for (int i = 0; i < entries; ++i) {
      const std::string_view line = lines[size_t(i)];
      const auto name = [&](int field) {
        return pictures.filePath(
            murel::platform::ToQString(murel::ExtractField(line, field, ";")));
      };
      // Field 6 names a bitmap, field 1 a JPEG at quality 85 and field 2 another bitmap; the image
      // objects of the cards name the same fields.
      Portrait(i * 7 % 50).save(name(6) + u".bmp"_s);
      Portrait(i * 11 % 50).save(name(1) + u".jpg"_s, "JPG", 85);
      Portrait(i * 13 % 50).save(name(2) + u".bmp"_s);
    }
  }

  // 100 objects: a group of 12 caption/field pairs with 3 framed photos and 3 mail
  // buttons, a tab group of 3 tabs with 10 pairs each, and 5 more captions on the card.
  void HundredObjects() {
    // Ids count up from 1: the group takes 1, its 24 pairs and 6 photo and button objects take 2
    // to 31, the tab group 32, its three sheets with 20 objects each 33 to 95, and the five
    // captions 96 to 100, leaving id at 101.
    int id = 1;
    std::vector<std::string> records;
    const int group = id++;
    for (int row = 0; row < 12; ++row) {
      // Each edit sits 2 pixels above its caption and is 21 high against 13; it shows data field
      // row % 8 + 1, one of fields 1 to 8.
      records.push_back(Object(id++, "OBJECT" + std::to_string(group), "*LABEL", 20 + row * 22,
                               8, 60, 13, "Field " + std::to_string(row + 1)));
      records.push_back(Object(id++, "OBJECT" + std::to_string(group), "*EDIT", 18 + row * 22,
                               80, 140, 21, std::to_string(row % 8 + 1), true));
    }
    // The same fields WritePhotos named the pictures after; nophoto.jpg is given as the default
    // image but is not written.
    const char *photoFields[] = {"6", "1", "2"};
    for (int i = 0; i < 3; ++i) {
      records.push_back(Object(id++, "OBJECT" + std::to_string(group), "*IMAGE", 20 + i * 100,
                               240, 72, 96, photoFields[i], true, true, 0, "nophoto.jpg"));
      records.push_back(Object(id++, "OBJECT" + std::to_string(group), "*SBUTTON",
                               20 + i * 100, 320, 23, 21, "6", true));
    }
    // A container's record follows the records of its children, here and for each sheet and the
    // tab group below, so children come first in the layout.
    records.push_back(Object(group, "DETAILVIEW", "*GROUP", 8, 8, 360, 330, "1,2", true));
    const int tabGroup = id++;
    for (int tab = 0; tab < 3; ++tab) {
      const int sheet = id++;
      for (int row = 0; row < 10; ++row) {
        records.push_back(Object(id++, "OBJECT" + std::to_string(sheet), "*LABEL",
                                 8 + row * 22, 8, 60, 13, "Line " + std::to_string(row + 1)));
        records.push_back(Object(id++, "OBJECT" + std::to_string(sheet), "*EDIT", 6 + row * 22,
                                 80, 180, 21, std::to_string((row + tab) % 8 + 1), true));
      }
      // The sheet's page index is its tab number, 0 to 2.
      records.push_back(Object(sheet, "OBJECT" + std::to_string(tabGroup), "*TABSHEET", 0, 0,
                               0, 0, "Tab " + std::to_string(tab + 1), false, false, tab));
    }
    records.push_back(
        Object(tabGroup, "DETAILVIEW", "*PAGE", 8, 380, 300, 270, "", false, true));
    for (int i = 0; i < 5; ++i)
      records.push_back(Object(id++, "DETAILVIEW", "*LABEL", 290 + i * 16, 380, 0, 0,
                               std::to_string(i + 3), true));
    // The header's fifth token is id after the loops, 101, one past the highest id used; the
    // object records follow the header.
    layout = {Record({"DETAILVIEW", "SELF", "700", "400", std::to_string(id), "1,2", "TRUE",
                      "TRUE", ""})};
    layout.insert(layout.end(), records.begin(), records.end());
    attributes = {{0, FieldDef{}}};
  }

  // The card of a person: photo, name, department, phone, mail button, and tabs.
  void PersonCard() {
    // Group 1 holds the photo and fields, page 11 holds sheets 12, 17 and 22, and panel 25 a
    // caption; the header gives 30, above the highest id, 26.
    layout = {
        Record({"DETAILVIEW", "SELF", "669", "300", "30", "1,2", "TRUE", "TRUE", ""}),
        Object(2, "OBJECT1", "*IMAGE", 20, 12, 96, 128, "6", true, true, 0, "nophoto.jpg"),
        Object(3, "OBJECT1", "*LABEL", 22, 128, 0, 0, "Name"),
        Object(4, "OBJECT1", "*EDIT", 38, 128, 170, 21, "1,2", true),
        Object(5, "OBJECT1", "*LABEL", 66, 128, 0, 0, "Department"),
        Object(6, "OBJECT1", "*EDIT", 82, 128, 170, 21, "3", true),
        Object(7, "OBJECT1", "*LABEL", 110, 128, 0, 0, "Phone"),
        Object(8, "OBJECT1", "*EDIT", 126, 128, 120, 21, "5", true),
        Object(9, "OBJECT1", "*SBUTTON", 126, 252, 46, 21, "6", true),
        Object(10, "OBJECT1", "*LABEL", 160, 12, 0, 0, "4", true),
        Object(1, "DETAILVIEW", "*GROUP", 10, 10, 314, 280, "Person"),
        Object(13, "OBJECT12", "*LABEL", 14, 10, 0, 0, "Mail"),
        Object(14, "OBJECT12", "*EDIT", 30, 10, 290, 21, "6", true),
        Object(15, "OBJECT12", "*LABEL", 60, 10, 0, 0, "Phone"),
        Object(16, "OBJECT12", "*EDIT", 76, 10, 150, 21, "5", true),
        Object(12, "OBJECT11", "*TABSHEET", 0, 0, 0, 0, "Kontakt", false, false, 0),
        Object(18, "OBJECT17", "*LABEL", 14, 10, 0, 0, "Address"),
        Object(19, "OBJECT17", "*EDIT", 30, 10, 290, 21, "7", true),
        Object(20, "OBJECT17", "*LABEL", 60, 10, 0, 0, "City"),
        Object(21, "OBJECT17", "*EDIT", 76, 10, 150, 21, "8", true),
        Object(17, "OBJECT11", "*TABSHEET", 0, 0, 0, 0, "Adresse", false, false, 1),
        Object(23, "OBJECT22", "*LABEL", 14, 10, 0, 0, "Title"),
        Object(24, "OBJECT22", "*LABEL", 30, 10, 0, 0, "4", true),
        Object(22, "OBJECT11", "*TABSHEET", 0, 0, 0, 0, "Om", false, false, 2),
        Object(11, "DETAILVIEW", "*PAGE", 16, 336, 320, 200, "", false, true),
        Object(25, "DETAILVIEW", "*PANEL", 226, 336, 320, 64, ""),
        Object(26, "OBJECT25", "*LABEL", 10, 10, 0, 0, "Murel detail card"),
    };
    attributes = {{0, FieldDef{}}};
  }
};

// Set by main to the fixture on its stack before any benchmark or Grab runs, since the registered
// functions receive only their state.
CardBench *bench = nullptr;

void BM_BuildCard(benchmark::State &state) {
  // Made once, outside the timed loop; each iteration builds a new card for record 0 with no
  // parent widget, and the card goes out of scope at the iteration's end.
  const CardEnvironment env = bench->Environment();
  for (auto _ : state) {
    auto card = murel::viewer::BuildCard(nullptr, env, 0);
    benchmark::DoNotOptimize(card.get());
  }
}
BENCHMARK(BM_BuildCard)->Unit(benchmark::kMillisecond);

// Build, lay out and paint once, as the first showing does.
void BM_BuildAndPaintCard(benchmark::State &state) {
  const CardEnvironment env = bench->Environment();
  for (auto _ : state) {
    auto card = murel::viewer::BuildCard(nullptr, env, 0);
    // Grabbing renders the card into a pixmap, so the first layout and paint are timed along with
    // the build.
    QPixmap shot = card->grab();
    benchmark::DoNotOptimize(shot.cacheKey());
  }
}
BENCHMARK(BM_BuildAndPaintCard)->Unit(benchmark::kMillisecond);

void BM_RefreshSameEntry(benchmark::State &state) {
  // Built once before the loop, so only Refresh is timed.
  auto card = murel::viewer::BuildCard(nullptr, bench->Environment(), 0);
  for (auto _ : state) card->Refresh(0);
}
BENCHMARK(BM_RefreshSameEntry)->Unit(benchmark::kMicrosecond);

void BM_RefreshNextEntry(benchmark::State &state) {
  auto card = murel::viewer::BuildCard(nullptr, bench->Environment(), 0);
  int32_t record = 0;
  for (auto _ : state) {
    // Cycles 1, 2, 0, 1 and on over the three entries main wrote photos for, so each refresh
    // changes entry.
    record = (record + 1) % 3;
    card->Refresh(record);
  }
}
BENCHMARK(BM_RefreshNextEntry)->Unit(benchmark::kMicrosecond);

// n panels, each inside the one before: the card walk and the build stop at 100 levels.
std::vector<std::string> NestedPanels(int n) {
  // The header's fifth token is n + 1, one past the last panel id.
  std::vector<std::string> layout = {
      Record({"DETAILVIEW", "SELF", "400", "300", std::to_string(n + 1), "Deep", "FALSE", "FALSE", ""})};
  for (int id = 1; id <= n; ++id) {
    // Panel 1 sits on the card and each later panel on the one before, a chain n deep: both 5000
    // and 20000 are far past the 100-level stop.
    layout.push_back(Object(id, id == 1 ? "DETAILVIEW" : "OBJECT" + std::to_string(id - 1),
                            "*PANEL", 0, 0, 9, 9, ""));
  }
  return layout;
}

void BM_WalkNestedLayout(benchmark::State &state) {
  const std::vector<std::string> layout = NestedPanels(int(state.range(0)));
  for (auto _ : state) {
    // The index is rebuilt in every iteration, so its time counts together with the walk's.
    const murel::LayoutIndex index(layout);
    const murel::viewer::CardWalk walk = murel::viewer::WalkCard(layout, index);
    benchmark::DoNotOptimize(walk.steps.size());
  }
}
BENCHMARK(BM_WalkNestedLayout)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_BuildNestedCard(benchmark::State &state) {
  // The shared layout is swapped for the nested one and restored after the loop, so a later
  // benchmark gets the hundred-object card again; the environment is taken after the swap.
  const std::vector<std::string> saved = bench->layout;
  bench->layout = NestedPanels(int(state.range(0)));
  const CardEnvironment env = bench->Environment();
  for (auto _ : state) {
    auto card = murel::viewer::BuildCard(nullptr, env, 0);
    benchmark::DoNotOptimize(card.get());
  }
  bench->layout = saved;
}
BENCHMARK(BM_BuildNestedCard)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

int Grab(const char *path) {
  bench->PersonCard();
  auto card = murel::viewer::BuildCard(nullptr, bench->Environment(), 0);
  // Shown and given one round of events, so the card is laid out as on screen before it is
  // grabbed.
  card->show();
  QApplication::processEvents();
  const bool saved = card->grab().save(QString::fromLocal8Bit(path));
  std::printf("%s: %s\n", path, saved ? "written" : "not written");
  // Exit status 0 when the image was written, 1 otherwise.
  return saved ? 0 : 1;
}

}  // namespace

int main(int argc, char **argv) {
  // Offscreen unless a platform is already chosen; it is set before QApplication is made, which
  // reads it.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  CardBench world;
  bench = &world;
  // The first three entries get photos, for Grab and for the refresh benchmarks alike.
  world.WritePhotos(3);
  // i + 1 < argc makes sure a path follows --grab; the grab returns before benchmark::Initialize,
  // so benchmark flags are not parsed in that case.
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--grab") == 0) return Grab(argv[i + 1]);
  // The hundred-object layout must be in place before the benchmarks run, since the card
  // benchmarks read bench->layout.
  world.HundredObjects();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
