#include "formats/text_encoding.h"

#include <algorithm>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "formats/file_io.h"
#include "formats/text.h"

namespace murel {

namespace {

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  return true;
}

// Windows-1252 byte of a decoded code point, '?' where there is none.
char ToCp1252(char32_t code) {
  if (code >= 0xA0 && code <= 0xFF) return char(code);
  const auto byte = UnicodeToCp1252(code);
  return byte ? char(*byte) : '?';
}

// Decodes one multi-byte sequence starting at src[i] (its lead byte >= 0x80); returns
// its length, or 0 when the bytes there are not a valid sequence.
size_t DecodeSequence(const unsigned char *s, size_t left, char32_t &code) {
  const unsigned char c = s[0];
  size_t len;
  unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
    code = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    code = c & 0x0F;
    if (c == 0xE0) lo = 0xA0;  // overlong
    if (c == 0xED) hi = 0x9F;  // surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    code = c & 0x07;
    if (c == 0xF0) lo = 0x90;  // overlong
    if (c == 0xF4) hi = 0x8F;  // past U+10FFFF
  } else {
    return 0;
  }
  if (left < len) return 0;
  if (s[1] < lo || s[1] > hi) return 0;
  for (size_t k = 1; k < len; ++k) {
    if ((s[k] & 0xC0) != 0x80) return 0;
    code = (code << 6) | (s[k] & 0x3F);
  }
  return len;
}

}  // namespace

TextEncoding EncodingFromSetting(std::string_view value) {
  if (EqualNoCase(value, EncodingSetting(TextEncoding::Utf8))) return TextEncoding::Utf8;
  if (EqualNoCase(value, EncodingSetting(TextEncoding::Windows1252)))
    return TextEncoding::Windows1252;
  return TextEncoding::Automatic;
}

std::string_view EncodingSetting(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8:
      return "UTF-8";
    case TextEncoding::Windows1252:
      return "Windows-1252";
    case TextEncoding::Automatic:
      break;
  }
  return {};
}

Utf8Decoding DecodeUtf8(const char *src, size_t n, char *dst, bool strict) {
  Utf8Decoding result;
  const auto *s = reinterpret_cast<const unsigned char *>(src);
  size_t i = 0;
  size_t o = 0;
  while (i < n) {
#if defined(__SSE2__)
    // Runs of plain ASCII move 16 bytes at a time (load before store, so dst may trail
    // src inside the same buffer).
    const __m128i zero = _mm_setzero_si128();
    while (i + 16 <= n) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i));
      if (_mm_movemask_epi8(v) | _mm_movemask_epi8(_mm_cmpeq_epi8(v, zero))) break;
      if (o != i || dst != src) _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + o), v);
      i += 16;
      o += 16;
    }
    if (i >= n) break;
#endif
    const unsigned char c = s[i];
    if (c == 0) {
      result.textEnded = true;
      break;
    }
    if (c < 0x80) {
      dst[o++] = char(c);
      ++i;
      continue;
    }
    char32_t code = 0;
    const size_t len = DecodeSequence(s + i, n - i, code);
    if (len == 0) {
      if (strict) {
        result.valid = false;
        break;
      }
      dst[o++] = '?';
      result.replaced = true;
      ++i;
      continue;
    }
    result.multiByte = true;
    dst[o++] = ToCp1252(code);
    i += len;
  }
  result.size = o;
  return result;
}

Utf8Check CheckUtf8(std::string_view text, bool textGoesOn) {
  // The strict decoder over small pieces into scratch memory.
  Utf8Check check;
  char scratch[4096];
  size_t pos = 0;
  while (pos < text.size()) {
    size_t len = std::min(sizeof scratch, text.size() - pos);
    const bool last = pos + len == text.size();
    // A piece ends before the lead byte of a sequence it would cut; at the very end that
    // sequence is cut off, which only a text that goes on may be.
    size_t back = 0;
    while (back < 3 && back < len &&
           (static_cast<unsigned char>(text[pos + len - 1 - back]) & 0xC0) == 0x80)
      ++back;
    if (back < len && static_cast<unsigned char>(text[pos + len - 1 - back]) >= 0xC0 &&
        (!last || textGoesOn)) {
      const auto lead = static_cast<unsigned char>(text[pos + len - 1 - back]);
      const size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
      if (back + 1 < need) len -= back + 1;
    }
    if (len == 0) break;  // only a cut-off sequence is left
    const Utf8Decoding d = DecodeUtf8(text.data() + pos, len, scratch, true);
    check.multiByte = check.multiByte || d.multiByte;
    if (!d.valid) {
      check.valid = false;
      break;
    }
    if (d.textEnded) break;
    pos += len;
  }
  return check;
}

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

Utf8FileDecoding DecodeUtf8File(int in, int out, bool strict, size_t blockSize,
                                const std::function<void()> &progress) {
  Utf8FileDecoding result;
  blockSize = std::max<size_t>(blockSize, 4);
  // Room for the few bytes a block leaves to the next one in front of it.
  constexpr size_t kCarryRoom = 3;
  const std::unique_ptr<char[]> text(new char[kCarryRoom + blockSize]);
  const std::unique_ptr<char[]> decoded(new char[kCarryRoom + blockSize]);
  size_t carry = 0;
  bool first = true;
  for (;;) {
    const int64_t n = ReadFull(in, text.get() + carry, blockSize);
    if (n < 0) {
      result.ok = false;
      return result;
    }
    const bool last = size_t(n) < blockSize;
    const size_t have = carry + size_t(n);
    size_t begin = 0;
    if (first) {
      first = false;
      if (std::string_view(text.get(), have).starts_with(kUtf8ByteOrderMark)) {
        result.byteOrderMark = true;
        begin = kUtf8ByteOrderMark.size();
      }
    }
    // A block is decoded up to a byte that is no continuation byte among its last three:
    // a sequence reaching past such a byte is invalid whatever follows, so decoding the
    // pieces gives what decoding the whole would. The bytes from there on go first into
    // the next block.
    size_t cut = have;
    if (!last) {
      for (size_t k = 1; k <= 3 && k <= have - begin; ++k) {
        const char c = text[have - k];
        if (IsContinuation(c)) continue;
        cut = static_cast<unsigned char>(c) < 0x80 ? have - k + 1 : have - k;
        break;
      }
    }
    const Utf8Decoding piece = DecodeUtf8(text.get() + begin, cut - begin, decoded.get(), strict);
    result.multiByte = result.multiByte || piece.multiByte;
    result.replaced = result.replaced || piece.replaced;
    if (!WriteAll(out, decoded.get(), piece.size)) {
      result.ok = false;
      return result;
    }
    result.written += piece.size;
    if (!piece.valid) {
      result.valid = false;
      return result;
    }
    if (piece.textEnded || last) return result;
    carry = have - cut;
    std::memmove(text.get(), text.get() + cut, carry);
    if (progress) progress();
  }
}

bool LooksLikeUtf8(std::string_view text) {
  if (text.starts_with(kUtf8ByteOrderMark)) return true;
  const Utf8Check check = CheckUtf8(text);
  return check.valid && check.multiByte;
}

}  // namespace murel
