// The result list on paper, read back from the PDF: every row once and in order, the page
// head on every page, "Page i of n", the paper and orientation, the fitting of wide lists,
// and the export's atomic writing (cancelled or failed: no file).
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QRegularExpression>
#include <filesystem>

#include "formats/error.h"
#include "tests/common/pdf_reading.h"
#include "tests/common/test_support.h"
#include "viewer/print/list_print.h"
#include "viewer/print/pdf_output.h"

using namespace Qt::StringLiterals;
using murel::viewer::ListPrint;
using murel::viewer::PrintColumn;
using murel::viewer::WriteListPdf;

namespace {

// A list held as a table of texts.
class Table : public murel::viewer::PrintableList {
 public:
  std::vector<PrintColumn> columns;
  std::vector<std::vector<QString>> rows;
  QString title = u"Telefonliste"_s;
  QString query = u"Search: hansen · Department: Sales"_s;

  std::vector<PrintColumn> Columns() const override { return columns; }
  size_t RowCount() const override { return rows.size(); }
  QString Cell(size_t row, int column) const override { return rows[row][size_t(column)]; }
  QString Title() const override { return title; }
  QString Query() const override { return query; }
};

// A phone list of n people: name, department, phone (right-aligned).
Table PhoneList(size_t n) {
  Table table;
  table.columns = {{u"Name"_s, Qt::AlignLeft}, {u"Department"_s, Qt::AlignLeft},
                   {u"Phone"_s, Qt::AlignRight}};
  for (size_t i = 0; i < n; ++i)
    table.rows.push_back({u"Person%1 Ærø"_s.arg(i, 6, 10, QChar(u'0')), u"Dept%1"_s.arg(i % 7),
                          u"+45 %1"_s.arg(10000000 + i)});
  return table;
}

// The names of the rows in the order the pages show them.
std::vector<QString> NamesInOrder(const std::vector<QString> &pages) {
  static const QRegularExpression name(u"Person(\\d{6}) Ærø"_s);
  std::vector<QString> names;
  for (const QString &page : pages)
    for (auto it = name.globalMatch(page); it.hasNext();) names.push_back(it.next().captured(0));
  return names;
}

TEST(ListPrintPdf, EveryRowOnceInOrderUnderTheHeadOfEveryPage) {
  murel::test::TempDir dir;
  const Table list = PhoneList(250);
  const std::string path = dir.File("list.pdf");
  ASSERT_TRUE(WriteListPdf(path, list, u"13.12.2026"_s, QPageSize::A4));

  const auto info = murel::test::ReadPdfInfo(path);
  const auto pages = murel::test::PdfPages(path);
  ASSERT_GT(info.pages, 1);
  ASSERT_EQ(int(pages.size()), info.pages);
  EXPECT_EQ(info.title, u"Telefonliste"_s);
  for (int p = 0; p < info.pages; ++p) {
    SCOPED_TRACE(p);
    const QString &page = pages[size_t(p)];
    EXPECT_TRUE(page.contains(u"Telefonliste"_s));
    EXPECT_TRUE(page.contains(u"13.12.2026"_s));
    EXPECT_TRUE(page.contains(u"Search: hansen · Department: Sales"_s));
    EXPECT_TRUE(page.contains(QRegularExpression(u"Name\\s+Department\\s+Phone"_s)));
    EXPECT_TRUE(page.contains(u"Page %1 of %2"_s.arg(p + 1).arg(info.pages)));
  }
  const auto names = NamesInOrder(pages);
  ASSERT_EQ(names.size(), list.rows.size());
  for (size_t i = 0; i < names.size(); ++i) ASSERT_EQ(names[i], list.rows[i][0]) << i;
  // The phone column is right-aligned: its values end at the same place on every line.
  const QString &first = pages[0];
  std::vector<qsizetype> ends;
  for (const QString &line : first.split(u'\n'))
    if (line.contains(u"+45 1"_s)) ends.push_back(line.trimmed().size() + line.indexOf(line.trimmed()));
  ASSERT_GT(ends.size(), 10u);
  EXPECT_EQ(std::count(ends.begin(), ends.end(), ends[0]), qsizetype(ends.size()));
}

TEST(ListPrintPdf, PaperFromTheLocaleAndLandscapeOnlyWhenTheColumnsNeedIt) {
  struct Case {
    const char *locale;
    QPageSize::PageSizeId paper;
  };
  for (const Case &c : {Case{"da_DK", QPageSize::A4}, Case{"de_DE", QPageSize::A4},
                        Case{"en_US", QPageSize::Letter}, Case{"en_CA", QPageSize::Letter},
                        Case{"en_GB", QPageSize::A4}})
    EXPECT_EQ(murel::viewer::LocalePaperSize(QLocale(QString::fromLatin1(c.locale))), c.paper)
        << c.locale;

  murel::test::TempDir dir;
  const Table narrow = PhoneList(20);
  Table wide = narrow;
  for (int extra = 0; extra < 4; ++extra) {
    wide.columns.push_back({u"Address %1"_s.arg(extra), Qt::AlignLeft});
    for (auto &row : wide.rows) row.push_back(u"Langgade %1, 8000 Aarhus C, Danmark"_s.arg(extra));
  }
  ASSERT_TRUE(WriteListPdf(dir.File("narrow.pdf"), narrow, {}, QPageSize::A4));
  ASSERT_TRUE(WriteListPdf(dir.File("wide.pdf"), wide, {}, QPageSize::Letter));
  const QSizeF portrait = murel::test::ReadPdfInfo(dir.File("narrow.pdf")).pageSize;
  const QSizeF landscape = murel::test::ReadPdfInfo(dir.File("wide.pdf")).pageSize;
  EXPECT_NEAR(portrait.width(), 595, 1);  // A4 upright
  EXPECT_NEAR(portrait.height(), 842, 1);
  EXPECT_NEAR(landscape.width(), 792, 1);  // Letter on its side
  EXPECT_NEAR(landscape.height(), 612, 1);
  // Every value of the wide list is still there in full.
  const auto pages = murel::test::PdfPages(dir.File("wide.pdf"));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].count(u"Langgade 3, 8000 Aarhus C, Danmark"_s), 20);
}

TEST(ListPrintLayout, ColumnsSpanTheWidthAndAListTooWideShrinksThenCuts) {
  Table list = PhoneList(30);
  const QRectF area(0, 0, 2000, 2800);
  ListPrint fits(list, {});
  fits.Layout(area, 300);
  double sum = 0;
  for (double w : fits.ColumnWidths()) sum += w;
  EXPECT_NEAR(sum, area.width(), 0.5);
  EXPECT_EQ(fits.FontPointSize(), 9.0);
  // 25 rows per page would leave the last of 30 rows on a second page.
  EXPECT_EQ(fits.PageCount(), int((30 + fits.RowsPerPage() - 1) / fits.RowsPerPage()));

  // One enormous column: the type gets smaller (not below 6 points), the narrow columns
  // keep their width and the wide one takes the rest.
  list.columns.push_back({u"Notes"_s, Qt::AlignLeft});
  for (auto &row : list.rows) row.push_back(QString(400, u'x'));
  ListPrint tooWide(list, {});
  tooWide.Layout(area, 300);
  EXPECT_EQ(tooWide.FontPointSize(), 6.0);
  sum = 0;
  for (double w : tooWide.ColumnWidths()) sum += w;
  EXPECT_NEAR(sum, area.width(), 0.5);
  EXPECT_LT(tooWide.ColumnWidths()[0], tooWide.ColumnWidths()[3]);

  murel::test::TempDir dir;
  ASSERT_TRUE(WriteListPdf(dir.File("cut.pdf"), list, {}, QPageSize::A4));
  const auto pages = murel::test::PdfPages(dir.File("cut.pdf"));
  ASSERT_FALSE(pages.empty());
  EXPECT_TRUE(pages[0].contains(u"x…"_s));
  EXPECT_EQ(NamesInOrder(pages).size(), 30u);
}

TEST(ListPrintPdf, ACancelledOrFailedExportLeavesNoFile) {
  murel::test::TempDir dir;
  const Table list = PhoneList(400);
  const std::string path = dir.File("list.pdf");
  murel::test::WriteFile(path, "older");
  size_t calls = 0;
  EXPECT_FALSE(WriteListPdf(path, list, {}, QPageSize::A4, [&](size_t rows) {
    EXPECT_GT(rows, 0u);
    return ++calls < 2;
  }));
  EXPECT_EQ(calls, 2u);
  EXPECT_EQ(murel::test::ReadFile(path), "older");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

  // A disk that fills up half way: the writer's error, and still no file.
  const std::string full = dir.File("full.pdf");
  {
    murel::test::FileSizeLimit limit(20000);
    EXPECT_THROW(WriteListPdf(full, list, {}, QPageSize::A4), murel::Error);
  }
  EXPECT_FALSE(std::filesystem::exists(full));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(ListPrintPdf, AHundredThousandRowsReadBackWhole) {
  murel::test::TempDir dir;
  const Table list = PhoneList(100000);
  const std::string path = dir.File("big.pdf");
  size_t last = 0;
  ASSERT_TRUE(WriteListPdf(path, list, {}, QPageSize::A4, [&](size_t rows) {
    EXPECT_GT(rows, last);
    last = rows;
    return true;
  }));
  EXPECT_EQ(last, 100000u);
  const auto pages = murel::test::PdfPages(path);
  const auto names = NamesInOrder(pages);
  ASSERT_EQ(names.size(), list.rows.size());
  EXPECT_EQ(names.front(), list.rows.front()[0]);
  EXPECT_EQ(names.back(), list.rows.back()[0]);
  EXPECT_TRUE(pages.back().contains(u"Page %1 of %1"_s.arg(pages.size())));
}

TEST(ListPrintQuery, SearchAndFiltersInOneLine) {
  using murel::viewer::DescribeQuery;
  EXPECT_EQ(DescribeQuery(u"anna hansen "_s, {{u"Afdeling"_s, u"Salg"_s}, {u"By"_s, u""_s}}),
            u"Search: anna hansen · Afdeling: Salg"_s);
  EXPECT_EQ(DescribeQuery({}, {{u"By"_s, u"Aarhus"_s}}), u"By: Aarhus"_s);
  EXPECT_EQ(DescribeQuery(u"  "_s, {}), QString());
}

}  // namespace
