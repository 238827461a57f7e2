#pragma once
// The encoding of a data file. Inside the programs text is Windows-1252 bytes; a data
// file written in UTF-8 (the default of Linux tools and office suites) is decoded into
// those bytes once, where it is loaded, so nothing after the loader knows which
// encoding the file had.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace murel {

enum class TextEncoding {
  Automatic,    // UTF-8 when the file says so (byte order mark) or its bytes show it
  Windows1252,  // the bytes as they are
  Utf8,
};

// The setting's value: "UTF-8" or "Windows-1252" in any letter case; anything else
// (a missing key included) is Automatic.
TextEncoding EncodingFromSetting(std::string_view value);
// The value written for an encoding; empty for Automatic, which is never written.
std::string_view EncodingSetting(TextEncoding encoding);

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

struct Utf8Decoding {
  size_t size = 0;         // bytes written
  bool valid = true;       // false: strict decoding met a byte sequence that is not UTF-8
  bool multiByte = false;  // at least one character of two or more bytes was decoded
  bool replaced = false;   // lenient decoding wrote '?' for an invalid byte
  bool textEnded = false;  // a zero byte ended the text (it is not written)
};

// Decodes UTF-8 into Windows-1252 bytes: a character Windows-1252 has no byte for
// becomes '?'. dst may equal src (the output never grows). A zero byte ends the text.
// Strict decoding stops at the first invalid sequence (overlong forms, surrogates and
// code points past U+10FFFF included) with valid = false; otherwise each invalid byte
// becomes '?'. The byte order mark is the caller's to skip.
Utf8Decoding DecodeUtf8(const char *src, size_t n, char *dst, bool strict);

struct Utf8Check {
  bool valid = true;
  bool multiByte = false;
};
// Checks text against UTF-8 without changing it (a zero byte ends the text). With
// textGoesOn, a sequence cut off at the end is not held against it (a file's head).
Utf8Check CheckUtf8(std::string_view text, bool textGoesOn = false);

struct Utf8FileDecoding {
  bool ok = true;              // false: reading or writing failed
  bool valid = true;           // as Utf8Decoding
  bool multiByte = false;      // as Utf8Decoding
  bool replaced = false;       // as Utf8Decoding
  bool byteOrderMark = false;  // the text began with one (it is not written)
  uint64_t written = 0;        // bytes written
};

// Decodes the UTF-8 text read from the descriptor `in` (from its current position to its
// end) and writes it to the descriptor `out`, giving the same bytes as DecodeUtf8 over the
// whole text: a byte order mark at the start is dropped, a zero byte ends the text, and
// strict decoding stops at the first invalid sequence (out then holds part of the text).
// Works in blocks of blockSize bytes, calling progress after each.
Utf8FileDecoding DecodeUtf8File(int in, int out, bool strict, size_t blockSize = size_t(4) << 20,
                                const std::function<void()> &progress = {});

// Whether text read with the Automatic setting is UTF-8: it starts with a byte order
// mark, or it is valid UTF-8 holding at least one character of several bytes.
bool LooksLikeUtf8(std::string_view text);

}  // namespace murel
