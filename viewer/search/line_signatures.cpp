#include "viewer/search/line_signatures.h"

#include <array>

namespace murel::viewer {

namespace {

// The code of a byte in a letter pair: the capital for a to z, the byte itself for A to Z
// and for 0x80 and above (compared as they are, like the search compares them), 0 for
// every other byte (digits, blanks, punctuation, separators), which starts no pair.
constexpr std::array<uint8_t, 256> kPairCode = [] {
  std::array<uint8_t, 256> codes{};
  for (unsigned c = 0; c < 256; ++c) {
    if (c >= 'a' && c <= 'z') codes[c] = uint8_t(c - 'a' + 'A');
    else if ((c >= 'A' && c <= 'Z') || c >= 0x80) codes[c] = uint8_t(c);
  }
  return codes;
}();

// The bit of each pair of codes, or 64 for no pair (a code of 0 on either side).
const std::array<uint8_t, 65536> &PairBitTable() {
  static const std::array<uint8_t, 65536> table = [] {
    std::array<uint8_t, 65536> bits{};
    for (unsigned first = 0; first < 256; ++first)
      for (unsigned second = 0; second < 256; ++second) {
        const unsigned pair = first << 8 | second;
        if (first == 0 || second == 0) {
          bits[pair] = 64;
          continue;
        }
        const uint64_t h = (uint64_t(pair) + 0x632BE59BD9B4E019ull) * 0x9E3779B97F4A7C15ull;
        bits[pair] = uint8_t(h >> 58);
      }
    return bits;
  }();
  return table;
}

// The signature of a text: a bit for each letter pair in it.
uint64_t TextBits(const char *text, size_t size, const std::array<uint8_t, 65536> &pairBits) {
  uint64_t bits = 0;
  unsigned previous = 0;
  for (size_t i = 0; i < size; ++i) {
    const unsigned code = kPairCode[static_cast<unsigned char>(text[i])];
    const unsigned bit = pairBits[previous << 8 | code];
    // 64 (no pair) gives no bit.
    bits |= uint64_t((bit >> 6) ^ 1) << (bit & 63);
    previous = code;
  }
  return bits;
}

}  // namespace

uint64_t LineSignatures::PatternBits(std::string_view upperPattern) {
  return TextBits(upperPattern.data(), upperPattern.size(), PairBitTable());
}

bool LineSignatures::Build(const LineList &lines, const std::atomic<bool> &cancel) {
  const size_t n = lines.size();
  const size_t words = (n + 63) / 64;
  std::vector<uint64_t> slices(64 * words, 0);
  const auto &pairBits = PairBitTable();
  const char *base = lines.Data();
  const uint64_t *starts = lines.Starts().data();
  const uint32_t *lengths = lines.Lengths().data();
  for (size_t w = 0; w < words; ++w) {
    if ((w & 1023) == 0 && cancel.load(std::memory_order_relaxed)) return false;
    const size_t first = 64 * w;
    const size_t count = std::min<size_t>(64, n - first);
    for (size_t j = 0; j < count; ++j) {
      uint64_t bits = TextBits(base + starts[first + j], lengths[first + j], pairBits);
      // Bit b of line j goes to bit j of slice b's word.
      while (bits) {
        const unsigned b = unsigned(__builtin_ctzll(bits));
        slices[b * words + w] |= uint64_t(1) << j;
        bits &= bits - 1;
      }
    }
  }
  slices_ = std::move(slices);
  words_ = words;
  return true;
}

bool LineSignatures::Candidates(uint64_t bits, size_t wordLo, size_t wordHi, size_t limit,
                                std::vector<uint32_t> &lines) const {
  if (bits == 0 || empty()) return false;
  const uint64_t *slice[64];
  size_t k = 0;
  for (uint64_t rest = bits; rest; rest &= rest - 1) slice[k++] = slices_.data() + size_t(__builtin_ctzll(rest)) * words_;
  // A block of words at a time: the slices are read in runs, and the block stays in cache
  // while the lines are taken from it.
  constexpr size_t kBlock = 512;
  uint64_t block[kBlock];
  size_t found = 0;
  for (size_t w = wordLo; w < wordHi; w += kBlock) {
    const size_t m = std::min(kBlock, wordHi - w);
    for (size_t i = 0; i < m; ++i) block[i] = slice[0][w + i];
    for (size_t s = 1; s < k; ++s)
      for (size_t i = 0; i < m; ++i) block[i] &= slice[s][w + i];
    for (size_t i = 0; i < m; ++i) {
      uint64_t x = block[i];
      found += size_t(__builtin_popcountll(x));
      if (found > limit) return false;
      while (x) {
        lines.push_back(uint32_t(64 * (w + i) + size_t(__builtin_ctzll(x))));
        x &= x - 1;
      }
    }
  }
  return true;
}

}  // namespace murel::viewer
