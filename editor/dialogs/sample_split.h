#pragma once
// The fields wizard's rules without widgets: the delimiter choices and the separator
// text each one sets in the global settings, the text qualifier, how a sample line splits
// into fields (as the viewer reads a record line), the number of columns of a sample and
// the field rows Create fields appends.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/project_file.h"

#include "formats/data_file.h"

namespace murel::editor {

// The most columns the wizard shows of a sample and Create fields appends: as many as the
// field list holds (a line of a million delimiters would otherwise become a million
// field rows).
constexpr size_t kMaxSampleColumns = size_t(kMaxFieldRows);
// The most bytes of one field the grid shows and a created caption takes: a sample of
// one long line shows at once.
constexpr size_t kMaxSampleFieldBytes = 1000;

// Reads a sample file as the text it held when it was opened (a file still being written
// to is read up to that size). Throws murel::Error with the message to show for a file
// that cannot be read, a folder, a file that is not a regular file (a pipe waits for a
// writer; it is refused at once) and a file holding a zero byte (not text).
LineList ReadSampleFile(const std::string &path,
                        TextEncoding encoding = TextEncoding::Automatic);

// The question of Create fields for a sample of this many columns, in the user's language:
// whether to import all headers, or, for more than kMaxSampleColumns, one saying that only
// the first kMaxSampleColumns are imported.
std::string ImportHeadersQuestion(size_t columns);

// A field cut to kMaxSampleFieldBytes.
std::string_view ShownField(std::string_view field);

// The five radio buttons, in their order.
enum class DelimiterChoice { Tab, Semicolon, Comma, Space, Other };

// The character a choice splits at; "Other" takes the one character of its edit and is
// nothing while the edit is empty.
std::optional<char> DelimiterCharacter(DelimiterChoice choice, std::string_view otherText);

// The separator setting "&Set as global" writes, in a form the configuration file gives
// back as the same character: the character itself ";", ",", "|", or its decimal code
// where the character itself would read differently ("9" for the tab, "32" for the
// blank, which a settings reader trims away, the code of a digit, which would read as a
// code). An empty "Other" edit gives an empty text.
std::string GlobalSeparator(DelimiterChoice choice, std::string_view otherText);

// The qualifier character of a qualifier entry (double quote, "'"); nothing for "{none}".
std::optional<char> QualifierCharacter(std::string_view entry);

// A line with every qualifier character removed (none: the line as it is).
std::string WithoutQualifier(std::string_view line, std::optional<char> qualifier);

// The number of fields of a line, as the viewer reads them: a line with s delimiters has
// s + 1 fields, except that an empty text after a closing delimiter is no field. A line
// without a delimiter is one field.
size_t FieldCount(std::string_view line, char delimiter);

// Field column (from 0) of a line: the text between the column-th and the next delimiter
// or the line's end; empty beyond the last field.
std::string_view SampleField(std::string_view line, char delimiter, size_t column);

// The fields of a line after qualifier removal.
std::vector<std::string> SplitSampleLine(std::string_view line, char delimiter,
                                         std::optional<char> qualifier);

// The shape of a sample for one delimiter: the number of columns (the largest number of
// fields of any line, at least 1) and whether any line holds the delimiter.
struct SampleShape {
  size_t columns = 1;
  bool delimited = false;
  bool operator==(const SampleShape &) const = default;
};
SampleShape MeasureSample(const LineList &lines, char delimiter, std::optional<char> qualifier);

// The field row Create fields appends for a column (from 0): Index column + 1, the
// caption, Width "100", not visible, no drop-down, aligned left.
FieldRow WizardFieldRow(size_t column, std::string caption);

}  // namespace murel::editor
