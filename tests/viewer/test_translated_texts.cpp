// The viewer in Danish: with the Danish translation installed its windows, menus and
// messages speak Danish, and no label, button or menu title is cut off in the fixed
// layouts (the main window's 588 pixels, the About box's picture).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <functional>

#include "viewer/main_window.h"
#include "viewer/shell/about_box.h"
#include "viewer/shell/window_shell.h"
#include "formats/text.h"
#include "tests/common/find_control.h"
#include "tests/common/scripted_dialogs.h"
#include "tests/common/test_support.h"

using namespace Qt::StringLiterals;

namespace {

// Each visible label and button of window whose text needs more width than it has, and
// the menu bar when its titles do not fit the window (the last ones would fold away).
QStringList CutOffTexts(const QWidget &window) {
  QStringList cut;
  const auto report = [&cut](const QWidget *w, const QString &text, int needs, int has) {
    cut.append(u"%1 \"%2\": needs %3 px, has %4"_s.arg(w->objectName(), text).arg(needs).arg(has));
  };
  for (const QLabel *label : window.findChildren<QLabel *>()) {
    if (!label->isVisibleTo(&window) || label->text().isEmpty() || label->wordWrap()) continue;
    if (label->sizeHint().width() > label->width())
      report(label, label->text(), label->sizeHint().width(), label->width());
  }
  for (const QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
    if (!button->isVisibleTo(&window) || button->text().isEmpty()) continue;
    if (button->sizeHint().width() > button->width())
      report(button, button->text(), button->sizeHint().width(), button->width());
  }
  for (const QMenuBar *bar : window.findChildren<QMenuBar *>()) {
    if (bar->sizeHint().width() > window.width())
      report(bar, QString(), bar->sizeHint().width(), window.width());
  }
  return cut;
}

// A program folder whose locator names a configuration of two short columns and a Danish
// status text (the texts of the configuration are data, the same in every language).
class Program {
 public:
  Program() {
    murel::test::WriteFile(dir_.File("prog/Murel.ini"),
                           "[Data]\r\nLayout=" + dir_.File("remote/Murel.cfg") + "\r\n");
    murel::test::WriteFile(
        dir_.File("remote/Murel.cfg"),
        murel::Utf8ToCp1252("[Global]\r\nSeperator=59\r\nDataFile=" + dir_.File("remote/people.txt") +
                            "\r\nStatusbar=Fandt %d personer blandt %d.\r\nFullSearch=Fritekst&søgning"
                            "\r\nFieldCount=2\r\n[FIELD1]\r\nIndex=1\r\nCaption=Navn\r\nWidth=100"
                            "\r\nVisible=True\r\n[FIELD2]\r\nIndex=2\r\nCaption=By\r\nWidth=100\r\n"
                            "Visible=True\r\nDropDown=True\r\n"));
    murel::test::WriteFile(dir_.File("remote/people.txt"), "Anna;Vejle\r\nBo;Odense\r\n");
    setenv("XDG_STATE_HOME", dir_.File("state").c_str(), 1);
  }
  QString ProgramDir() const { return QString::fromStdString(dir_.File("prog")); }

 private:
  murel::test::TempDir dir_;
};

class DanishViewer : public ::testing::Test {
 protected:
  murel::test::ScopedTranslation danish{u"murel"_s, QLocale(u"da_DK"_s),
                                        QStringLiteral(MUREL_VIEWER_QM_DIR)};
  Program program;
  murel::test::ScriptedDialogs dialogs;
  murel::test::RecordingUrlOpener opener;
};

TEST_F(DanishViewer, MainWindowAndTrayMenuSpeakDanishAndFit) {
  ASSERT_EQ(danish.Count(), 2);  // the viewer's and Qt's
  murel::viewer::TForm1 form(dialogs, opener, program.ProgramDir());
  form.WaitForStartup();
  murel::viewer::WindowShell shell(&form, dialogs, std::function<bool()>([] { return false; }));
  murel::viewer::TForm2 about(opener);
  shell.ConnectMainMenu(&about);
  shell.ShowAtStart(false);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

  const struct {
    const char *action;
    QString text;
  } actions[] = {{"ExportResult1", u"&Eksportér resultat…"_s}, {"Exit1", u"&Afslut"_s},
                 {"ClearFilters1", u"&Ryd filtre"_s}, {"NextPane1", u"&Næste rude"_s},
                 {"About1", u"Om Murel"_s}};
  for (const auto &a : actions) {
    const QAction *action = murel::test::Find<QAction>(form, a.action);
    ASSERT_NE(action, nullptr) << a.action;
    EXPECT_EQ(action->text(), a.text) << a.action;
  }
  EXPECT_EQ(murel::test::Find<QMenu>(form, "File1")->title(), u"&Fil"_s);
  EXPECT_EQ(murel::test::Find<QAction>(*shell.TrayMenu(), "Restore1")->text(), u"&Gendan"_s);
  EXPECT_EQ(murel::test::Find<QAbstractButton>(form, "ClearFiltersButton")->text(),
            u"Ryd filtre"_s);

  const QStringList cut = CutOffTexts(form);
  EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();

  // Messages and questions: the export of an empty result, Exit's question.
  murel::test::Trigger(form, "ExportResult1");
  shell.Exit1Click();
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages().front(), u"Resultatlisten er tom: der er intet at eksportere."_s);
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_EQ(dialogs.Questions().front(), u"Luk Murel?"_s);
}

// What a screen reader says for each input of the main window, in Danish.
TEST_F(DanishViewer, ScreenReadersHearEveryInputInDanish) {
  murel::viewer::TForm1 form(dialogs, opener, program.ProgramDir());
  form.WaitForStartup();
  const std::pair<const char *, QString> named[] = {
      {"Edit1", u"Fritekstsøgning"_s},           {"FILTER0", u"Filter: Navn"_s},
      {"FILTER1", u"Filter: By"_s},              {"SORTORDER0", u"Sortér efter Navn"_s},
      {"MainView", u"Resultater"_s},             {"ClearFiltersButton", u"Ryd filtre"_s},
  };
  for (const auto &[object, name] : named) {
    QWidget *w = murel::test::Find<QWidget>(form, object);
    ASSERT_NE(w, nullptr) << object;
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name), name) << object;
  }
}

TEST_F(DanishViewer, AboutBoxSpeaksDanishAndFits) {
  murel::viewer::TForm2 about(opener);
  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  EXPECT_EQ(about.windowTitle(), u"Om Murel"_s);
  EXPECT_EQ(murel::test::Find<QLabel>(about, "ApplicationCaption")->text(), u"Program:"_s);
  const QStringList cut = CutOffTexts(about);
  EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

// Large text: with the desktop's font at 14 points (and, run again by CTest, at
// QT_SCALE_FACTOR=2) the main window and the About box still show every text whole.
class LargeText : public ::testing::Test {
 protected:
  LargeText() {
    QFont large = saved_;
    large.setPointSize(14);
    QApplication::setFont(large);
  }
  ~LargeText() override { QApplication::setFont(saved_); }
  QFont saved_ = QApplication::font();
  Program program;
  murel::test::ScriptedDialogs dialogs;
  murel::test::RecordingUrlOpener opener;
};

TEST_F(LargeText, MainWindowAndAboutBoxShowEveryTextWhole) {
  murel::viewer::TForm1 form(dialogs, opener, program.ProgramDir());
  form.WaitForStartup();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QStringList cut = CutOffTexts(form);
  EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
  murel::viewer::TForm2 about(opener);
  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  cut = CutOffTexts(about);
  EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

}  // namespace
