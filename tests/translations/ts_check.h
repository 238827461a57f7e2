#pragma once
// Reading a Qt Linguist .ts file and finding what keeps it from being complete: a text
// without a translation, a translation still marked unfinished, or one whose placeholders
// (%1, %L1, %n) differ from its source text's. Access-key ampersands may differ.
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

namespace murel::test {

struct TsMessage {
  QString type;             // the translation's type attribute: "", "unfinished", "obsolete", "vanished"
  bool numerus = false;
  QStringList translations;  // one, or one per plural form
};

// (context, source) -> message. A file that is not well-formed fills error.
using TsMessages = QMap<QPair<QString, QString>, TsMessage>;
TsMessages ReadTs(const QByteArray &xml, QString *error);

// One line per problem, naming context and source text.
QStringList CompletenessProblems(const TsMessages &messages);

}  // namespace murel::test
