// The editor's main window under the offscreen platform: the windows at start, project
// reset and New, Open, Save As, the status line, closing, and the settings dialog.
// Controls are found by name; boxes and file dialogs are answered by the scripted
// responder.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QElapsedTimer>
#include <QMenuBar>
#include <algorithm>
#include <filesystem>

#include "editor/dialogs/field_properties.h"
#include "editor/dialogs/fields_wizard.h"
#include "editor/dialogs/global_settings.h"
#include "editor/editor_program.h"
#include "editor/main_panel.h"
#include "editor/project_file.h"
#include "editor/recent_files.h"
#include "editor/surface/design_surface.h"
#include "formats/config.h"
#include "formats/layout_records.h"
#include "tests/common/scripted_dialogs.h"
#include "tests/common/test_support.h"
#include "tests/editor/demo_copy.h"
#include "tests/editor/sample_project.h"

using namespace Qt::StringLiterals;
using murel::platform::MessageButton;
using murel::platform::MessageButtons;
using murel::platform::MessageIcon;
using murel::test::ScriptedDialogs;

namespace {

template <typename T>
T *Find(QObject *root, const char *name) {
  T *found = root->findChild<T *>(QLatin1String(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

const std::string kDemo = murel::test::DemoConfig();

// The editor as the program creates it, with a responder for boxes and file dialogs and
// modal dialogs run by a script instead of a user.
class Editor : public ::testing::Test {
 protected:
  Editor()
      : program_(murel::editor::CreateEditorWindows(dialogs_, [this](const QString &path) {
          universalCalls_.push_back(path);
          return u"\\\\host\\share\\"_s + QFileInfo(path).fileName();
        })),
        form_(*program_.form1) {
    form_.SetModalRunner([this](QDialog *dialog) {
      shown_.push_back(dialog->objectName());
      if (script_) script_(dialog);
    });
  }

  QString Q(const std::string &path) const { return QString::fromStdString(path); }
  murel::editor::TForm3 &Settings() { return *program_.windows.settings; }
  murel::editor::TForm6 &FieldDialog() { return *program_.windows.fieldProperties; }
  murel::editor::FieldList &Fields() { return form_.Fields(); }
  // Data Settings with a user changing the dialog's controls.
  void EditSettings(const std::function<void(murel::editor::TForm3 &)> &edit) {
    script_ = [edit](QDialog *d) { edit(*static_cast<murel::editor::TForm3 *>(d)); };
    form_.DataSettings1Click();
    script_ = nullptr;
  }

  // Open through the menu with a file name answered by the responder.
  void Open(const std::string &path) {
    dialogs_.fileNames.push_back(Q(path));
    form_.Open1->trigger();
  }
  void SaveAs(const std::string &path) {
    dialogs_.fileNames.push_back(Q(path));
    form_.SaveAs1->trigger();
  }
  // The texts of the message boxes asked for with Message.
  std::vector<QString> Boxes() const { return dialogs_.Texts(ScriptedDialogs::Kind::Message); }

  ScriptedDialogs dialogs_;
  std::vector<QString> universalCalls_;
  murel::editor::EditorProgram program_;
  murel::editor::TForm1 &form_;
  std::function<void(QDialog *)> script_;
  std::vector<QString> shown_;
  murel::test::TempDir dir_;
};

TEST_F(Editor, WindowsAtStart) {
  EXPECT_EQ(form_.windowTitle(), u"Murel [Client layout editor][*]"_s);
  EXPECT_FALSE(form_.isWindowModified());
  EXPECT_EQ(form_.width(), 673);
  EXPECT_EQ(form_.height() - form_.menuBar()->sizeHint().height(), 438);
  EXPECT_EQ(Find<QFrame>(&form_, "Panel2")->geometry(), QRect(0, 0, 673, 168));
  EXPECT_EQ(Find<QFrame>(&form_, "Panel3")->geometry(), QRect(8, 8, 657, 33));
  EXPECT_EQ(Find<QTreeWidget>(&form_, "ListView1")->geometry(), QRect(8, 40, 657, 121));
  EXPECT_EQ(Find<QScrollArea>(&form_, "ScrollBox1")->geometry(), QRect(0, 168, 673, 250));
  auto *panel = Find<murel::editor::MainPanelWidget>(&form_, "MainPanel");
  EXPECT_EQ(panel->size(), QSize(669, 246));
  EXPECT_EQ(panel->Caption(), u"( Rightclick to add components )"_s);
  EXPECT_EQ(Find<QStatusBar>(&form_, "StatusBar1")->height(), 19);
  EXPECT_EQ(form_.DefaultPicture().size(), QSize(99, 128));
  EXPECT_FALSE(Find<QLabel>(&form_, "DefaultImage")->isVisibleTo(&form_));
  EXPECT_EQ(Find<QTimer>(&form_, "Timer1")->interval(), 5000);
  EXPECT_FALSE(form_.Timer1->isActive());

  const QStringList headers = {u"Fields"_s,   u"Index"_s,    u"Caption"_s, u"Width"_s,
                               u"Visible"_s,  u"Dropdown"_s, u"Align"_s};
  for (int c = 0; c < headers.size(); ++c) EXPECT_EQ(form_.ListView1->headerItem()->text(c), headers[c]);

  const struct {
    const char *name;
    const char16_t *text;
  } items[] = {{"New1", u"&New"},         {"Open1", u"&Open"},
               {"SaveAs1", u"&Save As"},  {"Previewdetailform1", u"&Preview detailform"},
               {"Exit1", u"E&xit"},       {"FieldsWizard1", u"Fields Wizard"},
               {"DataSettings1", u"Data Settings"}, {"SnaptoGrid1", u"Snap to Grid"},
               {"About1", u"&About"}};
  for (const auto &item : items)
    EXPECT_EQ(Find<QAction>(&form_, item.name)->text(), QString::fromUtf16(item.text));
  EXPECT_FALSE(form_.SnapToGrid());
  EXPECT_TRUE(form_.Previewdetailform1->isEnabled());

  // The dialogs, in creation order, with their captions and inner sizes.
  const struct {
    QWidget *window;
    const char16_t *caption;
    QSize size;
  } dialogs[] = {{reinterpret_cast<QWidget *>(program_.windows.properties), u"Properties", {369, 246}},
                 {reinterpret_cast<QWidget *>(program_.windows.settings), u"Global settings", {433, 369}},
                 {reinterpret_cast<QWidget *>(program_.windows.datafieldValues), u"Datafield.value(s)", {407, 328}},
                 {reinterpret_cast<QWidget *>(program_.windows.about), u"About", {474, 282}},
                 {reinterpret_cast<QWidget *>(program_.windows.fieldProperties), u"Field properties.", {218, 206}},
                 {reinterpret_cast<QWidget *>(program_.windows.fieldsWizard), u"Field Wizard", {480, 384}}};
  for (const auto &d : dialogs) {
    EXPECT_EQ(d.window->windowTitle(), QString::fromUtf16(d.caption));
    EXPECT_EQ(d.window->size(), d.size) << d.window->windowTitle().toStdString();
  }

  // The settings dialog holds its designed values: text qualifier "{none}".
  murel::editor::ProjectSettings start = murel::editor::StartSettings();
  EXPECT_EQ(Settings().Settings(), start);
  EXPECT_EQ(Settings().FieldDetailsSeperator->currentText(), u"{none}"_s);
  EXPECT_EQ(Settings().Settings().dataFile, "\\\\fileserver\\Import\\archive.txt");
  EXPECT_EQ(FieldDialog().SimpleIndex->text(), u"1"_s);
  EXPECT_EQ(FieldDialog().SimpleCaption->text(), u"New Item"_s);
  EXPECT_EQ(FieldDialog().SimpleWidth->text(), u"100"_s);
  EXPECT_EQ(FieldDialog().SimpleAlignment->currentIndex(), -1);
  EXPECT_EQ(FieldDialog().SpeedButton2->text(), u"&Add"_s);
}

TEST_F(Editor, TheWindowGrowsAndTheSplitterSharesTheRoom) {
  EXPECT_TRUE(form_.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_LT(form_.minimumWidth(), 673);
  auto *list = Find<QTreeWidget>(&form_, "ListView1");
  auto *scroll = Find<QScrollArea>(&form_, "ScrollBox1");
  auto *splitter = Find<QSplitter>(&form_, "Splitter1");
  form_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  form_.resize(1000, 800);
  QApplication::processEvents();
  EXPECT_EQ(list->width(), 1000 - 16);
  EXPECT_GT(list->height(), 121);
  EXPECT_EQ(scroll->width(), 1000);
  EXPECT_GT(scroll->height(), 250);
  EXPECT_EQ(Find<QToolButton>(&form_, "SpeedButton4")->geometry().right(),
            Find<QFrame>(&form_, "Panel3")->width() - 9);
  // The splitter gives the surface's box the list's room.
  splitter->setSizes({100, splitter->height() - 100});
  QApplication::processEvents();
  EXPECT_EQ(list->height(), 100 - 47);
  EXPECT_EQ(scroll->height(), splitter->height() - 100);
  // The surface itself keeps the card's size.
  EXPECT_EQ(form_.MainPanel->size(), QSize(669, 246));
}

TEST_F(Editor, NewAsksAndResetsTheProject) {
  Open(kDemo);
  ASSERT_EQ(Fields().Count(), 6);
  QSignalSpy replaced(&form_, &murel::editor::TForm1::LayoutReplaced);

  dialogs_.buttons.push_back(MessageButton::No);
  form_.New1->trigger();
  EXPECT_EQ(Fields().Count(), 6);  // No changes nothing
  EXPECT_EQ(replaced.count(), 0);

  FieldDialog().SpeedButton2->setText(u"&Ok"_s);
  dialogs_.buttons.push_back(MessageButton::Yes);
  form_.New1->trigger();
  ASSERT_EQ(dialogs_.requests.size(), 3u);  // open file, two questions
  const auto &question = dialogs_.requests[2];
  EXPECT_EQ(question.text, u"Clear current project?"_s);
  EXPECT_EQ(question.icon, MessageIcon::Question);
  EXPECT_EQ(question.buttons, MessageButtons::YesNo);

  EXPECT_EQ(Fields().Count(), 0);
  EXPECT_EQ(replaced.count(), 1);
  EXPECT_EQ(form_.Layout().NextObjectId(), 1);
  EXPECT_EQ(form_.Layout().ObjectCount(), 0u);
  EXPECT_EQ(form_.MainPanel->findChild<QWidget *>(u"OBJECT1"_s), nullptr);
  EXPECT_EQ(form_.Layout().Entry(0).Value, "Detail View");
  EXPECT_EQ(form_.MainPanel->size(), QSize(669, 246));
  EXPECT_EQ(Settings().Settings(), murel::editor::ResetSettings());
  EXPECT_EQ(Settings().FieldDetailsSeperator->currentText(), u"\""_s);
  EXPECT_EQ(FieldDialog().SpeedButton2->text(), u"&Add"_s);
  EXPECT_EQ(FieldDialog().SimpleAlignment->currentText(), u"Left"_s);
  EXPECT_TRUE(form_.StatusText().endsWith(u" loaded."_s));  // New shows no message
}

TEST_F(Editor, OpenReadsTheWholeProject) {
  // Cancelled: nothing changes, no message.
  form_.Open1->trigger();
  EXPECT_EQ(Fields().Count(), 0);
  EXPECT_EQ(dialogs_.requests.back().filter, u"Configuration file (*.CFG *.cfg)"_s);

  Open(kDemo);
  EXPECT_TRUE(Boxes().empty());
  ASSERT_EQ(Fields().Count(), 6);
  EXPECT_EQ(Fields().RowName(3), u"FIELD4"_s);
  EXPECT_EQ(Fields().Row(3), (murel::editor::FieldRow{"5", "Telefon", "115", "True", "False", "Right"}));
  const murel::editor::ProjectSettings s = Settings().Settings();
  EXPECT_EQ(s.separator, "59");
  EXPECT_EQ(s.qualifier, "\"");
  EXPECT_EQ(s.fullSearch, "Fritekst&s\xF8gning");
  EXPECT_EQ(Settings().FieldFullSearch->text(), u"Fritekst&søgning"_s);
  EXPECT_TRUE(s.ignoreLine);
  EXPECT_EQ(form_.Layout().NextObjectId(), 28);
  EXPECT_EQ(form_.MainPanel->size(), QSize(669, 300));
  EXPECT_TRUE(form_.MainPanel->isVisibleTo(&form_));
  EXPECT_NE(form_.MainPanel->findChild<QWidget *>(u"OBJECT27"_s), nullptr);  // drawn
  EXPECT_EQ(form_.StatusText(), u"File: "_s + Q(kDemo) + u" loaded."_s);
  EXPECT_TRUE(form_.Timer1->isActive());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A configuration whose layout holds `count` panels, each inside the one before when
// nested, else all on the card.
std::string PanelsFile(int count, bool nested) {
  std::string text = "[DESIGN]\r\nDETAILVIEW\xA7SELF\xA7" "669\xA7" "246\xA7" +
                     std::to_string(count + 1) + "\xA7X\xA7" "FALSE\xA7" "FALSE\xA7\xA7\xA7=\r\n";
  for (int n = 1; n <= count; ++n) {
    const std::string parent = nested && n > 1 ? "OBJECT" + std::to_string(n - 1) : "DETAILVIEW";
    text += "OBJECT" + std::to_string(n) + "\xA7" + parent + "\xA7*PANEL\xA7" "0\xA7" "0\xA7" "9\xA7" "9\xA7\xA7" "FALSE\xA7" "FALSE\xA7" "0\xA7\xA7\xA7=\r\n";
  }
  return text;
}

TEST_F(Editor, OpenLeavesOutWhatLiesTooDeepAndNamesItInItsOneMessage) {
  const std::string path = dir_.File("deep.cfg");
  murel::test::WriteFile(path, PanelsFile(20000, true));
  Open(path);
  EXPECT_EQ(form_.Layout().ObjectCount(), 100u);
  EXPECT_NE(form_.MainPanel->findChild<QWidget *>(u"OBJECT100"_s), nullptr);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(dialogs_.requests.back().icon, MessageIcon::Warning);
  EXPECT_EQ(Boxes().back(), u"The layout of this file was mended where it could not be used as "
                            u"it is:\nThe layout nests objects deeper than 100 levels; these "
                            u"records are left out: OBJECT101."_s);
  EXPECT_EQ(form_.StatusText(), u"File: "_s + Q(path) + u" loaded."_s);
}

TEST_F(Editor, ABrokenFileLeavesTheProjectAsItWas) {
  Open(kDemo);
  const auto rows = Fields().Rows();
  const auto records = form_.Layout().Records();
  const auto settings = Settings().Settings();
  QSignalSpy replaced(&form_, &murel::editor::TForm1::LayoutReplaced);
  const QList<QWidget *> objects = form_.MainPanel->findChildren<QWidget *>();

  const struct {
    const char *name;
    std::string bytes;
    QString message;
  } cases[] = {
      {"head.cfg", "[Global]\r\nFieldCount=1\r\n[DESIGN]\r\nDETAILVIEW\xA7SELF\xA7" "abc\xA7" "246\xA7" "1\xA7\xA7\xA7\r\n",
       u"'abc' is not a valid integer value"_s},
      {"object.cfg",
       "[DESIGN]\r\nDETAILVIEW\xA7SELF\xA7" "669\xA7" "246\xA7" "5\xA7X\xA7" "FALSE\xA7" "FALSE\xA7\xA7\xA7=\r\n"
       "OBJECT1\xA7" "DETAILVIEW\xA7*GROUP\xA7" "1x\xA7" "0\xA7" "10\xA7" "10\xA7\xA7" "FALSE\xA7" "FALSE\xA7" "0\xA7\xA7\xA7=\r\n",
       u"'1x' is not a valid integer value"_s},
      {"photo.cfg", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF", 10), QString()},
      {"crowded.cfg", PanelsFile(50001, false),
       u"The layout holds more than 50000 objects to build."_s},
  };
  for (const auto &c : cases) {
    const std::string path = dir_.File(c.name);
    murel::test::WriteFile(path, c.bytes);
    Open(path);
    ASSERT_FALSE(Boxes().empty()) << c.name;
    const auto &box = dialogs_.requests.back();
    EXPECT_EQ(box.icon, MessageIcon::Error);
    if (!c.message.isEmpty()) EXPECT_EQ(box.text, c.message);
    else EXPECT_EQ(box.text, u"'"_s + Q(path) + u"' is not a configuration file."_s);
    EXPECT_EQ(Fields().Rows(), rows);
    EXPECT_EQ(form_.Layout().Records(), records);
    EXPECT_EQ(Settings().Settings(), settings);
    EXPECT_TRUE(form_.MainPanel->isVisibleTo(&form_));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
  EXPECT_EQ(replaced.count(), 0);
  EXPECT_EQ(form_.MainPanel->findChildren<QWidget *>(), objects);  // the same controls
}

TEST_F(Editor, SaveAsWritesTheProjectWithABackup) {
  // Right after start the text qualifier is "{none}"; nothing exists yet: no backup.
  const std::string target = dir_.File("Layout.cfg");
  SaveAs(target);
  EXPECT_EQ(dialogs_.requests.back().filter, u"Configuration file (*.CFG *.cfg)"_s);
  EXPECT_FALSE(std::filesystem::exists(dir_.File("Layout.BCK")));
  const std::string first = murel::test::ReadFile(target);
  murel::IniFile saved(target);
  EXPECT_EQ(saved.ReadString("Global", "DetailsSeperator", "-"), "{none}");
  EXPECT_EQ(saved.ReadString("Global", "FieldCount", "-"), "0");
  EXPECT_EQ(murel::ReadLayout(saved).size(), 1u);  // the head record alone
  EXPECT_EQ(form_.StatusText(), u"File: "_s + Q(target) + u" saved."_s);

  // After New the double quote; the old file goes to the backup, the target holds only
  // this save. A name without extension gets ".cfg", and the file that names is not
  // replaced without asking: No writes nothing, Yes replaces it.
  dialogs_.buttons.push_back(MessageButton::Yes);
  form_.New1->trigger();
  Fields().Append({"1", "Navn", "100", "True", "False", "Left"});
  SaveAs(dir_.File("Layout"));
  EXPECT_EQ(Boxes().back(), u"Layout.cfg already exists.\nDo you want to replace it?"_s);
  EXPECT_EQ(dialogs_.requests.back().buttons, MessageButtons::YesNo);
  EXPECT_EQ(murel::test::ReadFile(target), first);
  EXPECT_FALSE(std::filesystem::exists(dir_.File("Layout.BCK")));
  dialogs_.buttons.push_back(MessageButton::Yes);
  SaveAs(dir_.File("Layout"));
  EXPECT_EQ(murel::test::ReadFile(dir_.File("Layout.BCK")), first);
  saved = murel::IniFile(target);
  EXPECT_EQ(saved.ReadString("Global", "DetailsSeperator", "-"), "\"");
  EXPECT_EQ(saved.ReadString("FIELD1", "Caption", "-"), "Navn");

  // A failed write says so and leaves the file.
  const std::string before = murel::test::ReadFile(target);
  const std::string missing = dir_.File("no/such/folder/x.cfg");
  SaveAs(missing);
  // The system's reason on a second line, for the administrator to act on.
  EXPECT_EQ(Boxes().back(),
            u"Unable to write to "_s + Q(missing) + u"\nNo such file or directory"_s);
  EXPECT_EQ(dialogs_.requests.back().icon, MessageIcon::Error);
  EXPECT_EQ(murel::test::ReadFile(target), before);

  // Cancelled: the rows are renumbered all the same, nothing is written.
  form_.ListView1->topLevelItem(0)->setText(0, u"X"_s);
  form_.SaveAs1->trigger();
  EXPECT_EQ(Fields().RowName(0), u"FIELD1"_s);
}

TEST_F(Editor, SavedProjectOpensAgainTheSame) {
  // The demo and a file written by hand in other key order and letter case: opened, saved,
  // opened and saved again, the settings, the rows and the set of layout records stay,
  // with the head record (next object id) unchanged.
  const std::string hand = dir_.File("hand.cfg");
  murel::test::WriteFile(hand, murel::test::HandWritten());
  for (const std::string &source : {kDemo, hand}) {
    Open(source);
    EditSettings([](murel::editor::TForm3 &d) { d.GridSize->setText(u"16"_s); });
    const auto rows = Fields().Rows();
    auto settings = Settings().Settings();
    SaveAs(dir_.File("a.cfg"));
    const auto first = murel::ReadLayout(murel::IniFile(dir_.File("a.cfg")));
    Open(dir_.File("a.cfg"));
    SaveAs(dir_.File("b.cfg"));
    auto second = murel::ReadLayout(murel::IniFile(dir_.File("b.cfg")));

    settings.gridSize = "8";  // the grid size is not kept
    EXPECT_EQ(Settings().Settings(), settings) << source;
    EXPECT_EQ(Fields().Rows(), rows) << source;
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.front(), first.front());
    EXPECT_EQ(murel::Token(first.front(), 5), murel::Token(murel::ReadLayout(murel::IniFile(source)).front(), 5));
    auto sorted = first;
    std::sort(sorted.begin(), sorted.end());
    std::sort(second.begin(), second.end());
    EXPECT_EQ(second, sorted) << source;
    EXPECT_EQ(first.size(), murel::ReadLayout(murel::IniFile(source)).size()) << source;
  }
}

TEST_F(Editor, TextThatTheFileCannotHoldIsRefused) {
  EditSettings([](murel::editor::TForm3 &d) { d.FieldMailDomain->setText(u"@łódź.pl"_s); });
  SaveAs(dir_.File("x.cfg"));
  EXPECT_FALSE(std::filesystem::exists(dir_.File("x.cfg")));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_TRUE(Boxes()[0].contains(u"'ł'"_s)) << Boxes()[0].toStdString();
  EXPECT_EQ(dialogs_.requests.back().icon, MessageIcon::Warning);
}

TEST_F(Editor, StatusMessagesClearWhenTheRunningPeriodEnds) {
  form_.Timer1->setInterval(1000);
  QElapsedTimer clock;
  clock.start();
  form_.ShowStatus(u"first"_s);
  QTest::qWait(500);
  form_.ShowStatus(u"second"_s);  // the timer runs on: not restarted
  EXPECT_EQ(form_.StatusText(), u"second"_s);
  EXPECT_TRUE(QTest::qWaitFor([&] { return form_.StatusText().isEmpty(); }, 3000));
  EXPECT_LT(clock.elapsed(), 1400);  // cleared 1000 ms after the first, not the second
  EXPECT_FALSE(form_.Timer1->isActive());

  // A held message (an object being dragged) stays until a message starts the timer.
  form_.ShowStatus(u"x"_s);
  form_.HoldStatus(u"Object position: 8,16"_s);
  EXPECT_FALSE(form_.Timer1->isActive());
  QTest::qWait(500);
  EXPECT_EQ(form_.StatusText(), u"Object position: 8,16"_s);
}

TEST_F(Editor, CloseAsksFirst) {
  form_.show();
  dialogs_.buttons.push_back(MessageButton::No);
  form_.Exit1->trigger();
  EXPECT_TRUE(form_.isVisible());
  EXPECT_EQ(Boxes().back(), u"Do you wish to exit?"_s);
  EXPECT_EQ(dialogs_.requests.back().buttons, MessageButtons::YesNo);
  dialogs_.buttons.push_back(MessageButton::Yes);
  form_.Exit1->trigger();
  EXPECT_FALSE(form_.isVisible());
}

TEST_F(Editor, MenuItemsOpenTheirDialogs) {
  form_.DataSettings1->trigger();
  form_.About1->trigger();
  // The wizard: cancelled file choice shows nothing; a file that cannot be read is
  // reported and shows nothing; a readable file shows the wizard with "First row contains
  // field names" unchecked.
  form_.FieldsWizard1->trigger();
  murel::test::TempDir dir;
  dialogs_.fileNames.push_back(Q(dir.File("missing.txt")));
  form_.FieldsWizard1->trigger();
  EXPECT_EQ(dialogs_.requests.back().icon, MessageIcon::Error);
  EXPECT_TRUE(dialogs_.requests.back().text.contains(u"missing.txt"_s));
  program_.windows.fieldsWizard->CheckBox1->setChecked(true);
  murel::test::WriteFile(dir.File("sample.txt"), "a;b\r\n");
  dialogs_.fileNames.push_back(Q(dir.File("sample.txt")));
  form_.FieldsWizard1->trigger();
  EXPECT_EQ(dialogs_.requests.back().filter, u"TXT files (*.TXT *.txt);;All files (*)"_s);
  EXPECT_EQ(shown_, (std::vector<QString>{u"TForm3"_s, u"TForm5"_s, u"TForm7"_s}));
  EXPECT_FALSE(program_.windows.fieldsWizard->CheckBox1->isChecked());
  EXPECT_EQ(program_.windows.fieldsWizard->SampleFile(), Q(dir.File("sample.txt")));

  bool previewed = false;
  form_.SetPreviewHandler([&] { previewed = true; });
  form_.Previewdetailform1->trigger();
  EXPECT_TRUE(previewed);

  form_.SnaptoGrid1->trigger();
  EXPECT_TRUE(form_.SnapToGrid());
}

TEST_F(Editor, SettingsBrowseForUniversalPaths) {
  Settings().SpeedButton1->click();  // cancelled
  EXPECT_EQ(Settings().FieldDataFile->text(), u"\\\\fileserver\\Import\\archive.txt"_s);
  dialogs_.fileNames.push_back(u"/mnt/import/people.txt"_s);
  Settings().SpeedButton1->click();
  EXPECT_EQ(Settings().FieldDataFile->text(), u"\\\\host\\share\\people.txt"_s);
  dialogs_.fileNames.push_back(u"/mnt/import/photos"_s);
  Settings().SpeedButton2->click();
  EXPECT_EQ(Settings().FieldPictureDir->text(), u"\\\\host\\share\\photos"_s);
  EXPECT_EQ(universalCalls_, (std::vector<QString>{u"/mnt/import/people.txt"_s, u"/mnt/import/photos"_s}));
  EXPECT_EQ(dialogs_.requests.back().kind, ScriptedDialogs::Kind::Directory);
  EXPECT_EQ(dialogs_.requests.back().caption, u"Select Directory"_s);
}

TEST_F(Editor, DigitsOnlyFields) {
  // Typing into the number edits: letters are dropped with the status message and a beep.
  QLocale::setDefault(QLocale(QLocale::Danish, QLocale::Denmark));  // decimal comma
  const struct {
    QLineEdit *edit;
    const char *typed;
    const char16_t *result;
    size_t beeps;
  } cases[] = {
      {FieldDialog().SimpleWidth, "12a3", u"123", 1},
      {FieldDialog().SimpleIndex, "4,5.", u"4,5", 1},
      {Settings().GridSize, "x16", u"16", 1},
      {Settings().FieldSeperator, ";", u";", 0},  // any text
  };
  for (const auto &c : cases) {
    c.edit->clear();
    const size_t before = dialogs_.Count(ScriptedDialogs::Kind::Beep);
    form_.Timer1->stop();
    QTest::keyClicks(c.edit, QLatin1String(c.typed));
    EXPECT_EQ(c.edit->text(), QString::fromUtf16(c.result)) << c.typed;
    EXPECT_EQ(dialogs_.Count(ScriptedDialogs::Kind::Beep) - before, c.beeps) << c.typed;
    if (c.beeps) {
      EXPECT_EQ(form_.StatusText(), u"Error: Only numbers allowed in this field!"_s);
      EXPECT_TRUE(form_.Timer1->isActive());
    }
  }
  // Backspace and shortcuts pass.
  QTest::keyClick(Settings().GridSize, Qt::Key_Backspace);
  QTest::keyClick(Settings().GridSize, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(Settings().GridSize->text(), u"1"_s);
  QLocale::setDefault(QLocale::c());
}

// --- Current file, Save, questions where work would be lost, Recent Files -------------

// A change as a user makes it: a new field row through the field properties dialog.
void AddRow(murel::editor::TForm1 &form, std::function<void(QDialog *)> &script) {
  script = [](QDialog *d) { static_cast<murel::editor::TForm6 *>(d)->SpeedButton2Click(); };
  form.SpeedButton1Click();
  script = nullptr;
}

const QString kUnsaved = u"The project has changes that are not saved.\n\nSave them first?"_s;

TEST_F(Editor, SaveWritesTheCurrentFileAndTheTitleNamesIt) {
  // Without a current file Save is Save As.
  AddRow(form_, script_);
  EXPECT_TRUE(form_.isWindowModified());
  const std::string target = dir_.File("Layout.cfg");
  dialogs_.fileNames.push_back(Q(target));
  form_.Save1->trigger();
  EXPECT_EQ(dialogs_.Count(ScriptedDialogs::Kind::SaveFile), 1u);
  EXPECT_EQ(form_.CurrentFile(), Q(target));
  EXPECT_EQ(form_.windowTitle(), u"Murel [Client layout editor] - Layout.cfg[*]"_s);
  EXPECT_FALSE(form_.isWindowModified());
  const std::string first = murel::test::ReadFile(target);

  // With one, Save writes it without a dialog, with the backup of Save As.
  AddRow(form_, script_);
  EXPECT_TRUE(form_.isWindowModified());
  form_.Save1->trigger();
  EXPECT_EQ(dialogs_.Count(ScriptedDialogs::Kind::SaveFile), 1u);
  EXPECT_EQ(murel::IniFile(target).ReadString("Global", "FieldCount", "-"), "2");
  EXPECT_EQ(murel::test::ReadFile(dir_.File("Layout.BCK")), first);
  EXPECT_EQ(form_.StatusText(), u"File: "_s + Q(target) + u" saved."_s);
  EXPECT_FALSE(form_.isWindowModified());

  // Save As offers the current file; Open makes the opened file current.
  form_.SaveAs1->trigger();
  EXPECT_EQ(dialogs_.requests.back().dir, Q(target));
  Open(kDemo);
  EXPECT_EQ(form_.windowTitle(), u"Murel [Client layout editor] - Murel.cfg[*]"_s);
  dialogs_.buttons.push_back(MessageButton::Yes);
  form_.New1->trigger();
  EXPECT_TRUE(form_.CurrentFile().isEmpty());
  EXPECT_EQ(form_.windowTitle(), u"Murel [Client layout editor][*]"_s);
}

TEST_F(Editor, QuestionsOnlyWhereWorkWouldBeLost) {
  const std::string target = dir_.File("Layout.cfg");
  SaveAs(target);
  AddRow(form_, script_);
  const size_t opens = dialogs_.Count(ScriptedDialogs::Kind::OpenFile);

  // New, Open and Exit with unsaved changes ask to save them; Cancel changes nothing.
  form_.show();
  for (QAction *action : {form_.New1, form_.Open1, form_.Exit1}) {
    dialogs_.buttons.push_back(MessageButton::Cancel);
    action->trigger();
    EXPECT_EQ(Boxes().back(), kUnsaved);
    EXPECT_EQ(dialogs_.requests.back().buttons, MessageButtons::SaveDiscardCancel);
    EXPECT_EQ(Fields().Count(), 1);
    EXPECT_TRUE(form_.isVisible());
  }
  EXPECT_EQ(dialogs_.Count(ScriptedDialogs::Kind::OpenFile), opens);

  // Save saves, then New goes on without asking "Clear current project?".
  dialogs_.buttons.push_back(MessageButton::Save);
  form_.New1->trigger();
  EXPECT_EQ(Fields().Count(), 0);
  EXPECT_EQ(murel::IniFile(target).ReadString("Global", "FieldCount", "-"), "1");
  const std::vector<QString> boxes = Boxes();
  EXPECT_EQ(std::count(boxes.begin(), boxes.end(), u"Clear current project?"_s), 0);

  // Discard loses the changes; a Save As cancelled inside Save keeps the project.
  AddRow(form_, script_);
  dialogs_.buttons.push_back(MessageButton::Save);  // no current file: Save As, cancelled
  form_.New1->trigger();
  EXPECT_EQ(Fields().Count(), 1);
  dialogs_.buttons.push_back(MessageButton::Discard);
  dialogs_.fileNames.push_back(Q(target));
  form_.Open1->trigger();
  EXPECT_EQ(Fields().Count(), 1);  // the saved file's row
  EXPECT_FALSE(form_.isWindowModified());

  // Nothing to lose: the questions as they always were.
  dialogs_.buttons.push_back(MessageButton::No);
  form_.New1->trigger();
  EXPECT_EQ(Boxes().back(), u"Clear current project?"_s);
  AddRow(form_, script_);
  dialogs_.buttons.push_back(MessageButton::Discard);
  form_.Exit1->trigger();
  EXPECT_FALSE(form_.isVisible());
  form_.show();
  form_.Undo1->trigger();  // back to the saved state
  dialogs_.buttons.push_back(MessageButton::No);
  form_.close();
  EXPECT_EQ(Boxes().back(), u"Do you wish to exit?"_s);
  EXPECT_TRUE(form_.isVisible());
}

TEST_F(Editor, ShortcutsAreTheStandardKeys) {
  const struct {
    QAction *action;
    const char16_t *keys;
  } cases[] = {
      {form_.New1, u"Ctrl+N"},          {form_.Open1, u"Ctrl+O"},
      {form_.Save1, u"Ctrl+S"},         {form_.SaveAs1, u"Ctrl+Shift+S"},
      {form_.Exit1, u"Ctrl+Q"},         {form_.Undo1, u"Ctrl+Z"},
      {form_.Redo1, u"Ctrl+Shift+Z"},   {form_.EditCut1, u"Ctrl+X"},
      {form_.EditPaste1, u"Ctrl+V"},    {form_.EditDelete1, u"Del"},
      {form_.Previewdetailform1, u"F5"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(c.action->shortcut(), QKeySequence(QString::fromUtf16(c.keys)))
        << c.action->objectName().toStdString();

  // The Delete key on the design surface deletes the current object as the menu does.
  auto &surface = form_.Surface();
  surface.SetCurrent(0);
  surface.AddPanel1Click();
  surface.SetCurrent(1);
  form_.EditDelete1->trigger();
  EXPECT_FALSE(form_.Layout().Exists(1));
}

TEST_F(Editor, RecentFilesListTheLastEightOpenedOrSaved) {
  murel::editor::RecentFiles &recent = form_.Recent();
  for (const QString &file : recent.Files()) recent.Remove(file);
  for (int n = 1; n <= 9; ++n) SaveAs(dir_.File("file" + std::to_string(n) + ".cfg"));
  Open(kDemo);
  QStringList files = recent.Files();
  ASSERT_EQ(files.size(), 8);
  EXPECT_EQ(files.front(), QFileInfo(Q(kDemo)).absoluteFilePath());
  EXPECT_EQ(files[1], Q(dir_.File("file9.cfg")));
  EXPECT_FALSE(files.contains(Q(dir_.File("file2.cfg"))));
  // Kept for the next start: a new list object reads the same file.
  EXPECT_EQ(murel::editor::RecentFiles().Files(), files);
  EXPECT_EQ(form_.RecentFiles1->actions().size(), 8);

  // Chosen from the menu, a file opens; one that is gone is dropped with a message.
  auto item = [this](int n) {
    return form_.RecentFiles1->findChild<QAction *>(u"RecentFile%1"_s.arg(n));
  };
  ASSERT_NE(item(2), nullptr);
  item(2)->trigger();
  EXPECT_EQ(form_.CurrentFile(), Q(dir_.File("file9.cfg")));
  std::filesystem::remove(dir_.File("file8.cfg"));
  ASSERT_EQ(recent.Files()[2], Q(dir_.File("file8.cfg")));
  item(3)->trigger();
  EXPECT_TRUE(Boxes().back().contains(u"file8.cfg"_s));
  EXPECT_EQ(dialogs_.requests.back().icon, MessageIcon::Warning);
  EXPECT_FALSE(recent.Files().contains(Q(dir_.File("file8.cfg"))));
  EXPECT_EQ(form_.CurrentFile(), Q(dir_.File("file9.cfg")));
}

// A responder that notes the cursor shown while a box is up.
class CursorNotingDialogs : public ScriptedDialogs {
 public:
  std::vector<bool> waitCursor;
  MessageButton Message(QWidget *parent, MessageIcon icon, MessageButtons offered,
                        const QString &caption, const QString &text) override {
    waitCursor.push_back(QApplication::overrideCursor() != nullptr);
    return ScriptedDialogs::Message(parent, icon, offered, caption, text);
  }
};

TEST(EditorOpen, AFileThatCannotBeReadIsReportedWithTheNormalCursor) {
  CursorNotingDialogs dialogs;
  const murel::editor::EditorProgram program =
      murel::editor::CreateEditorWindows(dialogs, [](const QString &path) { return path; });
  murel::test::TempDir dir;
  murel::test::WriteFile(dir.File("bad.cfg"), std::string("[Global]\0", 9));
  EXPECT_FALSE(program.form1->OpenFile(QString::fromStdString(dir.File("bad.cfg"))));
  ASSERT_EQ(dialogs.waitCursor.size(), 1u);
  EXPECT_FALSE(dialogs.waitCursor[0]);
  EXPECT_TRUE(program.form1->CurrentFile().isEmpty());
}

}  // namespace
