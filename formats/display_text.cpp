/*
 * Each piece of the field-number list is looked up in the line with ExtractField, and
 * ComputeMailAddress builds on the same joined text before it appends the domain.
 */
#include "formats/display_text.h"

#include "formats/data_file.h"
#include "formats/text.h"

namespace murel {

std::string DisplayText(std::string_view value, bool dataField, std::string_view line,
                        std::string_view separator) {
  if (!dataField) return std::string(value);
  std::string result;
  size_t start = 0;
  for (;;) {
    const size_t comma = value.find(',', start);
    const std::string_view piece =
        value.substr(start, comma == std::string_view::npos ? std::string_view::npos
                                                            : comma - start);
    // The test is on the result, not on the piece's position, so an empty field adds no blank: for
    // "1,2" with field 1 empty, the result is just field 2.
    if (!result.empty()) result += ' ';
    result += ExtractField(line, LeadingInteger(piece), separator);
    if (comma == std::string_view::npos) break;
    // A trailing comma, as in "2,", leaves one more empty piece; it reads as 0 and so adds the
    // last field.
    start = comma + 1;
  }
  return result;
}

std::string ComputeMailAddress(std::string_view value, bool dataField, std::string_view line,
                               std::string_view separator, std::string_view mailDomain) {
  if (!dataField) return std::string(value);
  std::string address = DisplayText(value, true, line, separator);
  if (address.find('@') == std::string::npos) address += mailDomain;
  return address;
}

}  // namespace murel
