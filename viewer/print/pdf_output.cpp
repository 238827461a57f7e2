/*
 * Streams a PDF into an AtomicFile. AtomicFileDevice adapts the file to a QIODevice and keeps the
 * first write error, NewPdfWriter sets up paper, margins and resolution, and WriteListPdf paints a
 * ListPrint through it and commits the file only after a complete run with no write error.
 */
#include "viewer/print/pdf_output.h"

#include <QMarginsF>
#include <QPainter>
#include <QPdfWriter>

#include "formats/atomic_file.h"

using namespace Qt::StringLiterals;

namespace murel::viewer {

namespace {
constexpr int kPdfResolution = 300;
constexpr double kMarginMm = 15;
}  // namespace

AtomicFileDevice::AtomicFileDevice(AtomicFile &file) : file_(file) {
  // Opened at construction, so the device is ready to write when it is handed to the writer.
  open(QIODevice::WriteOnly);
}

void AtomicFileDevice::Check() const {
  if (error_) throw *error_;
}

qint64 AtomicFileDevice::readData(char *, qint64) { return -1; }

qint64 AtomicFileDevice::writeData(const char *data, qint64 size) {
  // After the first failure every later write fails at once, and error_ keeps that first error for
  // Check.
  if (error_) return -1;
  try {
    file_.Write(std::string_view(data, size_t(size)));
  } catch (const Error &e) {
    error_ = e;
    return -1;
  }
  return size;
}

std::unique_ptr<QPdfWriter> NewPdfWriter(QIODevice &device, const QString &title,
                                         QPageSize::PageSizeId paper,
                                         QPageLayout::Orientation orientation) {
  auto writer = std::make_unique<QPdfWriter>(&device);
  writer->setResolution(kPdfResolution);
  writer->setPageLayout(QPageLayout(QPageSize(paper), orientation,
                                    QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                    QPageLayout::Millimeter));
  writer->setTitle(title);
  writer->setCreator(u"Murel"_s);
  return writer;
}

bool WriteListPdf(const std::string &path, const PrintableList &list, const QString &date,
                  QPageSize::PageSizeId paper, const PrintProgress &progress) {
  AtomicFile file(path);
  AtomicFileDevice device(file);
  ListPrint print(list, date);
  const std::unique_ptr<QPdfWriter> writer =
      NewPdfWriter(device, list.Title(), paper, QPageLayout::Portrait);
  // Orientation is chosen once the writer exists, so BestOrientation measures on its real paper
  // and margins at 300 dpi.
  writer->setPageOrientation(print.BestOrientation(writer->pageLayout(), writer->resolution()));
  QPainter painter;
  if (!painter.begin(writer.get())) {
    // A stored write error is thrown before the generic message.
    device.Check();
    throw Error("Unable to write to " + path);
  }
  const bool done = print.PaintAll(painter, *writer, progress);
  painter.end();
  // Checked after end, which writes the last of the PDF, so a failure there also throws before
  // Commit.
  device.Check();
  // A stopped run returns without Commit.
  if (!done) return false;
  file.Commit();
  return true;
}

}  // namespace murel::viewer
