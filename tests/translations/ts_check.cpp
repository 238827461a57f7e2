// Reading .ts files and checking them for completeness (see ts_check.h).
#include "tests/translations/ts_check.h"

#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace murel::test {

// Reads the XML in one pass: each <name> sets the context for the messages after it, each
// <message> start clears the message and its source, and each </message> stores them under
// (context, source), so a later message with the same key replaces the earlier one.
TsMessages ReadTs(const QByteArray &xml, QString *error) {
  TsMessages messages;
  QXmlStreamReader reader(xml);
  QString context;
  QString source;
  TsMessage message;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement()) {
      const auto name = reader.name();
      if (name == u"name") {
        context = reader.readElementText();
      } else if (name == u"message") {
        message = TsMessage{};
        source.clear();
        message.numerus = reader.attributes().value(QLatin1StringView("numerus")) == u"yes";
      } else if (name == u"source") {
        source = reader.readElementText();
      } else if (name == u"translation") {
        message.type = reader.attributes().value(QLatin1StringView("type")).toString();
        // A plain translation is read whole here, child text included, while a plural one is left
        // to its <numerusform> children, which the next branch appends in order.
        if (!message.numerus)
          message.translations.append(
              reader.readElementText(QXmlStreamReader::IncludeChildElements));
      } else if (name == u"numerusform") {
        message.translations.append(reader.readElementText());
      }
    } else if (reader.isEndElement() && reader.name() == u"message") {
      messages.insert({context, source}, message);
    }
  }
  // On malformed XML the messages read before the fault are still returned, and error is filled
  // only when one is given.
  if (reader.hasError() && error) *error = reader.errorString();
  return messages;
}

namespace {

QSet<QString> Placeholders(const QString &text) {
  // Matches %1 to %99, their %L forms and %n; the matches go into a set, so order and repeats do
  // not count: "%2 af %1" gives the same {%1, %2} as "%1 of %2".
  static const QRegularExpression placeholder(QStringLiteral("%L?(?:[1-9][0-9]?|n)"));
  QSet<QString> found;
  for (const auto &match : placeholder.globalMatch(text)) found.insert(match.captured());
  return found;
}

}  // namespace

QStringList CompletenessProblems(const TsMessages &messages) {
  QStringList problems;
  for (auto it = messages.cbegin(); it != messages.cend(); ++it) {
    const TsMessage &m = it.value();
    // Texts no longer in the sources need nothing.
    if (m.type == u"obsolete" || m.type == u"vanished") continue;
    const QString where = it.key().first + QStringLiteral(" \"") + it.key().second +
                          QStringLiteral("\": ");
    // An unfinished message is reported once, and its texts are not checked further.
    if (m.type == u"unfinished") {
      problems.append(where + QStringLiteral("unfinished"));
      continue;
    }
    if (m.translations.isEmpty()) problems.append(where + QStringLiteral("no translation"));
    const QSet<QString> wanted = Placeholders(it.key().second);
    for (const QString &translation : m.translations) {
      if (translation.isEmpty())
        problems.append(where + QStringLiteral("empty translation"));
      else if (Placeholders(translation) != wanted)
        problems.append(where + QStringLiteral("placeholders differ in \"") + translation +
                        u'"');
    }
  }
  return problems;
}

}  // namespace murel::test
