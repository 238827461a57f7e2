#pragma once
// KRunner's D-Bus runner interface: KRunner sends the whole text typed and gets the
// matches with their texts and icons at once; running a match hands it to the viewer.
#include <QHash>
#include <QMutex>
#include <QString>

#include "viewer/desktop_search/dbus_types.h"
#include "viewer/desktop_search/desktop_search_service.h"

namespace murel::viewer {

class KRunnerProvider : public DesktopSearchProvider {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.krunner1")
 public:
  using DesktopSearchProvider::DesktopSearchProvider;

  // The one extra action of every match: the whole search in the viewer's window.
  static QString ShowAllAction() { return QStringLiteral("show-all"); }

 public slots:
  RemoteActions Actions();
  RemoteMatches Match(const QString &query);
  // The empty action opens the entry's card; ShowAllAction() shows the search it came from.
  void Run(const QString &matchId, const QString &actionId);

 private:
  // The query each match of the latest answers came from (Run gets only the match). Matches
  // are worked out on the answering thread, runs come on the window's.
  QMutex queriesLock_;
  QHash<QString, QString> queries_;
};

}  // namespace murel::viewer
