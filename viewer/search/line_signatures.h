#pragma once
// A small index that lets a search skip lines without reading them: for every line, 64
// bits telling which letter pairs it holds (two neighbouring bytes, each a letter A-Z in
// either case or a byte of 0x80 and above, hashed to one of 64 bits). A line that holds a
// pattern holds every letter pair of it, so a line missing one of the pattern's bits
// cannot match; lines that have all the bits are only candidates and are tested in full.
//
// The bits are kept sliced: slice b holds bit b of 64 lines in each 64-bit word, so a
// query reads one slice (an eighth of a byte a line) for each bit it needs.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "formats/data_file.h"

namespace murel::viewer {

class LineSignatures {
 public:
  // The bits of the letter pairs of an upper-cased pattern (0 when it holds none).
  static uint64_t PatternBits(std::string_view upperPattern);

  // Computes the signatures of every line. Returns false, leaving the index empty, when
  // *cancel became true first.
  bool Build(const LineList &lines, const std::atomic<bool> &cancel);

  bool empty() const { return words_ == 0; }

  // Appends the lines in [64 * wordLo, 64 * wordHi) whose signatures hold every bit of
  // `bits`, in order. Returns false (lines partly appended) once more than `limit` lines
  // would be appended, and when bits is 0 or the index is empty.
  bool Candidates(uint64_t bits, size_t wordLo, size_t wordHi, size_t limit,
                  std::vector<uint32_t> &lines) const;
  size_t Words() const { return words_; }

  // Whether the signature of one line holds every bit of `bits` (a candidate for a pattern
  // of those bits). The index must not be empty.
  bool Holds(size_t line, uint64_t bits) const {
    const size_t word = line >> 6;
    const unsigned shift = unsigned(line & 63);
    for (; bits; bits &= bits - 1)
      if (!((slices_[size_t(__builtin_ctzll(bits)) * words_ + word] >> shift) & 1)) return false;
    return true;
  }

 private:
  size_t words_ = 0;               // 64-bit words per slice: lines / 64, rounded up
  std::vector<uint64_t> slices_;   // 64 slices of words_ words each
};

}  // namespace murel::viewer
