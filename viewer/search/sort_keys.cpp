#include "viewer/search/sort_keys.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <deque>
#include <thread>

#include "formats/text.h"

namespace murel::viewer {

namespace {

constexpr size_t kParallelRows = 200000;
// Keys that agree in this many bytes are compared directly rather than eight bytes at a
// time.
constexpr size_t kMaxPrefixDepth = 64;
// A table of distinct keys stops growing here: a column with more distinct values is
// sorted by its prefixes instead.
constexpr size_t kMaxDistinct = size_t(1) << 16;
// Rows looked at to judge whether a column has few distinct values.
constexpr size_t kSampleRows = 2048;
// When every line is ordered (once, to be kept), a larger sample estimates how many distinct
// values the column has, and a table of up to this many distinct keys is worth its memory
// (some 100 bytes a key while it is built) against the radix sort of the prefixes.
constexpr size_t kEveryLineSampleRows = size_t(1) << 16;
constexpr size_t kEveryLineMaxDistinct = size_t(1) << 21;

constexpr uint32_t kFull = UINT32_MAX;

// Eight key bytes from `at` (fewer when `available` < 8, zeros after them), a-z turned
// into A-Z in all eight at once. Keys lie inside the line buffer, which keeps spare bytes
// after its text, so the load never leaves the buffer.
uint64_t FoldedWord(const char *at, size_t available) {
  uint64_t x = 0;
  std::memcpy(&x, at, 8);
  if (available < 8) x &= (uint64_t(1) << (8 * available)) - 1;
  constexpr uint64_t kHigh = 0x8080808080808080ull;
  const uint64_t low7 = x & ~kHigh;
  const uint64_t geA = low7 + 0x1F1F1F1F1F1F1F1Full;  // bit 7 set where low7 >= 'a'
  const uint64_t gtZ = low7 + 0x0505050505050505ull;  // bit 7 set where low7 > 'z'
  const uint64_t lower = geA & ~gtZ & ~x & kHigh;
  return x - (lower >> 2);
}

// The first eight bytes of a key, upper-cased, as a number that orders like the bytes
// (zero bytes after a shorter key; the text holds no zero byte, so a key that begins
// another gets the smaller number or an equal one).
uint64_t PrefixOf(std::string_view key) {
  if (key.empty()) return 0;
  return __builtin_bswap64(FoldedWord(key.data(), key.size()));
}

uint64_t HashKey(std::string_view key) {
  uint64_t h = uint64_t(key.size()) * 0x9E3779B97F4A7C15ull;
  for (size_t i = 0; i < key.size(); i += 8) {
    h ^= FoldedWord(key.data() + i, key.size() - i);
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
  }
  return h;
}

bool FoldedEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); i += 8)
    if (FoldedWord(a.data() + i, a.size() - i) != FoldedWord(b.data() + i, b.size() - i)) return false;
  return true;
}

// Open addressing from a key (upper-cased) to a dense id, up to a limit of distinct keys.
// A slot holds the key's first sixteen bytes and size, which settle most lookups (and all
// of keys up to sixteen bytes) without reading the key it stands for.
class KeyTable {
 public:
  explicit KeyTable(size_t limit) : limit_(limit) {}
  void SetLimit(size_t limit) { limit_ = limit; }

  // A key with its hash and the numbers a slot compares, made ahead of the look-up so
  // that its slot can be fetched meanwhile.
  struct Probe {
    std::string_view key;
    uint64_t hash = 0;
    uint64_t word = 0;
    uint64_t word2 = 0;
    uint32_t size = 0;
  };
  Probe Prepare(std::string_view key) const {
    Probe p;
    p.key = key;
    p.word = key.empty() ? 0 : FoldedWord(key.data(), key.size());
    p.word2 = key.size() > 8 ? FoldedWord(key.data() + 8, key.size() - 8) : 0;
    p.size = uint32_t(std::min<size_t>(key.size(), UINT32_MAX));
    if (key.size() <= 8) {
      p.hash = (p.word ^ (uint64_t(p.size) << 59)) * 0x9E3779B97F4A7C15ull;
      p.hash ^= p.hash >> 29;
    } else {
      p.hash = HashKey(key);
    }
    if (!slots_.empty()) __builtin_prefetch(&slots_[size_t(p.hash >> shift_)]);
    return p;
  }

  // The key's id, or kFull when it is new and the table holds `limit` keys.
  uint32_t IdOf(std::string_view key) { return IdOf(Prepare(key)); }
  uint32_t IdOf(const Probe &p) {
    if ((keys_.size() + 1) * 2 > slots_.size()) Grow();
    size_t i = size_t(p.hash >> shift_);
    for (;;) {
      Slot &s = slots_[i];
      if (s.id == kFull) {
        if (keys_.size() >= limit_) return kFull;
        s = {p.hash, p.word, p.word2, p.size, uint32_t(keys_.size())};
        keys_.push_back(p.key);
        return s.id;
      }
      if (s.hash == p.hash && s.word == p.word && s.word2 == p.word2 && s.size == p.size &&
          (p.size <= 16 || FoldedEqual(keys_[s.id].substr(16), p.key.substr(16))))
        return s.id;
      i = (i + 1) & (slots_.size() - 1);
    }
  }
  const std::vector<std::string_view> &Keys() const { return keys_; }

 private:
  struct Slot {
    uint64_t hash = 0;
    uint64_t word = 0;
    uint64_t word2 = 0;
    uint32_t size = 0;
    uint32_t id = kFull;
  };
  void Grow() {
    const size_t size = slots_.empty() ? 256 : slots_.size() * 2;
    shift_ = 64 - unsigned(__builtin_ctzll(size));
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(size, Slot{});
    for (const Slot &s : old) {
      if (s.id == kFull) continue;
      size_t i = size_t(s.hash >> shift_);
      while (slots_[i].id != kFull) i = (i + 1) & (size - 1);
      slots_[i] = s;
    }
  }
  size_t limit_;
  std::vector<Slot> slots_;
  std::vector<std::string_view> keys_;
  unsigned shift_ = 56;
};

// Runs body(lo, hi) over [0, n), split in two threads when n is large.
template <class Body>
void Split(size_t n, Body body) {
  if (n < kParallelRows) {
    body(size_t(0), n);
    return;
  }
  std::thread worker([&] { body(n / 2, n); });
  body(size_t(0), n / 2);
  worker.join();
}

struct Pair {
  uint64_t key;
  uint32_t index;
  bool operator<(const Pair &o) const { return key != o.key ? key < o.key : index < o.index; }
};

// Stable sort of pairs by key, a byte at a time from the lowest, skipping bytes that are
// the same in every key.
void RadixSort(std::vector<Pair> &pairs, std::vector<Pair> &temp) {
  const size_t m = pairs.size();
  if (m < 64) {
    std::sort(pairs.begin(), pairs.end());  // the index breaks ties: record order
    return;
  }
  uint64_t diff = 0;
  const uint64_t first = pairs[0].key;
  for (const Pair &p : pairs) diff |= p.key ^ first;
  temp.resize(m);
  for (unsigned shift = 0; shift < 64; shift += 8) {
    if (((diff >> shift) & 0xFF) == 0) continue;
    size_t counts[256] = {};
    for (const Pair &p : pairs) ++counts[(p.key >> shift) & 0xFF];
    size_t at = 0;
    for (size_t &c : counts) {
      const size_t k = c;
      c = at;
      at += k;
    }
    for (const Pair &p : pairs) temp[counts[(p.key >> shift) & 0xFF]++] = p;
    pairs.swap(temp);
  }
}

// Orders groups of row indexes whose keys agree so far, eight bytes deeper at each level.
class GroupSorter {
 public:
  GroupSorter(const LineList &lines, std::string_view separator, int32_t fieldIndex,
              const uint32_t *rows, const uint64_t *first, const uint64_t *second,
              const uint32_t *size)
      : lines_(lines), separator_(separator), fieldIndex_(fieldIndex), rows_(rows), first_(first),
        second_(second), size_(size) {}

  // [begin, end) holds indexes in ascending order whose keys agree in their first
  // 8 * level bytes; sorts them by the rest, equal keys keeping index order.
  void Sort(uint32_t *begin, uint32_t *end, size_t level) {
    const size_t m = size_t(end - begin);
    if (m < 2) return;
    const size_t depth = 8 * level;
    if (depth >= kMaxPrefixDepth) {
      std::stable_sort(begin, end, [&](uint32_t a, uint32_t b) { return CompareKeys(Rest(a, depth), Rest(b, depth)) < 0; });
      return;
    }
    if (scratch_.size() <= level) scratch_.resize(level + 1);
    std::vector<Pair> &pairs = scratch_[level];
    pairs.resize(m);
    for (size_t i = 0; i < m; ++i) {
      const uint32_t k = begin[i];
      uint64_t key;
      if (level == 0) {
        key = first_[k];
      } else if (level == 1) {
        key = second_[k];
      } else {
        // Keys this long that agree this far are few: read them from their lines.
        if (i + 16 < m) __builtin_prefetch(lines_.Data() + lines_.Start(rows_[begin[i + 16]]));
        key = PrefixOf(Rest(k, depth));
      }
      pairs[i] = {key, k};
    }
    RadixSort(pairs, temp_);
    for (size_t i = 0; i < m; ++i) begin[i] = pairs[i].index;
    const size_t longer = depth + 8;
    for (size_t i = 0; i < m;) {
      size_t j = i + 1;
      bool more = size_[pairs[i].index] > longer;
      while (j < m && pairs[j].key == pairs[i].key) {
        more = more || size_[pairs[j].index] > longer;
        ++j;
      }
      if (more && j - i >= 2) Sort(begin + i, begin + j, level + 1);
      i = j;
    }
  }

 private:
  std::string_view Rest(uint32_t k, size_t depth) const {
    const std::string_view key = ExtractField(lines_[rows_[k]], fieldIndex_, separator_);
    return key.size() > depth ? key.substr(depth) : std::string_view();
  }

  const LineList &lines_;
  std::string_view separator_;
  int32_t fieldIndex_;
  const uint32_t *rows_;
  const uint64_t *first_;
  const uint64_t *second_;
  const uint32_t *size_;
  std::deque<std::vector<Pair>> scratch_;  // one per level; growing keeps the others in place
  std::vector<Pair> temp_;
};

// The number of distinct values D of a column whose values are spread evenly, from the
// distinct values found in a sample: a sample of s rows holds D * (1 - e^(-s/D)) of them
// on average, which grows with D, so D is found by halving.
double EstimateDistinct(size_t sample, size_t found) {
  const double s = double(sample), d = double(found);
  double low = d, high = 1e15;
  for (int step = 0; step < 100 && high - low > 1; ++step) {
    const double mid = (low + high) / 2;
    if (mid * -std::expm1(-s / mid) < d) low = mid;
    else high = mid;
  }
  return high;
}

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

bool RowSorter::Sort(const LineList &lines, std::string_view separator, int32_t fieldIndex,
                     std::vector<uint32_t> &rows, bool everyLine, const std::atomic<bool> *stop) {
  const size_t n = rows.size();
  if (n < 2) return true;
  stop_ = stop;
  // Ties fall back to record order, so start from it; it also reads the lines in order.
  if (!std::is_sorted(rows.begin(), rows.end())) std::sort(rows.begin(), rows.end());

  // A sample of rows tells a column of few distinct values from one of many.
  const size_t sample = std::min(n, everyLine ? kEveryLineSampleRows : kSampleRows);
  KeyTable seen(sample);
  for (size_t s = 0; s < sample; ++s) {
    const std::string_view key = ExtractField(lines[rows[s * n / sample]], fieldIndex, separator);
    seen.IdOf(key);
  }
  const size_t distinct = seen.Keys().size();
  if (distinct * 4 <= sample && SortByDistinctKeys(lines, separator, fieldIndex, rows, kMaxDistinct))
    return true;
  if (Stopped()) return false;
  if (everyLine && distinct < sample) {
    const size_t limit = std::min(kEveryLineMaxDistinct, n / 4);
    if (EstimateDistinct(sample, distinct) * 2 <= double(limit) &&
        SortByDistinctKeys(lines, separator, fieldIndex, rows, limit))
      return true;
    if (Stopped()) return false;
  }
  SortByPrefixes(lines, separator, fieldIndex, rows);
  return !Stopped();
}

void RowSorter::Release() {
  for (auto *v : {&ids_, &size_, &order_, &sorted_}) std::vector<uint32_t>().swap(*v);
  for (auto *v : {&first_, &second_}) std::vector<uint64_t>().swap(*v);
}

// Ranks the distinct keys and places the rows by rank (a counting sort keeps the record
// order inside each rank). False, with rows untouched, when the column has too many
// distinct values.
bool RowSorter::SortByDistinctKeys(const LineList &lines, std::string_view separator,
                                   int32_t fieldIndex, std::vector<uint32_t> &rows,
                                   size_t maxDistinct) {
  const size_t n = rows.size();
  ids_.resize(n);
  KeyTable lower(maxDistinct), upper(maxDistinct);
  std::atomic<bool> full = false;
  Split(n, [&](size_t lo, size_t hi) {
    KeyTable &table = lo == 0 ? lower : upper;
    // Lines are fetched 16 rows ahead, and their keys' slots 8 rows ahead: a table of many
    // keys is far larger than the cache.
    constexpr size_t kAhead = 16, kSlotAhead = 8;
    KeyTable::Probe probes[kSlotAhead];
    auto prepare = [&](size_t i) {
      probes[i % kSlotAhead] = table.Prepare(ExtractField(lines[rows[i]], fieldIndex, separator));
    };
    for (size_t i = lo; i < hi && i < lo + kSlotAhead; ++i) prepare(i);
    for (size_t i = lo; i < hi; ++i) {
      if (i + kAhead < hi) __builtin_prefetch(lines.Data() + lines.Start(rows[i + kAhead]));
      const KeyTable::Probe probe = probes[i % kSlotAhead];
      if (i + kSlotAhead < hi) prepare(i + kSlotAhead);
      const uint32_t id = table.IdOf(probe);
      // A stopped sort ends here as a full table does (Sort tells the two apart).
      if (id == kFull || ((i & 4095) == 0 && (full || Stopped()))) {
        full = true;
        return;
      }
      ids_[i] = id;
    }
  });
  if (full) return false;
  // One table of every distinct key: the upper half's keys join the lower half's.
  lower.SetLimit(2 * maxDistinct);
  std::vector<uint32_t> remap(upper.Keys().size());
  for (size_t j = 0; j < remap.size(); ++j) remap[j] = lower.IdOf(upper.Keys()[j]);
  const std::vector<std::string_view> &keys = lower.Keys();
  // The distinct keys ordered by their first sixteen bytes, kept as numbers, and only keys
  // that agree that far compared in full: the keys lie all over the lines, and reading
  // them at every comparison would miss the cache each time.
  struct Ranked {
    uint64_t first, second;
    uint32_t id;
  };
  std::vector<Ranked> byKey(keys.size());
  for (uint32_t id = 0; id < keys.size(); ++id) {
    const std::string_view key = keys[id];
    byKey[id] = {PrefixOf(key), key.size() > 8 ? PrefixOf(key.substr(8)) : 0, id};
  }
  std::sort(byKey.begin(), byKey.end(), [&](const Ranked &a, const Ranked &b) {
    if (a.first != b.first) return a.first < b.first;
    if (a.second != b.second) return a.second < b.second;
    return CompareKeys(keys[a.id], keys[b.id]) < 0;
  });
  std::vector<uint32_t> rank(keys.size());
  for (uint32_t r = 0; r < byKey.size(); ++r) rank[byKey[r].id] = r;
  for (uint32_t &r : remap) r = rank[r];

  // Counting sort, each half counting and placing its own rows; the lower half's rows
  // come first within a rank.
  const size_t ranks = keys.size();
  std::vector<size_t> lowerAt(ranks, 0), upperAt(ranks, 0);
  Split(n, [&](size_t lo, size_t hi) {
    const bool isLower = lo == 0;
    std::vector<size_t> &counts = isLower ? lowerAt : upperAt;
    for (size_t i = lo; i < hi; ++i) {
      const uint32_t r = isLower ? rank[ids_[i]] : remap[ids_[i]];
      ids_[i] = r;
      ++counts[r];
    }
  });
  size_t at = 0;
  for (size_t r = 0; r < ranks; ++r) {
    const size_t low = lowerAt[r], high = upperAt[r];
    lowerAt[r] = at;
    upperAt[r] = at + low;
    at += low + high;
  }
  sorted_.resize(n);
  Split(n, [&](size_t lo, size_t hi) {
    std::vector<size_t> &next = lo == 0 ? lowerAt : upperAt;
    for (size_t i = lo; i < hi; ++i) sorted_[next[ids_[i]]++] = rows[i];
  });
  rows.swap(sorted_);
  return true;
}

// Radix sort by the first sixteen key bytes, taken in one pass over the lines; keys that
// agree that far are ordered by reading on.
void RowSorter::SortByPrefixes(const LineList &lines, std::string_view separator,
                               int32_t fieldIndex, std::vector<uint32_t> &rows) {
  const size_t n = rows.size();
  first_.resize(n);
  second_.resize(n);
  size_.resize(n);
  Split(n, [&](size_t lo, size_t hi) {
    constexpr size_t kAhead = 16;
    for (size_t i = lo; i < hi; ++i) {
      if ((i & 4095) == 0 && Stopped()) return;
      if (i + kAhead < hi) __builtin_prefetch(lines.Data() + lines.Start(rows[i + kAhead]));
      const std::string_view key = ExtractField(lines[rows[i]], fieldIndex, separator);
      first_[i] = PrefixOf(key);
      second_[i] = key.size() > 8 ? PrefixOf(key.substr(8)) : 0;
      size_[i] = uint32_t(std::min<size_t>(key.size(), UINT32_MAX));
    }
  });
  // A stopped sort leaves the rows as they are.
  if (Stopped()) return;

  // Buckets by the highest bits in which the first eight bytes differ: sixteen of them, or
  // for fewer rows about one bit per doubling of the rows, so that a small sort neither
  // clears nor walks a table far larger than its rows.
  uint64_t diff = 0;
  for (size_t i = 0; i < n; ++i) diff |= first_[i] ^ first_[0];
  const unsigned top = diff ? 63 - unsigned(__builtin_clzll(diff)) : 0;
  const unsigned bits = std::clamp(unsigned(std::bit_width(n)), 4u, 16u);
  const unsigned shift = top >= bits - 1 ? top - (bits - 1) : 0;
  const size_t buckets = size_t(1) << bits;
  const uint64_t mask = buckets - 1;
  std::vector<uint32_t> start(buckets + 1, 0);
  for (size_t i = 0; i < n; ++i) ++start[((first_[i] >> shift) & mask) + 1];
  for (size_t b = 0; b < buckets; ++b) start[b + 1] += start[b];
  order_.resize(n);
  {
    std::vector<uint32_t> next(start.begin(), start.end() - 1);
    for (size_t i = 0; i < n; ++i) order_[next[(first_[i] >> shift) & mask]++] = uint32_t(i);
  }
  // Each thread takes whole buckets, about half of the rows each.
  size_t splitBucket = buckets;
  if (n >= kParallelRows)
    splitBucket = size_t(std::upper_bound(start.begin(), start.end(), uint32_t(n / 2)) - start.begin()) - 1;
  auto sortBuckets = [&](size_t from, size_t to) {
    GroupSorter sorter(lines, separator, fieldIndex, rows.data(), first_.data(), second_.data(), size_.data());
    for (size_t b = from; b < to && !Stopped(); ++b)
      if (start[b + 1] - start[b] >= 2) sorter.Sort(order_.data() + start[b], order_.data() + start[b + 1], 0);
  };
  if (splitBucket < buckets) {
    std::thread worker(sortBuckets, splitBucket, buckets);
    sortBuckets(0, splitBucket);
    worker.join();
  } else {
    sortBuckets(0, buckets);
  }
  if (Stopped()) return;
  sorted_.resize(n);
  Split(n, [&](size_t lo, size_t hi) {
    for (size_t i = lo; i < hi; ++i) sorted_[i] = rows[order_[i]];
  });
  rows.swap(sorted_);
}

}  // namespace murel::viewer
