#pragma once
// Reading a PDF back as a reader would: its text page by page (pdftotext), its page count
// and page size (pdfinfo), a page as a picture (pdftoppm).
#include <QSizeF>
#include <QString>
#include <string>
#include <vector>

namespace murel::test {

// The text of every page, in reading order with the layout kept; empty when the file
// cannot be read.
std::vector<QString> PdfPages(const std::string &path);

struct PdfInfo {
  int pages = 0;
  QSizeF pageSize;  // points, of the first page
  QString title;
};
PdfInfo ReadPdfInfo(const std::string &path);

// Renders page (from 1) at dpi into a PNG file at pngPath; false on failure.
bool RenderPdfPage(const std::string &path, int page, int dpi, const std::string &pngPath);

}  // namespace murel::test
