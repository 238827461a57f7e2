#pragma once
// PDF files written through the one atomic writer: a QPdfWriter streams into the
// temporary file of an AtomicFile, so a cancelled or failed export leaves no file and an
// older file of the same name as it was.
#include <QIODevice>
#include <QPageLayout>
#include <QString>
#include <memory>
#include <optional>

#include "formats/error.h"
#include "viewer/print/list_print.h"

class QPdfWriter;

namespace murel {
class AtomicFile;
}

namespace murel::viewer {

// A write-only device over an AtomicFile. A failed write is kept (the PDF engine cannot
// take an exception) and thrown by Check.
class AtomicFileDevice : public QIODevice {
 public:
  explicit AtomicFileDevice(AtomicFile &file);
  bool isSequential() const override { return true; }
  // Throws the first write error, if there was one.
  void Check() const;

 protected:
  qint64 readData(char *data, qint64 maxSize) override;
  qint64 writeData(const char *data, qint64 size) override;

 private:
  AtomicFile &file_;
  std::optional<Error> error_;
};

// A PDF writer over the device: the given paper and orientation, 15 mm margins, 300 dpi,
// title and creator set.
std::unique_ptr<QPdfWriter> NewPdfWriter(QIODevice &device, const QString &title,
                                         QPageSize::PageSizeId paper,
                                         QPageLayout::Orientation orientation);

// Writes the list as a PDF file at path: the paper given, portrait or landscape as the
// columns need. False when progress stopped it: then no file is written and an older file
// stays as it was. Throws Error when the file cannot be written.
bool WriteListPdf(const std::string &path, const PrintableList &list, const QString &date,
                  QPageSize::PageSizeId paper, const PrintProgress &progress = {});

}  // namespace murel::viewer
