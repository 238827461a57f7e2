#include "viewer/search/search_engine.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "viewer/search/folded_scan.h"
#include "viewer/search/line_signatures.h"
#include "viewer/search/sort_keys.h"
#include "formats/text.h"

namespace murel::viewer {

namespace {

// A search through the index tests at most one line in this many; more candidates are
// cheaper to find by scanning the text.
constexpr size_t kIndexShare = 8;
// A search within rows that hold at least one line in this many searches all lines and
// keeps the rows found; fewer rows are tested one by one.
constexpr size_t kWithinShare = 8;
// Bytes of text sampled to estimate how often a pattern occurs.
constexpr size_t kSampleBytes = size_t(256) << 10;

}  // namespace

// Every line of the list ordered by one column (field index), as a stable sort gives it.
// Shared, so that a sort walking it keeps it while a newer order takes its place.
using LineOrder = std::shared_ptr<const std::vector<uint32_t>>;
struct ColumnOrder {
  int32_t fieldIndex = 0;
  LineOrder order;
  uint64_t lastUse = 0;
};

struct SearchEngine::Impl {
  ByteFrequencies frequencies{};
  // Held by a sort that uses `sorter`, which keeps its working memory between sorts; a
  // sort that finds it taken sorts with a sorter of its own, so no sort waits for another.
  // Searches take none of it and run at any time.
  std::mutex sorterLock;
  RowSorter sorter;
  // Held only while the kept orders are looked up or replaced, never while one is built.
  std::mutex ordersLock;
  std::vector<ColumnOrder> orders;  // at most kKeptOrders
  uint64_t uses = 0;

  // The index, built on `indexer`; searches use it once `indexed` is set.
  LineSignatures signatures;
  std::thread indexer;
  std::atomic<bool> indexed = false;
  std::atomic<bool> stopIndexing = false;
  std::atomic<bool> lastUsedIndex = false;
  // Set when the index build has begun, and when it has ended (built or stopped).
  std::atomic<bool> indexStarted = false;
  std::atomic<bool> indexEnded = false;

  // Kept orders built ahead on `orderer`: the field indexes asked for, the one being built
  // (-1: none), and whether the thread is running.
  std::mutex queueLock;
  std::condition_variable orderBuilt;
  std::deque<int32_t> pendingOrders;
  int32_t building = -1;
  bool ordering = false;
  bool stopOrdering = false;
  // Set when the engine goes: the order being built is left unfinished.
  std::atomic<bool> stopBuilding = false;
  std::thread orderer;

  // The kept order of a column, marked as used now; null when none is kept.
  LineOrder KeptOrder(int32_t fieldIndex) {
    std::lock_guard lock(ordersLock);
    for (ColumnOrder &o : orders)
      if (o.fieldIndex == fieldIndex) {
        o.lastUse = ++uses;
        return o.order;
      }
    return nullptr;
  }
  bool Keeps(int32_t fieldIndex) {
    std::lock_guard lock(ordersLock);
    return std::any_of(orders.begin(), orders.end(),
                       [&](const ColumnOrder &o) { return o.fieldIndex == fieldIndex; });
  }
  bool BeingBuilt(int32_t fieldIndex) {
    std::lock_guard queue(queueLock);
    return building == fieldIndex;
  }
  // Orders every line by the column and keeps the order; null when *stop became true.
  LineOrder MakeOrder(const LineList &lines, std::string_view separator, int32_t fieldIndex,
                      const std::atomic<bool> *stop = nullptr);
  // Keeps an order, in place of the one used longest ago when there are enough; an order
  // of the column kept meanwhile stays. Returns the kept one.
  LineOrder Keep(int32_t fieldIndex, LineOrder order);
  void BuildOrders(const LineList &lines, std::string_view separator);
  // From splitLines lines the order is walked in two halves at once.
  static void TakeInOrder(const std::vector<uint32_t> &order, std::vector<uint32_t> &rows,
                          size_t splitLines);
};

namespace {

// Orders kept at once (each 4 bytes a line), and the share of the lines a sort must hold
// for walking a kept order to beat sorting the rows themselves.
constexpr size_t kKeptOrders = 2;
constexpr size_t kWalkShare = 64;
// A sort of this many rows or more gives its working memory back.
constexpr size_t kKeepSorterRows = 1000000;

}  // namespace

LineOrder SearchEngine::Impl::MakeOrder(const LineList &lines, std::string_view separator,
                                        int32_t fieldIndex, const std::atomic<bool> *stop) {
  auto all = std::make_shared<std::vector<uint32_t>>(lines.size());
  for (uint32_t i = 0; i < all->size(); ++i) (*all)[i] = i;
  // A sorter of its own: its working arrays for every line are several times the order's
  // size, and go when it does; later sorts of this column walk the order instead.
  RowSorter own;
  if (!own.Sort(lines, separator, fieldIndex, *all, true, stop)) return nullptr;
  return Keep(fieldIndex, std::move(all));
}

LineOrder SearchEngine::Impl::Keep(int32_t fieldIndex, LineOrder order) {
  std::lock_guard lock(ordersLock);
  for (ColumnOrder &o : orders)
    if (o.fieldIndex == fieldIndex) return o.order;
  if (orders.size() >= kKeptOrders) {
    auto oldest = std::min_element(orders.begin(), orders.end(),
                                   [](const ColumnOrder &a, const ColumnOrder &b) { return a.lastUse < b.lastUse; });
    orders.erase(oldest);
  }
  orders.push_back({fieldIndex, std::move(order), ++uses});
  return orders.back().order;
}

// The orderer's loop: after the index build, each order asked for is built with a sorter
// of its own (sorts go on meanwhile) and kept once it is complete.
void SearchEngine::Impl::BuildOrders(const LineList &lines, std::string_view separator) {
  if (indexStarted) indexEnded.wait(false);
  for (;;) {
    int32_t fieldIndex;
    {
      std::unique_lock queue(queueLock);
      if (pendingOrders.empty() || stopOrdering) {
        ordering = false;
        queue.unlock();
        orderBuilt.notify_all();
        return;
      }
      fieldIndex = pendingOrders.front();
      pendingOrders.pop_front();
      building = fieldIndex;
    }
    if (!Keeps(fieldIndex)) MakeOrder(lines, separator, fieldIndex, &stopBuilding);
    {
      std::lock_guard queue(queueLock);
      building = -1;
    }
    orderBuilt.notify_all();
  }
}

// Replaces rows by the same record numbers in the order's sequence: the rows are marked in
// a bitmap, and the order is walked once (two halves at once for large lists), keeping
// the marked lines.
void SearchEngine::Impl::TakeInOrder(const std::vector<uint32_t> &order, std::vector<uint32_t> &rows,
                                     size_t splitLines) {
  const size_t n = order.size();
  std::vector<uint64_t> marks((n + 63) / 64, 0);
  for (uint32_t r : rows) marks[r >> 6] |= uint64_t(1) << (r & 63);
  const uint64_t *bits = marks.data();
  // Each half writes every line it reads and advances past the marked ones only. It stops
  // once it holds every row (no marked line is left then), so it never writes past them.
  const size_t m = rows.size();
  auto take = [&](size_t lo, size_t hi, uint32_t *out) {
    size_t kept = 0;
    for (size_t i = lo; i < hi && kept < m; ++i) {
      const uint32_t r = order[i];
      out[kept] = r;
      kept += (bits[r >> 6] >> (r & 63)) & 1;
    }
    return kept;
  };
  if (n < std::max<size_t>(splitLines, 2)) {
    rows.resize(take(0, n, rows.data()));
    return;
  }
  // Left unset, so that only the pages written are taken from the system; given back on
  // return, like every large buffer of a single search or sort.
  const std::unique_ptr<uint32_t[]> upper(new uint32_t[m]);
  size_t upperKept = 0;
  std::thread worker([&] { upperKept = take(n / 2, n, upper.get()); });
  const size_t lowerKept = take(0, n / 2, rows.data());
  worker.join();
  rows.resize(lowerKept);
  rows.insert(rows.end(), upper.get(), upper.get() + upperKept);
}

SearchEngine::SearchEngine(const LineList &lines, std::string separator,
                           const std::vector<FieldDef> &columns)
    : lines_(lines), separator_(std::move(separator)), columns_(columns), impl_(new Impl) {
  impl_->frequencies = SampleByteFrequencies(lines_.Data(), lines_.DataSize());
}

SearchEngine::~SearchEngine() {
  {
    std::lock_guard queue(impl_->queueLock);
    impl_->stopOrdering = true;
  }
  impl_->stopBuilding = true;
  impl_->stopIndexing = true;
  WaitForIndex();
  if (impl_->orderer.joinable()) impl_->orderer.join();
  delete impl_;
}

void SearchEngine::StartIndexing() {
  if (impl_->indexer.joinable() || impl_->indexed || lines_.size() < indexLines_) return;
  impl_->indexStarted = true;
  impl_->indexer = std::thread([this] {
    if (impl_->signatures.Build(lines_, impl_->stopIndexing))
      impl_->indexed.store(true, std::memory_order_release);
    impl_->indexEnded.store(true, std::memory_order_release);
    impl_->indexEnded.notify_all();
  });
}

void SearchEngine::PrepareOrder(int entry) {
  if (entry < 0 || size_t(entry) >= columns_.size() || lines_.size() < orderCacheLines_) return;
  const int32_t fieldIndex = columns_[size_t(entry)].Index;
  std::lock_guard queue(impl_->queueLock);
  if (impl_->building == fieldIndex ||
      std::find(impl_->pendingOrders.begin(), impl_->pendingOrders.end(), fieldIndex) !=
          impl_->pendingOrders.end())
    return;
  impl_->pendingOrders.push_back(fieldIndex);
  if (impl_->ordering) return;
  // The last thread has ended (or none ran): start another.
  if (impl_->orderer.joinable()) impl_->orderer.join();
  impl_->ordering = true;
  impl_->orderer = std::thread([this] { impl_->BuildOrders(lines_, separator_); });
}

bool SearchEngine::KeepsOrder(int entry) const {
  if (entry < 0 || size_t(entry) >= columns_.size()) return false;
  const int32_t fieldIndex = columns_[size_t(entry)].Index;
  return impl_->Keeps(fieldIndex);
}

void SearchEngine::WaitForOrders() {
  std::unique_lock queue(impl_->queueLock);
  impl_->orderBuilt.wait(queue, [&] { return !impl_->ordering; });
}

bool SearchEngine::LastSearchUsedIndex() const { return impl_->lastUsedIndex; }

size_t SearchEngine::SplitLines() const {
  return scanThreads_ >= 2 ? std::max<size_t>(split_.lines, 2) : SIZE_MAX;
}

void SearchEngine::WaitForIndex() {
  if (impl_->indexer.joinable()) impl_->indexer.join();
}

namespace {

struct Filter {
  int32_t index;  // field index of the column
  FoldedPattern pattern;
  // Further texts of the same column, any of which passes the line as well (several values
  // chosen in a drop-down). Such a filter leads no scan and narrows no index lookup.
  std::vector<FoldedPattern> others;
  // The separator is one character that no byte of the pattern matches: an occurrence of
  // the pattern then never covers a separator, so one that begins in this column's field
  // lies wholly inside it and passes the line without the field being taken out.
  bool settlesInField = false;

  bool Passes(std::string_view value) const {
    const char *begin = value.data();
    const char *end = begin + value.size();
    if (pattern.Find(begin, end)) return true;
    for (const FoldedPattern &p : others)
      if (p.Find(begin, end)) return true;
    return false;
  }
};

struct Query {
  std::vector<FoldedPattern> words;
  std::vector<Filter> filters;
  // The pattern the whole text is scanned for: a word, or the text of a filter (a line
  // whose field holds the filter text holds it too).
  const FoldedPattern *primary = nullptr;
};

// Counts the occurrences of a pattern in a slice from the middle of the text.
size_t SampleCount(const FoldedPattern &pattern, const char *data, size_t size) {
  const size_t begin = size > kSampleBytes ? (size - kSampleBytes) / 2 : 0;
  const char *limit = data + std::min(size, begin + kSampleBytes);
  size_t count = 0;
  for (const char *p = pattern.Find(data + begin, limit); p; p = pattern.Find(p + 1, limit)) ++count;
  return count;
}

#if defined(__x86_64__)
const bool kHasAvx512Bw = __builtin_cpu_supports("avx512bw");

// How many of the first `size` bytes at p are `byte`, 64 at a time; the last block is read
// through a mask, so nothing past them is read.
__attribute__((target("avx512bw"))) size_t CountBytesAvx512(const char *p, size_t size, char byte) {
  const __m512i wanted = _mm512_set1_epi8(byte);
  size_t count = 0;
  size_t i = 0;
  for (; i + 64 <= size; i += 64)
    count += size_t(__builtin_popcountll(_mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p + i), wanted)));
  if (i < size) {
    const __mmask64 rest = (uint64_t(1) << (size - i)) - 1;
    count += size_t(__builtin_popcountll(
        _mm512_mask_cmpeq_epi8_mask(rest, _mm512_maskz_loadu_epi8(rest, p + i), wanted)));
  }
  return count;
}
#endif

// Whether position `at` of a line lies in field n (from 1) for a one-character
// separator: n - 1 separators come before it.
bool InField(std::string_view line, size_t at, char separator, int32_t n) {
  const char *p = line.data();
#if defined(__x86_64__)
  if (kHasAvx512Bw) return CountBytesAvx512(p, at, separator) == size_t(n - 1);
#endif
  size_t count = 0;
  size_t i = 0;
#if defined(__SSE2__)
  // Each byte lane counts its separators (a match is -1, subtracted), summed every 255
  // blocks before a lane could overflow.
  const __m128i sep = _mm_set1_epi8(separator);
  const __m128i zero = _mm_setzero_si128();
  auto sum = [&](__m128i lanes) {
    const __m128i pairs = _mm_sad_epu8(lanes, zero);
    return size_t(_mm_cvtsi128_si32(pairs)) + size_t(_mm_extract_epi16(pairs, 4));
  };
  __m128i lanes = zero;
  int blocks = 0;
  for (; i + 16 <= at; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
    lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(v, sep));
    if (++blocks == 255) {
      count += sum(lanes);
      lanes = zero;
      blocks = 0;
    }
  }
  count += sum(lanes);
#endif
  for (; i < at; ++i) count += p[i] == separator;
  return count == size_t(n - 1);
}

// Whether a line passes the words and the filters; `skip` is a pattern already found, at
// `skipAt` in the line. A filter whose pattern that is passes at once when the pattern was
// found inside its field (most lines of a filter that most lines pass).
bool LinePasses(std::string_view line, std::string_view separator, const Query &query,
                const FoldedPattern *skip, size_t skipAt = 0) {
  const char *end = line.data() + line.size();
  for (const FoldedPattern &w : query.words) {
    if (&w == skip) continue;
    if (!w.Find(line.data(), end)) return false;
  }
  for (const Filter &f : query.filters) {
    // A pattern that matches no separator lies wholly inside the field it begins in.
    if (&f.pattern == skip && f.settlesInField && InField(line, skipAt, separator[0], f.index))
      continue;
    if (!f.Passes(ExtractField(line, f.index, separator))) return false;
  }
  return true;
}

// Appends the record numbers of lines lo to hi - 1 that pass, in order. The text is
// scanned for the leading pattern; each occurrence is mapped to its line, which must hold
// it whole (prepared lines may lie end to end), and the line is then tested in full.
void ScanLines(const LineList &lines, std::string_view separator, const Query &query, size_t lo,
               size_t hi, std::vector<uint32_t> &rows) {
  if (lo >= hi) return;
  const char *base = lines.Data();
  const uint64_t *starts = lines.Starts().data();
  const uint32_t *lengths = lines.Lengths().data();
  const FoldedPattern &primary = *query.primary;
  // A word test that the leading pattern settles needs no second look; nor does a filter
  // test when the pattern was found inside the filter's field.
  const FoldedPattern *settled = &primary;

  const char *limit = base + starts[hi - 1] + lengths[hi - 1];
  const char *from = base + starts[lo];
  size_t line = lo;
  while (const char *hit = primary.Find(from, limit)) {
    const uint64_t offset = uint64_t(hit - base);
    // Advance to the last line starting at or before the hit: a short walk, then halving.
    if (line + 1 < hi && starts[line + 1] <= offset) {
      size_t step = 1;
      size_t low = line + 1;
      while (low + step < hi && starts[low + step] <= offset) {
        low += step;
        step *= 2;
      }
      const size_t high = std::min(hi, low + step);
      line = size_t(std::upper_bound(starts + low, starts + high, offset) - starts) - 1;
    }
    const uint64_t lineEnd = starts[line] + lengths[line];
    if (offset + primary.size() > lineEnd) {
      from = hit + 1;  // runs past the line's end
      continue;
    }
    const std::string_view text(base + starts[line], lengths[line]);
    if (LinePasses(text, separator, query, settled, size_t(offset - starts[line])))
      rows.push_back(uint32_t(line));
    if (++line >= hi) break;
    from = base + starts[line];
  }
}

// A search through the index: the lines whose signatures hold every letter pair of the
// words and filters are tested in full, in order. False, with rows left empty, when the
// patterns have no letter pair or the candidates are too many for this to beat a scan.
bool SearchCandidates(const LineList &lines, std::string_view separator, const Query &query,
                      const LineSignatures &signatures, size_t splitLines,
                      std::vector<uint32_t> &rows) {
  uint64_t bits = 0;
  for (const FoldedPattern &w : query.words) bits |= LineSignatures::PatternBits(w.Text());
  for (const Filter &f : query.filters)
    if (f.others.empty()) bits |= LineSignatures::PatternBits(f.pattern.Text());
  if (bits == 0) return false;
  const size_t n = lines.size();
  const size_t words = signatures.Words();
  const char *base = lines.Data();
  const uint64_t *starts = lines.Starts().data();
  const uint32_t *lengths = lines.Lengths().data();
  // Each half gathers its candidates, then tests them, reading ahead of the test.
  auto half = [&](size_t wordLo, size_t wordHi, std::vector<uint32_t> &kept) {
    std::vector<uint32_t> candidates;
    const size_t limit = 64 * (wordHi - wordLo) / kIndexShare;
    if (!signatures.Candidates(bits, wordLo, wordHi, limit, candidates)) return false;
    const size_t count = candidates.size();
    const uint32_t *c = candidates.data();
    for (size_t i = 0; i < count; ++i) {
      if (i + 32 < count) {
        __builtin_prefetch(starts + c[i + 32]);
        __builtin_prefetch(lengths + c[i + 32]);
      }
      if (i + 16 < count) {
        const char *ahead = base + starts[c[i + 16]];
        __builtin_prefetch(ahead);
        __builtin_prefetch(ahead + 64);
      }
      const std::string_view text(base + starts[c[i]], lengths[c[i]]);
      if (LinePasses(text, separator, query, nullptr)) kept.push_back(c[i]);
    }
    return true;
  };
  if (n < splitLines) {
    if (half(0, words, rows)) return true;
    rows.clear();
    return false;
  }
  std::vector<uint32_t> upper;
  bool upperDone = false;
  std::thread worker([&] { upperDone = half(words / 2, words, upper); });
  const bool lowerDone = half(0, words / 2, rows);
  worker.join();
  if (!lowerDone || !upperDone) {
    rows.clear();
    return false;
  }
  rows.insert(rows.end(), upper.begin(), upper.end());
  return true;
}

}  // namespace

namespace {

// The texts of an entry that filter: none when one of them is empty (an empty text holds in
// every value).
bool Filters(const std::vector<std::string> &texts) {
  if (texts.empty()) return false;
  for (const std::string &t : texts)
    if (t.empty()) return false;
  return true;
}

bool Contains(std::string_view outer, std::string_view inner) {
  return outer.find(inner) != std::string_view::npos;
}

}  // namespace

bool SearchNarrows(std::string_view beforeText, const FilterChoices &before,
                   std::string_view afterText, const FilterChoices &after) {
  const std::vector<std::string> oldWords = SplitSearchWords(beforeText);
  const std::vector<std::string> newWords = SplitSearchWords(afterText);
  for (const std::string &w : oldWords)
    if (w.empty()) return false;
  // A search with neither words nor filters found nothing to narrow.
  const bool anyOldFilter = std::any_of(before.begin(), before.end(), Filters);
  if (oldWords.empty() && !anyOldFilter) return false;
  for (const std::string &w : oldWords) {
    const bool inside = std::any_of(newWords.begin(), newWords.end(),
                                    [&](const std::string &n) { return Contains(n, w); });
    if (!inside) return false;
  }
  for (size_t i = 0; i < before.size(); ++i) {
    if (!Filters(before[i])) continue;
    if (i >= after.size() || !Filters(after[i])) return false;
    for (const std::string &n : after[i]) {
      const std::string upper = UpperCase(n);
      const bool inside = std::any_of(before[i].begin(), before[i].end(), [&](const std::string &o) {
        return Contains(upper, UpperCase(o));
      });
      if (!inside) return false;
    }
  }
  return true;
}

std::optional<std::vector<uint32_t>> SearchEngine::Search(
    std::string_view searchBoxText, const std::vector<std::string> &filterTexts) const {
  FilterChoices filters(filterTexts.size());
  for (size_t i = 0; i < filterTexts.size(); ++i)
    if (!filterTexts[i].empty()) filters[i].push_back(filterTexts[i]);
  return SearchChoices(searchBoxText, filters);
}

namespace {

// The query of a search; nothing when the search ends early (no words and no filter). An
// empty word, which occurs nowhere, gives an empty query with `none` set.
struct PreparedQuery {
  Query query;
  bool none = false;
};

std::optional<PreparedQuery> Prepare(std::string_view searchBoxText, const FilterChoices &filters,
                                     const std::vector<FieldDef> &columns, std::string_view separator,
                                     const ByteFrequencies &frequencies) {
  const std::vector<std::string> words = SplitSearchWords(searchBoxText);
  bool anyFilter = false;
  for (size_t i = 0; i < filters.size() && i < columns.size(); ++i)
    anyFilter = anyFilter || Filters(filters[i]);
  if (words.empty() && !anyFilter) return std::nullopt;
  PreparedQuery prepared;
  for (const std::string &w : words)
    if (w.empty()) prepared.none = true;
  if (prepared.none) return prepared;
  Query &query = prepared.query;
  for (const std::string &w : words) query.words.emplace_back(w, frequencies);
  for (size_t i = 0; i < filters.size() && i < columns.size(); ++i) {
    if (!Filters(filters[i])) continue;
    Filter f{columns[i].Index, FoldedPattern(UpperCase(filters[i][0]), frequencies), {}, false};
    // A pattern byte matches the text bytes that upper-case to it: a small-letter
    // separator is matched by its capital in the pattern.
    f.settlesInField = separator.size() == 1 && f.index > 0 &&
                       f.pattern.Text().find(UpperAscii(separator[0])) == std::string::npos;
    for (size_t k = 1; k < filters[i].size(); ++k)
      f.others.emplace_back(UpperCase(filters[i][k]), frequencies);
    query.filters.push_back(std::move(f));
  }
  return prepared;
}

// The rows of `within` whose bits are set in `marks` (one bit a line), in the order of
// `within`. The bits are read at random (a sorted result's rows lie anywhere): a long list
// is taken in two halves at once. `expected` is how many there are, at most.
std::vector<uint32_t> KeepMarked(const std::vector<uint32_t> &within, const std::vector<uint64_t> &marks,
                                 size_t n, size_t expected, size_t splitLines) {
  auto keep = [&](size_t lo, size_t hi, std::vector<uint32_t> &out) {
    for (size_t i = lo; i < hi; ++i) {
      const uint32_t r = within[i];
      if (r < n && ((marks[r >> 6] >> (r & 63)) & 1)) out.push_back(r);
    }
  };
  std::vector<uint32_t> rows;
  if (within.size() < splitLines) {
    rows.reserve(expected);
    keep(0, within.size(), rows);
    return rows;
  }
  const size_t half = within.size() / 2;
  std::vector<uint32_t> upper;
  upper.reserve(std::min(expected, within.size() - half));
  rows.reserve(expected);
  std::thread worker([&] { keep(half, within.size(), upper); });
  keep(0, half, rows);
  worker.join();
  rows.insert(rows.end(), upper.begin(), upper.end());
  return rows;
}

}  // namespace

std::optional<std::vector<uint32_t>> SearchEngine::SearchWithin(
    std::string_view searchBoxText, const FilterChoices &filters,
    const std::vector<uint32_t> &within) const {
  std::optional<PreparedQuery> prepared = Prepare(searchBoxText, filters, columns_, separator_, impl_->frequencies);
  if (!prepared) return std::nullopt;
  std::vector<uint32_t> rows;
  if (prepared->none) return rows;
  const Query &query = prepared->query;
  const size_t n = lines_.size();
  if (within.size() * kWithinShare >= n) {
    // Many rows: testing them one by one reads their lines in the order of `within`, out
    // of line order; the search itself (a scan or the index) finds the same lines faster,
    // and they are then taken in the order of `within` through a bitmap.
    const std::optional<std::vector<uint32_t>> found = SearchChoices(searchBoxText, filters);
    if (!found) return found;
    std::vector<uint64_t> marks((n + 63) / 64, 0);
    for (uint32_t r : *found) marks[r >> 6] |= uint64_t(1) << (r & 63);
    return KeepMarked(within, marks, n, found->size(), SplitLines());
  }
  // Fewer rows: their lines are tested in record order, so the text is read forward. A
  // sorted result's rows lie anywhere in the text, and testing them in that order missed
  // the cache and the address translation at nearly every row. The rows are marked in a
  // bitmap, listed from it in record order, tested, the failed ones unmarked, and those
  // left are taken in the order of `within`.
  const size_t splitLines = SplitLines();
  std::vector<uint64_t> marks((n + 63) / 64, 0);
  for (uint32_t r : within)
    if (r < n) marks[r >> 6] |= uint64_t(1) << (r & 63);
  std::vector<uint32_t> ordered;
  ordered.reserve(within.size());
  for (size_t w = 0; w < marks.size(); ++w)
    for (uint64_t bits = marks[w]; bits; bits &= bits - 1)
      ordered.push_back(uint32_t(w * 64 + size_t(__builtin_ctzll(bits))));
  const char *base = lines_.Data();
  const uint64_t *starts = lines_.Starts().data();
  const uint32_t *order = ordered.data();
  auto test = [&](size_t lo, size_t hi) {
    for (size_t i = lo; i < hi; ++i) {
      if (i + 64 < hi) __builtin_prefetch(starts + order[i + 64]);
      if (i + 32 < hi) {
        const char *ahead = base + starts[order[i + 32]];
        __builtin_prefetch(ahead);
        __builtin_prefetch(ahead + 64);
      }
      const uint32_t r = order[i];
      if (!LinePasses(lines_[r], separator_, query, nullptr))
        marks[r >> 6] &= ~(uint64_t(1) << (r & 63));
    }
  };
  if (ordered.size() < splitLines) {
    test(0, ordered.size());
  } else {
    // The halves meet between two words of the bitmap, so each thread writes only its own.
    size_t half = ordered.size() / 2;
    while (half < ordered.size() && (ordered[half] >> 6) == (ordered[half - 1] >> 6)) ++half;
    std::thread worker([&] { test(half, ordered.size()); });
    test(0, half);
    worker.join();
  }
  size_t passed = 0;
  for (uint64_t word : marks) passed += size_t(__builtin_popcountll(word));
  return KeepMarked(within, marks, n, passed, splitLines);
}

std::optional<std::vector<uint32_t>> SearchEngine::SearchChoices(std::string_view searchBoxText,
                                                                 const FilterChoices &filters) const {
  std::optional<PreparedQuery> prepared = Prepare(searchBoxText, filters, columns_, separator_, impl_->frequencies);
  if (!prepared) return std::nullopt;
  std::vector<uint32_t> rows;
  if (prepared->none || lines_.empty()) return rows;
  Query &query = prepared->query;

  impl_->lastUsedIndex = false;
  if (impl_->indexed.load(std::memory_order_acquire)) {
    if (SearchCandidates(lines_, separator_, query, impl_->signatures, SplitLines(), rows)) {
      impl_->lastUsedIndex = true;
      return rows;
    }
  }

  // The rarest pattern in a sample of the text leads the scan.
  std::vector<const FoldedPattern *> candidates;
  for (const FoldedPattern &w : query.words) candidates.push_back(&w);
  for (const Filter &f : query.filters)
    if (f.others.empty()) candidates.push_back(&f.pattern);
  if (candidates.empty()) {
    // Only filters with several texts: every line is tested.
    for (uint32_t i = 0; i < lines_.size(); ++i)
      if (LinePasses(lines_[uint32_t(i)], separator_, query, nullptr)) rows.push_back(i);
    return rows;
  }
  query.primary = candidates.front();
  const size_t n = lines_.size();
  if (lines_.DataSize() < split_.scanBytes) {
    ScanLines(lines_, separator_, query, 0, n, rows);
    return rows;
  }
  size_t best = SIZE_MAX;
  for (const FoldedPattern *c : candidates) {
    const size_t count = SampleCount(*c, lines_.Data(), lines_.DataSize());
    if (count < best) {
      best = count;
      query.primary = c;
    }
  }
  // Room for the expected rows, from the sample, so the list rarely grows while filling.
  const double expected = double(best) * double(lines_.DataSize()) / double(kSampleBytes);
  rows.reserve(std::min(n, size_t(expected * 1.1) + 1024));

  if (scanThreads_ < 2) {
    ScanLines(lines_, separator_, query, 0, n, rows);
    return rows;
  }
  const size_t half = n / 2;
  std::vector<uint32_t> upper;
  upper.reserve(rows.capacity() / 2 + 1024);
  std::thread worker([&] { ScanLines(lines_, separator_, query, half, n, upper); });
  ScanLines(lines_, separator_, query, 0, half, rows);
  worker.join();
  rows.insert(rows.end(), upper.begin(), upper.end());
  return rows;
}

std::optional<std::vector<uint32_t>> SearchEngine::SearchFirst(std::string_view searchBoxText,
                                                               const FilterChoices &filters,
                                                               int entry, size_t max) const {
  std::optional<PreparedQuery> prepared = Prepare(searchBoxText, filters, columns_, separator_, impl_->frequencies);
  if (!prepared) return std::nullopt;
  std::vector<uint32_t> rows;
  if (prepared->none || lines_.empty() || max == 0) return rows;
  Query &query = prepared->query;
  const size_t n = lines_.size();
  const bool byColumn = entry >= 0 && size_t(entry) < columns_.size();
  const LineOrder order = byColumn ? impl_->KeptOrder(columns_[size_t(entry)].Index) : nullptr;
  // The rows of a full search, sorted, cut, after those of the walk. With the column's order
  // kept, the lines found are marked and the order is walked on from `from` (where the
  // walk's test stopped), taking the marked ones; else the rows are sorted (a sort by
  // entry < 0 keeps line order).
  auto full = [&](size_t from) {
    std::vector<uint32_t> found = SearchChoices(searchBoxText, filters).value();
    if (!order) {
      Sort(found, entry);
      if (found.size() > max) found.resize(max);
      return found;
    }
    std::vector<uint64_t> marks((n + 63) / 64, 0);
    for (uint32_t r : found) marks[r >> 6] |= uint64_t(1) << (r & 63);
    const uint32_t *sequence = order->data();
    for (size_t i = from; i < n && rows.size() < max; ++i) {
      const uint32_t r = sequence[i];
      if ((marks[r >> 6] >> (r & 63)) & 1) rows.push_back(r);
    }
    return std::move(rows);
  };
  // Sorted by a column whose order is not kept: no order to walk.
  if (byColumn && !order) return full(0);

  const size_t walk = std::min(n, firstWalkLines_ ? firstWalkLines_ : std::max(kFirstWalkLines, n / 16));
  std::vector<const FoldedPattern *> patterns;
  for (const FoldedPattern &w : query.words) patterns.push_back(&w);
  for (const Filter &f : query.filters)
    if (f.others.empty()) patterns.push_back(&f.pattern);
  if (!patterns.empty()) query.primary = patterns.front();
  if (walk < n && !patterns.empty()) {
    // The rarest pattern in a sample tells how far a walk goes before `max` lines pass (at
    // least: lines must hold every pattern). Too far: the full search finds them faster.
    const size_t sampleBytes = std::min(lines_.DataSize(), kSampleBytes);
    const double sampleLines = double(sampleBytes) * double(n) / double(std::max<size_t>(lines_.DataSize(), 1));
    size_t fewest = SIZE_MAX;
    for (const FoldedPattern *p : patterns) {
      const size_t count = SampleCount(*p, lines_.Data(), lines_.DataSize());
      if (count < fewest) {
        fewest = count;
        query.primary = p;
      }
    }
    if (double(fewest) * double(walk) < double(max) * sampleLines) return full(0);
  }

  if (!order) {
    // Line order: the lines are scanned a stretch at a time, each twice the one before.
    size_t lo = 0;
    for (size_t stretch = 4096; lo < walk; stretch *= 2) {
      const size_t hi = std::min(walk, lo + stretch);
      if (query.primary) {
        ScanLines(lines_, separator_, query, lo, hi, rows);
      } else {
        for (size_t i = lo; i < hi; ++i)
          if (LinePasses(lines_[i], separator_, query, nullptr)) rows.push_back(uint32_t(i));
      }
      lo = hi;
      if (rows.size() >= max) {
        rows.resize(max);
        return rows;
      }
    }
    return walk == n ? rows : full(0);
  }

  // The column's order: its lines tested one by one, those whose index signature lacks a
  // letter pair of the patterns skipped unread.
  uint64_t bits = 0;
  if (impl_->indexed.load(std::memory_order_acquire))
    for (const FoldedPattern *p : patterns) bits |= LineSignatures::PatternBits(p->Text());
  const uint32_t *sequence = order->data();
  const char *base = lines_.Data();
  const uint64_t *starts = lines_.Starts().data();
  for (size_t i = 0; i < walk; ++i) {
    // The lines lie anywhere in the text: read ahead of the test.
    if (i + 16 < walk) __builtin_prefetch(starts + sequence[i + 16]);
    if (i + 8 < walk) __builtin_prefetch(base + starts[sequence[i + 8]]);
    const uint32_t r = sequence[i];
    if (bits && !impl_->signatures.Holds(r, bits)) continue;
    if (!LinePasses(lines_[r], separator_, query, nullptr)) continue;
    rows.push_back(r);
    if (rows.size() == max) return rows;
  }
  return walk == n ? rows : full(walk);
}

void SearchEngine::Sort(std::vector<uint32_t> &rows, int entry) const {
  if (entry < 0 || size_t(entry) >= columns_.size()) return;
  const int32_t fieldIndex = columns_[size_t(entry)].Index;
  const size_t n = lines_.size();
  if (n >= orderCacheLines_ && rows.size() >= 2) {
    LineOrder order = impl_->KeptOrder(fieldIndex);
    // The first sort of at least half the lines orders every line and keeps the order.
    // While that order is being built ahead, the rows are sorted on their own instead:
    // nothing waits for a build.
    if (!order && rows.size() * 2 >= n && !impl_->BeingBuilt(fieldIndex))
      order = impl_->MakeOrder(lines_, separator_, fieldIndex);
    if (order && rows.size() * kWalkShare >= n) {
      Impl::TakeInOrder(*order, rows, split_.orderLines);
      return;
    }
  }
  std::unique_lock lock(impl_->sorterLock, std::try_to_lock);
  RowSorter own;
  RowSorter &sorter = lock.owns_lock() ? impl_->sorter : own;
  sorter.Sort(lines_, separator_, fieldIndex, rows);
  // The working arrays of a large sort are several times the rows' size: not kept.
  if (rows.size() >= kKeepSorterRows) sorter.Release();
}

std::string_view SearchEngine::Cell(uint32_t record, int entry) const {
  if (entry < 0 || size_t(entry) >= columns_.size() || record >= lines_.size()) return {};
  return ExtractField(lines_[record], columns_[size_t(entry)].Index, separator_);
}

void SearchEngine::RowCells(uint32_t record, const std::vector<int> &entries,
                            std::vector<std::string_view> &cells) const {
  cells.clear();
  if (separator_.size() != 1 || record >= lines_.size()) {
    for (int entry : entries) cells.push_back(Cell(record, entry));
    return;
  }
  // Field n (from 1) begins after the (n-1)-th separator; the last field runs to the end.
  const std::string_view line = lines_[record];
  const char sep = separator_[0];
  thread_local std::vector<uint32_t> bounds;  // start of each field, then the end + 1
  bounds.clear();
  bounds.push_back(0);
  for (uint32_t i = 0; i < line.size(); ++i)
    if (line[i] == sep) bounds.push_back(i + 1);
  bounds.push_back(uint32_t(line.size()) + 1);
  const size_t fields = bounds.size() - 1;
  for (int entry : entries) {
    if (entry < 0 || size_t(entry) >= columns_.size()) {
      cells.emplace_back();
      continue;
    }
    const int32_t n = columns_[size_t(entry)].Index;
    const size_t k = n <= 0 ? fields : size_t(n);
    if (k > fields) {
      cells.emplace_back();
      continue;
    }
    cells.push_back(line.substr(bounds[k - 1], bounds[k] - 1 - bounds[k - 1]));
  }
}

}  // namespace murel::viewer
