/*
 * Runs the pdftotext, pdfinfo and pdftoppm tools as child processes and reads back what they print
 * or write. Each public function goes through Run, which waits for the tool and reports whether it
 * ended normally with exit code 0. On any failure a function returns its empty or default result
 * rather than throwing, so a test checks the result itself.
 */
#include "tests/common/pdf_reading.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace murel::test {

namespace {

// Waits up to 600000 ms, ten minutes. Standard output is returned even when ok is false.
QString Run(const QString &program, const QStringList &arguments, bool *ok = nullptr) {
  QProcess process;
  process.start(program, arguments);
  const bool finished = process.waitForFinished(600000);
  if (ok) *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

std::vector<QString> PdfPages(const std::string &path) {
  bool ok = false;
  const QString text =
      Run(u"pdftotext"_s, {u"-layout"_s, u"-enc"_s, u"UTF-8"_s, QString::fromStdString(path), u"-"_s}, &ok);
  if (!ok) return {};
  // Form feeds separate the pages: "A\fB\f" splits into "A", "B" and "", and the empty last piece
  // is dropped below.
  QStringList pages = text.split(u'\f');
  // pdftotext ends the last page with a form feed too.
  if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
  return {pages.begin(), pages.end()};
}

PdfInfo ReadPdfInfo(const std::string &path) {
  PdfInfo info;
  bool ok = false;
  const QString text = Run(u"pdfinfo"_s, {QString::fromStdString(path)}, &ok);
  // On failure pages stays 0 and the size and title stay empty.
  if (!ok) return info;
  // MultilineOption makes ^ match at each line start of the report, not only at the start of the
  // text.
  const auto pages = QRegularExpression(u"^Pages:\\s+(\\d+)"_s, QRegularExpression::MultilineOption).match(text);
  if (pages.hasMatch()) info.pages = pages.captured(1).toInt();
  const auto size = QRegularExpression(u"^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"_s,
                                       QRegularExpression::MultilineOption)
                        .match(text);
  if (size.hasMatch()) info.pageSize = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
  const auto title = QRegularExpression(u"^Title:\\s+(.*)$"_s, QRegularExpression::MultilineOption).match(text);
  if (title.hasMatch()) info.title = title.captured(1).trimmed();
  return info;
}

bool RenderPdfPage(const std::string &path, int page, int dpi, const std::string &pngPath) {
  QString base = QString::fromStdString(pngPath);
  // pdftoppm adds ".png" to the base name itself under -singlefile, so "out.png" is passed as
  // "out" and written back as out.png.
  if (base.endsWith(u".png"_s)) base.chop(4);
  bool ok = false;
  Run(u"pdftoppm"_s,
      {u"-png"_s, u"-r"_s, QString::number(dpi), u"-f"_s, QString::number(page), u"-l"_s,
       QString::number(page), u"-singlefile"_s, QString::fromStdString(path), base},
      &ok);
  // Success also needs the expected file to exist, not only a clean exit.
  return ok && QFile::exists(QString::fromStdString(pngPath));
}

}  // namespace murel::test
