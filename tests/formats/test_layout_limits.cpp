// The message of records left out for their depth: every name up to ten, then how many more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/layout_limits.h"

namespace {

TEST(LayoutLimits, TooDeepNamesTenRecordsAndCountsTheRest) {
  std::vector<std::string> names;
  for (int k = 1; k <= 12; ++k) names.push_back("OBJECT" + std::to_string(k));
  const std::vector<std::string_view> two(names.begin(), names.begin() + 2);
  const std::vector<std::string_view> twelve(names.begin(), names.end());

  EXPECT_EQ(murel::TooDeepText(5, {}).English(), "");
  EXPECT_EQ(murel::TooDeepText(5, two).English(),
            "The layout nests objects deeper than 5 levels; these records are left out: "
            "OBJECT1, OBJECT2.");
  EXPECT_EQ(murel::TooDeepMessage(100, twelve),
            "The layout nests objects deeper than 100 levels; these records are left out: "
            "OBJECT1, OBJECT2, OBJECT3, OBJECT4, OBJECT5, OBJECT6, OBJECT7, OBJECT8, OBJECT9, "
            "OBJECT10 and 2 more.");
  // The translatable form keeps the count apart from the names.
  const murel::Message message = murel::TooDeepText(100, twelve);
  ASSERT_TRUE(message.Translatable());
  EXPECT_EQ(message.Arguments().back(), "2");
}

}  // namespace
