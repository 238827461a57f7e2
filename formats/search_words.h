#pragma once
// The free-text words of a search and whether a line holds them: the rules the viewer's
// search applies to every line, for callers that test one line at a time.
#include <string>
#include <string_view>
#include <vector>

namespace murel {

// The search words of a search-box text: upper-cased (a to z), the capitals Æ Ø Å turned
// into æ ø å, split at every blank. An empty text gives no words; blanks give empty words
// (which match nothing).
std::vector<std::string> SplitSearchWords(std::string_view searchBoxText);

// Whether a line (Windows-1252 bytes) holds every word of SplitSearchWords somewhere, a
// word's letters a to z matching either case of the line and every other byte only
// itself. False when there are no words or a word is empty.
bool LineHoldsWords(std::string_view line, const std::vector<std::string> &words);

}  // namespace murel
