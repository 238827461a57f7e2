/*
 * Checks the text helpers byte by byte: UpperCase over all 256 byte values, the Windows-1252 and
 * UTF-8 conversions both ways with '?' for anything unmappable or broken, the strict ParseInteger
 * through a parameterised suite, and the lenient LeadingInteger next to StrToInt, which throws.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "formats/error.h"
#include "formats/text.h"

namespace murel {
namespace {

TEST(Text, UpperCaseChangesOnlyAtoZ) {
  EXPECT_EQ(UpperCase("s\xF8ren \xE6\xE5 abc-xyz{}`"), "S\xF8REN \xE6\xE5 ABC-XYZ{}`");
  std::string all;
  // Every byte value goes into one string so each is checked; only 'a' to 'z' may change, each
  // moving down by the ASCII distance of 32.
  for (int c = 0; c < 256; ++c) all.push_back(char(c));
  const std::string up = UpperCase(all);
  for (int c = 0; c < 256; ++c) {
    const char expected = (c >= 'a' && c <= 'z') ? char(c - 32) : char(c);
    EXPECT_EQ(up[size_t(c)], expected) << c;
  }
}

TEST(Text, Cp1252RoundTripsThroughUtf8) {
  std::string all;
  for (int c = 1; c < 256; ++c) all.push_back(char(c));
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
  EXPECT_EQ(Cp1252ToUtf8("\x80\x9F\xE6\xF8\xE5"), "\u20AC\u0178\u00E6\u00F8\u00E5");
  // The en dash maps to Windows-1252 byte 0x96, while U+4E2D has no byte in that code page and
  // becomes a single '?'.
  EXPECT_EQ(Utf8ToCp1252("\u2013 \u00C6\u00D8\u00C5 \u4E2D"), "\x96 \xC6\xD8\xC5 ?");
  EXPECT_EQ(Utf8ToCp1252("\xFF\xC3"), "??");  // broken UTF-8
}

struct IntCase {
  const char *text;
  std::optional<int32_t> value;
};

// Lets gtest show each parameter as its quoted text in failure output.
void PrintTo(const IntCase &c, std::ostream *os) { *os << ::testing::PrintToString(std::string(c.text)); }

class ParseIntegerTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(ParseIntegerTest, PlatformRules) {
  EXPECT_EQ(ParseInteger(GetParam().text), GetParam().value) << GetParam().text;
}

// Worked edges: "$FFFFFFFF" gives -1, so hexadecimal is taken as a 32-bit pattern, while decimal
// "2147483648", one past INT32_MAX, is refused; leading spaces are accepted but a trailing one is
// not.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseIntegerTest,
    ::testing::Values(IntCase{"0", 0}, IntCase{"  42", 42}, IntCase{"-42", -42},
                      IntCase{"+7", 7}, IntCase{"$ff", 255}, IntCase{"xFF", 255},
                      IntCase{"0X10", 16}, IntCase{"-$10", -16}, IntCase{"$FFFFFFFF", -1},
                      IntCase{"-2147483648", INT32_MIN}, IntCase{"2147483648", std::nullopt},
                      IntCase{"$100000000", std::nullopt}, IntCase{"", std::nullopt},
                      IntCase{"-", std::nullopt}, IntCase{"$", std::nullopt},
                      IntCase{"0x", std::nullopt}, IntCase{"1 ", std::nullopt},
                      IntCase{"1.5", std::nullopt}, IntCase{"TRUE", std::nullopt}));

TEST(Text, LeadingIntegerReadsUpToTheFirstOtherCharacter) {
  EXPECT_EQ(LeadingInteger(" 3 "), 3);
  EXPECT_EQ(LeadingInteger("12x"), 12);
  EXPECT_EQ(LeadingInteger("x"), 0);
  EXPECT_EQ(LeadingInteger(""), 0);
  EXPECT_EQ(LeadingInteger("-4"), -4);
  // Unlike ParseInteger, LeadingInteger clamps an overlong number to INT32_MAX instead of refusing
  // it.
  EXPECT_EQ(LeadingInteger("99999999999"), INT32_MAX);
  EXPECT_THROW(StrToInt("abc"), Error);
}

}  // namespace
}  // namespace murel
