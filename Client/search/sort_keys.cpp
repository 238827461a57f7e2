#include "Client/search/sort_keys.h"

#include <algorithm>
#include <cstring>
#include <thread>

#include "formats/text.h"

namespace murel::client {

namespace {

constexpr size_t kParallelRows = 200000;
// Groups of keys are refined eight bytes at a time up to this depth.
constexpr size_t kMaxPrefixDepth = 64;

// The first eight bytes of a key, upper-cased, as a number that orders like the bytes
// (zero bytes after a shorter key; the text holds no zero byte, so a key that begins
// another gets the smaller number or an equal one).
uint64_t PrefixOf(std::string_view key) {
  if (key.empty()) return 0;
  uint64_t x = 0;
  // Fields lie inside the line buffer, which keeps spare bytes after its text.
  std::memcpy(&x, key.data(), 8);
  if (key.size() < 8) x &= (uint64_t(1) << (8 * key.size())) - 1;
  // a-z to A-Z in all eight bytes at once.
  constexpr uint64_t kHigh = 0x8080808080808080ull;
  const uint64_t low7 = x & ~kHigh;
  const uint64_t geA = low7 + 0x1F1F1F1F1F1F1F1Full;  // bit 7 set where low7 >= 'a'
  const uint64_t gtZ = low7 + 0x0505050505050505ull;  // bit 7 set where low7 > 'z'
  const uint64_t lower = geA & ~gtZ & ~x & kHigh;
  x -= lower >> 2;
  return __builtin_bswap64(x);
}

// Open addressing from prefix to a dense id.
class PrefixTable {
 public:
  uint32_t IdOf(uint64_t prefix) {
    if ((distinct_.size() + 1) * 2 > slots_.size()) Grow();
    size_t i = Hash(prefix);
    for (;;) {
      Slot &s = slots_[i];
      if (s.id == kEmpty) {
        s = {prefix, uint32_t(distinct_.size())};
        distinct_.push_back(prefix);
        return s.id;
      }
      if (s.prefix == prefix) return s.id;
      i = (i + 1) & (slots_.size() - 1);
    }
  }
  const std::vector<uint64_t> &Distinct() const { return distinct_; }

 private:
  static constexpr uint32_t kEmpty = UINT32_MAX;
  struct Slot {
    uint64_t prefix = 0;
    uint32_t id = kEmpty;
  };
  size_t Hash(uint64_t prefix) const {
    return size_t((prefix * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  void Grow() {
    const size_t size = slots_.empty() ? 1024 : slots_.size() * 2;
    shift_ = 64 - unsigned(__builtin_ctzll(size));
    slots_.assign(size, Slot{});
    for (uint32_t id = 0; id < distinct_.size(); ++id) {
      size_t i = Hash(distinct_[id]);
      while (slots_[i].id != kEmpty) i = (i + 1) & (size - 1);
      slots_[i] = {distinct_[id], id};
    }
  }
  std::vector<Slot> slots_;
  std::vector<uint64_t> distinct_;
  unsigned shift_ = 54;
};

}  // namespace

int CompareKeys(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(UpperAscii(a[i]));
    const auto y = static_cast<unsigned char>(UpperAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

void RowSorter::Sort(const LineList &lines, std::string_view separator, int32_t fieldIndex,
                     std::vector<uint32_t> &rows) {
  const size_t n = rows.size();
  if (n < 2) return;
  // Ties fall back to record order, so start from it.
  if (!std::is_sorted(rows.begin(), rows.end())) std::sort(rows.begin(), rows.end());

  prefixes_.resize(n);
  keyData_.resize(n);
  keySize_.resize(n);
  ids_.resize(n);
  order_.resize(n);
  sorted_.resize(n);
  auto fill = [&](size_t lo, size_t hi) {
    constexpr size_t kAhead = 16;  // lines are far apart in the buffer: fetch them early
    for (size_t i = lo; i < hi; ++i) {
      if (i + kAhead < hi) __builtin_prefetch(lines.Data() + lines.Start(rows[i + kAhead]));
      const std::string_view field = ExtractField(lines[rows[i]], fieldIndex, separator);
      keyData_[i] = field.data();
      keySize_[i] = uint32_t(field.size());
      prefixes_[i] = PrefixOf(field);
    }
  };
  if (n >= kParallelRows) {
    std::thread worker(fill, n / 2, n);
    fill(0, n / 2);
    worker.join();
  } else {
    fill(0, n);
  }

  // Rank the distinct prefixes, then place the rows by rank (a counting sort keeps the
  // record order inside each rank).
  PrefixTable table;
  for (size_t i = 0; i < n; ++i) ids_[i] = table.IdOf(prefixes_[i]);
  const std::vector<uint64_t> &distinct = table.Distinct();
  std::vector<uint32_t> byPrefix(distinct.size());
  for (uint32_t id = 0; id < byPrefix.size(); ++id) byPrefix[id] = id;
  std::sort(byPrefix.begin(), byPrefix.end(),
            [&](uint32_t a, uint32_t b) { return distinct[a] < distinct[b]; });
  std::vector<uint32_t> rank(distinct.size());
  for (uint32_t r = 0; r < byPrefix.size(); ++r) rank[byPrefix[r]] = r;

  std::vector<uint32_t> start(distinct.size() + 1, 0);
  std::vector<uint8_t> longKeys(distinct.size(), 0);
  for (size_t i = 0; i < n; ++i) {
    const uint32_t r = rank[ids_[i]];
    ids_[i] = r;
    ++start[r + 1];
    if (keySize_[i] > 8) longKeys[r] = 1;
  }
  for (size_t r = 0; r < distinct.size(); ++r) start[r + 1] += start[r];
  {
    std::vector<uint32_t> next(start.begin(), start.end() - 1);
    for (size_t i = 0; i < n; ++i) order_[next[ids_[i]]++] = uint32_t(i);
  }
  // Keys longer than their shared prefix are ordered by the bytes that follow.
  for (size_t r = 0; r < distinct.size(); ++r)
    if (longKeys[r] && start[r + 1] - start[r] >= 2)
      Refine(order_.data() + start[r], order_.data() + start[r + 1], 8);
  for (size_t i = 0; i < n; ++i) sorted_[i] = rows[order_[i]];
  rows.swap(sorted_);
}

// [begin, end) holds indexes whose keys agree in their first `depth` bytes, in index
// order; orders them by the next eight bytes, then the groups that still agree deeper.
void RowSorter::Refine(uint32_t *begin, uint32_t *end, size_t depth) {
  // Keys that agree this far are rare: compare the rest directly rather than going
  // deeper one step at a time.
  if (depth >= kMaxPrefixDepth) {
    auto rest = [&](uint32_t k) {
      return keySize_[k] > depth ? std::string_view(keyData_[k] + depth, keySize_[k] - depth) : std::string_view();
    };
    std::stable_sort(begin, end, [&](uint32_t a, uint32_t b) { return CompareKeys(rest(a), rest(b)) < 0; });
    return;
  }
  const size_t n = size_t(end - begin);
  std::vector<std::pair<uint64_t, uint32_t>> pairs(n);
  for (size_t i = 0; i < n; ++i) {
    const uint32_t k = begin[i];
    const size_t size = keySize_[k];
    const std::string_view rest = size > depth ? std::string_view(keyData_[k] + depth, size - depth)
                                               : std::string_view();
    pairs[i] = {PrefixOf(rest), k};
  }
  std::sort(pairs.begin(), pairs.end());  // the index breaks ties: record order
  for (size_t i = 0; i < n; ++i) begin[i] = pairs[i].second;
  for (size_t i = 0; i < n;) {
    size_t j = i + 1;
    bool longer = keySize_[pairs[i].second] > depth + 8;
    while (j < n && pairs[j].first == pairs[i].first) {
      longer = longer || keySize_[pairs[j].second] > depth + 8;
      ++j;
    }
    if (longer && j - i >= 2) Refine(begin + i, begin + j, depth + 8);
    i = j;
  }
}

}  // namespace murel::client
