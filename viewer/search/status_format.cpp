// The status text: a format read from the configuration, filled with two integers by our
// own reading of the format (it is never handed to a C formatting call). Conversions:
//   "%" [index ":"] ["-"] [width] ["." precision] type
// with type d (signed decimal), u (the 32 bits as unsigned decimal) or x (hexadecimal,
// capital digits), in either letter case; precision is the least number of digits; "%%"
// is a percent sign. Anything else after "%" does not fit two integers, and neither does a
// width or precision above kMaxNumber, which would only pad a status line with blanks or
// zeros (and a huge one would cost every search gigabytes).
#include <optional>
#include <string>

#include "viewer/search/status_format.h"
#include "formats/error.h"

namespace murel::viewer {

namespace {

[[noreturn]] void Invalid(std::string_view format) {
  throw Error(Message(MUREL_TEXT("murel::viewer::StatusFormat",
                                 "Format '%1' invalid or incompatible with argument"),
                      {std::string(format)}));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr int64_t kMaxNumber = 4096;

// Reads decimal digits at format[i]; nothing when there are none. Fails past kMaxNumber.
std::optional<int32_t> ReadNumber(std::string_view format, size_t &i) {
  if (i >= format.size() || !IsDigit(format[i])) return std::nullopt;
  int64_t value = 0;
  while (i < format.size() && IsDigit(format[i])) {
    value = value * 10 + (format[i] - '0');
    if (value > kMaxNumber) Invalid(format);
    ++i;
  }
  return int32_t(value);
}

std::string Digits(uint32_t value, unsigned base) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  do {
    out.insert(out.begin(), kDigits[value % base]);
    value /= base;
  } while (value != 0);
  return out;
}

}  // namespace

std::string FormatStatus(std::string_view format, int32_t matches, int32_t entries) {
  const int32_t args[2] = {matches, entries};
  size_t nextArg = 0;
  std::string out;
  size_t i = 0;
  while (i < format.size()) {
    const char c = format[i++];
    if (c != '%') {
      out.push_back(c);
      continue;
    }
    if (i < format.size() && format[i] == '%') {
      out.push_back('%');
      ++i;
      continue;
    }
    bool left = false;
    std::optional<int32_t> width = ReadNumber(format, i);
    if (width && i < format.size() && format[i] == ':') {
      nextArg = size_t(*width);
      width.reset();
      ++i;
    }
    if (!width) {
      if (i < format.size() && format[i] == '-') {
        left = true;
        ++i;
      }
      width = ReadNumber(format, i);
    }
    std::optional<int32_t> precision;
    if (i < format.size() && format[i] == '.') {
      ++i;
      precision = ReadNumber(format, i).value_or(0);
    }
    if (i >= format.size()) Invalid(format);
    const char type = format[i++];
    if (nextArg >= 2) Invalid(format);
    const int32_t value = args[nextArg++];

    std::string sign;
    std::string digits;
    switch (type) {
      case 'd':
      case 'D':
        if (value < 0) sign = "-";
        digits = Digits(value < 0 ? uint32_t(0) - uint32_t(value) : uint32_t(value), 10);
        break;
      case 'u':
      case 'U':
        digits = Digits(uint32_t(value), 10);
        break;
      case 'x':
      case 'X':
        digits = Digits(uint32_t(value), 16);
        break;
      default:
        Invalid(format);
    }
    if (precision && digits.size() < size_t(*precision))
      digits.insert(0, size_t(*precision) - digits.size(), '0');
    std::string field = sign + digits;
    if (width && field.size() < size_t(*width)) {
      if (left) field.append(size_t(*width) - field.size(), ' ');
      else field.insert(0, size_t(*width) - field.size(), ' ');
    }
    out += field;
  }
  return out;
}

}  // namespace murel::viewer
