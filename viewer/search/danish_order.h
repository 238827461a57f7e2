#pragma once
// Danish alphabetical order of Windows-1252 texts, for the items of drop-down filters: a
// to z, then Æ, Ø and Å, every letter without regard to its case; accented letters go with
// their base letter (Ä with Æ, Ö with Ø, Ü with Y, as Danish sorts them); anything that is
// not a letter comes before the letters, by its byte value.
#include <string_view>

namespace murel::viewer {

// Negative, zero or positive. Texts that differ only in accents order the plain letter
// first, then texts that differ only in case order the small letter first, so two texts
// compare equal only when their bytes are equal.
int CompareDanish(std::string_view a, std::string_view b);

}  // namespace murel::viewer
