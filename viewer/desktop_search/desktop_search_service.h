#pragma once
// The viewer's desktop search on the session bus: GNOME Shell's search provider and
// KRunner's runner under one bus name, answered from the viewer's current data. The name
// is taken in the queue of its owners, so one viewer per session answers and a second one
// (started on another display of the same session) takes over when the first ends.
// Questions that come while the viewer still loads are answered once the lines are there.
// Answers are worked out on a thread of their own from the data set of the moment, which
// they hold, so the window never waits for the desktop and a reload never waits for them.
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <optional>
#include <vector>

#include "viewer/desktop_search/desktop_search.h"
#include "platform/pictures/file_lookup.h"

class QTimer;

namespace murel::viewer {

class DesktopSearchService;

// What both providers share: answering a call later, from the service's data.
class DesktopSearchProvider : public QObject, protected QDBusContext {
  Q_OBJECT
 public:
  explicit DesktopSearchProvider(DesktopSearchService &service);

 protected:
  // Replies to the call being handled with what `answer` makes of the data, worked out on
  // the answering thread once the viewer has loaded. The slot's own return value is then
  // not sent.
  template <class Reply>
  void ReplyWith(std::function<Reply(const DesktopSearchData &)> answer);

  DesktopSearchService &service_;
};

class DesktopSearchService : public QObject {
  Q_OBJECT
 public:
  static QString BusName() { return QStringLiteral("org.murel.Murel.SearchProvider"); }
  static QString GnomePath() { return QStringLiteral("/org/murel/Murel/SearchProvider"); }
  static QString KRunnerPath() { return QStringLiteral("/org/murel/Murel/KRunner"); }
  // How long a question waits for the viewer to load before it is answered with nothing
  // (the desktop gives up on a provider after about 25 s).
  static constexpr int kLoadWaitMs = 20000;

  explicit DesktopSearchService(DesktopSearchSource &source, QObject *parent = nullptr);
  ~DesktopSearchService() override;

  // Registers both providers on `bus` and asks for the bus name (queued behind a viewer
  // that has it). False when the objects could not be registered.
  bool Publish(const QDBusConnection &bus);
  // Gives the bus name and the objects back.
  void Withdraw();

  // Runs `work` on the answering thread with the data of now, or of once the viewer has
  // loaded (with no engine when it has not loaded within kLoadWaitMs). Works run one at a
  // time, in the order asked for.
  void WithData(std::function<void(const DesktopSearchData &)> work);
  // Runs `then` on the service's own thread (the window's), from its event loop.
  void OnViewerThread(std::function<void()> then);
  // The picture lookups of the answering thread; only works use them.
  platform::FileLookup &Lookup() { return lookup_; }
  platform::PictureCache &Pictures() { return pictures_; }
  // Waits until every work asked for has run (tests and benchmarks).
  void WaitForAnswers() { answering_.waitForDone(); }

  // Hands a result over to the window: the viewer shows `text` searched and the entry of
  // `id` selected with its card open. Without a text the entry's title is searched, which
  // finds it. The window gets it from its event loop, after the current call has been
  // answered, so the desktop never waits for the card.
  void Activate(const QString &id, std::optional<QString> text);
  // Hands the terms over to the window: the viewer shows them searched.
  void Launch(const QString &text);

 private:
  void Poll();
  void Run(std::function<void(const DesktopSearchData &)> work, DesktopSearchData data);

  DesktopSearchSource &source_;
  DesktopSearchProvider *gnome_ = nullptr;
  DesktopSearchProvider *krunner_ = nullptr;
  std::optional<QDBusConnection> bus_;
  std::vector<std::function<void(const DesktopSearchData &)>> waiting_;
  QTimer *poll_ = nullptr;
  QElapsedTimer waited_;
  platform::FileLookup lookup_;
  platform::PictureCache pictures_;
  // One thread: answers leave in the order the questions came. Last, so that it ends (and
  // waits for the work that runs) before what the works use goes.
  QThreadPool answering_;
};

template <class Reply>
void DesktopSearchProvider::ReplyWith(std::function<Reply(const DesktopSearchData &)> answer) {
  setDelayedReply(true);
  service_.WithData([call = message(), bus = connection(), answer](const DesktopSearchData &data) {
    bus.send(call.createReply(QVariant::fromValue(answer(data))));
  });
}

}  // namespace murel::viewer
