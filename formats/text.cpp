/*
 * Converts between Windows-1252 bytes and UTF-8 through Unicode code points, with one table
 * covering the bytes 0x80 to 0x9F. It also upper-cases a to z only and reads integers in a strict
 * and a lenient form. StrToInt and InvalidIntegerError give the error that the record readers
 * throw for bad numbers.
 */
#include "formats/text.h"

#include <array>
#include <limits>

#include "formats/error.h"

namespace murel {

namespace {

// Unicode code points of the bytes 0x80-0x9F. The five bytes Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same code.
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// Picks one to four bytes by the code point's range. For example, U+00E6 gives C3 A6, since 0xE6
// >> 6 = 3 and 0xE6 & 0x3F = 0x26.
void AppendUtf8(std::string &out, char32_t c) {
  if (c < 0x80) {
    out.push_back(char(c));
  } else if (c < 0x800) {
    out.push_back(char(0xC0 | (c >> 6)));
    out.push_back(char(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(char(0xE0 | (c >> 12)));
    out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(char(0x80 | (c & 0x3F)));
  } else {
    out.push_back(char(0xF0 | (c >> 18)));
    out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(char(0x80 | (c & 0x3F)));
  }
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Error InvalidIntegerError(std::string_view text) {
  return Error(Message(MUREL_TEXT("murel::Text", "'%1' is not a valid integer value"),
                       {std::string(text)}));
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  UpperCaseInPlace(out);
  return out;
}

void UpperCaseInPlace(std::string &text) { UpperCaseCopy(text.data(), text.data(), text.size()); }

void UpperCaseCopy(const char *src, char *dst, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    // Branch-free form so the compiler vectorises the loop over large buffers.
    const unsigned char c = static_cast<unsigned char>(src[i]);
    // (c - 'a') as unsigned char is below 26 only for a to z, so 32 is subtracted just there: 'q'
    // (0x71) becomes 'Q' (0x51) and 0xE6 stays. src may equal dst, because each byte is read
    // before its own position is written.
    dst[i] = char(c - (((unsigned char)(c - 'a') < 26) << 5));
  }
}

char32_t Cp1252ToUnicode(unsigned char byte) {
  // Outside this range a byte equals its Unicode code point.
  if (byte >= 0x80 && byte <= 0x9F) return kHighTable[byte - 0x80];
  return byte;
}

std::optional<unsigned char> UnicodeToCp1252(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<unsigned char>(code);
  // Code points from 0x80 to 0x9F or above 0xFF are found only through the table.
  for (size_t i = 0; i < kHighTable.size(); ++i) {
    if (kHighTable[i] == code) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (char ch : text) AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(ch)));
  return out;
}

std::string Utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    char32_t code = 0;
    size_t len = 0;
    if (c < 0x80) {
      code = c;
      len = 1;
    } else if ((c & 0xE0) == 0xC0) {
      code = c & 0x1F;
      len = 2;
    } else if ((c & 0xF0) == 0xE0) {
      code = c & 0x0F;
      len = 3;
    } else if ((c & 0xF8) == 0xF0) {
      code = c & 0x07;
      len = 4;
    }
    // A lead byte matching no pattern leaves len at 0. That, a sequence running past the end, or a
    // bad continuation byte each write one '?' and advance a single byte.
    bool valid = len > 0 && i + len <= text.size();
    for (size_t k = 1; valid && k < len; ++k) {
      const unsigned char cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xC0) != 0x80) valid = false;
      code = (code << 6) | (cc & 0x3F);
    }
    if (!valid) {
      out.push_back('?');
      ++i;
      continue;
    }
    const auto byte = UnicodeToCp1252(code);
    // A well-formed sequence with no Windows-1252 byte becomes one '?' for the whole sequence.
    out.push_back(byte ? char(*byte) : '?');
    i += len;
  }
  return out;
}

std::optional<int32_t> ParseInteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  bool hex = false;
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  // Empty text, and text holding only blanks, a sign or a prefix, fails here.
  if (i >= text.size()) return std::nullopt;
  uint64_t value = 0;
  for (; i < text.size(); ++i) {
    if (hex) {
      const int d = HexDigit(text[i]);
      if (d < 0) return std::nullopt;
      value = value * 16 + uint64_t(d);
      if (value > 0xFFFFFFFFull) return std::nullopt;
    } else {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      value = value * 10 + uint64_t(text[i] - '0');
      // Both bounds are checked after each digit, so long inputs stop before uint64_t can
      // overflow. The decimal bound is 2^31, which still lets "-2147483648" through.
      if (value > 0x80000000ull) return std::nullopt;
    }
  }
  if (hex) {
    // Hexadecimal text covers the full 32 bits, as on the original platform.
    const auto bits = static_cast<uint32_t>(value);
    const auto v = static_cast<int32_t>(bits);
    // Hex keeps the low 32 bits as a signed value, so "$FFFFFFFF" gives -1. A minus negates modulo
    // 2^32, so "-$1" gives 0u - 1, also -1.
    return negative ? static_cast<int32_t>(0u - bits) : v;
  }
  // Only the negative side may reach 2^31, so "2147483648" fails.
  if (!negative && value > 0x7FFFFFFFull) return std::nullopt;
  return negative ? static_cast<int32_t>(-static_cast<int64_t>(value))
                  : static_cast<int32_t>(value);
}

int32_t StrToInt(std::string_view text) {
  const auto v = ParseInteger(text);
  if (!v) throw InvalidIntegerError(text);
  return *v;
}

// "12abc" gives 12, while "abc" or "-" gives 0 because no digit is read.
int32_t LeadingInteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Stops once the value passes 2^31, which keeps it far inside int64. The clamps below then
    // turn "99999999999" into 2147483647.
    if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1) break;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

std::string IntToStr(int64_t value) { return std::to_string(value); }

}  // namespace murel
