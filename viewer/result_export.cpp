/*
 * Turns result rows into bytes for the clipboard and for CSV files. WriteCsv reads each row's
 * cells through SearchEngine::RowCells and writes them with AppendCsvField, which asks NeedsQuotes
 * whether to quote and passes each run of bytes to AppendEncoded. Output gathers in one chunk that
 * goes to the AtomicFile every kProgressRows rows, so memory stays bounded and the progress
 * callback can stop the export between chunks.
 */
#include "viewer/result_export.h"

#include "formats/atomic_file.h"
#include "formats/text.h"
#include "viewer/search/search_engine.h"

namespace murel::viewer {

namespace {

// Rows between two progress calls.
constexpr size_t kProgressRows = 16384;

bool NeedsQuotes(std::string_view text, char separator) {
  if (text.empty()) return false;
  // A leading or trailing blank is quoted too, so the value keeps it.
  if (text.front() == ' ' || text.back() == ' ') return true;
  const char special[] = {separator, '"', '\r', '\n'};
  return text.find_first_of(std::string_view(special, sizeof special)) != std::string_view::npos;
}

void AppendEncoded(std::string &out, std::string_view cp1252, CsvEncoding encoding) {
  if (encoding == CsvEncoding::Windows1252) {
    out.append(cp1252);
    return;
  }
  for (char c : cp1252) {
    if (static_cast<unsigned char>(c) < 0x80) {
      out += c;
      continue;
    }
    const char32_t code = Cp1252ToUnicode(static_cast<unsigned char>(c));
    // A code point below U+0800 takes two bytes, any other three; both branches end with the
    // continuation byte appended below. For example, U+00E6 gives 0xC3 0xA6.
    if (code < 0x800) {
      out += char(0xC0 | (code >> 6));
    } else {
      out += char(0xE0 | (code >> 12));
      out += char(0x80 | ((code >> 6) & 0x3F));
    }
    out += char(0x80 | (code & 0x3F));
  }
}

}  // namespace

std::vector<char> CsvSeparators(char decimalPoint) {
  // With a comma as decimal point, the semicolon comes first, because the comma would clash with
  // numbers.
  if (decimalPoint == ',') return {';', ',', '\t'};
  return {',', '\t'};
}

void AppendCsvField(std::string &out, std::string_view cp1252, CsvEncoding encoding,
                    char separator) {
  if (!NeedsQuotes(cp1252, separator)) {
    AppendEncoded(out, cp1252, encoding);
    return;
  }
  out += '"';
  size_t start = 0;
  // Each slice is written up to and including its quote, and then one more quote is added, so a"b
  // becomes "a""b".
  for (size_t quote = cp1252.find('"'); quote != std::string_view::npos;
       quote = cp1252.find('"', start)) {
    AppendEncoded(out, cp1252.substr(start, quote + 1 - start), encoding);
    out += '"';
    start = quote + 1;
  }
  AppendEncoded(out, cp1252.substr(start), encoding);
  out += '"';
}

std::string CsvRecord(const std::vector<std::string_view> &fields, CsvEncoding encoding,
                      char separator) {
  std::string out;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) out += separator;
    AppendCsvField(out, fields[i], encoding, separator);
  }
  out += "\r\n";
  return out;
}

std::string TabSeparatedRows(const SearchEngine &engine, const std::vector<uint32_t> &records,
                             const std::vector<int> &entries) {
  std::string out;
  std::vector<std::string_view> cells;
  for (uint32_t record : records) {
    engine.RowCells(record, entries, cells);
    for (size_t i = 0; i < cells.size(); ++i) {
      if (i) out += '\t';
      // Flattening these three bytes keeps one line per row and one cell per value.
      for (char c : cells[i]) out += (c == '\t' || c == '\r' || c == '\n') ? ' ' : c;
    }
    out += '\n';
  }
  return out;
}

bool WriteCsv(AtomicFile &file, const SearchEngine &engine, const std::vector<uint32_t> &records,
              const std::vector<int> &entries, const std::vector<std::string> &captions,
              CsvFormat format, const ExportProgress &progress) {
  const CsvEncoding encoding = format.encoding;
  std::string chunk;
  if (encoding == CsvEncoding::Utf8WithBom) chunk = "\xEF\xBB\xBF";
  // The caption views are reused as the buffer that RowCells refills for every row.
  std::vector<std::string_view> cells(captions.begin(), captions.end());
  chunk += CsvRecord(cells, encoding, format.separator);
  for (size_t i = 0; i < records.size(); ++i) {
    engine.RowCells(records[i], entries, cells);
    for (size_t k = 0; k < cells.size(); ++k) {
      if (k) chunk += format.separator;
      AppendCsvField(chunk, cells[k], encoding, format.separator);
    }
    chunk += "\r\n";
    // After every 16384 rows the chunk is written before progress is asked, so a stop leaves only
    // whole rows in the file.
    if ((i + 1) % kProgressRows == 0) {
      file.Write(chunk);
      chunk.clear();
      if (progress && !progress(i + 1)) return false;
    }
  }
  file.Write(chunk);
  // Progress is called once more with the full count, twice at the same count when it is a
  // multiple of kProgressRows.
  if (progress && !progress(records.size())) return false;
  return true;
}

}  // namespace murel::viewer
