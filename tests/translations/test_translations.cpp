// The programs' translations: every text of the sources translated in each .ts file (after
// lupdate of the tree, so texts added since the file was written count), the shared texts
// translated alike in both files, and the loader that picks the language by locale.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTranslator>

#include "formats/error.h"
#include "platform/translations.h"
#include "tests/common/test_support.h"
#include "tests/translations/ts_check.h"

using namespace Qt::StringLiterals;

namespace {

using murel::test::CompletenessProblems;
using murel::test::ReadTs;
using murel::test::TsMessages;

// One .ts file, the source folders lupdate reads for it, and where its .qm is built
// (from cmake/Translations.cmake, through tests/CMakeLists.txt).
struct TranslationSet {
  QString ts;
  QStringList folders;
  QString qmDir;
};

std::vector<TranslationSet> TranslationSets() {
  const QStringList fields = QStringLiteral(MUREL_TRANSLATION_SETS).split(u'|');
  std::vector<TranslationSet> sets;
  for (qsizetype i = 0; i + 2 < fields.size(); i += 3)
    sets.push_back({fields[i], fields[i + 1].split(u','), fields[i + 2]});
  return sets;
}

QString SourceDir() { return QStringLiteral(MUREL_SOURCE_DIR); }

QString QmDirOf(const QString &ts) {
  for (const TranslationSet &set : TranslationSets())
    if (set.ts.endsWith(ts)) return set.qmDir;
  return {};
}

// The .ts file as lupdate brings it up to date with today's sources, read from a copy so
// the tree stays as it is.
TsMessages UpdatedCopy(const TranslationSet &set, const murel::test::TempDir &dir) {
  const QString copy = dir.QPath() + u'/' + QFileInfo(set.ts).fileName();
  EXPECT_TRUE(QFile::copy(SourceDir() + u'/' + set.ts, copy)) << set.ts.toStdString();
  QStringList arguments = QStringLiteral(MUREL_LUPDATE_OPTIONS).split(u'|');
  arguments << QStringLiteral("-extensions") << QStringLiteral("cpp,h") << QStringLiteral("-I")
            << SourceDir();
  for (const QString &folder : set.folders) arguments << SourceDir() + u'/' + folder;
  arguments << QStringLiteral("-ts") << copy;
  QProcess lupdate;
  lupdate.start(QStringLiteral(MUREL_LUPDATE), arguments);
  EXPECT_TRUE(lupdate.waitForFinished(120000));
  EXPECT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
  QFile file(copy);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  QString error;
  TsMessages messages = ReadTs(file.readAll(), &error);
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  return messages;
}

TEST(TranslationFiles, EveryTextOfTheSourcesIsTranslated) {
  const auto sets = TranslationSets();
  ASSERT_EQ(sets.size(), 2u);
  for (const TranslationSet &set : sets) {
    murel::test::TempDir dir;
    const TsMessages messages = UpdatedCopy(set, dir);
    EXPECT_FALSE(messages.isEmpty()) << set.ts.toStdString();
    const QStringList problems = CompletenessProblems(messages);
    EXPECT_TRUE(problems.isEmpty())
        << set.ts.toStdString() << " (cmake --build <build> --target update_translations, "
        << "then translate):\n" << problems.join(u'\n').toStdString();
  }
}

TEST(TranslationFiles, SharedTextsHaveTheSameTranslationInEveryFile) {
  std::vector<TsMessages> files;
  for (const TranslationSet &set : TranslationSets()) {
    QFile file(SourceDir() + u'/' + set.ts);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    files.push_back(ReadTs(file.readAll(), nullptr));
  }
  ASSERT_EQ(files.size(), 2u);
  int shared = 0;
  for (auto it = files[0].cbegin(); it != files[0].cend(); ++it) {
    if (!files[1].contains(it.key())) continue;
    ++shared;
    EXPECT_EQ(it.value().translations, files[1].value(it.key()).translations)
        << it.key().first.toStdString() << " \"" << it.key().second.toStdString() << '"';
  }
  EXPECT_GT(shared, 0);
}

// The check itself: each kind of fault in a small file is found, and what may differ
// (access keys, order of placeholders, texts gone from the sources) passes.
TEST(TranslationFiles, CompletenessCheckFindsEachFault) {
  struct Case {
    const char *message;
    int problems;
  };
  const Case cases[] = {
      {"<message><source>&amp;Open</source><translation>Å&amp;bn</translation></message>", 0},
      {"<message><source>%1 of %2</source><translation>%2 af %1</translation></message>", 0},
      {"<message><source>Open</source><translation type=\"unfinished\">Åbn</translation>"
       "</message>", 1},
      {"<message><source>Open</source><translation></translation></message>", 1},
      {"<message><source>Open</source></message>", 1},
      {"<message><source>Cannot open %1</source><translation>Kan ikke åbne</translation>"
       "</message>", 1},
      {"<message><source>Cannot open %1</source><translation>Kan ikke åbne %2</translation>"
       "</message>", 1},
      {"<message numerus=\"yes\"><source>%n rows</source><translation><numerusform>%n række"
       "</numerusform><numerusform>%n rækker</numerusform></translation></message>", 0},
      {"<message numerus=\"yes\"><source>%n rows</source><translation><numerusform>%n række"
       "</numerusform><numerusform></numerusform></translation></message>", 1},
      {"<message numerus=\"yes\"><source>%n rows</source><translation><numerusform>én række"
       "</numerusform><numerusform>%n rækker</numerusform></translation></message>", 1},
      {"<message><source>Gone</source><translation type=\"vanished\"></translation></message>",
       0},
  };
  for (const Case &c : cases) {
    const QByteArray xml = QByteArray("<TS version=\"2.1\" language=\"da\"><context><name>C"
                                      "</name>") + c.message + "</context></TS>";
    QString error;
    const TsMessages messages = ReadTs(xml, &error);
    ASSERT_TRUE(error.isEmpty()) << c.message;
    EXPECT_EQ(messages.size(), 1) << c.message;
    EXPECT_EQ(CompletenessProblems(messages).size(), c.problems) << c.message;
  }
}

// The viewer's translation for a locale, for as long as it lives.
class InstalledTranslation : public murel::test::ScopedTranslation {
 public:
  explicit InstalledTranslation(const QLocale &locale)
      : ScopedTranslation(QStringLiteral("murel"), locale, QmDirOf(u"/murel_da.ts"_s)) {}
};

QString QtCancel() { return QCoreApplication::translate("QPlatformTheme", "Cancel"); }

TEST(Translations, DanishLocaleGetsTheProgramsAndQtsDanish) {
  for (const char *name : {"da_DK", "da"}) {
    InstalledTranslation danish{QLocale(QString::fromLatin1(name))};
    EXPECT_EQ(danish.Count(), 2) << name;
    EXPECT_EQ(QCoreApplication::translate("murel::DataFile", "Cannot open file %1"),
              QStringLiteral("Kan ikke åbne filen %1")) << name;
    EXPECT_EQ(QtCancel(), QStringLiteral("Annuller")) << name;
  }
  EXPECT_EQ(QtCancel(), QStringLiteral("Cancel"));
}

TEST(Translations, LocaleWithoutTranslationStaysEnglish) {
  // French: Qt has a translation of its own, the program none, so Qt's stays out too.
  for (const QLocale &locale : {QLocale::c(), QLocale(QStringLiteral("en_US")),
                                QLocale(QStringLiteral("fr_FR"))}) {
    InstalledTranslation none{locale};
    EXPECT_EQ(none.Count(), 0) << locale.name().toStdString();
    EXPECT_EQ(QtCancel(), QStringLiteral("Cancel"));
  }
}

TEST(Translations, MessageOfThePlainLayersIsTranslatedWithItsArguments) {
  // The argument holds a placeholder of its own and a Windows-1252 letter (0xE6, æ).
  const murel::Error error = murel::InvalidIntegerError("%2 b\xE6r");
  EXPECT_STREQ(error.what(), "'%2 b\xE6r' is not a valid integer value");
  EXPECT_EQ(murel::platform::TranslatedText(error.Text()),
            QStringLiteral("'%2 bær' is not a valid integer value"));
  {
    InstalledTranslation danish{QLocale(QStringLiteral("da_DK"))};
    EXPECT_EQ(murel::platform::TranslatedText(error.Text()),
              QStringLiteral("'%2 bær' er ikke et gyldigt heltal"));
    EXPECT_STREQ(error.what(), "'%2 b\xE6r' is not a valid integer value");
    // A message with no template (a library's own text) is shown as it is.
    EXPECT_EQ(murel::platform::TranslatedText(murel::Error("JPEG error #3").Text()),
              QStringLiteral("JPEG error #3"));
  }
}

}  // namespace
