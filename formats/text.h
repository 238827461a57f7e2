#pragma once
// Windows-1252 text helpers. Text inside the programs is std::string of Windows-1252
// bytes; upper-casing changes the letters a to z only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace murel {

constexpr char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// Upper-cases a to z only; every other byte (the Danish letters included) stays.
std::string UpperCase(std::string_view text);
void UpperCaseInPlace(std::string &text);
void UpperCaseCopy(const char *src, char *dst, size_t n);

// Conversion between Windows-1252 and UTF-8 with the full table (0x80-0x9F included).
// The five bytes that Windows-1252 leaves undefined map to the C1 controls of the same
// code; characters with no Windows-1252 byte become '?'.
std::string Cp1252ToUtf8(std::string_view text);
std::string Utf8ToCp1252(std::string_view text);
char32_t Cp1252ToUnicode(unsigned char byte);
// The Windows-1252 byte of a Unicode code point, or nothing.
std::optional<unsigned char> UnicodeToCp1252(char32_t code);

// Integer reading with the platform's rules: leading blanks, an optional sign, decimal
// digits, or hexadecimal digits after "$", "x", "X", "0x" or "0X"; nothing may follow.
// Values outside the 32-bit range fail (hexadecimal text may use all 32 bits).
std::optional<int32_t> ParseInteger(std::string_view text);

// Strict conversion: throws "'%s' is not a valid integer value" when ParseInteger fails.
int32_t StrToInt(std::string_view text);

// Lenient leading-number reading: leading blanks skipped, an optional sign, then decimal
// digits up to the first other character; text that does not begin with a number gives 0.
int32_t LeadingInteger(std::string_view text);

// Decimal text of a number.
std::string IntToStr(int64_t value);

}  // namespace murel
