// GNOME Shell's search provider over the viewer's data.
#include "viewer/desktop_search/gnome_provider.h"

#include "viewer/search/search_engine.h"

namespace murel::viewer {

namespace {

// Builds one id per record found for the terms, from the record number and its line in the
// engine's line list, in the order FindDesktopEntries returns them.
QStringList ResultIds(const DesktopSearchData &data, const QStringList &terms) {
  QStringList ids;
  for (uint32_t record : FindDesktopEntries(data, terms))
    ids.append(DesktopResultId(record, data.engine->Lines()[record]));
  return ids;
}

}  // namespace

QStringList GnomeSearchProvider::GetInitialResultSet(const QStringList &terms) {
  // The terms are captured by value, so the lambda keeps its own copy of them, whatever becomes of
  // this call's argument.
  ReplyWith<QStringList>([terms](const DesktopSearchData &data) { return ResultIds(data, terms); });
  return {};
}

QStringList GnomeSearchProvider::GetSubsearchResultSet(const QStringList &, const QStringList &terms) {
  return GetInitialResultSet(terms);
}

ResultMetas GnomeSearchProvider::GetResultMetas(const QStringList &identifiers) {
  ReplyWith<ResultMetas>([this, identifiers](const DesktopSearchData &data) {
    ResultMetas metas;
    // With no engine in the data, no id can be resolved and an empty list is answered.
    if (!data.engine) return metas;
    // One describer serves every id of this call.
    const DesktopDescriber describer(data, service_.Lookup(), service_.Pictures());
    for (const QString &id : identifiers) {
      // Ids from before a reload whose line has gone are left out; the overview drops them.
      const std::optional<uint32_t> record = ResolveDesktopResultId(id, data.engine->Lines(), false);
      if (!record) continue;
      const DesktopResult result = describer.Describe(*record);
      QVariantMap meta;
      meta.insert(QStringLiteral("id"), id);
      meta.insert(QStringLiteral("name"), result.title);
      meta.insert(QStringLiteral("description"), result.description);
      if (result.icon.isNull())
        meta.insert(QStringLiteral("gicon"), QStringLiteral("org.murel.Murel"));
      else
        meta.insert(QStringLiteral("icon-data"), QVariant::fromValue(ToRemoteImage(result.icon)));
      metas.append(meta);
    }
    return metas;
  });
  return {};
}

void GnomeSearchProvider::ActivateResult(const QString &identifier, const QStringList &terms, uint) {
  // The terms are joined with single spaces into one text for the service, e.g. {"ann", "lee"}
  // becomes "ann lee".
  service_.Activate(identifier, terms.join(QLatin1Char(' ')));
}

void GnomeSearchProvider::LaunchSearch(const QStringList &terms, uint) {
  // The terms are joined the same way as in ActivateResult.
  service_.Launch(terms.join(QLatin1Char(' ')));
}

}  // namespace murel::viewer
