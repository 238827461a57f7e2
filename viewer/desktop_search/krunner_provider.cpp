// KRunner's runner over the viewer's data.
#include "viewer/desktop_search/krunner_provider.h"

#include "viewer/search/search_engine.h"

namespace murel::viewer {

namespace {
// KRunner's match types: a possible match, as a search by parts of names is.
constexpr int kPossibleMatch = 30;
// How many queries' matches Run still knows; KRunner runs a match of one of the last few.
constexpr qsizetype kKeptMatches = 200;
}  // namespace

RemoteActions KRunnerProvider::Actions() {
  return {RemoteAction{ShowAllAction(), tr("Show all in Murel"), QStringLiteral("edit-find")}};
}

RemoteMatches KRunnerProvider::Match(const QString &query) {
  ReplyWith<RemoteMatches>([this, query](const DesktopSearchData &data) {
    RemoteMatches matches;
    const std::vector<uint32_t> records = FindDesktopEntries(data, DesktopTerms(query));
    if (records.empty()) return matches;
    const DesktopDescriber describer(data, service_.Lookup(), service_.Pictures());
    for (size_t i = 0; i < records.size(); ++i) {
      const DesktopResult result = describer.Describe(records[i]);
      RemoteMatch match;
      match.id = result.id;
      match.text = result.title;
      match.iconName = QStringLiteral("org.murel.Murel");
      match.type = kPossibleMatch;
      // Falling relevance keeps the viewer's order in KRunner's list.
      match.relevance = 1.0 - double(i) / double(2 * kMaxDesktopResults);
      match.properties.insert(QStringLiteral("subtext"), result.description);
      match.properties.insert(QStringLiteral("category"), QStringLiteral("Murel"));
      if (!result.icon.isNull())
        match.properties.insert(QStringLiteral("icon-data"),
                                QVariant::fromValue(ToRemoteImage(result.icon)));
      matches.append(match);
    }
    const QString text = DesktopTerms(query).join(QLatin1Char(' '));
    const QMutexLocker lock(&queriesLock_);
    if (queries_.size() > kKeptMatches) queries_.clear();
    for (const RemoteMatch &match : matches) queries_.insert(match.id, text);
    return matches;
  });
  return {};
}

void KRunnerProvider::Run(const QString &matchId, const QString &actionId) {
  std::optional<QString> text;
  {
    const QMutexLocker lock(&queriesLock_);
    const auto query = queries_.constFind(matchId);
    if (query != queries_.constEnd()) text = *query;
  }
  if (actionId == ShowAllAction())
    service_.Launch(text.value_or(QString()));
  else
    service_.Activate(matchId, text);
}

}  // namespace murel::viewer
