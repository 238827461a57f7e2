// Temporary plain versions of the search engine, the start-up reading and the card entry,
// so the main window builds and runs before their real implementations are merged.
// Straight loops, no speed work. Removed when the real code lands.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "Client/card/detail_card.h"
#include "Client/search/search_engine.h"
#include "Client/startup/viewer_config.h"
#include "formats/error.h"
#include "formats/text.h"

namespace murel::client {

// Upper-cases the text and splits it at every single blank, so doubled, leading or trailing blanks
// yield empty words: "ab  c" gives AB, an empty word and C. Empty input gives no words.
std::vector<std::string> SplitSearchWords(std::string_view searchBoxText) {
  std::vector<std::string> words;
  if (searchBoxText.empty()) return words;
  std::string s = UpperCase(searchBoxText);
  for (char &c : s) {
    if (c == '\xC6') c = '\xE6';
    else if (c == '\xD8') c = '\xF8';
    else if (c == '\xC5') c = '\xE5';
  }
  size_t start = 0;
  for (;;) {
    const size_t blank = s.find(' ', start);
    if (blank == std::string::npos) break;
    words.push_back(s.substr(start, blank - start));
    start = blank + 1;
  }
  words.push_back(s.substr(start));
  return words;
}

struct SearchEngine::Impl {};

SearchEngine::SearchEngine(const LineList &lines, std::string separator,
                           const std::vector<FieldDef> &columns)
    : lines_(lines), separator_(std::move(separator)), columns_(columns), impl_(new Impl) {}

SearchEngine::~SearchEngine() { delete impl_; }

// Returns nullopt when there is no word and every filter is empty; otherwise the indexes, in
// record order, of the lines that pass every word and every filter.
std::optional<std::vector<uint32_t>> SearchEngine::Search(
    std::string_view searchBoxText, const std::vector<std::string> &filterTexts) const {
  const std::vector<std::string> words = SplitSearchWords(searchBoxText);
  const bool anyFilter = std::any_of(filterTexts.begin(), filterTexts.end(),
                                     [](const std::string &f) { return !f.empty(); });
  if (words.empty() && !anyFilter) return std::nullopt;
  std::vector<uint32_t> rows;
  for (size_t r = 0; r < lines_.size(); ++r) {
    const std::string upper = UpperCase(lines_[r]);
    bool ok = true;
    for (const std::string &w : words)
      if (w.empty() || upper.find(w) == std::string::npos) ok = false;
    for (size_t c = 0; ok && c < columns_.size(); ++c) {
      // Filters are indexed like columns_, and a missing or empty entry leaves that column
      // unfiltered. Only the field is upper-cased; the filter text is used as given.
      if (c >= filterTexts.size() || filterTexts[c].empty()) continue;
      const std::string value = UpperCase(ExtractField(lines_[r], columns_[c].Index, separator_));
      if (value.find(filterTexts[c]) == std::string::npos) ok = false;
    }
    if (ok) rows.push_back(uint32_t(r));
  }
  return rows;
}

// Stable, so rows with equal keys keep their incoming order, and an entry outside columns_ leaves
// rows untouched. Bytes compare as unsigned, so bytes from 0x80 up sort after all ASCII.
void SearchEngine::Sort(std::vector<uint32_t> &rows, int entry) const {
  if (entry < 0 || size_t(entry) >= columns_.size()) return;
  std::stable_sort(rows.begin(), rows.end(), [&](uint32_t a, uint32_t b) {
    const std::string ka = UpperCase(Cell(a, entry));
    const std::string kb = UpperCase(Cell(b, entry));
    return std::lexicographical_compare(
        ka.begin(), ka.end(), kb.begin(), kb.end(),
        [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
  });
}

// Offers a non-empty value unless its upper-cased form occurs inside an item offered earlier in
// record order. With "Hanne" before "Ann" the second is dropped, but in the reverse order both
// stay. The result is sorted on upper-cased text, with an empty item first.
std::vector<std::string> SearchEngine::DistinctValues(int32_t fieldIndex) const {
  std::vector<std::string> items;
  std::vector<std::string> upperItems;
  for (size_t r = 0; r < lines_.size(); ++r) {
    const std::string_view v = ExtractField(lines_[r], fieldIndex, separator_);
    const std::string upper = UpperCase(v);
    if (upper.empty()) continue;
    bool contained = false;
    for (const std::string &u : upperItems)
      if (u.find(upper) != std::string::npos) contained = true;
    if (contained) continue;
    items.emplace_back(v);
    upperItems.push_back(upper);
  }
  std::stable_sort(items.begin(), items.end(), [](const std::string &a, const std::string &b) {
    return UpperCase(a) < UpperCase(b);
  });
  items.insert(items.begin(), std::string());
  return items;
}

// Yields an empty view for an out-of-range record or entry; otherwise a view into the stored line.
std::string_view SearchEngine::Cell(uint32_t record, int entry) const {
  if (record >= lines_.size() || entry < 0 || size_t(entry) >= columns_.size()) return {};
  return ExtractField(lines_[record], columns_[size_t(entry)].Index, separator_);
}

// Formats up to two integers, matches then entries. Each % spec may carry an index "n:", "-", a
// width and ".precision", and ends in d, u or x in either case. "%d of %d" with 5 and 120 gives "5
// of 120", "%1:d" gives "120", and "%.3d" with -5 gives "-005". Anything else throws the Error
// built here.
std::string FormatStatus(std::string_view format, int32_t matches, int32_t entries) {
  const Error invalid("Format '" + std::string(format) + "' invalid or incompatible with argument");
  const int32_t args[2] = {matches, entries};
  int next = 0;
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    if (++i >= format.size()) throw invalid;
    if (format[i] == '%') {
      out += '%';
      continue;
    }
    auto number = [&]() {
      int n = -1;
      while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        n = (n < 0 ? 0 : n) * 10 + (format[i] - '0');
        // Caps each number, so a huge width or precision throws instead of building a huge
        // padding.
        if (n > 100000) throw invalid;
        ++i;
      }
      return n;
    };
    // Digits followed by ':' are an argument index and reset the counter; otherwise the position
    // is rewound so the same digits are read again as the width.
    const size_t mark = i;
    int first = number();
    if (i < format.size() && format[i] == ':') {
      next = first < 0 ? 0 : first;
      ++i;
    } else {
      i = mark;
    }
    bool left = false;
    if (i < format.size() && format[i] == '-') {
      left = true;
      ++i;
    }
    const int width = number();
    int precision = -1;
    if (i < format.size() && format[i] == '.') {
      ++i;
      precision = std::max(0, number());
    }
    // A third argument, reached by the counter or by an index, is rejected.
    if (i >= format.size() || next > 1) throw invalid;
    const char type = char(format[i] | 0x20);
    const int32_t value = args[next++];
    std::string digits;
    bool negative = false;
    if (type == 'd') {
      negative = value < 0;
      // Widened before negating, so the lowest int32_t value turns positive without overflow.
      digits = std::to_string(negative ? -int64_t(value) : int64_t(value));
    } else if (type == 'u') {
      // A negative value prints as its 32-bit unsigned form: -1 gives 4294967295.
      digits = std::to_string(uint32_t(value));
    } else if (type == 'x') {
      char buf[16];
      std::snprintf(buf, sizeof buf, "%X", uint32_t(value));
      digits = buf;
    } else {
      throw invalid;
    }
    if (precision >= 0 && int(digits.size()) < precision)
      digits.insert(0, size_t(precision) - digits.size(), '0');
    // The sign goes before the precision zeros; blank padding to the width then goes around the
    // whole.
    if (negative) digits.insert(0, 1, '-');
    if (width > int(digits.size())) {
      const std::string pad(size_t(width) - digits.size(), ' ');
      digits = left ? digits + pad : pad + digits;
    }
    out += digits;
  }
  return out;
}

// Reads the Global settings and up to 51 FIELDn sections. If token 5 of the layout's head record
// fails to convert, it returns at once with error set, and the remaining settings and columns are
// never read.
ViewerConfig ReadViewerConfig(const IniFile &config, const std::string &programDir) {
  ViewerConfig c;
  c.pictureDir = config.ReadString("Global", "PictureDir", programDir);
  // An empty setting falls back to the program directory, and a path that does not end in a
  // backslash gets one.
  if (c.pictureDir.empty()) c.pictureDir = programDir;
  if (c.pictureDir.back() != '\\') c.pictureDir += '\\';
  c.qualifier = config.ReadString("Global", "DetailsSeperator", "{none}");
  c.mailDomain = config.ReadString("Global", "MailDomain", "");
  c.statusFormat = config.ReadString("Global", "Statusbar", c.statusFormat);
  c.searchCaption = config.ReadString("Global", "FullSearch", c.searchCaption);
  c.layout = ReadLayout(config);
  if (!c.layout.empty()) {
    try {
      c.nextObjectId = StrToInt(Token(c.layout[0], 5));
    } catch (const Error &e) {
      c.error = e.what();
      return c;
    }
  }
  c.fieldCount = config.ReadInteger("Global", "FieldCount", 1);
  c.minimize = config.ReadBool("Global", "Minimize", false);
  c.ignoreLine = config.ReadBool("Global", "IgnoreLine", false);
  c.dataFile = config.ReadString("Global", "DataFile", "");
  c.separator = SeparatorFromSetting(config.ReadString("Global", "Seperator", "44"));
  int64_t total = 0;
  const int count = std::clamp(c.fieldCount, 0, 51);
  for (int n = 1; n <= count; ++n) {
    const std::string section = "FIELD" + std::to_string(n);
    FieldDef d;
    d.Index = config.ReadInteger(section, "Index", 0);
    d.Caption = config.ReadString(section, "Caption", "");
    d.Alignment = UpperCase(config.ReadString(section, "Alignment", "LEFT"));
    d.Dropdown = UpperCase(config.ReadString(section, "Dropdown", "-")) == "TRUE";
    d.Visible = UpperCase(config.ReadString(section, "Visible", "-")) == "TRUE";
    d.Width = config.ReadInteger(section, "Width", 0);
    // A hidden column counts no width. visibleEntries keeps only the visible columns, by their
    // zero-based position in columns.
    if (!d.Visible) d.Width = 0;
    total += d.Width;
    if (d.Visible) c.visibleEntries.push_back(n - 1);
    c.columns.push_back(std::move(d));
  }
  // A sum of zero is stored as 1, so the total is never zero.
  c.totalColumnWidth = total == 0 ? 1 : int32_t(total);
  return c;
}

LineList LoadViewerLines(const std::string &dataPath, const ViewerConfig &config) {
  std::error_code ec;
  // A missing data file, or one whose existence cannot be checked, gives an empty list rather than
  // an error.
  if (!std::filesystem::exists(dataPath, ec)) return LineList();
  LineList lines = LineList::Load(dataPath);
  PrepareLines(lines, config.ignoreLine, config.separator, config.qualifier);
  return lines;
}


}  // namespace murel::client
