// Installing the programs' translations and translating the messages of the plain layers.
#include "platform/translations.h"

#include <QLibraryInfo>
#include <QTranslator>

#include "platform/qt_text.h"

namespace murel::platform {

QList<QTranslator *> InstallTranslations(QCoreApplication &app, const QString &programBase,
                                         const QLocale &locale, const QString &directory) {
  QList<QTranslator *> installed;
  auto *own = new QTranslator(&app);
  // load() tries the locale's languages in turn (da_DK, then da) and reports failure
  // for English or any language without a translation of the program.
  if (!own->load(locale, programBase, QStringLiteral("_"), directory)) {
    delete own;
    return installed;
  }
  QCoreApplication::installTranslator(own);
  installed.append(own);

  // Qt's texts (the file dialog's, the standard buttons') in the language just loaded.
  auto *qt = new QTranslator(&app);
  if (qt->load(QLocale(own->language()), QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt);
    installed.append(qt);
  } else {
    delete qt;
  }
  return installed;
}

QList<QTranslator *> InstallTranslations(QCoreApplication &app, const QString &programBase) {
  return InstallTranslations(app, programBase, QLocale::system(),
                             QString::fromLatin1(kTranslationsResource));
}

QString TranslatedText(const murel::Message &message) {
  if (!message.Translatable()) return ToQString(message.English());
  const murel::Message::Source &source = message.Template();
  const int count = message.Count() < 0 ? -1 : int(message.Count());
  const QString text = QCoreApplication::translate(source.context, source.text, nullptr, count);
  // The arguments in one pass (%1..%9), so text inside an argument is never taken for a
  // placeholder; %n is already filled in by translate().
  QString out;
  out.reserve(text.size());
  const std::vector<std::string> &arguments = message.Arguments();
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == u'%' && i + 1 < text.size()) {
      const char16_t next = text.at(i + 1).unicode();
      if (next >= u'1' && next <= u'9' && size_t(next - u'1') < arguments.size()) {
        out += ToQString(arguments[size_t(next - u'1')]);
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace murel::platform
