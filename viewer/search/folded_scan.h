#pragma once
// Substring search that compares the upper-cased text (a to z only) with a pattern that is
// already upper-cased, without making an upper-cased copy of the text. A pattern byte
// A-Z matches the text bytes A-Z and a-z of that letter; every other pattern byte matches
// only itself (so a small æ in the pattern never matches a capital Æ in the text).
//
// The scan tests two probe bytes of the pattern (chosen rare) for 64, 32 or 16 positions at a
// time and confirms candidates byte by byte.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/text.h"

namespace murel::viewer {

// How often each byte value occurs (upper-cased) in a sample of the text; guides the
// choice of probe bytes.
using ByteFrequencies = std::array<uint32_t, 256>;
ByteFrequencies SampleByteFrequencies(const char *data, size_t size);

class FoldedPattern {
 public:
  FoldedPattern() = default;
  // pattern: upper-cased bytes, not empty.
  FoldedPattern(std::string pattern, const ByteFrequencies &frequencies);

  const std::string &Text() const { return text_; }
  size_t size() const { return text_.size(); }

  // The first position p in [from, limit - size()] where the pattern occurs, or nullptr.
  // Reads up to 63 bytes past limit: the caller's buffer must allow that (a line list
  // keeps 64 spare bytes after its text).
  const char *Find(const char *from, const char *limit) const;
  // Same without reading outside [from, limit).
  const char *FindExact(const char *from, const char *limit) const;
  bool Matches(const char *at) const {
    for (size_t i = 0; i < text_.size(); ++i)
      if (UpperAscii(at[i]) != text_[i]) return false;
    return true;
  }

 private:
  std::string text_;
  size_t probe1_ = 0;
  size_t probe2_ = 0;
};

}  // namespace murel::viewer
