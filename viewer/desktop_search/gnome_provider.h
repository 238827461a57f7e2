#pragma once
// GNOME Shell's search provider interface (version 2): the overview asks for the ids of
// the entries found for the terms typed, then for the title, description and icon of
// those it shows, and hands a chosen result or the whole search back to the viewer.
#include <QStringList>

#include "viewer/desktop_search/dbus_types.h"
#include "viewer/desktop_search/desktop_search_service.h"

namespace murel::viewer {

class GnomeSearchProvider : public DesktopSearchProvider {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.gnome.Shell.SearchProvider2")
 public:
  using DesktopSearchProvider::DesktopSearchProvider;

 public slots:
  QStringList GetInitialResultSet(const QStringList &terms);
  // The terms were typed on from earlier ones: searched anew, since the earlier answer was
  // cut at the first results and the new ones may lie beyond them.
  QStringList GetSubsearchResultSet(const QStringList &previousResults, const QStringList &terms);
  // One map per id that names an entry of the current data, in the order asked:
  // "id", "name", "description", and the photo as "icon-data" or the program's icon as
  // "gicon".
  ResultMetas GetResultMetas(const QStringList &identifiers);
  void ActivateResult(const QString &identifier, const QStringList &terms, uint timestamp);
  void LaunchSearch(const QStringList &terms, uint timestamp);
};

}  // namespace murel::viewer
