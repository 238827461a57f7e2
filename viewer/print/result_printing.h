#pragma once
// File > Print…, Print Preview… and Export Result as PDF… of the main window: the result
// list as the window shows it, read through PrintableList. A printout runs in slices of
// a few pages between the window's events, so the window stays usable while a long list
// goes to the printer; a PDF export shows progress and can be cancelled from a few
// thousand rows, as the CSV export does.
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "viewer/core/data_set.h"
#include "viewer/print/list_print.h"

class QAction;
class QMenu;
class QPrinter;

namespace murel::platform {
class Dialogs;
}

namespace murel::viewer {

class SearchEngine;
class TForm1;

// The result list of a window at one moment: its columns, the rows given (the whole
// result or the selected rows), the window's title and query. The rows and the data set
// they belong to are held, so a search or a reload meanwhile does not change a printout
// under way.
class ResultListSnapshot : public PrintableList {
 public:
  ResultListSnapshot(const TForm1 &window, std::shared_ptr<const std::vector<uint32_t>> rows);

  std::vector<PrintColumn> Columns() const override { return columns_; }
  size_t RowCount() const override { return rows_->size(); }
  QString Cell(size_t row, int column) const override;
  QString Title() const override { return title_; }
  QString Query() const override { return query_; }

 private:
  DataSetPtr data_;
  std::shared_ptr<const std::vector<uint32_t>> rows_;
  std::vector<PrintColumn> columns_;
  std::vector<int> entries_;
  QString title_;
  QString query_;
};

class ListPrintJob;

class ResultPrinting : public QObject {
  Q_OBJECT
 public:
  // Adds the actions to menu (after its last export item) and Ctrl+P.
  ResultPrinting(TForm1 &window, platform::Dialogs &dialogs, QMenu &menu);
  ~ResultPrinting() override;

  // The printer dialog: true when the user chose to print. selection tells whether
  // several rows are selected, so that "Selection" can be offered. Tests replace it.
  std::function<bool(QPrinter &printer, bool selection)> askPrinter;

  void Print();
  void PrintPreview();
  // Writes the whole result (or the selected rows) as a PDF file the user names.
  void ExportPdf(bool selectedOnly);

  // Printouts still running.
  int RunningJobs() const;

  QAction *Print1 = nullptr;
  QAction *PrintPreview1 = nullptr;
  QAction *ExportPdf1 = nullptr;
  QAction *ExportSelectedPdf1 = nullptr;

 private:
  std::shared_ptr<const std::vector<uint32_t>> AllRows() const;
  std::shared_ptr<const std::vector<uint32_t>> SelectedRows() const;
  void PreparePrinter(QPrinter &printer, const PrintableList &list) const;

  TForm1 &window_;
  platform::Dialogs &dialogs_;
  std::vector<QPointer<ListPrintJob>> jobs_;
};

// Today's date as the pages show it, in the user's locale.
QString PrintDate();

}  // namespace murel::viewer
