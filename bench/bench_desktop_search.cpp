// The desktop's search through the session bus, on a generated export (1 000 000 lines
// unless MUREL_BENCH_FILE names another): a private bus daemon, the viewer's providers on
// its event loop, and the desktop's calls from a thread of their own, each timed from the
// call to its answer. The engine is set up as the viewer's start-up leaves it (index built,
// the sort column's order kept).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <thread>

#include "bench/generator.h"
#include "formats/config.h"
#include "viewer/desktop_search/dbus_types.h"
#include "viewer/desktop_search/desktop_search_service.h"
#include "viewer/search/search_engine.h"
#include "viewer/startup/viewer_config.h"

namespace {

using murel::viewer::DesktopSearchService;

constexpr std::string_view kConfig =
    "[Global]\nSeperator=59\nFieldCount=5\n"
    "[FIELD1]\nIndex=1\nCaption=First name\nWidth=100\nVisible=True\n"
    "[FIELD2]\nIndex=2\nCaption=Last name\nWidth=100\nVisible=True\n"
    "[FIELD3]\nIndex=3\nCaption=Department\nWidth=100\nVisible=True\n"
    "[FIELD4]\nIndex=5\nCaption=Phone\nWidth=100\nVisible=True\n"
    "[FIELD5]\nIndex=8\nCaption=City\nWidth=100\nVisible=True\n";

// The viewer's data without its window: the engine sorted by the first column.
class EngineSource : public murel::viewer::DesktopSearchSource {
 public:
  EngineSource()
      : config_(murel::viewer::ReadViewerConfig(murel::IniFile::FromText(kConfig), "/")),
        lines_(murel::viewer::LoadViewerLines(murel::bench::BenchmarkFile(), config_,
                                              murel::LineList::Access::MapOwnFile)),
        engine_(lines_, config_.separator, config_.columns) {
    engine_.StartIndexing();
    engine_.PrepareOrder(0);
    engine_.WaitForIndex();
    engine_.WaitForOrders();
  }
  std::optional<murel::viewer::DesktopSearchData> Current() override {
    return murel::viewer::DesktopSearchData{nullptr, &engine_, &config_, {}, 0};
  }
  void ShowSearch(const QString &) override {}
  void OpenEntry(const QString &, uint32_t) override {}

 private:
  murel::viewer::ViewerConfig config_;
  murel::LineList lines_;
  murel::viewer::SearchEngine engine_;
};

// The address of the private bus, set by main before the benchmarks run.
QString g_address;

QDBusInterface &Provider(bool gnome) {
  static QDBusConnection bus = QDBusConnection::connectToBus(g_address, QStringLiteral("desktop"));
  static QDBusInterface gnomeProvider(DesktopSearchService::BusName(), DesktopSearchService::GnomePath(),
                                      QStringLiteral("org.gnome.Shell.SearchProvider2"), bus);
  static QDBusInterface runner(DesktopSearchService::BusName(), DesktopSearchService::KRunnerPath(),
                               QStringLiteral("org.kde.krunner1"), bus);
  gnomeProvider.setTimeout(60000);
  runner.setTimeout(60000);
  return gnome ? gnomeProvider : runner;
}

void BM_GnomeInitialResultSet(benchmark::State &state, const char *query) {
  const QStringList terms = QString::fromUtf8(query).split(QLatin1Char(' '));
  qsizetype found = 0;
  for (auto _ : state) {
    QDBusReply<QStringList> reply = Provider(true).call(QStringLiteral("GetInitialResultSet"), terms);
    if (!reply.isValid()) state.SkipWithError(reply.error().message().toUtf8().constData());
    found = reply.value().size();
  }
  state.counters["results"] = double(found);
}
BENCHMARK_CAPTURE(BM_GnomeInitialResultSet, word_in_88pct, "en")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_GnomeInitialResultSet, word_in_5pct, "hansen")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_GnomeInitialResultSet, two_words, "anna hansen")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_GnomeInitialResultSet, danish_letter, "s\xC3\xB8ren")->Unit(benchmark::kMillisecond)->UseRealTime();
// Few lines or none: the walk in the sort column's order gives way to the full search (the
// index for letters, a scan of the text for a number, which has no letter pairs).
BENCHMARK_CAPTURE(BM_GnomeInitialResultSet, found_nowhere, "nobody")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_GnomeInitialResultSet, rare_number, "10326")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GnomeResultMetas(benchmark::State &state) {
  const QStringList ids =
      QDBusReply<QStringList>(Provider(true).call(QStringLiteral("GetInitialResultSet"),
                                                  QStringList{QStringLiteral("hansen")}))
          .value();
  for (auto _ : state) {
    QDBusReply<murel::viewer::ResultMetas> reply = Provider(true).call(QStringLiteral("GetResultMetas"), ids);
    if (!reply.isValid() || reply.value().size() != ids.size())
      state.SkipWithError("metas missing");
  }
}
BENCHMARK(BM_GnomeResultMetas)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KRunnerMatch(benchmark::State &state, const char *query) {
  for (auto _ : state) {
    QDBusReply<murel::viewer::RemoteMatches> reply = Provider(false).call(QStringLiteral("Match"), QString::fromUtf8(query));
    if (!reply.isValid()) state.SkipWithError(reply.error().message().toUtf8().constData());
  }
}
BENCHMARK_CAPTURE(BM_KRunnerMatch, word_in_88pct, "en")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_KRunnerMatch, two_words, "anna hansen")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  QTemporaryDir dir;
  QProcess daemon;
  daemon.start(QStringLiteral("dbus-daemon"),
               {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                QStringLiteral("--address=unix:dir=") + dir.path()});
  if (!daemon.waitForReadyRead(10000)) return 1;
  g_address = QString::fromUtf8(daemon.readLine()).trimmed();

  EngineSource source;
  DesktopSearchService service(source);
  if (!service.Publish(QDBusConnection::connectToBus(g_address, QStringLiteral("viewer")))) return 1;
  // The desktop calls from its own thread while the viewer's event loop answers.
  std::thread desktop([&] {
    benchmark::RunSpecifiedBenchmarks();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
  });
  app.exec();
  desktop.join();
  benchmark::Shutdown();
  daemon.kill();
  daemon.waitForFinished();
  return 0;
}
