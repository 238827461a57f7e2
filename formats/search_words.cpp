/*
 * Turns a search-box text into upper-cased words split at blanks, then tests a line for every one
 * of them with a plain substring scan per word.
 */
#include "formats/search_words.h"

#include "formats/text.h"

namespace murel {

std::vector<std::string> SplitSearchWords(std::string_view searchBoxText) {
  std::vector<std::string> words;
  if (searchBoxText.empty()) return words;
  std::string s = UpperCase(searchBoxText);
  for (char &c : s) {
    if (c == '\xC6') c = '\xE6';       // Æ -> æ
    else if (c == '\xD8') c = '\xF8';  // Ø -> ø
    else if (c == '\xC5') c = '\xE5';  // Å -> å
  }
  size_t start = 0;
  // Each blank ends a word, so "AB  C" gives "AB", "", "C". A leading or trailing blank adds an
  // empty word, which LineHoldsWords refuses.
  for (size_t blank = s.find(' '); blank != std::string::npos; blank = s.find(' ', start)) {
    words.push_back(s.substr(start, blank - start));
    start = blank + 1;
  }
  words.push_back(s.substr(start));
  return words;
}

namespace {

bool HoldsWord(std::string_view line, std::string_view word) {
  if (word.size() > line.size()) return false;
  const size_t last = line.size() - word.size();
  for (size_t at = 0; at <= last; ++at) {
    size_t i = 0;
    while (i < word.size() && UpperAscii(line[at + i]) == word[i]) ++i;
    if (i == word.size()) return true;
  }
  return false;
}

}  // namespace

bool LineHoldsWords(std::string_view line, const std::vector<std::string> &words) {
  if (words.empty()) return false;
  for (const std::string &word : words)
    if (word.empty() || !HoldsWord(line, word)) return false;
  return true;
}

}  // namespace murel
