#pragma once
// Display text of a layout object: its Value, or, when its DataField flag is set, the
// entry's field values named by the field-number list in Value, joined by blanks.
#include <string>
#include <string_view>

namespace murel::viewer {

// value and line are Windows-1252 bytes. Each comma-separated piece of a field-number list
// is read as a leading integer (a piece that does not begin with a number reads as 0, the
// last field); a blank goes before every field except while the result is still empty.
std::string DisplayText(std::string_view value, bool dataField, std::string_view line,
                        std::string_view separator);

}  // namespace murel::viewer
