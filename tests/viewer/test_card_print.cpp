// The detail card on paper: every tab page one after another under its caption, what lay
// below the tab group moved below the unrolled pages, the entry's values as text, photos
// at their full resolution, Ctrl+Shift+S and Ctrl+P on the card.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include "tests/common/pdf_reading.h"
#include "tests/common/test_support.h"
#include "tests/viewer/card_test_layout.h"
#include "viewer/print/card_printing.h"

using namespace Qt::StringLiterals;

namespace murel::test {
namespace {

// A card with a tab group of three tabs (shown first: the second), each holding a field of
// the entry, a framed photo and a group box below the tab group.
void FillTabbedCard(CardWorld &w, const std::string &photo) {
  w.lines = LineList::FromText("Ann;Berg;Sales;+45 1234;ann\nBo;Holm;R&D;+45 9876;bo\n");
  w.layout = {
      Head("420", "330", "50", "1,2", "TRUE"),
      Object("OBJECT1", "DETAILVIEW", "*LABEL", "8", "8", "0", "0", "&Name:"),
      Object("OBJECT2", "DETAILVIEW", "*EDIT", "6", "60", "150", "21", "1,2", "TRUE"),
      Object("OBJECT3", "DETAILVIEW", "*IMAGE", "8", "300", "96", "128", photo, "FALSE", "TRUE"),
      Object("OBJECT11", "OBJECT5", "*EDIT", "10", "10", "150", "21", "3", "TRUE"),
      Object("OBJECT12", "OBJECT6", "*EDIT", "10", "10", "150", "21", "4", "TRUE"),
      Object("OBJECT13", "OBJECT7", "*LABEL", "10", "10", "0", "0", "5", "TRUE"),
      Object("OBJECT5", "OBJECT4", "*TABSHEET", "0", "0", "0", "0", "Department", "FALSE", "FALSE", "0"),
      Object("OBJECT6", "OBJECT4", "*TABSHEET", "0", "0", "0", "0", "Phone && fax", "FALSE", "FALSE", "1"),
      Object("OBJECT7", "OBJECT4", "*TABSHEET", "0", "0", "0", "0", "Mail", "FALSE", "FALSE", "2"),
      Object("OBJECT4", "DETAILVIEW", "*PAGE", "40", "8", "260", "120"),
      Object("OBJECT8", "DETAILVIEW", "*GROUP", "180", "8", "260", "60", "Notes"),
      Object("OBJECT9", "OBJECT8", "*LABEL", "24", "10", "0", "0", "Below the tabs"),
  };
}

class CardPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The photo: 960 x 1280 pixels, shown in a 96 x 128 box.
    QImage photo(960, 1280, QImage::Format_RGB32);
    photo.fill(QColor(40, 90, 160));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.File("pictures"))));
    ASSERT_TRUE(photo.save(QString::fromStdString(dir.File("pictures/photo.bmp")), "BMP"));
    FillTabbedCard(world, dir.File("pictures/photo.bmp"));
  }

  std::unique_ptr<viewer::CardWindow> Open(int32_t record) {
    auto card = world.Build(record);
    card->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(card.get()));
    // The second tab is the one shown: printing shows all of them all the same.
    card->findChild<QTabWidget *>(u"OBJECT4"_s)->setCurrentIndex(1);
    return card;
  }

  TempDir dir;
  CardWorld world;
};

TEST_F(CardPrintTest, EveryTabPageUnderItsCaptionThenWhatLayBelow) {
  auto card = Open(1);
  const std::string path = dir.File("Bo Holm.pdf");
  world.dialogs.fileNames.push_back(QString::fromStdString(path));
  QTest::keyClick(card->windowHandle(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(world.dialogs.Messages().empty());

  const auto pages = PdfPages(path);
  ASSERT_EQ(pages.size(), 1u);
  const QString text = pages[0];
  // In reading order: the title, the name, each tab's caption with its value, the group.
  const QStringList order = {u"Bo Holm"_s,      u"Name:"_s, u"Department"_s, u"R&D"_s,
                             u"Phone & fax"_s,  u"+45 9876"_s, u"Mail"_s,   u"bo"_s,
                             u"Notes"_s,        u"Below the tabs"_s};
  qsizetype at = 0;
  for (const QString &piece : order) {
    const qsizetype found = text.indexOf(piece, at);
    ASSERT_GE(found, 0) << piece.toStdString() << " after " << at << " in\n" << text.toStdString();
    at = found + piece.size();
  }
  EXPECT_EQ(ReadPdfInfo(path).title, u"Bo Holm"_s);

  // The photo is in the file at its own resolution, not at the size of its box.
  QProcess images;
  images.start(u"pdfimages"_s, {u"-list"_s, QString::fromStdString(path)});
  ASSERT_TRUE(images.waitForFinished(60000));
  const QString list = QString::fromUtf8(images.readAllStandardOutput());
  EXPECT_TRUE(list.contains(QRegularExpression(u"\\s960\\s+1280\\s"_s))) << list.toStdString();
}

TEST_F(CardPrintTest, TheSheetFollowsTheEntryShownAndTheUnrolledTabsPushTheGroupDown) {
  auto card = Open(0);
  const viewer::CardSheet sheet = viewer::ReadCardSheet(*card);
  EXPECT_EQ(sheet.caption, u"Ann Berg"_s);
  const viewer::CardPrint print(sheet);
  // Three pages of the tab group instead of one: the card grows by two pages and their
  // caption bars.
  const double pageArea = card->findChild<QTabWidget *>(u"OBJECT4"_s)->currentWidget()->height();
  EXPECT_GE(print.UnrolledHeight(), 330 + 2 * (pageArea + 22));
  double tabsEnd = 0;
  double groupTop = 0;
  QStringList values;
  for (const auto &placed : print.PlacedItems()) {
    if (placed.item->kind == viewer::SheetItem::Kind::Tab)
      tabsEnd = std::max(tabsEnd, placed.rect.bottom());
    if (placed.item->kind == viewer::SheetItem::Kind::Group) groupTop = placed.rect.top();
    if (placed.item->kind == viewer::SheetItem::Kind::Field) values << placed.item->text;
  }
  EXPECT_GT(groupTop, tabsEnd);
  values.sort();
  EXPECT_EQ(values, (QStringList{u"+45 1234"_s, u"Ann Berg"_s, u"Sales"_s}));

  // Ctrl+P: the printer asked for, the card printed to it.
  auto *printing = card->findChild<viewer::CardPrinting *>();
  ASSERT_NE(printing, nullptr);
  const std::string printed = dir.File("printed.pdf");
  printing->askPrinter = [&](QPrinter &printer) {
    printer.setOutputFileName(QString::fromStdString(printed));
    return true;
  };
  QTest::keyClick(card->windowHandle(), Qt::Key_P, Qt::ControlModifier);
  const auto pages = PdfPages(printed);
  ASSERT_FALSE(pages.empty());
  EXPECT_TRUE(pages[0].contains(u"+45 1234"_s));
  EXPECT_TRUE(pages[0].contains(u"Below the tabs"_s));
}

}  // namespace
}  // namespace murel::test
