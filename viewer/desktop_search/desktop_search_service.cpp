// The session-bus side of the desktop search: registration, the bus name, questions kept
// while the viewer loads, and results handed over to the window.
#include "viewer/desktop_search/desktop_search_service.h"

#include <QDBusConnectionInterface>
#include <QTimer>

#include "platform/thread_handoff.h"
#include "viewer/desktop_search/dbus_types.h"
#include "viewer/desktop_search/gnome_provider.h"
#include "viewer/desktop_search/krunner_provider.h"
#include "viewer/search/search_engine.h"

namespace murel::viewer {

namespace {
// How often a waiting question looks whether the lines are there.
constexpr int kPollMs = 50;
}  // namespace

DesktopSearchProvider::DesktopSearchProvider(DesktopSearchService &service)
    : QObject(&service), service_(service) {}

DesktopSearchService::DesktopSearchService(DesktopSearchSource &source, QObject *parent)
    : QObject(parent), source_(source) {
  answering_.setMaxThreadCount(1);
  RegisterDesktopSearchTypes();
  gnome_ = new GnomeSearchProvider(*this);
  krunner_ = new KRunnerProvider(*this);
  poll_ = new QTimer(this);
  poll_->setInterval(kPollMs);
  connect(poll_, &QTimer::timeout, this, &DesktopSearchService::Poll);
}

DesktopSearchService::~DesktopSearchService() {
  Withdraw();
  answering_.waitForDone();
}

bool DesktopSearchService::Publish(const QDBusConnection &bus) {
  Withdraw();
  QDBusConnection connection = bus;
  if (!connection.isConnected()) return false;
  const auto exported = QDBusConnection::ExportAllSlots;
  if (!connection.registerObject(GnomePath(), gnome_, exported) ||
      !connection.registerObject(KRunnerPath(), krunner_, exported)) {
    connection.unregisterObject(GnomePath());
    return false;
  }
  bus_ = connection;
  // Queued: a viewer on another display of the same session may hold the name; this one
  // answers once that one ends. Never taken away from the one that answers now.
  connection.interface()->registerService(BusName(), QDBusConnectionInterface::QueueService,
                                          QDBusConnectionInterface::DontAllowReplacement);
  return true;
}

void DesktopSearchService::Withdraw() {
  if (!bus_) return;
  bus_->unregisterObject(GnomePath());
  bus_->unregisterObject(KRunnerPath());
  if (bus_->isConnected()) bus_->interface()->unregisterService(BusName());
  bus_.reset();
}

void DesktopSearchService::WithData(std::function<void(const DesktopSearchData &)> work) {
  if (waiting_.empty()) {
    if (std::optional<DesktopSearchData> data = source_.Current()) {
      Run(std::move(work), std::move(*data));
      return;
    }
    waited_.start();
    poll_->start();
  }
  // Questions are answered in the order they came.
  waiting_.push_back(std::move(work));
}

void DesktopSearchService::Poll() {
  std::optional<DesktopSearchData> data = source_.Current();
  if (!data) {
    if (waited_.elapsed() < kLoadWaitMs) return;
    data = DesktopSearchData{};
  }
  poll_->stop();
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (auto &work : waiting) Run(std::move(work), *data);
}

void DesktopSearchService::Run(std::function<void(const DesktopSearchData &)> work,
                               DesktopSearchData data) {
  // The work holds the data set it reads: a reload meanwhile lets go of it only after.
  answering_.start([work = std::move(work), data = std::move(data)] { work(data); });
}

void DesktopSearchService::OnViewerThread(std::function<void()> then) {
  platform::PostTo(this, std::move(then));
}

void DesktopSearchService::Activate(const QString &id, std::optional<QString> text) {
  WithData([this, id, text](const DesktopSearchData &data) {
    // Looking for a line that a reload moved reads every line: not on the window's thread.
    const std::optional<uint32_t> record =
        data.engine ? ResolveDesktopResultId(id, data.engine->Lines(), true) : std::nullopt;
    if (!record) {
      OnViewerThread([this, text] { source_.ShowSearch(text.value_or(QString())); });
      return;
    }
    const QString search =
        text ? *text : TitleSearchText(DesktopDescriber(data, lookup_, pictures_).Describe(*record).title);
    OnViewerThread([this, id, text, search, record, held = data.hold.get()] {
      // A reload came in between: the record may name another line of the new data.
      const std::optional<DesktopSearchData> now = source_.Current();
      if (!now || now->hold.get() != held) {
        Activate(id, text);
        return;
      }
      source_.OpenEntry(search, *record);
    });
  });
}

void DesktopSearchService::Launch(const QString &text) {
  WithData([this, text](const DesktopSearchData &) {
    OnViewerThread([this, text] { source_.ShowSearch(text); });
  });
}

}  // namespace murel::viewer
