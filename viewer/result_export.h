#pragma once
// Taking the result list elsewhere: rows as tab-separated text for the clipboard (pasted
// into a spreadsheet each value becomes a cell) and as a CSV file with a header of the
// column captions, quoted as RFC 4180 says, in UTF-8 with a byte-order mark or in
// Windows-1252. Plain bytes, no widgets.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace murel {
class AtomicFile;
}

namespace murel::viewer {

class SearchEngine;

enum class CsvEncoding { Utf8WithBom, Windows1252 };

// How an export file is written: its encoding and the character between values.
struct CsvFormat {
  CsvEncoding encoding = CsvEncoding::Utf8WithBom;
  char separator = ',';
  bool operator==(const CsvFormat &) const = default;
};

// The separators offered, the locale's first: where the decimal separator is a comma,
// spreadsheets expect semicolons; then the comma and the tab.
std::vector<char> CsvSeparators(char decimalPoint);

// Appends one CSV field (Windows-1252 text) in the chosen encoding: quoted, with its
// quotes doubled, when it holds the separator, a quote, a line break or a leading or
// trailing blank; as it is otherwise.
void AppendCsvField(std::string &out, std::string_view cp1252, CsvEncoding encoding,
                    char separator = ',');

// One CSV record of the fields, ended by CR LF.
std::string CsvRecord(const std::vector<std::string_view> &fields, CsvEncoding encoding,
                      char separator = ',');

// Rows as tab-separated Windows-1252 text, one line per row (LF-ended). A tab or line break
// inside a value becomes a blank, so every value stays one cell.
std::string TabSeparatedRows(const SearchEngine &engine, const std::vector<uint32_t> &records,
                             const std::vector<int> &entries);

// Called every few thousand rows with the rows written so far; false stops the export.
using ExportProgress = std::function<bool(size_t rowsWritten)>;

// Writes the header (captions, Windows-1252) and one record per row (the values of the
// column table entries) to file, with the byte-order mark first for UTF-8. Returns false
// when progress stopped it (the file is then left uncommitted). Throws Error when the file
// cannot be written.
bool WriteCsv(AtomicFile &file, const SearchEngine &engine, const std::vector<uint32_t> &records,
              const std::vector<int> &entries, const std::vector<std::string> &captions,
              CsvFormat format, const ExportProgress &progress);

}  // namespace murel::viewer
