// Delimiter choices, line splitting and the column count of the fields wizard.
#include "editor/dialogs/sample_split.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "editor/rule_text.h"
#include "formats/error.h"

namespace murel::editor {

// The size comes from fstat once the file is open and pread reads up to that many bytes at
// explicit offsets, so bytes appended later are not read. O_NONBLOCK makes opening a pipe return
// at once so that the S_ISREG test below can refuse it. Every error path closes the descriptor
// before it throws.
LineList ReadSampleFile(const std::string &path, TextEncoding encoding) {
  // Without waiting: opening a pipe for reading would wait for a writer.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw Error(Message(MUREL_TEXT("murel::DataFile", "Cannot open file %1"), {path}));
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    close(fd);
    throw Error(Message(MUREL_TEXT("murel::DataFile", "Cannot open file %1"), {path}));
  }
  if (!S_ISREG(st.st_mode)) {
    close(fd);
    if (S_ISDIR(st.st_mode))
      throw Error(Message(
          MUREL_TEXT("murel::editor::SampleSplit", "'%1' is a folder, not a text file."), {path}));
    throw Error(
        Message(MUREL_TEXT("murel::editor::SampleSplit", "'%1' is not a regular file."), {path}));
  }
  // The buffer is sized to the length seen at open. If a read returns 0 early, the resize after
  // the loop trims the unread tail.
  std::string text(size_t(st.st_size), '\0');
  size_t used = 0;
  while (used < text.size()) {
    const ssize_t n = pread(fd, text.data() + used, text.size() - used, off_t(used));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      throw Error(Message(MUREL_TEXT("murel::DataFile", "Cannot open file %1"), {path}));
    }
    if (n == 0) break;  // the file shrank meanwhile
    used += size_t(n);
  }
  close(fd);
  text.resize(used);
  // Text with a zero byte is refused before any line is built from it.
  if (text.find('\0') != std::string::npos)
    throw Error(
        Message(MUREL_TEXT("murel::editor::SampleSplit", "'%1' is not a text file."), {path}));
  return LineList::FromText(text, encoding);
}

// Up to and including kMaxSampleColumns columns the plain question is asked. Above that, the
// question states both counts, the sample's columns first and then the limit.
std::string ImportHeadersQuestion(size_t columns) {
  if (columns <= kMaxSampleColumns)
    return Translated(MUREL_TEXT("murel::editor::SampleSplit", "Import all headers to fieldlist?"));
  return Translated(
      MUREL_TEXT("murel::editor::SampleSplit",
                 "The sample has %1 columns; a field list holds at most %2. Import the "
                 "headers of the first %2 to fieldlist?"),
      {std::to_string(columns), std::to_string(kMaxSampleColumns)});
}

// substr clamps to the field's length, so a field shorter than kMaxSampleFieldBytes comes back
// whole.
std::string_view ShownField(std::string_view field) {
  return field.substr(0, kMaxSampleFieldBytes);
}

// For Other, only the first character counts: "ab" splits at 'a', and an empty edit gives no
// delimiter.
std::optional<char> DelimiterCharacter(DelimiterChoice choice, std::string_view otherText) {
  switch (choice) {
    case DelimiterChoice::Tab:
      return '\t';
    case DelimiterChoice::Semicolon:
      return ';';
    case DelimiterChoice::Comma:
      return ',';
    case DelimiterChoice::Space:
      return ' ';
    case DelimiterChoice::Other:
      break;
  }
  if (otherText.empty()) return std::nullopt;
  return otherText.front();
}

// Blank and tab always become "32" and "9", and a zero character becomes "0". Any other character
// is written as itself only when SeparatorFromSetting gives back the same one-character text. The
// cast to unsigned char keeps codes of bytes above 127 positive.
std::string GlobalSeparator(DelimiterChoice choice, std::string_view otherText) {
  const std::optional<char> c = DelimiterCharacter(choice, otherText);
  if (!c) return {};
  const std::string itself(1, *c);
  // Settings readers trim blanks around a value, and a value that reads as a number is a
  // character code: such characters are written as their code.
  const bool trimmed = *c == ' ' || *c == '\t';
  if (!trimmed && *c != '\0' && SeparatorFromSetting(itself) == itself) return itself;
  return std::to_string(static_cast<unsigned char>(*c));
}

std::optional<char> QualifierCharacter(std::string_view entry) {
  if (entry == kNoQualifier || entry.empty()) return std::nullopt;
  return entry.front();
}

// Every occurrence is dropped, not only those at field ends. With a double quote as the qualifier,
// a"b becomes ab.
std::string WithoutQualifier(std::string_view line, std::optional<char> qualifier) {
  std::string out(line);
  if (qualifier) out.erase(std::remove(out.begin(), out.end(), *qualifier), out.end());
  return out;
}

// Counting the delimiters and subtracting one for a trailing delimiter: "a;b;" has 2 delimiters
// and ends in one, so it has 2 fields. "" has 0 delimiters and gives 1. back() is reached only
// when a delimiter exists, so the line is never empty there.
size_t FieldCount(std::string_view line, char delimiter) {
  const size_t delimiters = size_t(std::count(line.begin(), line.end(), delimiter));
  if (delimiters > 0 && line.back() == delimiter) return delimiters;
  return delimiters + 1;
}

// ExtractField counts fields from 1 as an int32_t. A column of INT32_MAX or more would overflow
// column + 1, so it returns empty instead.
std::string_view SampleField(std::string_view line, char delimiter, size_t column) {
  const std::string separator(1, delimiter);
  if (column >= size_t(INT32_MAX)) return {};
  return ExtractField(line, int32_t(column + 1), separator);
}

// The qualifier is removed once for the whole line. FieldCount and SampleField then both work on
// that same cleaned copy.
std::vector<std::string> SplitSampleLine(std::string_view line, char delimiter,
                                         std::optional<char> qualifier) {
  const std::string clean = WithoutQualifier(line, qualifier);
  const size_t count = FieldCount(clean, delimiter);
  std::vector<std::string> fields;
  fields.reserve(count);
  for (size_t c = 0; c < count; ++c) fields.emplace_back(SampleField(clean, delimiter, c));
  return fields;
}

// Works on the raw line buffer without copying lines or removing qualifiers. Since qualifier and
// delimiter differ here, removal would not change the delimiter count. Lines without the delimiter
// are skipped, so columns stays at least 1. Example with ';' and '"': a;"" has 1 delimiter, so 2
// fields. The trailing quotes are stepped over, the character before them is ';', so it counts 1
// field, as FieldCount of the cleaned "a;" does.
SampleShape MeasureSample(const LineList &lines, char delimiter, std::optional<char> qualifier) {
  SampleShape shape;
  // Removing the qualifier changes which delimiters a line holds only when both are the
  // same character: then none is left.
  if (qualifier && *qualifier == delimiter) return shape;
  // Line i is the lengths[i] bytes at data + starts[i] in one shared buffer.
  const char *data = lines.Data();
  const auto &starts = lines.Starts();
  const auto &lengths = lines.Lengths();
  for (size_t i = 0; i < lines.size(); ++i) {
    const char *begin = data + starts[i];
    const char *end = begin + lengths[i];
    if (!std::memchr(begin, delimiter, lengths[i])) continue;
    shape.delimited = true;
    size_t fields = size_t(std::count(begin, end, delimiter)) + 1;
    // An empty text after a closing delimiter is no field; a qualifier standing between
    // the last delimiter and the end leaves that text empty as well.
    const char *last = end;
    while (last != begin && qualifier && last[-1] == *qualifier) --last;
    if (last != begin && last[-1] == delimiter) --fields;
    shape.columns = std::max(shape.columns, fields);
  }
  return shape;
}

// Index counts from 1, so column 0 becomes "1".
FieldRow WizardFieldRow(size_t column, std::string caption) {
  return FieldRow{std::to_string(column + 1), std::move(caption), "100", "False", "False", "Left"};
}

}  // namespace murel::editor
