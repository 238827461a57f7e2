// The main window's ways to take the result elsewhere (copy rows, export as CSV), the
// Clear filters action, search while typing, F6 between the panes and the dragging of
// column widths on the header buttons' edges.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "formats/atomic_file.h"
#include "formats/error.h"
#include "platform/dialogs.h"
#include "platform/qt_text.h"
#include "platform/translations.h"
#include "viewer/filter_combo.h"
#include "viewer/main_window.h"
#include "viewer/result_export.h"
#include "viewer/result_model.h"

using namespace Qt::StringLiterals;

namespace murel::viewer {

namespace {

// From this many rows an export shows its progress and can be cancelled.
constexpr size_t kProgressRows = 50000;
// Pixels at a header button's right edge that grab the column's edge.
constexpr int kEdgeGrip = 4;
constexpr int kMinColumnWidth = 8;

}  // namespace

void TForm1::CopyRows() {
  const std::vector<uint32_t> records = SelectedRecords();
  const DataSetPtr data = model_->Data();
  if (records.empty() || !data) return;
  std::vector<int> entries;
  for (const auto &column : model_->Columns()) entries.push_back(column.entry);
  platform::WaitCursor wait;
  QApplication::clipboard()->setText(platform::ToQString(TabSeparatedRows(data->Engine(), records, entries)));
}

void TForm1::ExportResult(bool selectedOnly) {
  // The rows are record numbers of the data set the list shows: the export holds it, and
  // reads its lines to the end whatever replaces it meanwhile.
  const DataSetPtr data = model_->Data();
  if (!data) return;
  const std::vector<uint32_t> records = selectedOnly ? SelectedRecords() : model_->Rows();
  if (records.empty()) {
    dialogs_.ShowMessage(this, selectedOnly
                                   ? tr("No rows are selected.")
                                   : tr("The result list is empty: there is nothing to export."));
    return;
  }
  // Each encoding with each separator, the locale's separator first.
  std::vector<std::pair<QString, CsvFormat>> types;
  const QString decimal = QLocale().decimalPoint();
  for (const CsvEncoding encoding : {CsvEncoding::Utf8WithBom, CsvEncoding::Windows1252}) {
    for (const char separator : CsvSeparators(decimal == u","_s ? ',' : '.')) {
      const QString by = separator == ';'   ? tr("semicolons")
                         : separator == ',' ? tr("commas")
                                            : tr("tabs");
      const QString type = encoding == CsvEncoding::Windows1252
                               ? tr("CSV, Windows-1252, separated by %1 (*.csv)").arg(by)
                               : tr("CSV, UTF-8, separated by %1 (*.csv)").arg(by);
      types.emplace_back(type, CsvFormat{encoding, separator});
    }
  }
  QStringList filters;
  for (const auto &type : types) filters << type.first;
  QString chosen;
  QString path = dialogs_.SaveFileNameOfType(this, ExportResult1->text().remove(u'&'),
                                             QDir::homePath(), filters.join(u";;"_s), chosen);
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) path += u".csv"_s;
  CsvFormat format = types.front().second;
  for (const auto &type : types)
    if (type.first == chosen) format = type.second;

  std::vector<int> entries;
  std::vector<std::string> captions;
  for (const auto &column : model_->Columns()) {
    entries.push_back(column.entry);
    captions.push_back(data->Config().columns[size_t(column.entry)].Caption);
  }
  std::unique_ptr<QProgressDialog> progress;
  if (records.size() >= kProgressRows) {
    progress = std::make_unique<QProgressDialog>(
        tr("Exporting %n rows…", nullptr, int(records.size())), tr("Cancel"), 0, 1000, this);
    progress->setObjectName(u"ExportProgress"_s);
    progress->setWindowTitle(u"Murel"_s);
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(300);
    progress->setAutoReset(false);
    progress->setAutoClose(false);
  }
  const double total = double(records.size());
  try {
    AtomicFile file(platform::LocalFilePath(path));
    const bool done = WriteCsv(file, data->Engine(), records, entries, captions, format,
                               [&](size_t written) {
                                 if (!progress) return true;
                                 progress->setValue(int(1000.0 * double(written) / total));
                                 return !progress->wasCanceled();
                               });
    // A cancelled export leaves no file behind and an existing one as it was.
    if (!done) return;
    file.Commit();
  } catch (const Error &e) {
    dialogs_.ShowMessage(this, platform::TranslatedText(e.Text()));
    return;
  }
  StatusBar1->showMessage(tr("Exported %n rows to %1", nullptr, int(records.size())).arg(path),
                          5000);
}

void TForm1::ClearFilters() {
  typingTimer_->stop();
  Edit1->clear();
  for (QWidget *box : filterBoxes_) {
    if (auto *edit = qobject_cast<QLineEdit *>(box)) {
      edit->clear();
    } else if (auto *combo = qobject_cast<FilterCombo *>(box)) {
      combo->SetChoices({});
    }
  }
  // Nothing to search for: the list empties as an empty search leaves it.
  RunSearch();
  Edit1->setFocus(Qt::ShortcutFocusReason);
  ScheduleStateSave();
}

bool TForm1::SearchWhileTyping() const { return SearchWhileTyping1->isChecked(); }

void TForm1::SetSearchWhileTyping(bool on) { SearchWhileTyping1->setChecked(on); }

void TForm1::CycleFocus() {
  QWidget *focus = QApplication::focusWidget();
  auto inFilters = [&] {
    return std::any_of(filterBoxes_.begin(), filterBoxes_.end(),
                       [&](QWidget *box) { return focus && (focus == box || box->isAncestorOf(focus)); });
  };
  if (focus == MainView) {
    // The filters, from the first; the search box when there are none.
    auto first = std::find_if(filterBoxes_.begin(), filterBoxes_.end(),
                              [](QWidget *box) { return box->isEnabled() && box->isVisible(); });
    if (first != filterBoxes_.end()) {
      (*first)->setFocus(Qt::OtherFocusReason);
      return;
    }
    Edit1->setFocus(Qt::OtherFocusReason);
  } else if (inFilters()) {
    Edit1->setFocus(Qt::OtherFocusReason);
  } else {
    // The list takes the focus with its selection as it is.
    MainView->setFocus(Qt::OtherFocusReason);
  }
}

bool TForm1::DragColumnEdge(QToolButton *button, QEvent *event) {
  const int column = button->property("tag").toInt();
  if (column < 0 || size_t(column) >= draggedWidths_.size()) return false;
  switch (event->type()) {
    case QEvent::MouseMove: {
      auto *mouse = static_cast<QMouseEvent *>(event);
      if (dragColumn_ >= 0) {
        const int width = std::max(kMinColumnWidth, dragStartWidth_ + int(mouse->globalPosition().x()) - dragStartX_);
        draggedWidths_[size_t(dragColumn_)] = width;
        FitColumns();
        return true;
      }
      if (mouse->position().x() >= button->width() - kEdgeGrip) button->setCursor(Qt::SplitHCursor);
      else button->unsetCursor();
      return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto *mouse = static_cast<QMouseEvent *>(event);
      if (mouse->button() != Qt::LeftButton || mouse->position().x() < button->width() - kEdgeGrip)
        return false;
      if (event->type() == QEvent::MouseButtonDblClick) {
        // A double click on the edge gives the column back to its weight.
        draggedWidths_[size_t(column)] = -1;
        FitColumns();
        ScheduleStateSave();
        return true;
      }
      dragColumn_ = column;
      dragStartX_ = int(mouse->globalPosition().x());
      dragStartWidth_ = MainView->columnWidth(column);
      return true;
    }
    case QEvent::MouseButtonRelease:
      if (dragColumn_ < 0) return false;
      dragColumn_ = -1;
      ScheduleStateSave();
      return true;
    default:
      return false;
  }
}

}  // namespace murel::viewer
