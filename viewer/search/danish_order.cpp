// Danish alphabetical order by three tables of weights: letters, accents, case.
#include "viewer/search/danish_order.h"

#include <array>
#include <cstdint>

namespace murel::viewer {

namespace {

// The small form of a Windows-1252 letter; other bytes unchanged.
constexpr unsigned char SmallForm(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;  // À..Þ, not ×
  switch (c) {
    case 0x8A: return 0x9A;  // Š
    case 0x8C: return 0x9C;  // Œ
    case 0x8E: return 0x9E;  // Ž
    case 0x9F: return 0xFF;  // Ÿ
    default: return c;
  }
}

// The alphabet position of a small letter: a..z are 0..25, æ 26, ø 27, å 28; -1 for a byte
// that is no letter.
constexpr int LetterOf(unsigned char small) {
  if (small >= 'a' && small <= 'z') return small - 'a';
  switch (small) {
    case 0xE0: case 0xE1: case 0xE2: case 0xE3: return 'a' - 'a';  // à á â ã
    case 0xE4: case 0xE6: return 26;                                // ä æ
    case 0xE5: return 28;                                           // å
    case 0xE7: return 'c' - 'a';                                    // ç
    case 0xE8: case 0xE9: case 0xEA: case 0xEB: return 'e' - 'a';   // è é ê ë
    case 0xEC: case 0xED: case 0xEE: case 0xEF: return 'i' - 'a';   // ì í î ï
    case 0xF0: return 'd' - 'a';                                    // ð
    case 0xF1: return 'n' - 'a';                                    // ñ
    case 0xF2: case 0xF3: case 0xF4: case 0xF5: return 'o' - 'a';   // ò ó ô õ
    case 0xF6: case 0xF8: case 0x9C: return 27;                     // ö ø œ
    case 0xF9: case 0xFA: case 0xFB: return 'u' - 'a';              // ù ú û
    case 0xFC: case 0xFD: case 0xFF: return 'y' - 'a';              // ü ý ÿ
    case 0xFE: return 't' - 'a';                                    // þ
    case 0xDF: return 's' - 'a';                                    // ß
    case 0x9A: return 's' - 'a';                                    // š
    case 0x9E: return 'z' - 'a';                                    // ž
    case 0x83: return 'f' - 'a';                                    // ƒ
    default: return -1;
  }
}

struct Weights {
  std::array<uint16_t, 256> primary{};    // letters after every other byte
  std::array<uint8_t, 256> secondary{};   // 0 for a plain letter, else the small form
  std::array<uint8_t, 256> tertiary{};    // 0 for a small letter or no letter, 1 for a capital
};

constexpr Weights MakeWeights() {
  Weights w;
  for (int i = 0; i < 256; ++i) {
    const auto c = static_cast<unsigned char>(i);
    const unsigned char small = SmallForm(c);
    const int letter = LetterOf(small);
    w.primary[size_t(i)] = letter < 0 ? uint16_t(c) : uint16_t(256 + letter);
    const bool plain = (small >= 'a' && small <= 'z') || small == 0xE6 || small == 0xF8 ||
                       small == 0xE5;  // a..z, æ, ø, å
    w.secondary[size_t(i)] = plain ? 0 : small;
    w.tertiary[size_t(i)] = small != c ? 1 : 0;
  }
  return w;
}

constexpr Weights kWeights = MakeWeights();

template <class Table>
int CompareBy(const Table &table, std::string_view a, std::string_view b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const int x = table[static_cast<unsigned char>(a[i])];
    const int y = table[static_cast<unsigned char>(b[i])];
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

}  // namespace

int CompareDanish(std::string_view a, std::string_view b) {
  if (const int c = CompareBy(kWeights.primary, a, b)) return c;
  if (const int c = CompareBy(kWeights.secondary, a, b)) return c;
  // Same small forms and the same capitals: the same bytes.
  return CompareBy(kWeights.tertiary, a, b);
}

}  // namespace murel::viewer
