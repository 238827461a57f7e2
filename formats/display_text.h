#pragma once
// Display text of a layout object for one entry: its Value, or, when its DataField flag is
// set, the entry's field values named by the field-number list in Value, joined by blanks;
// and the address a mail button of that entry mails to. The viewer's card and the editor's
// surface and preview show entries by these rules.
#include <string>
#include <string_view>

namespace murel {

// value and line are Windows-1252 bytes. Each comma-separated piece of a field-number list
// is read as a leading integer (a piece that does not begin with a number reads as 0, the
// last field); a blank goes before every field except while the result is still empty.
std::string DisplayText(std::string_view value, bool dataField, std::string_view line,
                        std::string_view separator);

// With dataField set: the display text of the field-number list in value, with mailDomain
// appended when that text holds no "@". With dataField clear: value unchanged.
std::string ComputeMailAddress(std::string_view value, bool dataField, std::string_view line,
                               std::string_view separator, std::string_view mailDomain);

}  // namespace murel
