// The viewer's main window under the offscreen platform: controls and names, start-up
// from a program folder with a locator file and remote files, searching, filtering,
// sorting, the keys, column fitting and the status text.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>

#include "viewer/column_layout.h"
#include "viewer/filter_combo.h"
#include "viewer/main_window.h"
#include "viewer/result_model.h"
#include "viewer/search/search_engine.h"
#include "viewer/shell/window_shell.h"
#include "bench/generator.h"
#include "formats/text.h"
#include "tests/common/find_control.h"
#include "tests/common/scripted_dialogs.h"
#include "platform/files.h"
#include "tests/common/test_support.h"

using namespace Qt::StringLiterals;
using murel::viewer::CardEnvironment;
using murel::viewer::TForm1;

namespace {

// Windows-1252 bytes of a UTF-8 literal, with CR LF line ends for "\n".
std::string Cp(std::string_view utf8) {
  std::string out;
  for (char c : murel::Utf8ToCp1252(utf8)) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

const char *const kPeople =
    "Anna;Hansen;Salg;Vejle\n"
    "Søren;Jensen;IT;Aarhus\n"
    "Joanna;Hansen;IT;Odense\n"
    "Ann;Berg;Salg;Aarhus\n"
    "Bo;Østergaard;Lager;Odense\n";

struct Column {
  int index;
  const char *caption;
  int width;
  const char *visible;
  const char *dropdown = "False";
  const char *alignment = "Left";
};

// Three visible columns weighted 100, 100, 50 (the third a drop-down) and a hidden fourth.
const std::vector<Column> kColumns = {{1, "Fornavn", 100, "True"},
                                      {2, "Efternavn", 100, "True"},
                                      {3, "Afdeling", 50, "True", "True"},
                                      {4, "By", 80, "False"}};

// A program folder with Murel.ini naming a configuration in a "remote" folder.
class Project {
 public:
  Project() {
    murel::test::WriteFile(ProgramDir() + "/Murel.ini",
                           "[Data]\r\nLayout=" + Remote("Murel.cfg") + "\r\n");
    // Each test's window remembers its state in a folder of its own.
    setenv("XDG_STATE_HOME", dir_.File("state").c_str(), 1);
  }
  std::string StateFile() const { return dir_.File("state/Murel/Murel-state.ini"); }
  std::string ProgramDir() const { return dir_.File("prog"); }
  std::string Remote(std::string_view name) const { return dir_.File("remote/" + std::string(name)); }
  std::string Local(std::string_view name) const { return ProgramDir() + "/" + std::string(name); }

  void Write(const std::vector<Column> &columns, std::string_view globals = "",
             std::string_view design = "", std::string_view people = kPeople) {
    std::string cfg = "[Global]\nSeperator=59\nDataFile=" + Remote("people.txt") + "\n";
    cfg += std::string(globals);
    cfg += "FieldCount=" + std::to_string(columns.size()) + "\n";
    for (size_t n = 0; n < columns.size(); ++n) {
      const Column &c = columns[n];
      cfg += "[FIELD" + std::to_string(n + 1) + "]\nIndex=" + std::to_string(c.index) +
             "\nCaption=" + c.caption + "\nWidth=" + std::to_string(c.width) +
             "\nVisible=" + c.visible + "\nDropDown=" + c.dropdown +
             "\nAlignment=" + c.alignment + "\n";
    }
    if (!design.empty()) cfg += "[DESIGN]\n" + std::string(design) + "\n";
    murel::test::WriteFile(Remote("Murel.cfg"), Cp(cfg));
    murel::test::WriteFile(Remote("people.txt"), Cp(people));
  }

 private:
  murel::test::TempDir dir_;
};

const char *const kDesign = "DETAILVIEW§SELF§300§200§3§Card§FALSE§FALSE§§§=\n"
                            "OBJECT1§DETAILVIEW§*EDIT§8§8§100§21§1§TRUE§FALSE§0§§§=";

// The main window with the card replaced by a recorder.
class Form : public TForm1 {
 public:
  // wait: return once start-up has loaded the lines (else at once, while it runs).
  Form(const Project &project, murel::platform::Dialogs &dialogs, bool wait = true)
      : TForm1(dialogs, opener_, QString::fromStdString(project.ProgramDir())) {
    if (wait) WaitForStartup();
  }

  std::vector<int32_t> cards;  // records of the cards shown
  bool openWhileShown = false;
  CardEnvironment env;
  size_t attributeCount = 0;  // entries of the card's attribute table
  std::function<void()> whileOpen;

  template <class W>
  W *Find(const QString &name) const {
    return murel::test::Find<W>(*this, name);
  }
  QTableView *View() const { return Find<QTableView>(u"MainView"_s); }
  QLineEdit *Search() const { return Find<QLineEdit>(u"Edit1"_s); }

  // The rows as "cell|cell|..." texts.
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    const auto *m = Model();
    for (int r = 0; r < m->rowCount(); ++r) {
      std::string row;
      for (int c = 0; c < m->columnCount(); ++c)
        row += (c ? "|" : "") + m->index(r, c).data().toString().toStdString();
      out.push_back(row);
    }
    return out;
  }
  int SelectedRow() const {
    const auto rows = View()->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
  }
  using TForm1::TakeData;

 protected:
  void ShowCard(const CardEnvironment &e, int32_t record) override {
    cards.push_back(record);
    openWhileShown = CardOpen();
    env = e;
    attributeCount = e.attributes->size();
    if (whileOpen) whileOpen();
  }

 private:
  murel::test::RecordingUrlOpener opener_;
};

// The next widget that Tab reaches after w (children of w, such as a combo's parts, skipped).
QWidget *NextTabStop(QWidget *w) {
  for (QWidget *next = w->nextInFocusChain(); next != w; next = next->nextInFocusChain())
    if ((next->focusPolicy() & Qt::TabFocus) && !w->isAncestorOf(next) && next->isVisible())
      return next;
  return nullptr;
}

void ShowAndActivate(QWidget &w) {
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

void TypeSearch(Form &form, const QString &text) {
  form.Search()->clear();
  QTest::keyClicks(form.Search(), text);
  QTest::keyClick(form.Search(), Qt::Key_Return);
}

class MainWindowTest : public ::testing::Test {
 protected:
  Project project;
  murel::test::ScriptedDialogs dialogs;
};

TEST_F(MainWindowTest, ControlsCarryTheirNamesPlacesAndSizes) {
  project.Write(kColumns, "FullSearch=Fri&tekst søg\n");
  Form form(project, dialogs);
  ShowAndActivate(form);

  EXPECT_EQ(form.frameGeometry().size(), QSize(588, 446));  // frame and title bar included
  ASSERT_FALSE(form.windowHandle()->frameMargins().isNull());  // the test platform draws a frame
  EXPECT_EQ(form.windowTitle(), u"Murel"_s);
  EXPECT_EQ(form.Find<QWidget>(u"Panel1"_s)->height(), 57);
  EXPECT_EQ(form.Find<QLabel>(u"Label1"_s)->pos(), QPoint(8, 8));
  EXPECT_EQ(form.Find<QLabel>(u"Label1"_s)->text(), u"Fri&tekst søg"_s);
  EXPECT_EQ(form.Find<QLabel>(u"Label1"_s)->buddy(), form.Search());
  EXPECT_EQ(form.Search()->geometry(), QRect(8, 24, 177, 21));
  EXPECT_EQ(QApplication::focusWidget(), form.Search());
  EXPECT_EQ(form.View()->pos(), QPoint(2, 50));
  EXPECT_TRUE(form.View()->horizontalHeader()->isHidden());
  EXPECT_TRUE(form.View()->showGrid());
  EXPECT_EQ(form.View()->selectionMode(), QAbstractItemView::ExtendedSelection);
  EXPECT_EQ(form.View()->selectionBehavior(), QAbstractItemView::SelectRows);
  const auto *bevel = form.Find<QFrame>(u"Bevel1"_s);
  EXPECT_EQ(bevel->geometry().topLeft(), QPoint(2, 2));
  EXPECT_EQ(bevel->height(), 47);
  EXPECT_EQ(bevel->width(), form.View()->width());
  EXPECT_NE(form.Find<QStatusBar>(u"StatusBar1"_s), nullptr);
  EXPECT_EQ(form.Find<QAction>(u"Exit1"_s)->text(), u"E&xit"_s);
  EXPECT_EQ(form.Find<QAction>(u"About1"_s)->text(), u"About"_s);

  // One header button and one filter box per visible column; the hidden By has none.
  const QStringList captions = {u"Fornavn"_s, u"Efternavn"_s, u"Afdeling"_s};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    auto *button = form.Find<QToolButton>(u"SORTORDER%1"_s.arg(k));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), captions[k]);
    EXPECT_EQ(button->y(), 4);
    EXPECT_EQ(button->height(), 21);
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(button->property("tag").toInt(), k);
    auto *box = form.Find<QWidget>(u"FILTER%1"_s.arg(k));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->y(), 26);
    EXPECT_EQ(box->property("tag").toInt(), k);
    EXPECT_EQ(qobject_cast<QComboBox *>(box) != nullptr, k == 2);
    EXPECT_EQ(box->parentWidget()->objectName(), u"MainArea"_s);
  }
  EXPECT_EQ(form.findChild<QWidget *>(u"SORTORDER3"_s), nullptr);
  EXPECT_EQ(form.findChild<QWidget *>(u"FILTER3"_s), nullptr);
  // Keyboard order: search box, filter boxes left to right, list.
  EXPECT_EQ(NextTabStop(form.Search()), form.Find<QWidget>(u"FILTER0"_s));
  EXPECT_EQ(NextTabStop(form.Find<QWidget>(u"FILTER0"_s)), form.Find<QWidget>(u"FILTER1"_s));
  EXPECT_EQ(NextTabStop(form.Find<QWidget>(u"FILTER2"_s)), form.View());
  EXPECT_EQ(form.Model()->rowCount(), 0);
  EXPECT_TRUE(form.StatusText().isEmpty());
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(MainWindowTest, StartUpCopiesRemoteFilesOnlyWhenTheyDiffer) {
  project.Write(kColumns);
  const QString remoteData = QString::fromStdString(project.Remote("people.txt"));
  const QString localData = QString::fromStdString(project.Local("Murel.Dat"));
  const QDateTime past = QDateTime::currentDateTime().addDays(-3);
  auto setTime = [](const QString &path, const QDateTime &t) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(t, QFileDevice::FileModificationTime));
  };
  setTime(remoteData, past);

  {
    Form form(project, dialogs);  // first start: both copies made, times kept
    EXPECT_EQ(form.Lines().size(), 5u);
  }
  EXPECT_EQ(murel::test::ReadFile(project.Local("Murel.cfg")),
            murel::test::ReadFile(project.Remote("Murel.cfg")));
  EXPECT_EQ(murel::test::ReadFile(project.Local("Murel.Dat")), Cp(kPeople));
  EXPECT_EQ(murel::platform::FileAge(localData), murel::platform::FileAge(remoteData));

  // Same size and time: the local copy is kept even though its bytes differ.
  murel::test::WriteFile(project.Local("Murel.Dat"), std::string(Cp(kPeople).size(), 'x'));
  setTime(localData, past);
  {
    Form form(project, dialogs);
    EXPECT_EQ(form.Lines().size(), 1u);
  }
  // A remote file older than the copy is copied over it all the same.
  setTime(localData, past.addDays(1));
  {
    Form form(project, dialogs);
    EXPECT_EQ(form.Lines().size(), 5u);
  }
  // An unreachable remote file leaves the copy in use, silently.
  QFile::remove(remoteData);
  {
    Form form(project, dialogs);
    EXPECT_EQ(form.Lines().size(), 5u);
  }
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(MainWindowTest, AHeadRecordErrorLeavesTheWindowWithoutColumnsAndLines) {
  project.Write(kColumns, "", "DETAILVIEW§SELF§300§200§7a§Card§FALSE§FALSE§§§=");
  Form form(project, dialogs);
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0], u"'7a' is not a valid integer value"_s);
  EXPECT_EQ(form.findChild<QWidget *>(u"SORTORDER0"_s), nullptr);
  EXPECT_EQ(form.Model()->columnCount(), 0);
  EXPECT_TRUE(form.Lines().empty());
  TypeSearch(form, u"anna"_s);  // still usable: nothing to find
  EXPECT_EQ(form.Model()->rowCount(), 0);
}

TEST_F(MainWindowTest, SearchBoxAndFiltersRunTheSearch) {
  project.Write(kColumns);
  Form form(project, dialogs);
  ShowAndActivate(form);
  auto *firstName = form.Find<QLineEdit>(u"FILTER0"_s);
  auto *department = form.Find<murel::viewer::FilterCombo>(u"FILTER2"_s);

  TypeSearch(form, u"hansen"_s);
  EXPECT_EQ(form.Rows(), (std::vector<std::string>{"Anna|Hansen|Salg", "Joanna|Hansen|IT"}));
  EXPECT_EQ(form.StatusText(), u"Found 2 matches in 5 entries."_s);
  EXPECT_EQ(form.Search()->selectedText(), u"hansen"_s);

  TypeSearch(form, u"SØREN"_s);  // the typed capital Ø finds the line's ø
  EXPECT_EQ(form.Rows(), (std::vector<std::string>{"Søren|Jensen|IT"}));
  TypeSearch(form, u"hansen "_s);  // a trailing blank is an empty word: nothing
  EXPECT_TRUE(form.Rows().empty());
  EXPECT_EQ(form.StatusText(), u"Found 0 matches in 5 entries."_s);

  // Enter in a filter box empties the search box and searches by the filters alone.
  QTest::keyClicks(firstName, u"ann"_s);
  QTest::keyClick(firstName, Qt::Key_Return);
  EXPECT_TRUE(form.Search()->text().isEmpty());
  EXPECT_EQ(form.Rows(),
            (std::vector<std::string>{"Ann|Berg|Salg", "Anna|Hansen|Salg", "Joanna|Hansen|IT"}));

  // Choosing an item of the drop-down list searches at once.
  department->showPopup();
  QTRY_VERIFY(department->Filled());
  department->hidePopup();
  department->setCurrentIndex(department->findText(u"Salg"_s));
  EXPECT_EQ(form.Rows(), (std::vector<std::string>{"Ann|Berg|Salg", "Anna|Hansen|Salg"}));

  // Enter in the search box empties the edit filters but keeps the drop-down's choice.
  TypeSearch(form, u"a"_s);
  EXPECT_TRUE(firstName->text().isEmpty());
  EXPECT_EQ(department->currentText(), u"Salg"_s);
  EXPECT_EQ(form.Rows(), (std::vector<std::string>{"Ann|Berg|Salg", "Anna|Hansen|Salg"}));

  // No words and no filters: the list is emptied, the status text stays.
  form.Search()->clear();
  department->setCurrentIndex(0);
  EXPECT_TRUE(form.Rows().empty());
  TypeSearch(form, u"a"_s);
  EXPECT_EQ(form.StatusText(), u"Found 5 matches in 5 entries."_s);
  QTest::keyClick(firstName, Qt::Key_Return);
  EXPECT_TRUE(form.Rows().empty());
  EXPECT_TRUE(form.StatusText().isEmpty());  // the status follows the emptied list
}

TEST_F(MainWindowTest, ANewResultStartsAtTheTopAndAnOpenCardDoesNotScrollTheList) {
  std::string people;
  for (int i = 0; i < 80; ++i)
    people += "Anna" + std::to_string(100 + i) + ";Hansen;" + (i % 2 ? "IT" : "Salg") + ";Vejle\n";
  project.Write(kColumns, "", kDesign, people);
  Form form(project, dialogs);
  ShowAndActivate(form);
  QScrollBar *bar = form.View()->verticalScrollBar();
  auto *firstName = form.Find<QLineEdit>(u"FILTER0"_s);
  auto *department = form.Find<murel::viewer::FilterCombo>(u"FILTER2"_s);
  department->Fill();  // the list is built when it is first needed

  struct Case {
    const char *how;
    std::function<void()> search;
  };
  const Case cases[] = {
      {"Enter in the search box", [&] { TypeSearch(form, u"hansen"_s); }},
      {"Enter in a filter box",
       [&] {
         QTest::keyClicks(firstName, u"anna"_s);
         QTest::keyClick(firstName, Qt::Key_Return);
       }},
      {"a drop-down choice", [&] { department->setCurrentIndex(department->findText(u"IT"_s)); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.how);
    department->setCurrentIndex(-1);
    TypeSearch(form, u"anna"_s);
    QApplication::processEvents();  // the list lays its rows out
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    c.search();
    QApplication::processEvents();
    ASSERT_GT(form.Model()->rowCount(), 20);
    EXPECT_EQ(bar->value(), 0);
  }

  // With the card open, walking down the list moves the selection but not the view; once
  // the card closes, the selected row is scrolled into view.
  department->setCurrentIndex(-1);
  TypeSearch(form, u"anna"_s);
  QTest::keyClick(form.Search(), Qt::Key_Down);
  std::vector<int> scrolledWhileOpen;
  form.whileOpen = [&] {
    for (int i = 0; i < 60; ++i) {
      form.MoveSelection(true);
      QApplication::processEvents();
      scrolledWhileOpen.push_back(bar->value());
    }
  };
  QTest::keyClick(form.View(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(scrolledWhileOpen, std::vector<int>(60, 0));
  EXPECT_EQ(form.SelectedRow(), 60);
  const QRect row = form.View()->visualRect(form.Model()->index(60, 0));
  EXPECT_TRUE(form.View()->viewport()->rect().contains(row)) << bar->value();

  // Keys that move the list's current row by pages still bring it into view.
  form.whileOpen = nullptr;
  QTest::keyClick(form.View(), Qt::Key_Home, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(bar->value(), 0);
  QTest::keyClick(form.View(), Qt::Key_PageDown);
  QTest::keyClick(form.View(), Qt::Key_PageDown);
  QApplication::processEvents();
  const QRect current = form.View()->visualRect(form.View()->currentIndex());
  EXPECT_GT(bar->value(), 0);
  EXPECT_TRUE(form.View()->viewport()->rect().contains(current));
}

TEST_F(MainWindowTest, TextsFromTheConfigurationAreShownAsPlainText) {
  project.Write(kColumns, "FullSearch=Search <b>n&ame</b>\nStatusbar=<i>%d</i> of %d\n");
  Form form(project, dialogs);
  ShowAndActivate(form);
  auto *caption = form.Find<QLabel>(u"Label1"_s);
  auto *status = form.Find<QLabel>(u"StatusPanel"_s);
  TypeSearch(form, u"hansen"_s);
  EXPECT_EQ(form.StatusText(), u"<i>2</i> of 5"_s);
  // Shown as written, the tags take room; taken as markup, they would vanish.
  EXPECT_GE(caption->sizeHint().width(),
            caption->fontMetrics().horizontalAdvance(u"Search <b>name</b>"_s));
  EXPECT_GE(status->sizeHint().width(),
            status->fontMetrics().horizontalAdvance(u"<i>2</i> of 5"_s));
  // The caption's access key still moves the focus to the search box.
  form.Find<QWidget>(u"FILTER0"_s)->setFocus();
  QTest::keyClick(&form, Qt::Key_A, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), form.Search());
}

TEST_F(MainWindowTest, RestoreFromTheTrayPutsTheFocusInTheSearchBox) {
  project.Write(kColumns);
  Form form(project, dialogs);
  murel::viewer::WindowShell shell(&form, dialogs, true);
  shell.ShowAtStart(false);
  ShowAndActivate(form);
  struct Case {
    const char *name;
    std::function<void()> hide;
  };
  const Case cases[] = {
      {"Escape", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
      {"Hide", [&] { shell.Hide1Click(); }},
      {"close button", [&] { form.close(); }},
  };
  for (const Case &c : cases) {
    for (const char *focused : {"Edit1", "FILTER1", "MainView"}) {
      SCOPED_TRACE(testing::Message() << c.name << " in " << focused);
      form.Find<QWidget>(QString::fromLatin1(focused))->setFocus();
      c.hide();
      QApplication::processEvents();
      ASSERT_FALSE(form.isVisible());
      shell.Restore1Click();
      QApplication::processEvents();
      // The window's focus control, which takes the keys once the window is active.
      EXPECT_EQ(form.focusWidget(), form.Search());
    }
  }
}

TEST_F(MainWindowTest, PictureDirectoryIsFoundWithoutRegardToLetterCase) {
  struct Case {
    const char *setting;  // below the remote folder, which holds "pics"
    bool exists;
  };
  for (const Case &c : {Case{"pics", true}, Case{"PICS", true}, Case{"Pics\\", true},
                        Case{"pictures", false}}) {
    SCOPED_TRACE(c.setting);
    Project p;
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(p.Remote("pics"))));
    p.Write(kColumns, "Picturedir=" + p.Remote(c.setting) + "\n");
    Form form(p, dialogs);
    EXPECT_EQ(form.PictureDirExists(), c.exists);
  }
}

TEST_F(MainWindowTest, DropDownFilterOffersTheColumnsDistinctValues) {
  project.Write(kColumns);
  Form form(project, dialogs);
  ShowAndActivate(form);
  auto *department = form.Find<murel::viewer::FilterCombo>(u"FILTER2"_s);
  // Built when first opened, not at start; the list opens once the items are there.
  EXPECT_EQ(department->count(), 1);
  department->showPopup();
  QTRY_VERIFY(department->Filled());
  QTRY_VERIFY(department->view()->isVisible());
  department->hidePopup();
  QStringList items;
  for (int i = 0; i < department->count(); ++i) items << department->itemText(i);
  EXPECT_EQ(items, (QStringList{QString(), u"IT"_s, u"Lager"_s, u"Salg"_s}));
  EXPECT_EQ(department->currentIndex(), -1);
  EXPECT_FALSE(department->isEditable());
  EXPECT_TRUE(form.Rows().empty());  // building the list chose nothing and searched nothing
}

// A small stand-in list over fixed texts.
murel::viewer::FilterCombo::Source FixedItems(bool complete) {
  static const std::string x = "x", y = "y";
  return [complete] {
    return [complete](const std::atomic<bool> &) {
      return murel::viewer::FilterCombo::Items{
          murel::viewer::DistinctList{{std::string_view(), x, y}, complete}, nullptr};
    };
  };
}

TEST_F(MainWindowTest, DropDownStepWaitsForTheItemsAndKeepsTheChoice) {
  // A key that chooses another item builds the list first and then takes effect.
  murel::viewer::FilterCombo combo(FixedItems(true));
  QSignalSpy changed(&combo, &QComboBox::currentIndexChanged);
  QTest::keyClick(&combo, Qt::Key_Down);
  QTRY_VERIFY(combo.Filled());
  EXPECT_EQ(combo.count(), 3);
  EXPECT_EQ(combo.currentIndex(), 0);
  QTest::keyClick(&combo, Qt::Key_Down);
  EXPECT_EQ(combo.currentText(), u"x"_s);
  EXPECT_EQ(changed.count(), 2);

  // The empty item chosen before the build stays chosen, without a change signal.
  murel::viewer::FilterCombo chosen(FixedItems(true));
  chosen.setCurrentIndex(0);
  QSignalSpy quiet(&chosen, &QComboBox::currentIndexChanged);
  chosen.Fill();
  EXPECT_EQ(chosen.currentIndex(), 0);
  EXPECT_EQ(quiet.count(), 0);

  // A list cut short ends with a note that cannot be chosen.
  murel::viewer::FilterCombo cut(FixedItems(false));
  cut.Fill();
  ASSERT_EQ(cut.count(), 4);
  EXPECT_EQ(cut.itemText(3), murel::viewer::FilterCombo::MoreValuesText());
  cut.setCurrentIndex(2);
  QTest::keyClick(&cut, Qt::Key_Down);
  EXPECT_EQ(cut.currentIndex(), 2);
}

TEST_F(MainWindowTest, HeaderButtonsSortStablyAndKeepTheSelectedRecord) {
  project.Write(kColumns);
  Form form(project, dialogs);
  ShowAndActivate(form);
  TypeSearch(form, u"e"_s);  // every line, in first-name order
  EXPECT_EQ(form.Rows(), (std::vector<std::string>{"Ann|Berg|Salg", "Anna|Hansen|Salg",
                                                   "Bo|Østergaard|Lager", "Joanna|Hansen|IT",
                                                   "Søren|Jensen|IT"}));
  QTest::keyClick(form.Search(), Qt::Key_Down);  // select Ann
  QTest::mouseClick(form.Find<QToolButton>(u"SORTORDER2"_s), Qt::LeftButton);
  EXPECT_EQ(form.SortColumn(), 2);
  // Equal keys keep record order: Søren (1) before Joanna (2), Anna (0) before Ann (3).
  EXPECT_EQ(form.Rows(), (std::vector<std::string>{"Søren|Jensen|IT", "Joanna|Hansen|IT",
                                                   "Bo|Østergaard|Lager", "Anna|Hansen|Salg",
                                                   "Ann|Berg|Salg"}));
  EXPECT_EQ(form.SelectedRecord(), 3);
  EXPECT_EQ(form.SelectedRow(), 4);
  // The sort column holds for the next search.
  TypeSearch(form, u"hansen"_s);
  EXPECT_EQ(form.Rows(), (std::vector<std::string>{"Joanna|Hansen|IT", "Anna|Hansen|Salg"}));
}

TEST_F(MainWindowTest, KeysMoveBetweenSearchBoxListAndCard) {
  project.Write(kColumns, "", kDesign);
  Form form(project, dialogs);
  ShowAndActivate(form);
  QTableView *view = form.View();
  TypeSearch(form, u"a"_s);  // Ann, Anna, Bo, Joanna, Søren (records 3, 0, 4, 2, 1)
  ASSERT_EQ(form.Model()->rowCount(), 5);

  // After a search no row is selected: a second Enter opens nothing.
  QTest::keyClick(form.Search(), Qt::Key_Return);
  EXPECT_TRUE(form.cards.empty());

  QTest::keyClick(form.Search(), Qt::Key_Up);
  EXPECT_EQ(QApplication::focusWidget(), view);
  EXPECT_EQ(form.SelectedRow(), 4);
  EXPECT_EQ(view->currentIndex().row(), 4);
  QTest::keyClick(view, Qt::Key_Down);  // last row: back to the search box
  EXPECT_EQ(QApplication::focusWidget(), form.Search());
  EXPECT_EQ(form.SelectedRow(), -1);

  QTest::keyClick(form.Search(), Qt::Key_Down);
  EXPECT_EQ(form.SelectedRow(), 0);
  QTest::keyClick(view, Qt::Key_Down);  // one row per key, not two
  EXPECT_EQ(form.SelectedRow(), 1);
  QTest::keyClick(view, Qt::Key_Up);
  QTest::keyClick(view, Qt::Key_Up);  // first row: back to the search box
  EXPECT_EQ(QApplication::focusWidget(), form.Search());
  EXPECT_EQ(form.SelectedRow(), -1);

  // Rows but no selection: Down selects the first row, Up the last.
  form.MoveSelection(true);
  EXPECT_EQ(form.SelectedRow(), 0);
  view->selectionModel()->clearSelection();
  form.MoveSelection(false);
  EXPECT_EQ(form.SelectedRow(), 4);

  // Enter in the list opens the card of the selected row; while it is open the
  // selection stops at the ends.
  form.whileOpen = [&] {
    form.MoveSelection(true);
    form.MoveSelection(true);
  };
  QTest::keyClick(view, Qt::Key_Return);
  ASSERT_EQ(form.cards, std::vector<int32_t>{1});
  EXPECT_TRUE(form.openWhileShown);
  EXPECT_FALSE(form.CardOpen());
  EXPECT_EQ(form.CurrentRecord(), 1);
  EXPECT_EQ(form.SelectedRow(), 4);
  EXPECT_EQ(form.env.layout->size(), 2u);
  EXPECT_EQ(form.env.lines, &form.Lines());
  EXPECT_EQ(form.env.separator, ";");
  EXPECT_EQ(form.attributeCount, 2u);  // ids 0 and 1: the highest id present
  EXPECT_EQ(form.env.dialogs, &dialogs);

  // With the whole search text selected, Enter in the search box opens the card too.
  form.whileOpen = nullptr;
  form.Search()->setFocus();
  form.Search()->selectAll();
  QTest::keyClick(form.Search(), Qt::Key_Return);
  EXPECT_EQ(form.cards, (std::vector<int32_t>{1, 1}));

  // A filter box's Down selects the first row without making it current.
  view->selectionModel()->clearSelection();
  view->selectionModel()->clearCurrentIndex();
  QTest::keyClick(form.Find<QLineEdit>(u"FILTER0"_s), Qt::Key_Down);
  EXPECT_EQ(form.SelectedRow(), 0);
  EXPECT_EQ(QApplication::focusWidget(), view);
}

TEST_F(MainWindowTest, HugeSectionNumbersAndObjectIdsCostOnlyWhatIsPresent) {
  project.Write({});
  murel::test::WriteFile(
      project.Remote("Murel.cfg"),
      Cp("[Global]\nSeperator=59\nDataFile=" + project.Remote("people.txt") +
         "\nFieldCount=2147483647\n"
         "[FIELD2147483647]\nIndex=2\nCaption=Efternavn\nWidth=10\nVisible=True\n"
         "[DESIGN]\nDETAILVIEW§SELF§300§200§2147483647§Card§FALSE§FALSE§§§=\n"
         "OBJECT2000000000§DETAILVIEW§*EDIT§8§8§100§21§1§TRUE§FALSE§0§§§=\n"));
  Form form(project, dialogs);
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_EQ(form.Find<QWidget>(u"FILTER0"_s)->property("tag").toInt(), 2147483646);
  EXPECT_EQ(form.Attributes().size(), 2u);  // the card and OBJECT2000000000
  TypeSearch(form, u"hansen"_s);
  EXPECT_EQ(form.Rows(), (std::vector<std::string>{"Hansen", "Hansen"}));
  QTest::keyClicks(form.Find<QLineEdit>(u"FILTER0"_s), u"hans"_s);
  QTest::keyClick(form.Find<QLineEdit>(u"FILTER0"_s), Qt::Key_Return);
  EXPECT_EQ(form.Rows(), (std::vector<std::string>{"Hansen", "Hansen"}));
}

TEST_F(MainWindowTest, NoLayoutMeansNoCard) {
  project.Write(kColumns);
  Form form(project, dialogs);
  TypeSearch(form, u"anna"_s);
  form.MoveSelection(true);
  form.MainViewDblClick();
  EXPECT_TRUE(form.cards.empty());
  EXPECT_EQ(form.CurrentRecord(), -1);
}

TEST_F(MainWindowTest, HiddenFirstColumnShowsEachValueUnderItsOwnColumn) {
  project.Write({{1, "Fornavn", 100, "False"},
                 {2, "Efternavn", 100, "True"},
                 {4, "By", 100, "true", "False", "Right"}});
  Form form(project, dialogs);
  EXPECT_EQ(form.Find<QWidget>(u"FILTER0"_s)->property("tag").toInt(), 1);
  EXPECT_EQ(form.Find<QWidget>(u"FILTER1"_s)->property("tag").toInt(), 2);
  TypeSearch(form, u"hansen"_s);
  // Sort column 0 is the first visible column, Efternavn; equal keys keep record order.
  EXPECT_EQ(form.Rows(), (std::vector<std::string>{"Hansen|Vejle", "Hansen|Odense"}));
  QTest::mouseClick(form.Find<QToolButton>(u"SORTORDER1"_s), Qt::LeftButton);
  EXPECT_EQ(form.Rows(), (std::vector<std::string>{"Hansen|Odense", "Hansen|Vejle"}));
  EXPECT_EQ(form.Model()->index(0, 1).data(Qt::TextAlignmentRole).toInt(),
            int(Qt::AlignRight | Qt::AlignVCenter));
}

// Every accessible interface below root, depth first.
void Walk(QAccessibleInterface *root, std::vector<QAccessibleInterface *> &out) {
  for (int i = 0; i < root->childCount(); ++i) {
    QAccessibleInterface *child = root->child(i);
    if (!child) continue;
    out.push_back(child);
    Walk(child, out);
  }
}

QAccessibleInterface *Accessible(QAccessibleInterface *root, QWidget *widget) {
  std::vector<QAccessibleInterface *> all;
  Walk(root, all);
  for (QAccessibleInterface *i : all)
    if (i->object() == widget) return i;
  return nullptr;
}

TEST_F(MainWindowTest, ScreenReadersFindEveryControlByNameAndTheSortedColumn) {
  project.Write(kColumns, "FullSearch=Fri&tekst søg\n");
  Form form(project, dialogs);
  ShowAndActivate(form);
  QAccessibleInterface *root = QAccessible::queryAccessibleInterface(&form);
  ASSERT_NE(root, nullptr);

  // The controls a keyboard reaches, with the names a screen reader says.
  const std::vector<std::pair<QString, QString>> named = {
      {u"Edit1"_s, u"Fritekst søg"_s},           {u"FILTER0"_s, u"Filter: Fornavn"_s},
      {u"FILTER1"_s, u"Filter: Efternavn"_s},    {u"FILTER2"_s, u"Filter: Afdeling"_s},
      {u"MainView"_s, u"Results"_s},             {u"SORTORDER1"_s, u"Sort by Efternavn"_s},
  };
  for (const auto &[object, name] : named) {
    QAccessibleInterface *i = Accessible(root, form.Find<QWidget>(object));
    ASSERT_NE(i, nullptr) << object.toStdString();
    EXPECT_EQ(i->text(QAccessible::Name), name) << object.toStdString();
  }
  EXPECT_EQ(Accessible(root, form.Search())->role(), QAccessible::EditableText);
  EXPECT_EQ(Accessible(root, form.Find<QWidget>(u"FILTER2"_s))->role(), QAccessible::ComboBox);
  EXPECT_FALSE(form.Search()->placeholderText().isEmpty());
  EXPECT_TRUE(form.Search()->placeholderText().contains(u"Enter"_s));

  // The sort indicator follows the sorted column, for the eye and for the ear.
  auto sorted = [&](int k) {
    auto *button = form.Find<QToolButton>(u"SORTORDER%1"_s.arg(k));
    const bool said =
        Accessible(root, button)->text(QAccessible::Description).contains(u"Sorted ascending"_s);
    EXPECT_EQ(!button->icon().isNull(), said) << k;
    return said;
  };
  EXPECT_TRUE(sorted(0));
  EXPECT_FALSE(sorted(1));
  form.Find<QToolButton>(u"SORTORDER1"_s)->click();
  EXPECT_FALSE(sorted(0));
  EXPECT_TRUE(sorted(1));
  EXPECT_FALSE(sorted(2));
}

TEST_F(MainWindowTest, ACutOffCellShowsItsWholeTextAsTooltip) {
  project.Write(kColumns);
  Form form(project, dialogs);
  ShowAndActivate(form);
  TypeSearch(form, u"lager"_s);
  ASSERT_EQ(form.Model()->rowCount(), 1);
  QTableView *view = form.View();
  auto hover = [&](int column) {
    QToolTip::hideText();
    const QPoint at = view->visualRect(form.Model()->index(0, column)).center();
    QHelpEvent event(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  view->setColumnWidth(1, 400);
  EXPECT_EQ(hover(1), QString());  // the whole text is seen
  view->setColumnWidth(1, 20);
  EXPECT_EQ(hover(1), u"Østergaard"_s);
  QToolTip::hideText();
}

TEST_F(MainWindowTest, TheWindowIsThereAtOnceAndASearchTypedMeanwhileRunsOnceLoaded) {
  project.Write(kColumns);
  Form form(project, dialogs, /*wait=*/false);
  // Start-up hands its results back through the event loop: nothing has arrived yet.
  EXPECT_TRUE(form.Loading());
  ShowAndActivate(form);
  TypeSearch(form, u"hansen"_s);
  form.WaitForStartup();
  EXPECT_FALSE(form.Loading());
  EXPECT_EQ(form.Rows(), (std::vector<std::string>{"Anna|Hansen|Salg", "Joanna|Hansen|IT"}));
  EXPECT_EQ(form.StatusText(), u"Found 2 matches in 5 entries."_s);
}

TEST_F(MainWindowTest, TheStatusSaysSoWhenThereIsNothingToShow) {
  struct Case {
    std::function<void()> arrange;
    QString says;       // the start of the status text, before and after a search
    std::string names;  // a path the text names
  };
  const std::vector<Case> cases = {
      // The locator names a configuration that is not there.
      {[] {}, u"Nothing to show: no configuration file. Tried "_s, project.Remote("Murel.cfg")},
      // A configuration whose data file is missing, and no earlier copy.
      {[&] {
         project.Write(kColumns);
         QFile::remove(QString::fromStdString(project.Remote("people.txt")));
       },
       u"Nothing to show: no data file. Tried "_s, project.Local("Murel.Dat")},
  };
  for (const Case &c : cases) {
    c.arrange();
    Form form(project, dialogs);
    const QString status = form.StatusText();
    EXPECT_TRUE(status.startsWith(c.says)) << status.toStdString();
    EXPECT_TRUE(status.contains(QString::fromStdString(c.names))) << status.toStdString();
    TypeSearch(form, u"hansen"_s);
    EXPECT_EQ(form.StatusText(), status);
  }
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST(ColumnLayout, WeightsBecomeWholePercentagesAndTheLastColumnTakesTheRest) {
  struct Case {
    std::vector<int32_t> weights;
    int inner;
    std::vector<int> widths;
  };
  const Case cases[] = {
      {{100, 100, 50}, 500, {200, 200, 100}},
      {{1, 1, 1}, 500, {165, 165, 170}},
      {{0, 0}, 500, {0, 500}},  // total weight 0 counts as 1
      {{70}, 333, {333}},
      {{}, 500, {}},
  };
  for (const Case &c : cases) {
    int64_t total = 0;
    for (int32_t w : c.weights) total += w;
    EXPECT_EQ(murel::viewer::FitColumnWidths(c.weights, total, c.inner), c.widths);
  }
  const auto places = murel::viewer::PlaceColumns({200, 200, 100}, 2, 504);
  ASSERT_EQ(places.size(), 3u);
  EXPECT_EQ(places[0].left, 4);
  EXPECT_EQ(places[1].left, 204);
  EXPECT_EQ(places[2].left, 404);
  EXPECT_EQ(places[2].width, 100);
}

TEST_F(MainWindowTest, FitColumnsSizesColumnsAndLinesUpTheirControls) {
  struct Case {
    std::vector<Column> columns;
    std::vector<int> widths;
  };
  const Case cases[] = {
      {{{1, "A", 100, "True"}, {2, "B", 100, "True"}, {3, "C", 50, "True"}}, {200, 200, 100}},
      {{{1, "A", 1, "True"}, {2, "B", 1, "True"}, {3, "C", 1, "True"}}, {165, 165, 170}},
  };
  for (const Case &c : cases) {
    Project p;
    p.Write(c.columns);
    Form form(p, dialogs);
    ShowAndActivate(form);
    // Make the list's inner width exactly 500.
    const int extra = form.View()->viewport()->width() - 500;
    form.resize(form.width() - extra, form.height());
    QApplication::processEvents();
    ASSERT_EQ(form.View()->viewport()->width(), 500);
    int x = form.View()->x() + 2;
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(form.View()->columnWidth(i), c.widths[size_t(i)]);
      auto *box = form.Find<QWidget>(u"FILTER%1"_s.arg(i));
      auto *button = form.Find<QWidget>(u"SORTORDER%1"_s.arg(i));
      const int w = i == 2 ? form.View()->width() - x : c.widths[size_t(i)];
      EXPECT_EQ(box->geometry(), QRect(x, 26, w, box->height()));
      EXPECT_EQ(button->geometry(), QRect(x + 1, 4, w, 21));
      x += c.widths[size_t(i)];
    }
    EXPECT_EQ(form.Find<QWidget>(u"Bevel1"_s)->width(), form.View()->width());
    // The list follows the area: 2 pixels either side, 72 pixels less in height.
    const QWidget *area = form.Find<QWidget>(u"MainArea"_s);
    EXPECT_EQ(form.View()->width(), area->width() - 4);
    EXPECT_EQ(form.View()->height(), area->height() - 72);
  }
}

// A status format that cannot be used is said once, in the status bar, as the
// configuration is read; no search asks again, and with Search While Typing no letter is
// lost to a message box.
TEST_F(MainWindowTest, StatusTextFollowsItsFormatAndAnInvalidFormatIsSaidOnce) {
  struct Case {
    const char *format;
    QString status;  // empty: the format is refused
  };
  const Case cases[] = {
      {"Statusbar=%d af %d\n", u"2 af 5"_s},
      {"Statusbar=[%1:d] %0:-3d|%%\n", u"[5] 2  |%"_s},
      {"Statusbar=%s matches\n", QString()},
      {"Statusbar=%d %d %d\n", QString()},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.format);
    Project p;
    p.Write(kColumns, c.format);
    murel::test::ScriptedDialogs boxes;
    Form form(p, boxes);
    ShowAndActivate(form);
    const QString format = QString::fromLatin1(c.format).mid(10).chopped(1);
    const QString invalid = u"Format '%1' invalid or incompatible with argument"_s.arg(format);
    EXPECT_EQ(form.StatusMessage(), c.status.isEmpty() ? invalid : QString());
    form.SetSearchWhileTyping(true);
    QTest::keyClicks(form.Search(), u"hansen"_s, Qt::NoModifier, 30);
    QTest::qWait(TForm1::kTypingPauseMs * 2);
    QTest::keyClick(form.Search(), Qt::Key_Return);
    EXPECT_EQ(form.Search()->text(), u"hansen"_s);
    EXPECT_EQ(form.Model()->rowCount(), 2);  // the list is filled either way
    EXPECT_EQ(form.StatusText(), c.status);
    EXPECT_TRUE(boxes.Messages().empty());
  }
}

TEST(ResultModel, PassesTheModelTesterAndReadsCellsFromTheLines) {
  murel::viewer::ViewerConfig config;
  config.separator = ";";
  config.columns.resize(2);
  config.columns[0].Index = 1;
  config.columns[1].Index = 2;
  murel::viewer::ResultModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  model.SetData(
      murel::viewer::MakeDataSet(config, murel::LineList::FromText("a;1\nb;2\nc;3\n")));
  model.SetColumns({{1, Qt::AlignRight, u"Number"_s}, {0, Qt::AlignLeft, u"Letter"_s}});
  model.SetRows({2, 0});
  EXPECT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.index(0, 0).data().toString(), u"3"_s);
  EXPECT_EQ(model.index(1, 1).data().toString(), u"a"_s);
  EXPECT_EQ(model.RecordAt(0), 2u);
  EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
  model.SetRows({});
  EXPECT_EQ(model.rowCount(), 0);
}

}  // namespace

// A generated export of `lines` people in place of the project's data file.
void WriteGeneratedPeople(const Project &project, uint64_t lines) {
  murel::bench::GeneratorOptions options;
  options.lines = lines;
  std::ostringstream out;
  murel::bench::GeneratePeople(out, options);
  murel::test::WriteFile(project.Remote("people.txt"), out.str());
}

bool WaitCursorShown() {
  return QApplication::overrideCursor() &&
         QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

// A header button click that runs no event loop, so the worker's rows cannot come between
// two clicks.
void ClickSort(Form &form, int column) {
  form.Find<QToolButton>(u"SORTORDER"_s + QString::number(column))->click();
}

// Searches and sorts on the worker thread end where the same ones run at once end: the
// same rows in the same order, the same status, the selection kept through a sort, a new
// result scrolled to its top. Meanwhile the list is usable and says what it is doing.
TEST_F(MainWindowTest, SearchesAndSortsOnTheWorkerShowWhatImmediateOnesShow) {
  project.Write(kColumns);
  WriteGeneratedPeople(project, 3000);
  Form now(project, dialogs), later(project, dialogs);
  later.SetBackgroundThreshold(0);
  ASSERT_GT(now.BackgroundThreshold(), now.Lines().size());
  ShowAndActivate(now);
  ShowAndActivate(later);

  struct Step {
    const char *what;
    std::function<void(Form &)> act;
    const char *meanwhile;  // the status while it runs on the worker
  };
  const Step steps[] = {
      {"search", [](Form &f) { TypeSearch(f, u"en"_s); }, "Searching\u2026"},
      {"select the fourth row and scroll to the end",
       [](Form &f) {
         QTest::keyClick(f.Search(), Qt::Key_Down);
         for (int i = 0; i < 3; ++i) QTest::keyClick(f.View(), Qt::Key_Down);
         f.View()->verticalScrollBar()->setValue(f.View()->verticalScrollBar()->maximum());
       },
       nullptr},
      {"sort by last name", [](Form &f) { ClickSort(f, 1); }, "Sorting\u2026"},
      {"filter", [](Form &f) {
         auto *box = f.Find<QLineEdit>(u"FILTER0"_s);
         QTest::keyClicks(box, u"an"_s);
         QTest::keyClick(box, Qt::Key_Return);
       }, "Searching\u2026"},
      {"sort by department", [](Form &f) { ClickSort(f, 2); }, "Sorting\u2026"},
      {"nothing to search for", [](Form &f) {
         auto *box = f.Find<QLineEdit>(u"FILTER0"_s);
         box->clear();
         QTest::keyClick(box, Qt::Key_Return);
       }, "Searching\u2026"},
  };
  for (const Step &step : steps) {
    SCOPED_TRACE(step.what);
    step.act(now);
    EXPECT_FALSE(now.Working());
    step.act(later);
    if (step.meanwhile) {
      EXPECT_TRUE(later.Working());
      EXPECT_EQ(later.StatusText(), QString::fromUtf8(step.meanwhile));
      EXPECT_TRUE(WaitCursorShown());
      later.WaitForWork();
    }
    EXPECT_FALSE(later.Working());
    EXPECT_FALSE(WaitCursorShown());
    QApplication::processEvents();
    EXPECT_EQ(later.Rows(), now.Rows());
    EXPECT_EQ(later.StatusText(), now.StatusText());
    EXPECT_EQ(later.SelectedRecord(), now.SelectedRecord());
    EXPECT_EQ(later.SelectedRow(), now.SelectedRow());
    EXPECT_EQ(later.View()->currentIndex().row(), now.View()->currentIndex().row());
    EXPECT_EQ(later.View()->verticalScrollBar()->value(), now.View()->verticalScrollBar()->value());
  }
  EXPECT_TRUE(now.Rows().empty());
}

// The rows of each result the list shows, as the number of rows, in the order shown.
std::vector<std::vector<std::string>> ShownResults(Form &form, const std::function<void()> &act) {
  std::vector<std::vector<std::string>> shown;
  const auto connection = QObject::connect(form.Model(), &QAbstractItemModel::modelReset, [&] {
    if (form.Model()->rowCount() > 0) shown.push_back(form.Rows());
  });
  act();
  form.WaitForWork();
  QObject::disconnect(connection);
  return shown;
}

TEST_F(MainWindowTest, ANewerSearchOrSortSupersedesTheOneOnTheWorker) {
  project.Write(kColumns);
  Form form(project, dialogs);
  form.SetBackgroundThreshold(0);
  ShowAndActivate(form);
  const std::vector<std::string> byFirstName = {"Ann|Berg|Salg", "Anna|Hansen|Salg",
                                                "Bo|Østergaard|Lager", "Joanna|Hansen|IT",
                                                "Søren|Jensen|IT"};
  const std::vector<std::string> byDepartment = {"Søren|Jensen|IT", "Joanna|Hansen|IT",
                                                 "Bo|Østergaard|Lager", "Anna|Hansen|Salg",
                                                 "Ann|Berg|Salg"};

  // Two searches at once: only the second one's rows are ever shown.
  auto shown = ShownResults(form, [&] {
    TypeSearch(form, u"hansen"_s);
    TypeSearch(form, u"søren"_s);
  });
  EXPECT_EQ(shown, (std::vector<std::vector<std::string>>{{"Søren|Jensen|IT"}}));
  EXPECT_EQ(form.StatusText(), u"Found 1 matches in 5 entries."_s);

  // A header click while a search runs: the search's rows come sorted by the new column.
  shown = ShownResults(form, [&] {
    TypeSearch(form, u"e"_s);
    ClickSort(form, 2);
  });
  EXPECT_EQ(shown, (std::vector<std::vector<std::string>>{byDepartment}));
  EXPECT_EQ(form.StatusText(), u"Found 5 matches in 5 entries."_s);

  // Two header clicks at once: the last one's order is shown, then the search count again.
  shown = ShownResults(form, [&] {
    ClickSort(form, 1);
    ClickSort(form, 0);
  });
  EXPECT_EQ(shown, (std::vector<std::vector<std::string>>{byFirstName}));
  EXPECT_EQ(form.SortColumn(), 0);
  EXPECT_EQ(form.StatusText(), u"Found 5 matches in 5 entries."_s);

  // A search while a sort runs: the sort's rows are dropped.
  shown = ShownResults(form, [&] {
    ClickSort(form, 2);
    TypeSearch(form, u"hansen"_s);
  });
  EXPECT_EQ(shown, (std::vector<std::vector<std::string>>{{"Joanna|Hansen|IT", "Anna|Hansen|Salg"}}));
}

// The card walks the list as it is: a sort that ends while the card is open is shown once
// it closes, with the card's last entry still selected.
TEST_F(MainWindowTest, ASortEndingWhileTheCardIsOpenIsShownWhenItCloses) {
  project.Write(kColumns, "", kDesign);
  Form form(project, dialogs);
  form.SetBackgroundThreshold(0);
  ShowAndActivate(form);
  TypeSearch(form, u"e"_s);
  form.WaitForWork();
  QTest::keyClick(form.Search(), Qt::Key_Down);  // Ann, record 3
  std::vector<std::string> rowsWhileOpen;
  form.whileOpen = [&] {
    ClickSort(form, 2);
    form.WaitForWork();
    form.MoveSelection(true);  // Anna, record 0
    rowsWhileOpen = form.Rows();
    EXPECT_TRUE(form.Working());
  };
  QTest::keyClick(form.View(), Qt::Key_Return);
  EXPECT_EQ(rowsWhileOpen[0], "Ann|Berg|Salg");
  EXPECT_FALSE(form.Working());
  EXPECT_FALSE(WaitCursorShown());
  EXPECT_EQ(form.Rows()[0], "Søren|Jensen|IT");
  EXPECT_EQ(form.SelectedRecord(), 0);
  EXPECT_EQ(form.SelectedRow(), 3);
}

// A new data set takes over while a drop-down fill, a search, a sort and an export run on
// the old one: each ends on the data set it began with (no read of freed lines, which the
// sanitizer would catch), the search is run again on the new lines, the drop-down lists
// the new values, and the old data set goes once the last of them lets go.
TEST_F(MainWindowTest, ANewDataSetWhileJobsRunOnTheOldOneIsSafe) {
  project.Write(kColumns);
  WriteGeneratedPeople(project, 60000);
  auto form = std::make_unique<Form>(project, dialogs);
  form->SetBackgroundThreshold(0);
  ShowAndActivate(*form);
  const auto newer = [&] {
    return murel::viewer::MakeDataSet(form->Config(),
                                      murel::LineList::FromText("Erik;Olsen;Kantine;Vejle\n"),
                                      form->Data()->Source());
  };

  // The export of every row reads the old lines while the new ones come in.
  TypeSearch(*form, u"e"_s);
  form->WaitForWork();
  const size_t found = size_t(form->Model()->rowCount());
  ASSERT_GT(found, 50000u);
  std::weak_ptr<const murel::viewer::DataSet> first = form->Data();
  murel::test::TempDir out;
  dialogs.fileNames.push_back(QString::fromStdString(out.File("all.csv")));
  QTimer::singleShot(0, form.get(), [&] { form->TakeData(newer()); });
  form->ExportResult(false);
  const std::string csv = murel::test::ReadFile(out.File("all.csv"));
  EXPECT_EQ(size_t(std::count(csv.begin(), csv.end(), '\n')), found + 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->Lines().size() == 1; }));
  form->WaitForWork();
  EXPECT_EQ(form->Rows(), (std::vector<std::string>{"Erik|Olsen|Kantine"}));

  // A fill, a search and a sort on the worker when the next data set comes.
  form->TakeData(murel::viewer::MakeDataSet(
      form->Config(), murel::LineList::FromText("Erik;Olsen;Kantine;Vejle\nEva;Berg;Salg;Ry\n"),
      form->Data()->Source()));
  TypeSearch(*form, u"e"_s);
  form->WaitForWork();
  auto *department = form->Find<murel::viewer::FilterCombo>(u"FILTER2"_s);
  department->StartFill();
  TypeSearch(*form, u"r"_s);
  ClickSort(*form, 1);
  ASSERT_TRUE(form->Working());
  std::weak_ptr<const murel::viewer::DataSet> second = form->Data();
  form->TakeData(newer());
  form->WaitForWork();
  EXPECT_FALSE(WaitCursorShown());
  EXPECT_EQ(form->Rows(), (std::vector<std::string>{"Erik|Olsen|Kantine"}));
  department->Fill();
  QStringList items;
  for (int i = 0; i < department->count(); ++i) items << department->itemText(i);
  EXPECT_EQ(items, (QStringList{QString(), u"Kantine"_s}));
  murel::viewer::WaitForDataSetsFreed();
  EXPECT_TRUE(first.expired());
  EXPECT_TRUE(second.expired());

  // The window goes while a sort runs.
  ClickSort(*form, 2);
  form.reset();
  EXPECT_FALSE(WaitCursorShown());
  QApplication::processEvents();
}

// The entry selected before a new search, a filter change or a sort stays selected (with
// the focus mark) and in sight when the new result holds it, on either path; otherwise no
// row is selected and the list starts at its top.
TEST_F(MainWindowTest, TheSelectedEntryStaysSelectedThroughSearchesFiltersAndSorts) {
  project.Write(kColumns);
  WriteGeneratedPeople(project, 3000);
  for (size_t threshold : {size_t(1) << 30, size_t(0)}) {
    SCOPED_TRACE(threshold);
    Form form(project, dialogs);
    form.SetBackgroundThreshold(threshold);
    ShowAndActivate(form);
    auto search = [&](const QString &text) {
      TypeSearch(form, text);
      form.WaitForWork();
    };
    search(u"e"_s);
    ASSERT_GT(form.Model()->rowCount(), 1000);
    // Pick a row far down the list, of a first name in plain letters (a typed capital Ø
    // would become ø and miss the name).
    int row = form.Model()->rowCount() - 40;
    while (form.Model()->index(row, 0).data().toString().at(0).unicode() > 0x7F) --row;
    form.View()->selectionModel()->setCurrentIndex(
        form.Model()->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const int32_t record = form.SelectedRecord();
    const QString first = form.Model()->index(row, 0).data().toString();
    const auto inSight = [&] {
      const QRect rect = form.View()->visualRect(form.View()->currentIndex());
      return form.View()->viewport()->rect().intersects(rect);
    };

    search(first.left(4));  // refine by the first name
    EXPECT_EQ(form.SelectedRecord(), record);
    EXPECT_EQ(form.Model()->RecordAt(form.View()->currentIndex().row()), uint32_t(record));
    EXPECT_TRUE(inSight());
    ClickSort(form, 1);
    form.WaitForWork();
    EXPECT_EQ(form.SelectedRecord(), record);
    EXPECT_TRUE(inSight());
    auto *filter = form.Find<QLineEdit>(u"FILTER0"_s);
    filter->setText(first.left(2));
    QTest::keyClick(filter, Qt::Key_Return);  // empties the search box, filters alone
    form.WaitForWork();
    EXPECT_EQ(form.SelectedRecord(), record);
    EXPECT_TRUE(inSight());

    filter->clear();
    search(u"zzzz"_s);  // she is not in this result: nothing selected
    EXPECT_EQ(form.Model()->rowCount(), 0);
    search(first);  // the empty list remembered no other choice: she is back
    EXPECT_EQ(form.SelectedRecord(), record);
    form.View()->clearSelection();
    search(u"e"_s);  // a result with rows and no selection forgets her
    EXPECT_EQ(form.SelectedRecord(), -1);
    EXPECT_EQ(form.View()->verticalScrollBar()->value(), 0);
  }
}

// A drop-down filter takes several values: ticked in its open list, which stays open, they
// filter together once it closes; the box names the one value or counts them. Clear
// filters (button and Ctrl+Shift+Backspace) empties the search box and every filter.
TEST_F(MainWindowTest, SeveralValuesInADropDownAndClearFilters) {
  project.Write(kColumns);
  Form form(project, dialogs);
  ShowAndActivate(form);
  auto *combo = form.Find<murel::viewer::FilterCombo>(u"FILTER2"_s);
  combo->Fill();
  ASSERT_EQ(combo->count(), 4);  // empty, IT, Lager, Salg
  combo->showPopup();
  QAbstractItemView *list = combo->view();
  ASSERT_TRUE(list->isVisible());
  auto click = [&](int row) {
    const QRect rect = list->visualRect(combo->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  };
  click(1);  // IT
  click(3);  // Salg

  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(combo->model()->index(3, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_TRUE(form.Rows().empty());  // nothing runs while the list is open
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(combo->DisplayText(), u"2 values"_s);
  EXPECT_EQ(combo->accessibleDescription(), u"2 values"_s);  // what a screen reader says
  EXPECT_EQ(form.Rows(), (std::vector<std::string>{"Ann|Berg|Salg", "Anna|Hansen|Salg",
                                                   "Joanna|Hansen|IT", "Søren|Jensen|IT"}));
  // Choosing one value the usual way chooses it alone.
  combo->setCurrentIndex(2);
  EXPECT_EQ(combo->DisplayText(), u"Lager"_s);
  EXPECT_EQ(form.Rows(), std::vector<std::string>{"Bo|Østergaard|Lager"});

  form.Search()->setText(u"bo"_s);
  form.Find<QLineEdit>(u"FILTER0"_s)->setText(u"b"_s);
  // From the search box itself too: the box does not take the keys for itself.
  form.Search()->setFocus();
  QTest::keyClick(form.Search(), Qt::Key_Backspace, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(form.Search()->text().isEmpty());
  EXPECT_TRUE(form.Find<QLineEdit>(u"FILTER0"_s)->text().isEmpty());
  EXPECT_TRUE(combo->Choices().isEmpty());
  EXPECT_TRUE(form.Rows().empty());
  EXPECT_EQ(QApplication::focusWidget(), form.Search());

  combo->SetChoices({u"IT"_s});
  QTest::keyClick(combo, Qt::Key_Return);
  EXPECT_EQ(form.Rows().size(), 2u);
  form.Find<QToolButton>(u"ClearFiltersButton"_s)->click();
  EXPECT_TRUE(combo->Choices().isEmpty());
  EXPECT_TRUE(form.Rows().empty());
}

// What the user left is there at the next start: the search text and filters shown (not
// run: Enter runs them), the sort column, dragged widths and the window's place. Columns
// of a changed configuration keep only what still matches; a damaged state file is
// ignored.
TEST_F(MainWindowTest, TheSearchSortWidthsAndPlaceAreRememberedAcrossRestarts) {
  project.Write(kColumns);
  std::vector<std::string> before;
  int draggedWidth = 0;
  {
    Form form(project, dialogs);
    ShowAndActivate(form);
    form.move(60, 70);
    form.Find<murel::viewer::FilterCombo>(u"FILTER2"_s)->SetChoices({u"Salg"_s, u"IT"_s});
    form.Search()->setText(u"hansen"_s);
    QTest::keyClick(form.Search(), Qt::Key_Return);
    ClickSort(form, 1);
    // Typed after the search: remembered as shown (Enter in the search box empties it).
    form.Find<QLineEdit>(u"FILTER0"_s)->setText(u"ann"_s);
    // Drag the first column's edge (the right edge of its header button) 30 pixels left.
    auto *button = form.Find<QToolButton>(u"SORTORDER0"_s);
    const QPoint edge(button->width() - 2, button->height() / 2);
    draggedWidth = form.View()->columnWidth(0) - 30;
    QTest::mousePress(button, Qt::LeftButton, {}, edge);
    QMouseEvent move(QEvent::MouseMove, QPointF(edge - QPoint(30, 0)),
                     QPointF(button->mapToGlobal(edge - QPoint(30, 0))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &move);
    QTest::mouseRelease(button, Qt::LeftButton, {}, edge - QPoint(30, 0));
    EXPECT_EQ(form.View()->columnWidth(0), draggedWidth);
    EXPECT_EQ(form.SortColumn(), 1);  // the drag sorted nothing
    before = form.Rows();
    ASSERT_FALSE(before.empty());
  }
  {
    Form form(project, dialogs);
    ShowAndActivate(form);
    EXPECT_EQ(form.Search()->text(), u"hansen"_s);
    EXPECT_TRUE(form.Rows().empty());  // shown, not run
    EXPECT_EQ(form.Find<QLineEdit>(u"FILTER0"_s)->text(), u"ann"_s);
    EXPECT_EQ(form.Find<murel::viewer::FilterCombo>(u"FILTER2"_s)->DisplayText(), u"2 values"_s);
    EXPECT_EQ(form.SortColumn(), 1);
    EXPECT_EQ(form.View()->columnWidth(0), draggedWidth);
    EXPECT_EQ(form.pos(), QPoint(60, 70));
    // The first Enter runs them as shown, the filter box's text included.
    QTest::keyClick(form.Search(), Qt::Key_Return);
    EXPECT_EQ(form.Rows(), before);
    EXPECT_EQ(form.Find<QLineEdit>(u"FILTER0"_s)->text(), u"ann"_s);
    // Only filters remembered, the search box empty: Enter runs them too.
    form.Search()->clear();
    QTest::keyClick(form.Search(), Qt::Key_Return);  // from here on Enter works as always
    EXPECT_TRUE(form.Find<QLineEdit>(u"FILTER0"_s)->text().isEmpty());
    // What is left in the search box is what the next start shows.
    form.Search()->setText(u"hansen"_s);
  }
  // The first column renamed, the drop-down's column moved to another field index.
  std::vector<Column> changed = kColumns;
  changed[0].caption = "Navn";
  changed[2].index = 4;
  project.Write(changed);
  {
    Form form(project, dialogs);
    EXPECT_EQ(form.Search()->text(), u"hansen"_s);
    EXPECT_TRUE(form.Find<QLineEdit>(u"FILTER0"_s)->text().isEmpty());
    EXPECT_TRUE(form.Find<murel::viewer::FilterCombo>(u"FILTER2"_s)->Choices().isEmpty());
    EXPECT_EQ(form.SortColumn(), 1);  // Efternavn is still Efternavn
  }
  project.Write(kColumns);
  {
    // The last run left filters alone: the first Enter in the empty search box runs them.
    Form form(project, dialogs);
    ShowAndActivate(form);
    form.Find<murel::viewer::FilterCombo>(u"FILTER2"_s)->SetChoices({u"Lager"_s});
    form.Search()->clear();
  }
  {
    Form form(project, dialogs);
    ShowAndActivate(form);
    EXPECT_TRUE(form.Rows().empty());
    QTest::keyClick(form.Search(), Qt::Key_Return);
    EXPECT_EQ(form.Rows(), std::vector<std::string>{"Bo|Østergaard|Lager"});
  }
  murel::test::WriteFile(project.StateFile(), std::string("\x00\x01\xFF garbage [[[\r\n=", 18));
  Form fresh(project, dialogs);
  EXPECT_TRUE(fresh.Search()->text().isEmpty());
  EXPECT_EQ(fresh.SortColumn(), 0);
}

// Search while typing: off by default, remembered; each pause of 150 ms shows the result
// Enter would show, and a text that extends the one before tests only its rows.
TEST_F(MainWindowTest, SearchWhileTypingShowsWhatEnterShows) {
  project.Write(kColumns);
  WriteGeneratedPeople(project, 3000);
  Form typing(project, dialogs), pressing(project, dialogs);
  auto *option = typing.findChild<QAction *>(u"SearchWhileTyping1"_s);
  ASSERT_TRUE(option);
  EXPECT_FALSE(option->isChecked());
  option->trigger();
  ShowAndActivate(pressing);
  ShowAndActivate(typing);
  ClickSort(typing, 1);
  ClickSort(pressing, 1);
  const QString text = u"hansen anders"_s;
  std::vector<bool> narrowed;
  for (qsizetype n = 1; n <= text.size(); ++n) {
    QTest::keyClick(typing.Search(), text.at(n - 1).toLatin1());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !typing.Working() && typing.StatusText().startsWith(u"Found"_s); }, 2000));
    QTest::qWait(murel::viewer::TForm1::kTypingPauseMs + 50);
    typing.WaitForWork();
    pressing.Search()->setText(text.left(n));
    QTest::keyClick(pressing.Search(), Qt::Key_Return);
    EXPECT_EQ(typing.Rows(), pressing.Rows()) << text.left(n).toStdString();
    EXPECT_EQ(typing.StatusText(), pressing.StatusText());
    narrowed.push_back(typing.LastSearchNarrowed());
  }
  // "h" searches all lines; every later text narrows the one before it, but the text
  // after the blank (an empty word finds nothing) narrows "hansen".
  EXPECT_FALSE(narrowed[0]);
  EXPECT_TRUE(narrowed[1]);
  EXPECT_TRUE(narrowed[7]);  // "hansen a" from "hansen"
  EXPECT_TRUE(narrowed.back());
  EXPECT_FALSE(typing.Rows().empty());
  // Typing the text in the search box does not select it: the keys go on typing.
  EXPECT_EQ(typing.Search()->text(), text);
  EXPECT_FALSE(typing.Search()->hasSelectedText());
}

// Ctrl+C in the list copies the selected rows' visible cells as tab-separated lines; in a
// text box it copies the text box's selection as usual.
TEST_F(MainWindowTest, CopyRowsAndExportTheResultAsCsv) {
  project.Write(kColumns);
  Form form(project, dialogs);
  ShowAndActivate(form);
  TypeSearch(form, u"a"_s);  // Ann, Anna, Bo, Joanna, Søren
  QTest::keyClick(form.Search(), Qt::Key_Down);
  QTest::keyClick(form.View(), Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(form.View(), Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(form.SelectedRecords(), (std::vector<uint32_t>{3, 0, 4}));
  QApplication::clipboard()->clear();
  QTest::keyClick(form.View(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(),
            u"Ann\tBerg\tSalg\nAnna\tHansen\tSalg\nBo\tØstergaard\tLager\n"_s);
  form.Search()->setFocus();
  form.Search()->setSelection(0, 1);
  QTest::keyClick(form.Search(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), u"a"_s);

  // The whole result in UTF-8 with a byte-order mark, the selected rows in Windows-1252.
  murel::test::TempDir out;
  dialogs.fileNames.push_back(QString::fromStdString(out.File("all")));
  form.findChild<QAction *>(u"ExportResult1"_s)->trigger();
  EXPECT_EQ(murel::test::ReadFile(out.File("all.csv")),
            "\xEF\xBB\xBF" "Fornavn,Efternavn,Afdeling\r\nAnn,Berg,Salg\r\nAnna,Hansen,Salg\r\n"
            "Bo,\xC3\x98stergaard,Lager\r\nJoanna,Hansen,IT\r\nS\xC3\xB8ren,Jensen,IT\r\n");
  dialogs.fileNames.push_back(QString::fromStdString(out.File("some.csv")));
  dialogs.fileTypes.push_back(u"CSV, Windows-1252, separated by commas (*.csv)"_s);
  form.findChild<QAction *>(u"ExportSelected1"_s)->trigger();
  EXPECT_EQ(murel::test::ReadFile(out.File("some.csv")),
            Cp("Fornavn,Efternavn,Afdeling\nAnn,Berg,Salg\nAnna,Hansen,Salg\nBo,Østergaard,Lager\n"));
  // A cancelled dialog writes nothing; an empty result says so.
  form.findChild<QAction *>(u"ExportResult1"_s)->trigger();
  TypeSearch(form, u"zzz"_s);
  form.findChild<QAction *>(u"ExportResult1"_s)->trigger();
  EXPECT_EQ(dialogs.Messages().back(), u"The result list is empty: there is nothing to export."_s);
}

// Ctrl+F goes to the search box with its text selected; F6 goes from the search box to
// the list (its selection unchanged), to the filters, and back. The new actions carry
// names and keys.
TEST_F(MainWindowTest, CtrlFAndF6MoveTheFocusAndTheActionsAreNamed) {
  project.Write(kColumns);
  Form form(project, dialogs);
  ShowAndActivate(form);
  TypeSearch(form, u"a"_s);
  QTest::keyClick(form.Search(), Qt::Key_Down);
  QTest::keyClick(form.View(), Qt::Key_Down);
  QTest::keyClick(form.View(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(QApplication::focusWidget(), form.Search());
  EXPECT_EQ(form.Search()->selectedText(), u"a"_s);

  QTest::keyClick(form.Search(), Qt::Key_F6);
  EXPECT_EQ(QApplication::focusWidget(), form.View());
  EXPECT_EQ(form.SelectedRow(), 1);
  QTest::keyClick(form.View(), Qt::Key_F6);
  EXPECT_EQ(QApplication::focusWidget(), form.Find<QWidget>(u"FILTER0"_s));
  QTest::keyClick(form.Find<QWidget>(u"FILTER0"_s), Qt::Key_F6);
  EXPECT_EQ(QApplication::focusWidget(), form.Search());

  for (const char *name : {"ExportResult1", "ExportSelected1", "CopyRows1", "Find1",
                           "ClearFilters1", "SearchWhileTyping1", "NextPane1"}) {
    auto *action = form.findChild<QAction *>(QString::fromLatin1(name));
    ASSERT_TRUE(action) << name;
    EXPECT_FALSE(action->text().isEmpty()) << name;
    EXPECT_TRUE(action->text().contains(u'&')) << name;  // reachable from the menu by key
  }
  EXPECT_EQ(form.Find<QToolButton>(u"ClearFiltersButton"_s)->accessibleName(), u"Clear filters"_s);
}

namespace {

// The export on the "share" rewritten: the people, then `more` lines.
void Rewrite(const Project &project, std::string_view more) {
  murel::test::WriteFile(project.Remote("people.txt"), Cp(std::string(kPeople) + std::string(more)));
}

// Asks for a check and waits until it ended and its search is shown.
void CheckNow(Form &form, bool reload) {
  if (reload) form.findChild<QAction *>(u"Reload1"_s)->trigger();
  else form.CheckForUpdates();
  form.Refresh().WaitForCheck();
  form.WaitForWork();
}

}  // namespace

// A colleague added to the export appears after F5, after the next periodic check and
// after the window comes back from the tray, with the search, the sort and the selected
// entry as they were; the status bar says so once, the tray tooltip tells when.
TEST_F(MainWindowTest, NewPeopleOnTheShareAppearWithTheSearchAndSelectionKept) {
  project.Write(kColumns);
  Form form(project, dialogs);
  murel::viewer::WindowShell shell(&form, dialogs, true);
  ShowAndActivate(form);
  form.Refresh().WaitForCheck();
  ClickSort(form, 1);
  TypeSearch(form, u"hansen"_s);
  QTest::keyClick(form.Search(), Qt::Key_Down);
  QTest::keyClick(form.View(), Qt::Key_Down);
  ASSERT_EQ(form.SelectedRow(), 1);  // Joanna
  const QString toolTip = form.TrayToolTip();
  EXPECT_FALSE(toolTip.isEmpty());

  // F5: the new person is found, Joanna stays selected, though her line moved.
  murel::test::WriteFile(project.Remote("people.txt"), Cp("Karl;Hansen;IT;Ry\n" + std::string(kPeople)));
  CheckNow(form, true);
  EXPECT_EQ(form.Rows(), (std::vector<std::string>{"Karl|Hansen|IT", "Anna|Hansen|Salg",
                                                   "Joanna|Hansen|IT"}));
  EXPECT_EQ(form.SelectedRow(), 2);
  EXPECT_EQ(form.CurrentRecord(), -1);
  EXPECT_EQ(form.SortColumn(), 1);
  EXPECT_EQ(form.Search()->text(), u"hansen"_s);
  EXPECT_TRUE(form.StatusMessage().startsWith(u"Updated "_s)) << form.StatusMessage().toStdString();
  EXPECT_TRUE(form.StatusMessage().endsWith(u": 6 entries"_s));
  EXPECT_EQ(form.StatusText(), u"Found 3 matches in 6 entries."_s);
  // Said once: the next search clears it.
  TypeSearch(form, u"hansen"_s);
  EXPECT_TRUE(form.StatusMessage().isEmpty());
  // Nothing new: F5 says so and changes nothing.
  CheckNow(form, true);
  EXPECT_TRUE(form.StatusMessage().contains(u"no changes"_s));

  // The periodic check, at a test's pace.
  form.Refresh().SetInterval(std::chrono::milliseconds(50));
  Rewrite(project, "Lis;Hansen;Lager;Ry\n");
  EXPECT_TRUE(QTest::qWaitFor([&] { return form.Rows().back() == "Lis|Hansen|Lager"; }));
  form.Refresh().SetInterval(std::chrono::hours(1));
  form.Refresh().WaitForCheck();

  // Back from the tray.
  Rewrite(project, "Mads;Hansen;IT;Ry\n");
  shell.Hide1Click();
  shell.Restore1Click();
  form.Refresh().WaitForCheck();
  form.WaitForWork();
  EXPECT_EQ(form.Rows().back(), "Mads|Hansen|IT");
  EXPECT_TRUE(dialogs.requests.empty());
}

// A configuration changed on the share brings its captions and columns; the search and
// the filters of the columns that stay go on.
TEST_F(MainWindowTest, AChangedConfigurationBringsItsColumns) {
  project.Write(kColumns);
  Form form(project, dialogs);
  ShowAndActivate(form);
  form.Find<QLineEdit>(u"FILTER0"_s)->setText(u"jo"_s);
  form.Search()->setText(u"hansen"_s);
  form.RunSearch();
  ASSERT_EQ(form.Rows(), std::vector<std::string>{"Joanna|Hansen|IT"});
  std::vector<Column> changed = kColumns;
  changed[1].caption = "Slægt";
  changed[3].visible = "True";
  changed[3].dropdown = "True";
  project.Write(changed);
  CheckNow(form, true);
  EXPECT_EQ(form.Find<QToolButton>(u"SORTORDER1"_s)->text(), u"Slægt"_s);
  auto *city = form.Find<murel::viewer::FilterCombo>(u"FILTER3"_s);
  EXPECT_EQ(form.Find<QLineEdit>(u"FILTER0"_s)->text(), u"jo"_s);
  EXPECT_EQ(form.Rows(), std::vector<std::string>{"Joanna|Hansen|IT|Odense"});
  city->Fill();
  EXPECT_EQ(city->count(), 4);  // the empty item and three cities
}

// A share that cannot be reached, and a data file that cannot be read, leave the data as
// they are and say so once in the status bar, never in a message box.
TEST_F(MainWindowTest, AFailedRefreshKeepsTheDataAndSaysSoOnce) {
  project.Write(kColumns);
  Form form(project, dialogs);
  ShowAndActivate(form);
  TypeSearch(form, u"hansen"_s);
  std::filesystem::remove(project.Remote("people.txt"));
  CheckNow(form, false);
  EXPECT_TRUE(form.StatusMessage().contains(u"cannot be reached"_s)) << form.StatusMessage().toStdString();
  EXPECT_EQ(form.Lines().size(), 5u);
  EXPECT_EQ(form.Model()->rowCount(), 2);
  TypeSearch(form, u"hansen"_s);
  CheckNow(form, false);
  EXPECT_TRUE(form.StatusMessage().isEmpty());  // said once
  EXPECT_TRUE(dialogs.requests.empty());
}

// A drop-down opened while the lines load takes no input, and a list built over no lines
// is built again once they are there.
TEST_F(MainWindowTest, ADropDownOpenedDuringTheLoadListsTheValuesOnceLoaded) {
  project.Write(kColumns);
  WriteGeneratedPeople(project, 300000);
  Form form(project, dialogs, /*wait=*/false);
  murel::viewer::FilterCombo *department = nullptr;
  while (form.Loading() && !department) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    department = form.findChild<murel::viewer::FilterCombo *>(u"FILTER2"_s);
  }
  if (!form.Loading()) GTEST_SKIP() << "the lines were there before the columns were seen";
  EXPECT_FALSE(department->isEnabled());
  department->Fill();  // a list built early, over no lines
  form.WaitForStartup();
  EXPECT_TRUE(department->isEnabled());
  department->Fill();
  EXPECT_GT(department->count(), 2);
}

// The search text remembered from the last run stands selected: the first key replaces it.
TEST_F(MainWindowTest, TheRememberedSearchTextIsReplacedByTheFirstKey) {
  project.Write(kColumns);
  {
    Form form(project, dialogs);
    TypeSearch(form, u"hansen"_s);
  }
  Form form(project, dialogs);
  ShowAndActivate(form);
  ASSERT_EQ(form.Search()->text(), u"hansen"_s);
  QTest::keyClicks(form.Search(), u"berg"_s);
  EXPECT_EQ(form.Search()->text(), u"berg"_s);
  QTest::keyClick(form.Search(), Qt::Key_Return);
  EXPECT_EQ(form.Rows(), std::vector<std::string>{"Ann|Berg|Salg"});
}

namespace {

// A UTF-8 export, with and without a byte order mark, reads and searches as its
// Windows-1252 twin; its copy, kept decoded, still counts as up to date.
TEST(MainWindowData, AUtf8ExportSearchesExactlyAsItsWindows1252Twin) {
  murel::test::ScriptedDialogs dialogs;
  const auto search = [&](const std::string &people, const QString &text) {
    Project project;
    project.Write(kColumns);
    murel::test::WriteFile(project.Remote("people.txt"), people);
    Form form(project, dialogs);
    form.Search()->setText(text);
    QTest::keyClick(form.Search(), Qt::Key_Return);
    CheckNow(form, true);
    EXPECT_TRUE(form.StatusMessage().contains(u"no changes"_s)) << form.StatusMessage().toStdString();
    return std::make_pair(form.Rows(), form.StatusText());
  };
  for (const QString &text : {u"søren"_s, u"ø"_s, u"hansen"_s}) {
    const auto twin = search(Cp(kPeople), text);
    EXPECT_FALSE(twin.first.empty()) << text.toStdString();
    EXPECT_EQ(search(kPeople, text), twin) << text.toStdString();
    EXPECT_EQ(search("\xEF\xBB\xBF" + std::string(kPeople), text), twin) << text.toStdString();
  }
  EXPECT_TRUE(dialogs.Messages().empty());
}

// The first window (no remembered place) grows until the visible columns show their
// values whole, but no wider than 90 % of the screen.
TEST(MainWindowData, TheFirstWindowIsWideEnoughForItsColumnsUpToMostOfTheScreen) {
  murel::test::ScriptedDialogs dialogs;
  const std::string mail = "andreas.madsen-kristiansen@firma.dk";
  for (const std::string &value : {mail, std::string(400, 'w')}) {
    Project project;
    project.Write(kColumns, "", "", "Anna;" + value + ";Salg;Vejle\nBo;Berg;IT;Aarhus\n");
    Form form(project, dialogs);
    ShowAndActivate(form);
    const int most = form.screen()->availableGeometry().width() * 9 / 10;
    EXPECT_GT(form.frameGeometry().width(), 588);
    EXPECT_LE(form.frameGeometry().width(), most);
    TypeSearch(form, u"anna"_s);
    // The value shows whole, unless the window stopped at 90 % of the screen.
    const int needs = form.View()->fontMetrics().horizontalAdvance(QString::fromStdString(value));
    if (form.frameGeometry().width() < most) {
      EXPECT_GE(form.View()->columnWidth(1), needs);
    }
    if (value != mail) {
      EXPECT_EQ(form.frameGeometry().width(), most);
    }
  }
  // Short values keep the designed size.
  Project project;
  project.Write(kColumns);
  Form form(project, dialogs);
  EXPECT_EQ(form.frameGeometry().width(), 588);
}

// A share that cannot be mounted: the viewer starts on its copies and says, whole and
// wrapped, which share is missing and what to do.
TEST(MainWindowData, AMissingShareIsNamedInAWrappedNotice) {
  murel::test::ScriptedDialogs dialogs;
  murel::test::RecordingUrlOpener opener;
  murel::test::TempDir dir;
  murel::test::WriteFile(dir.File("prog/Murel.ini"),
                         "[Data]\r\nLayout=\\\\fileserver\\Import\\Murel.cfg\r\n");
  murel::test::WriteFile(dir.File("prog/Murel.cfg"),
                         Cp("[Global]\nSeperator=59\nDataFile=\\\\fileserver\\Import\\people.txt\n"
                            "FieldCount=1\n[FIELD1]\nIndex=1\nCaption=Navn\nWidth=1\nVisible=True\n"));
  murel::test::WriteFile(dir.File("prog/Murel.Dat"), Cp(kPeople));
  setenv("XDG_STATE_HOME", dir.File("state").c_str(), 1);
  murel::viewer::StartupPlaces places =
      murel::viewer::DesktopStartupPlaces(QString::fromStdString(dir.File("prog")));
  places.shares = [](const QString &) { return std::optional<QString>(); };
  int mounts = 0;
  places.mountShare = [&](const murel::platform::ShareAddress &,
                          const std::optional<murel::platform::ShareCredentials> &) {
    ++mounts;
    return murel::platform::MountOutcome{murel::platform::MountStatus::Failed,
                                         u"Connection refused"_s};
  };
  TForm1 form(dialogs, opener, places);
  form.WaitForStartup();
  ShowAndActivate(form);
  auto *notice = murel::test::Find<QLabel>(form, u"ShareNotice"_s);
  EXPECT_TRUE(notice->isVisible());
  EXPECT_TRUE(notice->wordWrap());
  EXPECT_TRUE(notice->text().startsWith(u"The share \\\\fileserver\\Import is not mounted"_s));
  EXPECT_TRUE(notice->text().contains(u"smb://fileserver/Import"_s));
  // Its whole text fits: the notice is as tall as its wrapped text needs.
  EXPECT_GE(notice->height(), notice->heightForWidth(notice->width()));
  EXPECT_LE(notice->width(), form.width());
  EXPECT_EQ(mounts, 1);
  // The copies are shown.
  murel::test::Find<QLineEdit>(form, u"Edit1"_s)->setText(u"anna"_s);
  form.RunSearch();
  form.WaitForWork();
  EXPECT_EQ(form.Model()->rowCount(), 2);
}

}  // namespace
