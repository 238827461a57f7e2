// The fields wizard: splitting sample lines as the viewer reads record lines, the column
// count, the separator each delimiter choice sets globally (read back as the same
// character), and the wizard in the editor: reading the sample, the split triggers, the
// header row, Create fields and Set as global.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "editor/dialogs/fields_wizard.h"
#include "editor/dialogs/global_settings.h"
#include "editor/dialogs/sample_preview.h"
#include "editor/dialogs/sample_split.h"
#include "editor/undo/project_undo_stack.h"
#include "formats/config.h"
#include "formats/data_file.h"
#include "tests/common/test_support.h"
#include "tests/editor/editor_fixture.h"

namespace murel::editor {
namespace {

using namespace Qt::StringLiterals;
using platform::MessageButton;
using Fields = std::vector<std::string>;
constexpr std::optional<char> kNone;

TEST(SampleSplit, LinesSplitAsTheViewerReadsThem) {
  struct Case {
    std::string_view line;
    char delimiter;
    std::optional<char> qualifier;
    Fields fields;
  };
  const Case cases[] = {
      {"Name;Phone;Mail;", ';', kNone, {"Name", "Phone", "Mail"}},  // closing delimiter
      {"Name;Phone;Mail", ';', kNone, {"Name", "Phone", "Mail"}},   // none: the last field counts
      {"a;;c", ';', kNone, {"a", "", "c"}},
      {"a;;", ';', kNone, {"a", ""}},
      {";", ';', kNone, {""}},
      {"", ';', kNone, {""}},
      {"Name;Phone", ',', kNone, {"Name;Phone"}},  // no delimiter: one field
      {"Ann\t555\tann-mail", '\t', kNone, {"Ann", "555", "ann-mail"}},
      {"\"Ann\";\"555\";", ';', '"', {"Ann", "555"}},
      {"\"Ann\";\"555\";", ';', kNone, {"\"Ann\"", "\"555\""}},
      {"'Hansen, Anna','Oslo'", ',', '\'', {"Hansen", " Anna", "Oslo"}},
      {"a|b|c", '|', kNone, {"a", "b", "c"}},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(SplitSampleLine(c.line, c.delimiter, c.qualifier), c.fields) << c.line;
  }
}

TEST(SampleSplit, ColumnsAreTheMostFieldsOfAnyLine) {
  struct Case {
    std::string_view text;
    char delimiter;
    std::optional<char> qualifier;
    SampleShape shape;
  };
  const Case cases[] = {
      {"Name;Phone;Mail;\r\nAnn;555;ann-mail;\r\nBob;556;bob-mail;\r\n", ';', kNone, {3, true}},
      {"Name;Phone;Mail\r\nAnn;555;ann-mail\r\nBob;556;bob-mail\r\n", ';', kNone, {3, true}},
      {"Name;Phone;Mail\r\nAnn;555\r\n", ';', kNone, {3, true}},  // not only the last line
      {"Name;Phone;Mail\r\n", '\t', kNone, {1, false}},
      {"Name;Phone;Mail\r\n", ',', kNone, {1, false}},
      {"\"a\";\"b\";\r\n", ';', '"', {2, true}},
      {"a;b;c\r\n", ';', ';', {1, false}},  // the qualifier removes every delimiter
      {"", ';', kNone, {1, false}},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(MeasureSample(LineList::FromText(c.text), c.delimiter, c.qualifier), c.shape)
        << c.text;
  }
}

TEST(SampleSplit, GlobalSeparatorReadsBackAsTheSameCharacter) {
  EXPECT_EQ(GlobalSeparator(DelimiterChoice::Tab, ""), "9");
  EXPECT_EQ(GlobalSeparator(DelimiterChoice::Semicolon, ""), ";");
  EXPECT_EQ(GlobalSeparator(DelimiterChoice::Comma, ""), ",");
  EXPECT_EQ(GlobalSeparator(DelimiterChoice::Space, ""), "32");
  EXPECT_EQ(GlobalSeparator(DelimiterChoice::Other, "|"), "|");
  EXPECT_EQ(GlobalSeparator(DelimiterChoice::Other, "5"), "53");
  EXPECT_EQ(GlobalSeparator(DelimiterChoice::Other, ""), "");
  // Every character a user can type into "Other", through a saved and read configuration.
  for (int code = 1; code < 256; ++code) {
    const char c = char(code);
    if (c == '\r' || c == '\n') continue;
    IniFile ini;
    ini.WriteString("Global", "Seperator",
                    GlobalSeparator(DelimiterChoice::Other, std::string(1, c)));
    const IniFile read = IniFile::FromText(ini.ToText());
    EXPECT_EQ(SeparatorFromSetting(read.ReadString("Global", "Seperator", "44")), std::string(1, c))
        << "code " << code;
  }
}

class Wizard : public test::EditorFixture {
 protected:
  TForm7 &W() { return *program_.windows.fieldsWizard; }
  // The menu command with a sample of these bytes.
  void ShowWizard(std::string_view sample) {
    test::WriteFile(dir_.File("sample.txt"), sample);
    dialogs_.fileNames.push_back(QString::fromStdString(dir_.File("sample.txt")));
    form_.FieldsWizard1->trigger();
  }
  // The grid as the user sees it: rows of cells.
  std::vector<QStringList> Grid() {
    const auto *model = W().StringGrid1->model();
    std::vector<QStringList> rows;
    for (int r = 0; r < model->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < model->columnCount(); ++c) cells << model->index(r, c).data().toString();
      rows.push_back(cells);
    }
    return rows;
  }
  test::TempDir dir_;
};

constexpr std::string_view kSample =
    "Name;Phone;Mail;\r\nAnn;555;ann-mail;\r\nBob;556;bob-mail;\r\n";

TEST_F(Wizard, ShowingSplitsAtTheTabAndTheChoicesSplitAgain) {
  // Choices of an earlier use are put back to "Tab" and "{none}".
  W().Delimit3->setChecked(true);
  W().FieldDetailsSeperator->setCurrentIndex(0);
  ShowWizard(kSample);
  EXPECT_EQ(shown_.back(), u"TForm7"_s);
  EXPECT_TRUE(W().Delimit1->isChecked());
  EXPECT_EQ(W().FieldDetailsSeperator->currentText(), u"{none}"_s);
  EXPECT_FALSE(W().SpeedButton1->isEnabled());
  EXPECT_EQ(Grid(),
            (std::vector<QStringList>{
                {u"Name;Phone;Mail;"_s}, {u"Ann;555;ann-mail;"_s}, {u"Bob;556;bob-mail;"_s}}));
  QHeaderView *columns = W().StringGrid1->horizontalHeader();
  EXPECT_EQ(columns->sectionSize(0), W().StringGrid1->viewport()->width());

  W().Delimit2->click();
  EXPECT_EQ(Grid(), (std::vector<QStringList>{{u"Name"_s, u"Phone"_s, u"Mail"_s},
                                              {u"Ann"_s, u"555"_s, u"ann-mail"_s},
                                              {u"Bob"_s, u"556"_s, u"bob-mail"_s}}));
  for (int c = 0; c < 3; ++c) EXPECT_EQ(columns->sectionSize(c), 100);

  // No semicolon pieces stay behind after switching to the comma.
  W().Delimit3->click();
  EXPECT_EQ(Grid().front(), QStringList{u"Name;Phone;Mail;"_s});
  EXPECT_EQ(Grid().size(), 3u);

  // Typing into "Other" selects it and splits at the character; emptying it changes nothing.
  W().Delimit5text->setText(u"a"_s);
  EXPECT_TRUE(W().Delimit5->isChecked());
  EXPECT_EQ(Grid()[1], (QStringList{u"Ann;555;"_s, u"nn-m"_s, u"il;"_s}));
  W().Delimit5text->clear();
  EXPECT_EQ(Grid()[1], (QStringList{u"Ann;555;"_s, u"nn-m"_s, u"il;"_s}));

  // The qualifier splits again with the selected delimiter.
  W().Delimit2->click();
  W().FieldDetailsSeperator->setCurrentIndex(1);  // "'"
  EXPECT_EQ(W().Preview().Delimiter(), ';');
}

TEST_F(Wizard, QualifierAndOtherDelimiter) {
  ShowWizard("\"Ann\"|\"555\"\n\"Bob\"|\"556\"|\"x\"\n");
  QTest::keyClick(W().Delimit5text, Qt::Key_Bar, Qt::ShiftModifier);  // typed "|"
  EXPECT_TRUE(W().Delimit5->isChecked());
  EXPECT_EQ(Grid()[0], (QStringList{u"\"Ann\""_s, u"\"555\""_s, QString()}));
  W().FieldDetailsSeperator->setCurrentIndex(0);  // the double quote
  EXPECT_EQ(Grid()[1], (QStringList{u"Bob"_s, u"556"_s, u"x"_s}));

  // Giving the edit the focus selects "Other" again and splits at its character.
  W().Delimit1->click();
  EXPECT_EQ(W().Preview().Shape().columns, 1u);
  W().show();
  W().Delimit5text->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(W().Delimit5->isChecked());
  EXPECT_EQ(W().Preview().Shape().columns, 3u);
  W().hide();
}

TEST_F(Wizard, CreateFieldsAppendsARowPerColumnAfterTheExistingOnes) {
  for (int i = 0; i < 4; ++i)
    form_.Fields().Append(FieldRow{"9", "Old", "50", "True", "True", "Right"});
  ShowWizard("Name;Phone;Mail\r\nAnn;555;ann-mail\r\n");
  W().Delimit2->click();
  W().CheckBox1->setChecked(true);
  EXPECT_TRUE(W().SpeedButton1->isEnabled());
  EXPECT_TRUE(W().StringGrid1->horizontalHeader()->isVisibleTo(&W()));
  EXPECT_EQ(W().StringGrid1->model()->headerData(1, Qt::Horizontal).toString(), u"Phone"_s);
  EXPECT_EQ(Grid(), (std::vector<QStringList>{{u"Ann"_s, u"555"_s, u"ann-mail"_s}}));

  dialogs_.buttons.push_back(MessageButton::No);
  W().SpeedButton1->click();
  EXPECT_EQ(Boxes().back(), u"Import all headers to fieldlist?"_s);
  EXPECT_EQ(form_.Fields().Count(), 4);

  dialogs_.buttons.push_back(MessageButton::Yes);
  W().SpeedButton1->click();
  ASSERT_EQ(form_.Fields().Count(), 7);
  const char *captions[] = {"Name", "Phone", "Mail"};
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(form_.Fields().RowName(4 + c), u"FIELD%1"_s.arg(5 + c));
    EXPECT_EQ(form_.Fields().Row(4 + c),
              (FieldRow{std::to_string(c + 1), captions[c], "100", "False", "False", "Left"}));
  }

  W().CheckBox1->setChecked(false);
  EXPECT_FALSE(W().SpeedButton1->isEnabled());
  EXPECT_FALSE(W().StringGrid1->horizontalHeader()->isVisibleTo(&W()));
}

TEST_F(Wizard, SetAsGlobalCopiesTheOptionsAndThePathInUniversalForm) {
  ShowWizard("Name\tPhone\r\nAnn\t555\r\n");
  EXPECT_EQ(Grid()[1], (QStringList{u"Ann"_s, u"555"_s}));  // a real tab-separated split
  W().CheckBox1->setChecked(true);
  W().FieldDetailsSeperator->setCurrentIndex(1);  // "'"
  TForm3 &settings = *program_.windows.settings;

  dialogs_.buttons.push_back(MessageButton::No);
  W().SpeedButton3->click();
  EXPECT_EQ(Boxes().back(), u"Set delimiter options in global options?"_s);
  EXPECT_EQ(settings.FieldSeperator->text(), u"44"_s);

  dialogs_.buttons.push_back(MessageButton::Yes);
  W().SpeedButton3->click();
  EXPECT_EQ(settings.FieldSeperator->text(), u"9"_s);
  EXPECT_TRUE(settings.FieldIgnoreLine->isChecked());
  EXPECT_EQ(settings.FieldDetailsSeperator->currentText(), u"'"_s);
  EXPECT_EQ(settings.FieldDataFile->text(), u"\\\\host\\share\\sample.txt"_s);

  // "Other" with an empty edit sets an empty delimiter.
  W().Delimit5->click();
  dialogs_.buttons.push_back(MessageButton::Yes);
  W().SpeedButton3->click();
  EXPECT_TRUE(settings.FieldSeperator->text().isEmpty());
}

// A UTF-8 sample, with or without a byte order mark, shows as its Windows-1252 twin; the
// encoding chosen reads it again and goes to the settings with "Set as global".
TEST_F(Wizard, AUtf8SampleReadsAsItsTwinAndItsEncodingGoesGlobal) {
  const std::string utf8 = "Navn;Afdeling\r\nS\xC3\xB8ren;L\xC3\xB8n og Personale\r\n";
  const std::vector<QStringList> expected = {{u"Navn"_s, u"Afdeling"_s},
                                             {u"Søren"_s, u"Løn og Personale"_s}};
  for (const std::string &sample : {std::string("Navn;Afdeling\r\nS\xF8ren;L\xF8n og Personale\r\n"), utf8,
                                    "\xEF\xBB\xBF" + utf8}) {
    ShowWizard(sample);
    W().Delimit2->click();
    EXPECT_EQ(Grid(), expected);
  }
  // Read as Windows-1252, the UTF-8 bytes show as such; UTF-8 again mends them.
  W().FieldDataEncoding->setCurrentIndex(1);
  EXPECT_EQ(Grid()[1][0], u"SÃ¸ren"_s);
  W().FieldDataEncoding->setCurrentIndex(2);
  EXPECT_EQ(Grid(), expected);
  dialogs_.buttons.push_back(MessageButton::Yes);
  W().SpeedButton3->click();
  EXPECT_EQ(program_.windows.settings->Settings().encoding, TextEncoding::Utf8);
  EXPECT_EQ(program_.windows.settings->FieldDataEncoding->currentText(), u"UTF-8"_s);
}

TEST_F(Wizard, OneLineSampleWithHeaderStillCreatesItsFields) {
  ShowWizard("Name,Mail");
  W().Delimit3->click();
  W().CheckBox1->setChecked(true);
  EXPECT_EQ(W().StringGrid1->model()->rowCount(), 0);
  dialogs_.buttons.push_back(MessageButton::Yes);
  W().SpeedButton1->click();
  ASSERT_EQ(form_.Fields().Count(), 2);
  EXPECT_EQ(form_.Fields().Row(1).caption, "Mail");
}

TEST_F(Wizard, CreateFieldsAndSetAsGlobalAreOneUndoStepEach) {
  ShowWizard(kSample);
  W().CheckBox1->setChecked(true);
  W().Delimit2->click();
  TForm3 &settings = *program_.windows.settings;
  const ProjectSettings before = settings.Settings();

  dialogs_.buttons.push_back(MessageButton::Yes);
  W().SpeedButton1->click();
  ASSERT_EQ(form_.Fields().Count(), 3);
  dialogs_.buttons.push_back(MessageButton::Yes);
  W().SpeedButton3->click();
  ASSERT_EQ(settings.FieldSeperator->text(), u";"_s);

  EXPECT_EQ(form_.Undo1->text(), u"&Undo Set as Global"_s);
  form_.Undo1->trigger();
  EXPECT_EQ(settings.Settings(), before);
  EXPECT_EQ(form_.Undo1->text(), u"&Undo Create Fields"_s);
  form_.Undo1->trigger();
  EXPECT_EQ(form_.Fields().Count(), 0);
  EXPECT_FALSE(form_.Undo().canUndo());
  form_.Redo1->trigger();
  form_.Redo1->trigger();
  EXPECT_EQ(form_.Fields().Count(), 3);
  EXPECT_EQ(settings.FieldSeperator->text(), u";"_s);
}

TEST_F(Wizard, SetAsGlobalRefusesTextTheFileCannotHold) {
  // The sample's path, and a setting typed before, pass through the file's character set:
  // "Ł" is refused with the message a save gives, and no setting changes.
  TForm3 &settings = *program_.windows.settings;
  const struct {
    const char *sample;
    QString typedMailDomain;
    QString refusal;
  } cases[] = {
      {"Łódź.txt", u"@example.com"_s, u"Datafile"_s},
      {"sample.txt", u"@Łódź.pl"_s, u"Default mail domain"_s},
  };
  for (const auto &c : cases) {
    EditSettings([&c](TForm3 &d) { d.FieldMailDomain->setText(c.typedMailDomain); });
    const TForm3::Snapshot before = settings.TakeSnapshot();
    const std::string path = dir_.File(c.sample);
    test::WriteFile(path, "Name\tPhone\r\n");
    dialogs_.fileNames.push_back(QString::fromStdString(path));
    form_.FieldsWizard1->trigger();
    dialogs_.buttons.push_back(MessageButton::Yes);
    W().SpeedButton3->click();
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(dialogs_.requests.back().icon, platform::MessageIcon::Warning) << c.sample;
    EXPECT_TRUE(Boxes().back().contains(c.refusal)) << Boxes().back().toStdString();
    EXPECT_TRUE(Boxes().back().contains(u"Ł"_s)) << Boxes().back().toStdString();
    EXPECT_TRUE(settings.TakeSnapshot() == before) << c.sample;
  }
}

// Files that fight back: each is answered at once with its preview or a clear message.
TEST_F(Wizard, SamplesThatAreNoTextFilesAreRefusedWithAMessage) {
  const std::string folder = dir_.File("folder.txt");
  const std::string fifo = dir_.File("pipe.txt");
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);  // nobody writes: opening it must not wait
  const std::string zeros = dir_.File("zeros.txt");
  test::WriteFile(zeros, std::string(1 << 20, '\0'));
  const std::string picture = dir_.File("picture.txt");
  test::WriteFile(picture, std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\0", 20));
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {folder, "'" + folder + "' is a folder, not a text file."},
      {fifo, "'" + fifo + "' is not a regular file."},
      {zeros, "'" + zeros + "' is not a text file."},
      {picture, "'" + picture + "' is not a text file."},
      {dir_.File("missing.txt"), "Cannot open file " + dir_.File("missing.txt")},
  };
  for (const auto &c : cases) {
    shown_.clear();
    dialogs_.fileNames.push_back(QString::fromStdString(c.path));
    form_.FieldsWizard1->trigger();
    EXPECT_TRUE(shown_.empty()) << c.path;  // the wizard is not shown
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back(), QString::fromStdString(c.message));
    EXPECT_EQ(dialogs_.requests.back().icon, platform::MessageIcon::Error);
  }
}

TEST_F(Wizard, AHugeLineAndAMillionDelimitersShowAtOnceAndStayWithinTheFieldList) {
  // One line of 200 MB: one cell, cut for showing.
  ShowWizard(std::string(200u << 20, 'x'));
  ASSERT_EQ(shown_.back(), u"TForm7"_s);
  ASSERT_EQ(Grid().size(), 1u);
  EXPECT_EQ(Grid()[0], QStringList{QString(int(kMaxSampleFieldBytes), u'x')});
  W().reject();  // lets go of the lines

  // A header of a million delimiters: the grid and Create fields take the first 1000
  // columns, and the question says so.
  ShowWizard(std::string(1'000'000, ';') + "\r\na;b;c\r\n");
  W().Delimit2->click();
  EXPECT_EQ(W().Preview().Shape().columns, 1'000'000u);
  EXPECT_EQ(W().StringGrid1->model()->columnCount(), int(kMaxSampleColumns));
  W().CheckBox1->setChecked(true);
  dialogs_.buttons.push_back(MessageButton::Yes);
  W().SpeedButton1->click();
  EXPECT_EQ(Boxes().back(), u"The sample has 1000000 columns; a field list holds at most 1000. "
                            u"Import the headers of the first 1000 to fieldlist?"_s);
  EXPECT_EQ(form_.Fields().Count(), int(kMaxSampleColumns));
}

TEST_F(Wizard, ASampleBeingWrittenIsReadAsItWasWhenOpened) {
  const std::string path = dir_.File("growing.txt");
  test::WriteFile(path, "Name;Phone\r\nAnn;555\r\n");
  std::atomic<bool> stop = false;
  std::thread writer([&] {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    while (!stop) out << "Bob;556\r\n" << std::flush;
  });
  dialogs_.fileNames.push_back(QString::fromStdString(path));
  form_.FieldsWizard1->trigger();
  stop = true;
  writer.join();
  EXPECT_EQ(shown_.back(), u"TForm7"_s);
  EXPECT_GE(Grid().size(), 2u);
  EXPECT_EQ(Grid()[0], QStringList{u"Name;Phone"_s});
}

}  // namespace
}  // namespace murel::editor
