/*
 * Adds printing and PDF export of the result list to the main window. Each command takes a
 * ResultListSnapshot, a PrintableList built from the window's model, title and search and filter
 * boxes. It then either writes the snapshot with WriteListPdf under an optional progress dialog,
 * paints it in a preview dialog, or hands it to a ListPrintJob. A ListPrintJob paints a few pages
 * per timer tick so the window keeps handling events. ResultPrinting keeps the jobs it started and
 * counts those still running.
 */
#include "viewer/print/result_printing.h"

#include <QDate>
#include <algorithm>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QStatusBar>
#include <QTimer>

#include "formats/atomic_file.h"
#include "platform/dialogs.h"
#include "platform/qt_text.h"
#include "platform/translations.h"
#include "platform/widgets/wait_cursor.h"
#include "viewer/filter_combo.h"
#include "viewer/main_window.h"
#include "viewer/print/pdf_output.h"
#include "viewer/result_model.h"
#include "viewer/search/search_engine.h"

using namespace Qt::StringLiterals;

namespace murel::viewer {

namespace {

// From this many rows an export shows its progress and can be cancelled.
constexpr size_t kProgressRows = 5000;
// Time a printout paints before it lets the window handle its events.
constexpr int kSliceMs = 40;

QString WindowTitle(const ViewerConfig &config) {
  // A caption the configuration gives names the directory; the default one says nothing,
  // and the data file's name does better.
  if (config.searchCaption != ViewerConfig().searchCaption) {
    QString caption = platform::ToQString(config.searchCaption);
    // Ampersands are removed, as they mark keyboard mnemonics in captions.
    caption.remove(u'&');
    return caption.trimmed();
  }
  QString name = platform::ToQString(config.dataFile);
  // Backslashes become slashes before QFileInfo, so a Windows-style path yields its file name on
  // every platform.
  name.replace(u'\\', u'/');
  name = QFileInfo(name).fileName();
  // An empty data file name gives the program's name.
  return name.isEmpty() ? u"Murel"_s : name;
}

QString WindowQuery(const TForm1 &window) {
  QString search;
  // Without a search box the search part stays empty.
  if (auto *edit = window.findChild<QLineEdit *>(u"Edit1"_s)) search = edit->text();
  std::vector<std::pair<QString, QString>> filters;
  const auto &columns = window.Model()->Columns();
  for (size_t k = 0; k < columns.size(); ++k) {
    // Filter boxes are found by the name FILTER plus the column index, so filters pair with
    // columns by position; a column without a box adds an empty filter, which DescribeQuery leaves
    // out.
    QWidget *box = window.findChild<QWidget *>(u"FILTER"_s + QString::number(k));
    QString text;
    // A FilterCombo gives its chosen values joined by commas, and a line edit gives its trimmed
    // text.
    if (auto *combo = qobject_cast<FilterCombo *>(box)) text = combo->Choices().join(u", "_s);
    else if (auto *edit = qobject_cast<QLineEdit *>(box)) text = edit->text().trimmed();
    filters.emplace_back(columns[k].caption, text);
  }
  return DescribeQuery(search, filters);
}

}  // namespace

// Today's date in the current locale's short format, printed on every page.
QString PrintDate() { return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat); }

ResultListSnapshot::ResultListSnapshot(const TForm1 &window,
                                       std::shared_ptr<const std::vector<uint32_t>> rows)
    : data_(window.Model()->Data()), rows_(std::move(rows)) {
  for (const auto &column : window.Model()->Columns()) {
    columns_.push_back({column.caption, column.alignment});
    entries_.push_back(column.entry);
  }
  title_ = WindowTitle(window.Config());
  query_ = WindowQuery(window);
}

QString ResultListSnapshot::Cell(size_t row, int column) const {
  // Without data every cell is empty.
  if (!data_) return {};
  // The row index picks a record number from the snapshot's rows, and the column picks the entry
  // saved for that column.
  return platform::ToQString(data_->Engine().Cell((*rows_)[row], entries_[size_t(column)]));
}

// One printout on its way to the printer: a few pages at a time from the event loop.
class ListPrintJob : public QObject {
 public:
  // Parented to the window, so it is deleted with the window if it is still printing. print_
  // refers to list_, which is declared first and so is built before it and destroyed after it.
  ListPrintJob(TForm1 &window, std::unique_ptr<QPrinter> printer,
               std::unique_ptr<ResultListSnapshot> list)
      : QObject(&window), window_(window), printer_(std::move(printer)), list_(std::move(list)),
        print_(*list_, PrintDate()) {}

  ~ListPrintJob() override {
    // A job destroyed in the middle of printing aborts instead of sending a partial printout.
    if (painter_.isActive()) Abort();
  }

  bool Start() {
    // On false nothing is started, and Print deletes the job.
    if (!painter_.begin(printer_.get())) return false;
    const int resolution = printer_->resolution();
    print_.Layout(QRectF(QPointF(0, 0), printer_->pageLayout().paintRectPixels(resolution).size()),
                  resolution);
    // The first slice runs from the event loop, after Start has returned and Print has recorded
    // the job.
    QTimer::singleShot(0, this, [this] { Slice(); });
    return true;
  }

 private:
  void Slice() {
    QElapsedTimer clock;
    clock.start();
    // Pages are painted until about 40 ms have passed; the clock is checked before each page, so
    // every slice paints at least one page.
    while (page_ < print_.PageCount() && clock.elapsed() < kSliceMs) {
      if (page_ > 0) printer_->newPage();
      print_.PaintPage(painter_, page_++);
    }
    if (page_ < print_.PageCount()) {
      // page_ already counts the painted pages, so after three of twelve this reads "Printing page
      // 3 of 12…".
      Show(QCoreApplication::translate("murel::viewer::ResultPrinting", "Printing page %1 of %2…")
               .arg(page_)
               .arg(print_.PageCount()));
      QTimer::singleShot(0, this, [this] { Slice(); });
      return;
    }
    // Ending the painter completes the print job, and the job then deletes itself from the event
    // loop.
    painter_.end();
    Show(QCoreApplication::translate("murel::viewer::ResultPrinting", "Printed %n pages.", nullptr,
                                     print_.PageCount()));
    deleteLater();
  }

  // Nothing half printed goes to the printer, and a printout to a file leaves no file.
  void Abort() {
    printer_->abort();
    painter_.end();
    if (!printer_->outputFileName().isEmpty()) QFile::remove(printer_->outputFileName());
  }

  // Status messages stay for five seconds.
  void Show(const QString &text) { window_.statusBar()->showMessage(text, 5000); }

  TForm1 &window_;
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<ResultListSnapshot> list_;
  ListPrint print_;
  QPainter painter_;
  int page_ = 0;
};

ResultPrinting::ResultPrinting(TForm1 &window, platform::Dialogs &dialogs, QMenu &menu)
    : QObject(&window), window_(window), dialogs_(dialogs) {
  setObjectName(u"ResultPrinting"_s);
  // askPrinter is a replaceable callback; this default shows the print dialog and offers a
  // selection range only when selection is true.
  askPrinter = [this](QPrinter &printer, bool selection) {
    QPrintDialog dialog(&printer, &window_);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, selection);
    return dialog.exec() == QDialog::Accepted;
  };
  ExportPdf1 = new QAction(tr("Export Result as PD&F…"), this);
  ExportPdf1->setObjectName(u"ExportPdf1"_s);
  connect(ExportPdf1, &QAction::triggered, this, [this] { ExportPdf(false); });
  ExportSelectedPdf1 = new QAction(tr("Export Selected Rows as P&DF…"), this);
  ExportSelectedPdf1->setObjectName(u"ExportSelectedPdf1"_s);
  connect(ExportSelectedPdf1, &QAction::triggered, this, [this] { ExportPdf(true); });
  PrintPreview1 = new QAction(tr("Print Pre&view…"), this);
  PrintPreview1->setObjectName(u"PrintPreview1"_s);
  connect(PrintPreview1, &QAction::triggered, this, [this] { PrintPreview(); });
  Print1 = new QAction(tr("&Print…"), this);
  Print1->setObjectName(u"Print1"_s);
  Print1->setShortcut(QKeySequence::Print);
  connect(Print1, &QAction::triggered, this, [this] { Print(); });
  menu.addAction(ExportPdf1);
  menu.addAction(ExportSelectedPdf1);
  menu.addSeparator();
  menu.addAction(PrintPreview1);
  menu.addAction(Print1);
  // The shortcut works wherever the focus is in the window, the menu closed.
  window.addAction(Print1);
}

ResultPrinting::~ResultPrinting() = default;

int ResultPrinting::RunningJobs() const {
  // Entries that have turned null belong to jobs already gone and are not counted.
  return int(std::count_if(jobs_.begin(), jobs_.end(), [](const auto &job) { return !job.isNull(); }));
}

std::shared_ptr<const std::vector<uint32_t>> ResultPrinting::AllRows() const {
  return window_.Model()->SharedRows();
}

std::shared_ptr<const std::vector<uint32_t>> ResultPrinting::SelectedRows() const {
  // A new vector of the selected record numbers, copied at the time of the call.
  return std::make_shared<const std::vector<uint32_t>>(window_.SelectedRecords());
}

void ResultPrinting::PreparePrinter(QPrinter &printer, const PrintableList &list) const {
  printer.setPageSize(QPageSize(LocalePaperSize(QLocale())));
  printer.setDocName(list.Title());
  printer.setCreator(u"Murel"_s);
  // A ListPrint without a date, used only to measure the columns for the orientation.
  const ListPrint print(list, {});
  printer.setPageOrientation(print.BestOrientation(printer.pageLayout(), printer.resolution()));
}

void ResultPrinting::Print() {
  // With no engine or an empty list the command stops with a message, before any printer is set
  // up.
  if (!window_.Engine() || window_.Model()->Rows().empty()) {
    dialogs_.ShowMessage(&window_, tr("The result list is empty: there is nothing to print."));
    return;
  }
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // The printer dialog is prepared from all rows; the snapshot is rebuilt below if the user picks
  // the selection.
  auto list = std::make_unique<ResultListSnapshot>(window_, AllRows());
  PreparePrinter(*printer, *list);
  // The Selection range is offered only when more than one row is selected.
  const bool several = window_.SelectedRecords().size() > 1;
  if (!askPrinter(*printer, several)) return;
  if (several && printer->printRange() == QPrinter::Selection)
    list = std::make_unique<ResultListSnapshot>(window_, SelectedRows());
  auto *job = new ListPrintJob(window_, std::move(printer), std::move(list));
  if (!job->Start()) {
    delete job;
    dialogs_.ShowMessage(&window_, tr("The printer could not be started."));
    return;
  }
  // Null entries are dropped before the new job is added, so jobs_ does not keep growing with
  // finished jobs.
  jobs_.erase(std::remove_if(jobs_.begin(), jobs_.end(), [](const auto &j) { return j.isNull(); }),
              jobs_.end());
  jobs_.emplace_back(job);
}

void ResultPrinting::PrintPreview() {
  if (!window_.Engine() || window_.Model()->Rows().empty()) {
    dialogs_.ShowMessage(&window_, tr("The result list is empty: there is nothing to print."));
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  const ResultListSnapshot list(window_, AllRows());
  PreparePrinter(printer, list);
  QPrintPreviewDialog dialog(&printer, &window_);
  dialog.setObjectName(u"PrintPreviewDialog"_s);
  // The preview asks for painting again when its page setup changes, and each request lays the
  // list out anew for the target. The lambda holds list by reference, and list lives until the
  // modal exec returns.
  connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter *target) {
    platform::WaitCursor wait;
    ListPrint print(list, PrintDate());
    QPainter painter(target);
    print.PaintAll(painter, *target);
  });
  dialog.exec();
}

void ResultPrinting::ExportPdf(bool selectedOnly) {
  if (!window_.Engine()) return;
  auto rows = selectedOnly ? SelectedRows() : AllRows();
  // An export of the selection with nothing selected, or of an empty list, stops here with the
  // matching message.
  if (rows->empty()) {
    dialogs_.ShowMessage(&window_, selectedOnly
                                       ? tr("No rows are selected.")
                                       : tr("The result list is empty: there is nothing to export."));
    return;
  }
  // The save dialog's title is the action's text without its mnemonic ampersand.
  QString path = dialogs_.SaveFileName(&window_, ExportPdf1->text().remove(u'&'), QDir::homePath(),
                                       tr("PDF files (*.pdf)"));
  if (path.isEmpty()) return;
  // A name typed without an extension gets .pdf; a name with any other extension keeps it.
  if (QFileInfo(path).suffix().isEmpty()) path += u".pdf"_s;
  const ResultListSnapshot list(window_, rows);

  std::unique_ptr<QProgressDialog> progress;
  // From 5000 rows a window-modal dialog with a range of 0 to 1000 is used, and it appears only if
  // the export lasts longer than 300 ms.
  if (rows->size() >= kProgressRows) {
    progress = std::make_unique<QProgressDialog>(
        tr("Exporting %n rows…", nullptr, int(rows->size())), tr("Cancel"), 0, 1000, &window_);
    progress->setObjectName(u"ExportProgress"_s);
    progress->setWindowTitle(u"Murel"_s);
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(300);
    // Auto-reset and auto-close are off, so reaching the maximum neither resets nor hides the
    // dialog before the export returns.
    progress->setAutoReset(false);
    progress->setAutoClose(false);
  }
  const double total = double(rows->size());
  try {
    const bool done = WriteListPdf(platform::LocalFilePath(path), list, PrintDate(),
                                   LocalePaperSize(QLocale()), [&](size_t written) {
                                     if (!progress) return true;
                                     // Progress is in thousandths of the rows: 5000 of 12000 rows
                                     // written sets 416.
                                     progress->setValue(int(1000.0 * double(written) / total));
                                     // Cancel makes the callback return false, which stops
                                     // WriteListPdf after the current page.
                                     return !progress->wasCanceled();
                                   });
    // A cancelled export leaves no file behind and an existing one as it was.
    if (!done) return;
  } catch (const Error &e) {
    // A write error is shown as a message, and the status bar is left unchanged.
    dialogs_.ShowMessage(&window_, platform::TranslatedText(e.Text()));
    return;
  }
  window_.statusBar()->showMessage(tr("Exported %n rows to %1", nullptr, int(rows->size())).arg(path),
                                   5000);
}

}  // namespace murel::viewer
