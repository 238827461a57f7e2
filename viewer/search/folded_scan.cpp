#include "viewer/search/folded_scan.h"

#include <algorithm>

#include "formats/text.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define MUREL_X86 1
#endif

namespace murel::viewer {

namespace {

bool IsUpperLetter(unsigned char c) { return c >= 'A' && c <= 'Z'; }

// The scan asks for the text this far ahead: a mapped data file lies in 4 KB pages, and the
// processor's own prefetching stops at each page's end.
constexpr size_t kPrefetchAhead = 2048;

#if MUREL_X86
// Bytes equal to b after upper-casing: for a letter, (x | 0x20) == (b | 0x20) holds
// exactly for its capital and small form.
__attribute__((target("avx2"))) inline __m256i Probe32(const char *at, unsigned char b) {
  const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(at));
  if (IsUpperLetter(b))
    return _mm256_cmpeq_epi8(_mm256_or_si256(v, _mm256_set1_epi8(0x20)), _mm256_set1_epi8(char(b | 0x20)));
  return _mm256_cmpeq_epi8(v, _mm256_set1_epi8(char(b)));
}

__attribute__((target("avx2"))) const char *FindAvx2(const FoldedPattern &pattern, size_t probe1,
                                                     size_t probe2, const char *from,
                                                     const char *limit) {
  const size_t n = pattern.size();
  if (size_t(limit - from) < n) return nullptr;
  const char *last = limit - n;  // last possible start
  const unsigned char b1 = static_cast<unsigned char>(pattern.Text()[probe1]);
  const unsigned char b2 = static_cast<unsigned char>(pattern.Text()[probe2]);
  const bool readAhead = size_t(limit - from) > 2 * kPrefetchAhead;
  for (const char *p = from; p <= last; p += 32) {
    if (readAhead) __builtin_prefetch(p + kPrefetchAhead);
    uint32_t mask = uint32_t(_mm256_movemask_epi8(_mm256_and_si256(Probe32(p + probe1, b1), Probe32(p + probe2, b2))));
    while (mask) {
      const char *candidate = p + __builtin_ctz(mask);
      if (candidate > last) return nullptr;
      if (pattern.Matches(candidate)) return candidate;
      mask &= mask - 1;
    }
  }
  return nullptr;
}

// One probe byte as two vectors: the bits to set before comparing (0x20 for a letter, so
// that its small form reads as the capital's small form too) and the byte to compare with.
struct Probe512 {
  __m512i set;
  __m512i value;
};

__attribute__((target("avx512bw"))) inline Probe512 MakeProbe512(unsigned char b) {
  if (IsUpperLetter(b)) return {_mm512_set1_epi8(0x20), _mm512_set1_epi8(char(b | 0x20))};
  return {_mm512_setzero_si512(), _mm512_set1_epi8(char(b))};
}

__attribute__((target("avx512bw"))) inline uint64_t Probe64(const char *at, const Probe512 &probe) {
  return _mm512_cmpeq_epi8_mask(_mm512_or_si512(_mm512_loadu_si512(at), probe.set), probe.value);
}

__attribute__((target("avx512bw"))) const char *FindAvx512(const FoldedPattern &pattern, size_t probe1,
                                                           size_t probe2, const char *from,
                                                           const char *limit) {
  const size_t n = pattern.size();
  if (size_t(limit - from) < n) return nullptr;
  const char *last = limit - n;
  const Probe512 first = MakeProbe512(static_cast<unsigned char>(pattern.Text()[probe1]));
  const Probe512 second = MakeProbe512(static_cast<unsigned char>(pattern.Text()[probe2]));
  // The candidates of one 64-byte block, confirmed in order; the first match is returned.
  auto confirm = [&](const char *block, uint64_t mask) -> const char * {
    while (mask) {
      const char *candidate = block + __builtin_ctzll(mask);
      if (candidate > last) return limit;  // past the last start: the search is over
      if (pattern.Matches(candidate)) return candidate;
      mask &= mask - 1;
    }
    return nullptr;
  };
  const char *p = from;
  // Reading ahead pays over a long text only: over one line it would fetch memory that is
  // never read and hold up the fetches that are.
  const bool readAhead = size_t(limit - from) > 2 * kPrefetchAhead;
  // Two blocks a step while both start at or before the last start: most blocks hold no
  // candidate, and one test of both masks skips them.
  for (; last - p >= 64; p += 128) {
    if (readAhead) {
      __builtin_prefetch(p + kPrefetchAhead);
      __builtin_prefetch(p + kPrefetchAhead + 64);
    }
    const uint64_t low = Probe64(p + probe1, first) & Probe64(p + probe2, second);
    const uint64_t high = Probe64(p + 64 + probe1, first) & Probe64(p + 64 + probe2, second);
    if (__builtin_expect((low | high) == 0, 1)) continue;
    if (const char *found = confirm(p, low)) return found == limit ? nullptr : found;
    if (const char *found = confirm(p + 64, high)) return found == limit ? nullptr : found;
  }
  for (; p <= last; p += 64) {
    const uint64_t mask = Probe64(p + probe1, first) & Probe64(p + probe2, second);
    if (const char *found = confirm(p, mask)) return found == limit ? nullptr : found;
  }
  return nullptr;
}

inline __m128i Probe16(const char *at, unsigned char b) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
  if (IsUpperLetter(b))
    return _mm_cmpeq_epi8(_mm_or_si128(v, _mm_set1_epi8(0x20)), _mm_set1_epi8(char(b | 0x20)));
  return _mm_cmpeq_epi8(v, _mm_set1_epi8(char(b)));
}

const char *FindSse2(const FoldedPattern &pattern, size_t probe1, size_t probe2, const char *from,
                     const char *limit) {
  const size_t n = pattern.size();
  if (size_t(limit - from) < n) return nullptr;
  const char *last = limit - n;
  const unsigned char b1 = static_cast<unsigned char>(pattern.Text()[probe1]);
  const unsigned char b2 = static_cast<unsigned char>(pattern.Text()[probe2]);
  for (const char *p = from; p <= last; p += 16) {
    uint32_t mask = uint32_t(_mm_movemask_epi8(_mm_and_si128(Probe16(p + probe1, b1), Probe16(p + probe2, b2))));
    while (mask) {
      const char *candidate = p + __builtin_ctz(mask);
      if (candidate > last) return nullptr;
      if (pattern.Matches(candidate)) return candidate;
      mask &= mask - 1;
    }
  }
  return nullptr;
}

const bool kHasAvx2 = __builtin_cpu_supports("avx2");
const bool kHasAvx512 = __builtin_cpu_supports("avx512bw");
#endif

}  // namespace

ByteFrequencies SampleByteFrequencies(const char *data, size_t size) {
  ByteFrequencies counts{};
  // About a megabyte in 256-byte slices spread over the whole text.
  constexpr size_t kSlice = 256;
  const size_t slices = std::max<size_t>(1, std::min<size_t>(4096, size / kSlice));
  const size_t stride = size / slices;
  for (size_t s = 0; s < slices; ++s) {
    const size_t begin = s * stride;
    const size_t end = std::min(size, begin + kSlice);
    for (size_t i = begin; i < end; ++i) ++counts[static_cast<unsigned char>(UpperAscii(data[i]))];
  }
  return counts;
}

FoldedPattern::FoldedPattern(std::string pattern, const ByteFrequencies &frequencies)
    : text_(std::move(pattern)) {
  // The two rarest bytes at different positions (the same position for one byte).
  auto rarity = [&](size_t i) { return frequencies[static_cast<unsigned char>(text_[i])]; };
  probe1_ = 0;
  for (size_t i = 1; i < text_.size(); ++i)
    if (rarity(i) < rarity(probe1_)) probe1_ = i;
  probe2_ = probe1_;
  for (size_t i = 0; i < text_.size(); ++i) {
    if (i == probe1_) continue;
    if (probe2_ == probe1_ || rarity(i) < rarity(probe2_)) probe2_ = i;
  }
}

const char *FoldedPattern::Find(const char *from, const char *limit) const {
  if (text_.empty() || from > limit) return nullptr;
#if MUREL_X86
  if (kHasAvx512) return FindAvx512(*this, probe1_, probe2_, from, limit);
  if (kHasAvx2) return FindAvx2(*this, probe1_, probe2_, from, limit);
  return FindSse2(*this, probe1_, probe2_, from, limit);
#else
  return FindExact(from, limit);
#endif
}

const char *FoldedPattern::FindExact(const char *from, const char *limit) const {
  if (text_.empty() || from > limit || size_t(limit - from) < text_.size()) return nullptr;
  const char first = text_[0];
  for (const char *p = from, *last = limit - text_.size(); p <= last; ++p)
    if (UpperAscii(*p) == first && Matches(p)) return p;
  return nullptr;
}

}  // namespace murel::viewer
