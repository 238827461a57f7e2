// The status text formatter: integer conversions filled with the row count and the line
// count, and the formats that do not fit two integers.
#include <gtest/gtest.h>

#include "viewer/search/status_format.h"
#include "formats/error.h"

namespace murel::viewer {
namespace {

TEST(FormatStatus, IntegerConversions) {
  struct Case {
    std::string format;
    int32_t matches, entries;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"Found %d matches in %d entries.", 3, 120, "Found 3 matches in 120 entries."},
      {"no numbers", 3, 120, "no numbers"},
      {"%d", 3, 120, "3"},
      {"100%% %d", 3, 120, "100% 3"},
      {"%1:d of %0:d, then %d", 3, 120, "120 of 3, then 120"},
      {"[%5d|%-5d|%0:.4d|%1:5.3d|%0:-3d]", 3, 42, "[    3|42   |0003|  042|3  ]"},
      {"%d %1:.3d %0:u", -7, -7, "-7 -007 4294967289"},
      {"%x %X %0:.4x", 255, -1, "FF FFFFFFFF 00FF"},
      {"%D %U", 12, 34, "12 34"},
      {"%2d", 1234, 0, "1234"},
      {"%.0d", 0, 0, "0"},
      {"%4096d", 1, 0, std::string(4095, ' ') + "1"},
      {"%.4096d", 1, 0, std::string(4095, '0') + "1"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(FormatStatus(c.format, c.matches, c.entries), c.text) << c.format;
}

TEST(FormatStatus, FormatsThatDoNotFitTwoIntegersFail) {
  for (const std::string format :
       {"%s", "%n", "%f", "%d %d %d", "Found %", "%*d", "%2:d", "%5", "%.d%-", "%1:d %d %d", "%c",
        // A width or precision past a few thousand only pads; a huge one costs gigabytes.
        "%4097d", "%.4097d", "%2147483647d", "%-2147483647d", "%0:.99999999999d"}) {
    try {
      FormatStatus(format, 1, 2);
      ADD_FAILURE() << format << " was accepted";
    } catch (const Error &e) {
      EXPECT_EQ(std::string(e.what()), "Format '" + format + "' invalid or incompatible with argument");
    }
  }
}

}  // namespace
}  // namespace murel::viewer
