// The free-text words of a search tested on one line, as the viewer's search tests them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/search_words.h"

namespace murel {
namespace {

TEST(LineHoldsWords, EveryWordSomewhereLettersOfEitherCase) {
  struct Case {
    const char *line;
    const char *search;
    bool holds;
  };
  const Case cases[] = {
      {"Niels;Larsen;Randers;", "larsen", true},
      {"Niels;Larsen;Randers;", "RANDERS niels", true},      // any order, either case
      {"Niels;Larsen;Randers;", "lars rand", true},          // parts of fields
      {"Niels;Larsen;Randers;", "larsen odense", false},     // every word must be there
      {"Niels;Larsen;Randers;", "s;l", true},                // across a separator
      {"Niels;Larsen;Randers;", "", false},                  // no words find nothing
      {"Niels;Larsen;Randers;", "niels  larsen", false},     // an empty word matches nothing
      {"S\xF8ren;\xC6rb\xF8;", "\xD8RB\xF8", false},         // Ø is searched as ø ...
      {"S\xF8ren;\xE6rb\xF8;", "\xC6RB\xD8", true},          // ... and matches only ø
      {"S\xF8ren;\xC6rb\xF8;", "s\xF8ren", true},
      {"Short", "shorter", false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(LineHoldsWords(c.line, SplitSearchWords(c.search)), c.holds)
        << c.line << " / " << c.search;
}

}  // namespace
}  // namespace murel
