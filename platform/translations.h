#pragma once
// The programs' user-interface language: their own translation and Qt's, chosen by the
// locale, and the translated text of a message thrown by the plain C++ layers.
#include <QCoreApplication>
#include <QList>
#include <QLocale>
#include <QString>

#include "formats/error.h"

class QTranslator;

namespace murel::platform {

// Where the programs keep their compiled translations (built in as resources).
inline constexpr const char *kTranslationsResource = ":/i18n";

// Installs the program's translation <programBase>_<language>.qm (for example
// murel_da.qm) from directory for locale, and, when there is one, Qt's own translation
// of the same language (qtbase_<language>.qm from Qt's translations folder), so Qt's
// dialogs speak the program's language. A locale the program has no translation for
// installs nothing: the program stays English throughout. Returns the translators
// installed (children of app), first the program's.
QList<QTranslator *> InstallTranslations(QCoreApplication &app, const QString &programBase,
                                         const QLocale &locale, const QString &directory);

// The same for the user's locale (QLocale::system()) and the built-in translations: what
// each program's main() calls.
QList<QTranslator *> InstallTranslations(QCoreApplication &app, const QString &programBase);

// The text of message in the installed language: the template translated in its context
// (its plural form chosen by the count), the arguments filled in; a message without a
// template is shown as it is.
QString TranslatedText(const murel::Message &message);

}  // namespace murel::platform
