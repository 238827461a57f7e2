// The main window's Print…, Print Preview… and Export Result as PDF…: what the list shows
// (columns, shown order, the selection when asked) on paper, the page head naming the
// directory and the search, a printout that leaves the window free, and the Danish pages.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <sstream>

#include "bench/generator.h"
#include "formats/text.h"
#include "tests/common/find_control.h"
#include "tests/common/pdf_reading.h"
#include "tests/common/scripted_dialogs.h"
#include "tests/common/test_support.h"
#include "viewer/main_window.h"
#include "viewer/print/result_printing.h"
#include "viewer/result_model.h"

using namespace Qt::StringLiterals;
using murel::viewer::TForm1;

namespace {

// A program folder with a locator file, a configuration (a phone list: name, department,
// phone right-aligned, a hidden city) and its data file.
class PhoneBook {
 public:
  // Murel.ini in prog only points at the configuration in remote. The configuration and the data
  // file are written in Windows-1252, matching the ';'-separated lines that People builds.
  explicit PhoneBook(const std::string &people) {
    murel::test::WriteFile(dir_.File("prog/Murel.ini"),
                           "[Data]\r\nLayout=" + dir_.File("remote/Murel.cfg") + "\r\n");
    murel::test::WriteFile(
        dir_.File("remote/Murel.cfg"),
        murel::Utf8ToCp1252(
            "[Global]\r\nSeperator=59\r\nDataFile=" + dir_.File("remote/people.txt") +
            "\r\nFullSearch=Telefonbog for &Vejle\r\nFieldCount=4\r\n"
            "[FIELD1]\r\nIndex=1\r\nCaption=Navn\r\nWidth=100\r\nVisible=True\r\n"
            "[FIELD2]\r\nIndex=2\r\nCaption=Afdeling\r\nWidth=100\r\nVisible=True\r\n"
            "[FIELD3]\r\nIndex=3\r\nCaption=Telefon\r\nWidth=60\r\nVisible=True\r\nAlignment=Right\r\n"
            "[FIELD4]\r\nIndex=4\r\nCaption=By\r\nWidth=60\r\nVisible=False\r\n"));
    murel::test::WriteFile(dir_.File("remote/people.txt"), murel::Utf8ToCp1252(people));
    // Pointing XDG_STATE_HOME into the temporary directory keeps any state the window saves out of
    // the real home directory.
    setenv("XDG_STATE_HOME", dir_.File("state").c_str(), 1);
  }
  QString ProgramDir() const { return QString::fromStdString(dir_.File("prog")); }
  std::string File(const char *name) const { return dir_.File(name); }

 private:
  murel::test::TempDir dir_;
};

// n people of the department Salg, numbered so that the shown order can be checked.
std::string People(int n) {
  std::string text;
  // People are written from the highest number down, so the file holds 100060 first. The tests
  // expect 100001 first, which proves the list sorts by name rather than keeping file order.
  for (int i = n; i > 0; --i)
    text += "Person " + std::to_string(100000 + i) + ";Salg;+45 " + std::to_string(20000000 + i) +
            ";Vejle\r\n";
  // The single IT row does not match "salg", so a search for salg yields exactly n rows.
  text += "Søren Østergaard;IT;+45 11111111;Århus\r\n";
  return text;
}

class ResultPrintingTest : public ::testing::Test {
 protected:
  // With the default of 60 people the list fills two pages; LongListPrinting passes 3000.
  explicit ResultPrintingTest(int people = 60) : book(People(people)) {}

  void Search(const QString &text) {
    auto *edit = murel::test::Find<QLineEdit>(*form, "Edit1");
    edit->setText(text);
    // RunSearch works in the background, so WaitForWork is what makes the model's rows ready for
    // the assertions.
    form->RunSearch();
    form->WaitForWork();
  }
  murel::viewer::ResultPrinting &Printing() {
    // The lookup is by object name, and the pointer is dereferenced without a check.
    return *form->findChild<murel::viewer::ResultPrinting *>(u"ResultPrinting"_s);
  }

  PhoneBook book;
  murel::test::ScriptedDialogs dialogs;
  murel::test::RecordingUrlOpener opener;
  std::unique_ptr<TForm1> form;

  // The window is made here, once a derived fixture has installed its language.
  void SetUp() override {
    // Dialogs answer from the scripted queue and URLs are only recorded, so the test never blocks
    // on a real dialog or browser.
    form = std::make_unique<TForm1>(dialogs, opener, book.ProgramDir());
    form->WaitForStartup();
    // Shown and active: Ctrl+P reaches a window that has the focus.
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
};

// The person numbers in the order the pages show them.
std::vector<int> Numbers(const std::vector<QString> &pages) {
  // Only six-digit person numbers match, so phone numbers and page numbers are not counted.
  static const QRegularExpression person(u"Person (\\d{6})"_s);
  std::vector<int> numbers;
  for (const QString &page : pages)
    for (auto it = person.globalMatch(page); it.hasNext();) numbers.push_back(it.next().captured(1).toInt());
  return numbers;
}

TEST_F(ResultPrintingTest, PdfExportHoldsTheListAsShownUnderAHeadNamingTheSearch) {
  Search(u"salg"_s);
  ASSERT_EQ(form->Model()->rowCount(), 60);
  const std::string path = book.File("list");
  // Each queued name answers the next file dialog in turn.
  dialogs.fileNames.push_back(QString::fromStdString(path));
  murel::test::Find<QAction>(*form, "ExportPdf1")->trigger();
  // No message means the export went through without an error or an empty-list notice.
  ASSERT_TRUE(dialogs.Messages().empty());

  const auto pages = murel::test::PdfPages(path + ".pdf");
  ASSERT_EQ(pages.size(), 2u);
  for (size_t p = 0; p < pages.size(); ++p) {
    // The & in FullSearch marks a menu mnemonic and is dropped in the page head.
    EXPECT_TRUE(pages[p].contains(u"Telefonbog for Vejle"_s));
    EXPECT_TRUE(pages[p].contains(u"Search: salg"_s));
    // The column head lists the three visible captions in order and then ends its line.
    EXPECT_TRUE(pages[p].contains(QRegularExpression(u"Navn\\s+Afdeling\\s+Telefon\\n"_s)));
    EXPECT_FALSE(pages[p].contains(u"Vejle\n"_s));  // the hidden column stays off the paper
    EXPECT_TRUE(pages[p].contains(u"Page %1 of 2"_s.arg(p + 1)));
  }
  // Sorted by name as the list shows them: 100001 first.
  std::vector<int> expected;
  for (int i = 1; i <= 60; ++i) expected.push_back(100000 + i);
  EXPECT_EQ(Numbers(pages), expected);

  // Only the selected rows, through their own menu item.
  auto *view = murel::test::Find<QTableView>(*form, "MainView");
  // Rows 2 and 4 of the sorted model are persons 100003 and 100005.
  view->selectionModel()->select(form->Model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  view->selectionModel()->select(form->Model()->index(4, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  dialogs.fileNames.push_back(QString::fromStdString(book.File("selected.pdf")));
  murel::test::Find<QAction>(*form, "ExportSelectedPdf1")->trigger();
  EXPECT_EQ(Numbers(murel::test::PdfPages(book.File("selected.pdf"))), (std::vector<int>{100003, 100005}));
}

TEST_F(ResultPrintingTest, NothingToPrintIsSaidAndACancelledDialogWritesNothing) {
  // Before any search the list is empty, so both actions only report a message and open no dialog.
  murel::test::Find<QAction>(*form, "Print1")->trigger();
  murel::test::Find<QAction>(*form, "ExportPdf1")->trigger();
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<QString>{u"The result list is empty: there is nothing to print."_s,
                                  u"The result list is empty: there is nothing to export."_s}));
  Search(u"salg"_s);
  // An empty name stands for a cancelled file dialog; no third message may follow.
  dialogs.fileNames.push_back(QString());  // the file dialog cancelled
  murel::test::Find<QAction>(*form, "ExportPdf1")->trigger();
  bool asked = false;
  // The assignment sets asked to true, and the lambda returns its negation, false, just as a
  // cancelled printer dialog would.
  Printing().askPrinter = [&](QPrinter &, bool) { return !(asked = true); };
  QTest::keyClick(murel::test::Find<QTableView>(*form, "MainView"), Qt::Key_P, Qt::ControlModifier);
  EXPECT_TRUE(asked);
  // A cancelled printer dialog starts no job and adds no message.
  EXPECT_EQ(Printing().RunningJobs(), 0);
  EXPECT_EQ(dialogs.Messages().size(), 2u);
}

TEST_F(ResultPrintingTest, PreviewShowsThePagesOfTheList) {
  Search(u"salg"_s);
  int pages = -1;
  // The action runs a modal dialog, so this zero-delay timer fires inside its event loop. Pages
  // stays -1 if no dialog is found and becomes -2 if it has no preview widget. The wait of 50 ms
  // lets the preview lay out its pages before they are counted, and reject ends the modal loop so
  // trigger returns.
  QTimer::singleShot(0, [&] {
    auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
    if (!dialog) return;
    auto *preview = dialog->findChild<QPrintPreviewWidget *>();
    QTest::qWait(50);
    pages = preview ? preview->pageCount() : -2;
    dialog->reject();
  });
  murel::test::Find<QAction>(*form, "PrintPreview1")->trigger();
  EXPECT_EQ(pages, 2);
}

class LongListPrinting : public ResultPrintingTest {
 protected:
  // 3000 rows make the printout long enough to span many event-loop turns.
  LongListPrinting() : ResultPrintingTest(3000) {}
};

TEST_F(LongListPrinting, PrintingRunsBetweenTheWindowsEventsAndPrintsTheSelectionWhenAsked) {
  Search(u"salg"_s);
  ASSERT_EQ(form->Model()->rowCount(), 3000);
  const std::string path = book.File("printed.pdf");
  Printing().askPrinter = [&](QPrinter &printer, bool selection) {
    // Nothing is selected yet, so the dialog must not offer the selection.
    EXPECT_FALSE(selection);
    printer.setOutputFileName(QString::fromStdString(path));
    return true;
  };
  // Ctrl+P works from the search edit too, not only from the list.
  QTest::keyClick(murel::test::Find<QLineEdit>(*form, "Edit1"), Qt::Key_P, Qt::ControlModifier);
  // Ctrl+P came back with the printout still under way: the window takes its events.
  EXPECT_EQ(Printing().RunningJobs(), 1);
  int turns = 0;
  // Polling in 5 ms steps, with an upper bound, lets the job advance between events. More than one
  // turn shows that it did not finish inside the key press.
  while (Printing().RunningJobs() > 0 && turns < 100000) {
    QTest::qWait(5);
    ++turns;
  }
  EXPECT_GT(turns, 1);
  const auto pages = murel::test::PdfPages(path);
  const auto numbers = Numbers(pages);
  ASSERT_EQ(numbers.size(), 3000u);
  EXPECT_EQ(numbers.front(), 100001);
  EXPECT_EQ(numbers.back(), 103000);
  // The last page names itself as the last of the total count.
  EXPECT_TRUE(pages.back().contains(u"Page %1 of %1"_s.arg(pages.size())));

  // Several rows selected: the printer dialog offers the selection, and it is what prints.
  auto *view = murel::test::Find<QTableView>(*form, "MainView");
  // Rows 10 to 12 of the sorted model are persons 100011 to 100013.
  view->selectionModel()->select(QItemSelection(form->Model()->index(10, 0), form->Model()->index(12, 2)),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  const std::string selected = book.File("selected.pdf");
  Printing().askPrinter = [&](QPrinter &printer, bool selection) {
    EXPECT_TRUE(selection);
    // Choosing the selection range in the dialog is what makes only the selected rows print.
    printer.setPrintRange(QPrinter::Selection);
    printer.setOutputFileName(QString::fromStdString(selected));
    return true;
  };
  murel::test::Find<QAction>(*form, "Print1")->trigger();
  while (Printing().RunningJobs() > 0) QTest::qWait(5);
  EXPECT_EQ(Numbers(murel::test::PdfPages(selected)), (std::vector<int>{100011, 100012, 100013}));
}

TEST_F(LongListPrinting, APrintoutLeftRunningWhenTheWindowGoesLeavesNoFile) {
  Search(u"salg"_s);
  const std::string path = book.File("unfinished.pdf");
  Printing().askPrinter = [&](QPrinter &printer, bool) {
    printer.setOutputFileName(QString::fromStdString(path));
    return true;
  };
  murel::test::Find<QAction>(*form, "Print1")->trigger();
  ASSERT_EQ(Printing().RunningJobs(), 1);
  // Destroying the window while the job is still running must not leave a partial PDF behind.
  form.reset();
  EXPECT_FALSE(std::filesystem::exists(path));
}

class DanishPrinting : public ResultPrintingTest {
 protected:
  // The base constructor only builds the phone book. The window is made in SetUp, after this
  // locale and the danish translation are in place.
  DanishPrinting() { QLocale::setDefault(QLocale(u"da_DK"_s)); }
  // Resetting to the C locale keeps later tests from inheriting Danish formats.
  ~DanishPrinting() override { QLocale::setDefault(QLocale::c()); }
  murel::test::ScopedTranslation danish{u"murel"_s, QLocale(u"da_DK"_s),
                                        QStringLiteral(MUREL_VIEWER_QM_DIR)};
};

TEST_F(DanishPrinting, PagesSpeakDanishOnA4) {
  ASSERT_EQ(murel::test::Find<QAction>(*form, "ExportPdf1")->text(), u"Eksportér resultat som PD&F…"_s);
  Search(u"søren"_s);
  const std::string path = book.File("liste.pdf");
  dialogs.fileNames.push_back(QString::fromStdString(path));
  murel::test::Find<QAction>(*form, "ExportPdf1")->trigger();
  const auto pages = murel::test::PdfPages(path);
  ASSERT_EQ(pages.size(), 1u);
  // The search head is translated, and the searched text is kept as typed.
  EXPECT_TRUE(pages[0].contains(u"Søgning: søren"_s)) << pages[0].toStdString();
  EXPECT_TRUE(pages[0].contains(u"Søren Østergaard"_s));
  EXPECT_TRUE(pages[0].contains(u"Side 1 af 1"_s));
  // The page carries today's date in the dd.MM.yyyy form.
  EXPECT_TRUE(pages[0].contains(QDate::currentDate().toString(u"dd.MM.yyyy"_s)));
  // 595 points is the width of A4.
  EXPECT_NEAR(murel::test::ReadPdfInfo(path).pageSize.width(), 595, 1);
}

}  // namespace
