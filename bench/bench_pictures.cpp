// Finding and decoding the pictures of a card with three photos, as on every key held on
// the card: in a picture folder of 2 000 files (names in other letter case than asked for),
// with the decoded-picture cache and without it.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/pictures/file_lookup.h"
#include "platform/pictures/picture_files.h"

namespace {

using murel::platform::FileLookup;
using murel::platform::PictureCache;

// A temporary picture folder holding 2 000 one-byte placeholder files and three real photos. The
// photos are saved under upper-case forms of the asked-for names, so each lookup has to match the
// names without regard to letter case.
struct PictureFolder {
  QTemporaryDir dir;
  QString pictures;
  std::vector<std::string> names = {"Berg", "Hansen", "Madsen"};

  PictureFolder() {
    pictures = dir.path() + QStringLiteral("/pics/");
    std::filesystem::create_directories(pictures.toStdString());
    // The placeholders give the listing 2 003 entries to search through; their single byte of
    // content is never decoded.
    for (int i = 0; i < 2000; ++i)
      std::ofstream(pictures.toStdString() + "PERSON" + std::to_string(i) + ".JPG") << "x";
    // One photo is saved as BMP and two as JPG, so both decoders are exercised.
    const char *formats[] = {"BMP", "JPG", "JPG"};
    for (size_t i = 0; i < names.size(); ++i) {
      QImage photo(480, 640, QImage::Format_RGB32);
      photo.fill(QColor(40 * int(i), 120, 200));
      QPainter(&photo).drawEllipse(100, 100, 280, 360);
      const QString file = pictures + QString::fromStdString(names[i]).toUpper() +
                           QLatin1Char('.') + QString::fromLatin1(formats[i]);
      photo.save(file, formats[i]);
    }
    // An untouched folder, as a picture share normally is.
    const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    // The file times are set after all files are written, and the folder's own time last, because
    // writing the files changes it.
    for (const auto &entry : std::filesystem::directory_iterator(pictures.toStdString()))
      std::filesystem::last_write_time(entry.path(), past);
    std::filesystem::last_write_time(pictures.toStdString(), past);
  }
};

// Built once per process and shared by both benchmarks, so the 2 000 files are written once,
// outside any timing.
PictureFolder &Folder() {
  static PictureFolder folder;
  return folder;
}

void ShowThreePhotos(benchmark::State &state, PictureCache &cache) {
  PictureFolder &folder = Folder();
  FileLookup lookup;
  murel::FieldDef image;
  image.DataField = true;
  image.Value = "3";
  const murel::platform::PictureSettings settings{folder.pictures, true};
  for (auto _ : state) {
    for (const std::string &name : folder.names) {
      const QString file = murel::platform::ResolvePictureFile(image, name, settings, lookup);
      benchmark::DoNotOptimize(murel::platform::LoadPicture(file, lookup, cache).width());
    }
  }
  // Counts the folder listings the single lookup read over all iterations, which shows whether
  // repeated lookups reuse a listing.
  state.counters["listings"] = double(lookup.ListingsRead());
}

void BM_ThreePhotosCached(benchmark::State &state) {
  PictureCache cache;
  ShowThreePhotos(state, cache);
}
BENCHMARK(BM_ThreePhotosCached)->Unit(benchmark::kMicrosecond);

void BM_ThreePhotosUncached(benchmark::State &state) {
  // Capacity 0 serves as the uncached case, so each iteration decodes all three photos again.
  PictureCache none(0);
  ShowThreePhotos(state, none);
}
BENCHMARK(BM_ThreePhotosUncached)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
