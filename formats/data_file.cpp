#include "formats/data_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <algorithm>
#include <atomic>
#include <new>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "formats/error.h"
#include "formats/large_memory.h"
#include "formats/text.h"

namespace murel {

namespace {
// Room beyond the slack for the last line to grow by a one-character separator in place.
constexpr size_t kGrowth = 16;
}  // namespace

namespace {
constexpr size_t kMapThreshold = size_t(1) << 21;  // 2 MB: smaller files are read

[[noreturn]] void CannotOpen(const std::string &path) {
  throw Error(Message(MUREL_TEXT("murel::DataFile", "Cannot open file %1"), {path}));
}
}  // namespace

// ---------------------------------------------------------------------------------------
// ByteBuffer

ByteBuffer::ByteBuffer(size_t capacity) : capacity_(capacity) {
  // Large buffers in huge pages where available: filling them faults once per 2 MB.
  if (capacity >= kLargeBlockBytes) {
    if (void *p = AllocateLarge(capacity)) {
      data_ = static_cast<char *>(p);
      mapped_ = true;
      return;
    }
  }
  data_ = static_cast<char *>(::operator new(capacity == 0 ? 1 : capacity));
}

ByteBuffer ByteBuffer::MapFile(int fd, size_t fileSize, size_t extra) {
  ByteBuffer buffer;
  const size_t page = size_t(sysconf(_SC_PAGESIZE));
  const size_t fileSpan = (fileSize + page - 1) / page * page;
  const size_t total = (fileSize + extra + page - 1) / page * page;
  // Zeroed memory for the whole span, then the file over its start: the rest of the
  // file's last page reads as zeros, and so do the pages after it.
  void *p = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return buffer;
  if (fileSpan > 0 &&
      mmap(p, fileSpan, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_FIXED, fd, 0) == MAP_FAILED) {
    munmap(p, total);
    return buffer;
  }
  // Pages are mapped as the lines are split (a fault maps several at once); mapping them
  // all beforehand in one thread costs more than it saves.
  buffer.data_ = static_cast<char *>(p);
  buffer.capacity_ = total;
  buffer.mapped_ = true;
  buffer.fileBacked_ = true;
  return buffer;
}

ByteBuffer::~ByteBuffer() { Release(); }

ByteBuffer::ByteBuffer(ByteBuffer &&other) noexcept
    : data_(other.data_), capacity_(other.capacity_), mapped_(other.mapped_),
      fileBacked_(other.fileBacked_) {
  other.data_ = nullptr;
  other.capacity_ = 0;
  other.mapped_ = false;
  other.fileBacked_ = false;
}

ByteBuffer &ByteBuffer::operator=(ByteBuffer &&other) noexcept {
  if (this != &other) {
    Release();
    data_ = other.data_;
    capacity_ = other.capacity_;
    mapped_ = other.mapped_;
    fileBacked_ = other.fileBacked_;
    other.data_ = nullptr;
    other.capacity_ = 0;
    other.mapped_ = false;
    other.fileBacked_ = false;
  }
  return *this;
}

void ByteBuffer::Release() {
  if (!data_) return;
  if (fileBacked_) munmap(data_, capacity_);
  else if (mapped_) FreeLarge(data_, capacity_);
  else ::operator delete(data_);
  data_ = nullptr;
  mapped_ = false;
  fileBacked_ = false;
}

// ---------------------------------------------------------------------------------------
// Loading

namespace {

// Texts at least this large are split by two threads: the halves of a text in memory at
// once, or a file's blocks as they are read.
constexpr size_t kParallelBytes = size_t(8) << 20;
// A file is read in blocks of this size, each split on the calling thread while the next
// is read (the block is still in the processor's cache when it is split).
constexpr size_t kReadBlock = size_t(4) << 20;
// How far ahead of the reader the splitting thread prepares fresh pages.
constexpr size_t kPrepareAhead = size_t(64) << 20;

// Reads [offset, offset + size) of the file into dst; returns the bytes read (fewer at
// the end of the file) or -1.
ssize_t ReadAt(int fd, char *dst, size_t size, size_t offset) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = pread(fd, dst + done, size - done, off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += size_t(n);
  }
  return ssize_t(done);
}

}  // namespace

LineList::SplitProgress LineList::ReadAndSplit(int fd, size_t expected) {
  // The reader publishes how far the buffer is filled; the top bit says it stopped.
  constexpr uint64_t kStopped = uint64_t(1) << 63;
  std::atomic<uint64_t> progress{0};
  std::atomic<bool> enough{false};  // a zero byte ended the text: reading stops
  std::atomic<bool> failed{false};
  char *data = buffer_.data();
  std::thread reader([&] {
    size_t pos = 0;
    while (pos < expected && !enough.load(std::memory_order_relaxed)) {
      const size_t want = std::min(kReadBlock, expected - pos);
      const ssize_t n = ReadAt(fd, data + pos, want, pos);
      if (n < 0) failed.store(true, std::memory_order_relaxed);
      if (n > 0) pos += size_t(n);
      if (n < ssize_t(want)) break;  // an error, or the file shrank
      progress.store(pos, std::memory_order_release);
      progress.notify_one();
    }
    progress.store(pos | kStopped, std::memory_order_release);
    progress.notify_one();
  });
  SplitProgress result;
  // Fresh memory is cleared by the kernel when first written, which costs more than the
  // copy into it: while waiting for the reader, this thread has the pages of the blocks
  // after the one being read made ready (their contents are left alone), so both cores
  // clear. Kernels without that advice leave it to the reader.
  size_t prepared = 0;
  bool prepareAhead = true;
  for (;;) {
    const uint64_t state = progress.load(std::memory_order_acquire);
    const size_t filled = size_t(state & ~kStopped);
    if (filled <= result.bytes && !(state & kStopped) && prepareAhead) {
      prepared = std::max(prepared, filled + kReadBlock);
      if (prepared < expected && prepared < filled + kPrepareAhead) {
        const size_t length = std::min(kReadBlock, expected - prepared);
#ifdef MADV_POPULATE_WRITE
        prepareAhead = madvise(data + prepared, length, MADV_POPULATE_WRITE) == 0;
#else
        prepareAhead = false;
#endif
        prepared += length;
        continue;
      }
    }
    if (filled > result.bytes) {
      // The line still open at the last block's end is scanned again from its start.
      const size_t end = SplitRange(result.open, filled, starts_, lengths_, &result.open);
      result.bytes = filled;
      if (end < filled) {
        result.bytes = end;
        result.textEnded = true;
        enough.store(true, std::memory_order_relaxed);
        break;
      }
      continue;
    }
    if (state & kStopped) break;
    progress.wait(state, std::memory_order_acquire);
  }
  reader.join();
  result.failed = failed.load(std::memory_order_relaxed);
  return result;
}

void LineList::ReadRest(int fd, const std::string &path, size_t used) {
  // Reads to the end of the file, growing the buffer only if the file grew meanwhile.
  for (;;) {
    if (used + kSlack + kGrowth >= buffer_.capacity()) {
      char probe[4096];
      const ssize_t n = ReadAt(fd, probe, sizeof probe, used);
      if (n < 0) {
        close(fd);
        CannotOpen(path);
      }
      if (n == 0) break;
      ByteBuffer bigger(buffer_.capacity() * 2 + sizeof probe + kSlack + kGrowth);
      std::memcpy(bigger.data(), buffer_.data(), used);
      std::memcpy(bigger.data() + used, probe, size_t(n));
      buffer_ = std::move(bigger);
      used += size_t(n);
      continue;
    }
    const size_t room = buffer_.capacity() - kSlack - kGrowth - used;
    const ssize_t n = ReadAt(fd, buffer_.data() + used, room, used);
    if (n < 0) {
      close(fd);
      CannotOpen(path);
    }
    if (n == 0) break;
    used += size_t(n);
  }
  used_ = used;
}

LineList LineList::LoadDecoded(int fd, const std::string &path, size_t expected, Access access,
                               TextEncoding encoding) {
  LineList list;
  // A large mapped file is decoded straight into fresh memory (writing into the mapping
  // would copy its pages one by one, which costs more); anything else is read and decoded
  // in place (the text never grows).
  ByteBuffer mapped;
  if (access == Access::MapOwnFile && expected >= kMapThreshold)
    mapped = ByteBuffer::MapFile(fd, expected, kSlack + kGrowth);
  list.buffer_ = ByteBuffer(expected + kSlack + kGrowth);
  const char *src = mapped.data();
  size_t size = expected;
  if (!src) {
    list.ReadRest(fd, path, 0);
    src = list.buffer_.data();
    size = list.used_;
  }
  close(fd);
  const bool strict = encoding == TextEncoding::Automatic;
  const size_t lead =
      std::string_view(src, size).starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
  const char *text = src + lead;
  const size_t n = size - lead;
  char *out = list.buffer_.data();

  // A large text in two halves at once, each decoded and split by its own thread: the
  // second starts after the first line end past the middle and is written where it stands
  // (so the halves never meet); the few bytes the first half saved stay between them as
  // line ends.
  size_t half = n;
  if (n >= kParallelBytes) {
    for (size_t p = n / 2; p < n; ++p) {
      if (text[p] == '\r' || text[p] == '\n') {
        half = p + 1;
        if (text[p] == '\r' && half < n && text[half] == '\n') ++half;
        break;
      }
    }
  }
  const size_t at = lead + half;
  Utf8Decoding second;
  std::vector<uint64_t> secondStarts;
  std::vector<uint32_t> secondLengths;
  std::thread worker;
  if (half < n) {
    worker = std::thread([&] {
      second = DecodeUtf8(text + half, n - half, out + at, strict);
      if (!second.valid) return;
      const size_t guess = second.size / 64 + 1;
      secondStarts.reserve(guess);
      secondLengths.reserve(guess);
      list.SplitRange(at, at + second.size, secondStarts, secondLengths);
    });
  }
  const Utf8Decoding first = DecodeUtf8(text, std::min(half, n), out, strict);
  if (first.valid) {
    list.ReserveLines(first.size);
    list.SplitRange(0, first.size, list.starts_, list.lengths_);
  }
  if (worker.joinable()) worker.join();
  const bool whole = first.textEnded || half >= n;  // nothing of a second half counts
  if (strict && !(first.valid && (whole || second.valid))) {
    // Not UTF-8 after all: the bytes as they are.
    list.starts_.clear();
    list.lengths_.clear();
    if (mapped.data()) {
      list.buffer_ = std::move(mapped);
      list.used_ = expected;
    } else if (first.multiByte || second.multiByte) {
      // In-place decoding moved the text before the byte that showed it is not UTF-8.
      return Load(path, access, TextEncoding::Windows1252);
    } else {
      list.used_ = size;
    }
    list.Split();
    return list;
  }
  if (whole) {
    list.used_ = first.size;
  } else {
    std::memset(out + first.size, '\n', at - first.size);
    list.starts_.insert(list.starts_.end(), secondStarts.begin(), secondStarts.end());
    list.lengths_.insert(list.lengths_.end(), secondLengths.begin(), secondLengths.end());
    list.used_ = at + second.size;
  }
  list.ZeroSlack();
  return list;
}

LineList LineList::Load(const std::string &path, Access access, TextEncoding encoding) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) CannotOpen(path);
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    CannotOpen(path);
  }
  const size_t expected = size_t(st.st_size);
  if (encoding == TextEncoding::Automatic) {
    // The head of the file decides most files at once: a byte order mark is UTF-8, and
    // a byte that cannot be UTF-8 (a Danish letter in Windows-1252) is Windows-1252, read
    // the quick way. Only a head that may be UTF-8 needs the whole file.
    char head[64 * 1024];
    const ssize_t n = ReadAt(fd, head, std::min(sizeof head, expected), 0);
    const std::string_view text(head, n > 0 ? size_t(n) : 0);
    if (text.starts_with(kUtf8ByteOrderMark)) encoding = TextEncoding::Utf8;
    else if (!CheckUtf8(text, text.size() < expected).valid) encoding = TextEncoding::Windows1252;
  }
  if (encoding != TextEncoding::Windows1252)
    return LoadDecoded(fd, path, expected, access, encoding);
  LineList list;
  // A large file is mapped rather than read: no copy, no fresh memory to clear.
  if (access == Access::MapOwnFile && expected >= kMapThreshold) {
    list.buffer_ = ByteBuffer::MapFile(fd, expected, kSlack + kGrowth);
    if (list.buffer_.data()) {
      close(fd);
      list.used_ = expected;
      list.Split();
      return list;
    }
  }
  list.buffer_ = ByteBuffer(expected + kSlack + kGrowth);
  if (expected < kParallelBytes) {
    list.ReadRest(fd, path, 0);
    close(fd);
    list.Split();
    return list;
  }
  // A large file: its blocks are split as they arrive; whatever follows (the file grew
  // meanwhile) is read and split afterwards.
  list.ReserveLines(expected);
  const SplitProgress progress = list.ReadAndSplit(fd, expected);
  if (progress.failed) {
    close(fd);
    CannotOpen(path);
  }
  list.used_ = progress.bytes;
  if (!progress.textEnded) {
    list.ReadRest(fd, path, progress.bytes);
    list.used_ = list.SplitRange(progress.open, list.used_, list.starts_, list.lengths_);
  }
  close(fd);
  list.ZeroSlack();
  return list;
}

LineList LineList::FromText(std::string_view text, TextEncoding encoding) {
  LineList list;
  list.buffer_ = ByteBuffer(text.size() + kSlack + kGrowth);
  if (!text.empty()) std::memcpy(list.buffer_.data(), text.data(), text.size());
  list.used_ = text.size();
  if (encoding == TextEncoding::Automatic)
    encoding = LooksLikeUtf8(text) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
  if (encoding == TextEncoding::Utf8) {
    const size_t skip = text.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
    list.used_ =
        DecodeUtf8(list.buffer_.data() + skip, text.size() - skip, list.buffer_.data(), false).size;
  }
  list.Split();
  return list;
}

#if defined(__x86_64__)
namespace {
const bool kHasAvx512 = __builtin_cpu_supports("avx512bw");

// Hands every CR and LF position to handle, 64 bytes at a time, up to a block holding a
// zero byte; returns where it stopped.
template <class Handle>
__attribute__((target("avx512bw"))) size_t LineEndsAvx512(const char *data, size_t i, size_t end,
                                                           Handle &handle) {
  const __m512i cr = _mm512_set1_epi8('\r');
  const __m512i lf = _mm512_set1_epi8('\n');
  for (; i + 64 <= end; i += 64) {
    // A mapped file lies in 4 KB pages; the processor's own prefetching stops at each.
    __builtin_prefetch(data + i + 2048);
    const __m512i v = _mm512_loadu_si512(data + i);
    if (_mm512_test_epi8_mask(v, v) != ~uint64_t(0)) break;
    uint64_t ends = _mm512_cmpeq_epi8_mask(v, cr) | _mm512_cmpeq_epi8_mask(v, lf);
    while (ends) {
      handle(i + size_t(__builtin_ctzll(ends)));
      ends &= ends - 1;
    }
  }
  return i;
}
}  // namespace
#endif

size_t LineList::SplitRange(size_t begin, size_t end, std::vector<uint64_t> &starts,
                            std::vector<uint32_t> &lengths, size_t *open) const {
  const char *data = buffer_.data();
  size_t lineStart = begin;
  // pos holds CR or LF; a LF right after a CR belongs to that CR.
  auto handle = [&](size_t pos) {
    if (pos == lineStart && pos > 0 && data[pos] == '\n' && data[pos - 1] == '\r') {
      lineStart = pos + 1;
      return;
    }
    starts.push_back(lineStart);
    lengths.push_back(static_cast<uint32_t>(pos - lineStart));
    lineStart = pos + 1;
  };
  size_t i = begin;
  size_t stop = end;
#if defined(__x86_64__)
  if (kHasAvx512) i = LineEndsAvx512(data, i, end, handle);
#endif
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i zero = _mm_setzero_si128();
  // 64 bytes at a time while no zero byte shows up.
  for (; i + 64 <= end; i += 64) {
    uint64_t ends = 0;
    uint64_t zeros = 0;
    for (size_t k = 0; k < 64; k += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i + k));
      ends |= uint64_t(unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))))) << k;
      zeros |= uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero)))) << k;
    }
    if (zeros) break;  // the 16-byte loop below finds it
    while (ends) {
      handle(i + size_t(__builtin_ctzll(ends)));
      ends &= ends - 1;
    }
  }
  for (; i + 16 <= end; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
    const unsigned zeros = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero)));
    unsigned mask = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
    if (zeros) {
      stop = i + size_t(__builtin_ctz(zeros));
      mask &= (1u << __builtin_ctz(zeros)) - 1;
    }
    while (mask) {
      handle(i + size_t(__builtin_ctz(mask)));
      mask &= mask - 1;
    }
    if (zeros) break;
  }
#endif
  if (stop == end) {
    for (; i < end; ++i) {
      if (data[i] == 0) {
        stop = i;
        break;
      }
      if (data[i] == '\r' || data[i] == '\n') handle(i);
    }
  }
  if (open && stop == end) {
    *open = lineStart;
    return stop;
  }
  if (lineStart < stop) {
    starts.push_back(lineStart);
    lengths.push_back(static_cast<uint32_t>(stop - lineStart));
  }
  return stop;
}

// Splits the buffer into lines; a zero byte ends the text.
void LineList::Split() {
  starts_.clear();
  lengths_.clear();
  ReserveLines(used_);

  size_t end = used_;
  // Two halves at once: the second starts after the first line end past the middle.
  size_t middle = used_;
  if (used_ >= kParallelBytes) {
    const char *data = buffer_.data();
    for (size_t p = used_ / 2; p < used_; ++p) {
      if (data[p] == '\r' || data[p] == '\n') {
        middle = p + 1;
        if (data[p] == '\r' && middle < used_ && data[middle] == '\n') ++middle;
        break;
      }
    }
  }
  if (middle < used_) {
    std::vector<uint64_t> upperStarts;
    std::vector<uint32_t> upperLengths;
    size_t upperStop = used_;
    std::thread worker([&] {
      const size_t guessUpper = (used_ - middle) / 64 + 1;
      upperStarts.reserve(guessUpper);
      upperLengths.reserve(guessUpper);
      upperStop = SplitRange(middle, used_, upperStarts, upperLengths);
    });
    const size_t lowerStop = SplitRange(0, middle, starts_, lengths_);
    worker.join();
    if (lowerStop < middle) {
      end = lowerStop;
    } else {
      end = upperStop;
      starts_.insert(starts_.end(), upperStarts.begin(), upperStarts.end());
      lengths_.insert(lengths_.end(), upperLengths.begin(), upperLengths.end());
    }
  } else {
    end = SplitRange(0, used_, starts_, lengths_);
  }
  used_ = end;
  ZeroSlack();
}

void LineList::ReserveLines(size_t bytes) {
  // Lines are about a hundred bytes in a typical export; memory reserved but never
  // written is never taken from the system.
  const size_t guess = bytes / 64 + 1;
  starts_.reserve(guess);
  lengths_.reserve(guess);
}

void LineList::ZeroSlack() {
  std::memset(buffer_.data() + used_, 0,
              buffer_.capacity() - used_ < kSlack ? buffer_.capacity() - used_ : kSlack);
}

void LineList::RemoveFirst() {
  if (starts_.empty()) return;
  starts_.erase(starts_.begin());
  lengths_.erase(lengths_.begin());
}

// ---------------------------------------------------------------------------------------
// Separator, preparation, fields

std::string SeparatorFromSetting(std::string_view value) {
  if (const auto code = ParseInteger(value)) {
    return std::string(1, static_cast<char>(static_cast<uint32_t>(*code) & 0xFF));
  }
  return std::string(value);
}

namespace {

// Copies src to dst (dst <= src, may overlap) without the occurrences of qualifier;
// returns the bytes written.
size_t CopyWithout(const char *src, size_t len, char *dst, std::string_view qualifier) {
  if (qualifier.empty()) {
    std::memmove(dst, src, len);
    return len;
  }
  size_t written = 0;
  size_t pos = 0;
  std::string_view line(src, len);
  while (pos < len) {
    size_t hit = qualifier.size() == 1 ? line.find(qualifier[0], pos) : line.find(qualifier, pos);
    if (hit == std::string_view::npos) hit = len;
    std::memmove(dst + written, src + pos, hit - pos);
    written += hit - pos;
    pos = hit == len ? len : hit + qualifier.size();
  }
  return written;
}

}  // namespace

void PrepareLines(LineList &lines, bool ignoreFirstLine, std::string_view separator,
                  std::string_view qualifier) {
  if (ignoreFirstLine && lines.size() > 1) lines.RemoveFirst();
  if (qualifier == kNoQualifier) return;

  const size_t n = lines.size();
  // Every line but the last is followed by a terminator of at least one byte, so with a
  // separator of one character the prepared lines fit where the old ones were; the last
  // line uses the slack. Longer separators get a fresh buffer, and so does a mapped file
  // (rewriting it in place would copy every page one by one).
  const bool inPlace = separator.size() <= 1 && !lines.buffer_.FileBacked();
  ByteBuffer fresh;
  char *out;
  if (inPlace) {
    out = lines.buffer_.data();
  } else {
    size_t total = 0;
    for (size_t i = 0; i < n; ++i) total += lines.lengths_[i] + separator.size();
    fresh = ByteBuffer(total + LineList::kSlack);
    out = fresh.data();
  }
  const char *in = lines.buffer_.data();
  size_t w = 0;
  for (size_t i = 0; i < n; ++i) {
    const size_t len = CopyWithout(in + lines.starts_[i], lines.lengths_[i], out + w, qualifier);
    std::memcpy(out + w + len, separator.data(), separator.size());
    lines.starts_[i] = w;
    lines.lengths_[i] = static_cast<uint32_t>(len + separator.size());
    w += len + separator.size();
  }
  if (!inPlace) lines.buffer_ = std::move(fresh);
  lines.used_ = w;
  const size_t room = lines.buffer_.capacity() - w;
  std::memset(lines.buffer_.data() + w, 0, room < LineList::kSlack ? room : LineList::kSlack);
}

std::string_view ExtractField(std::string_view line, int32_t n, std::string_view separator) {
  if (separator.empty()) return n == 1 || n <= 0 ? line : std::string_view();
  const size_t step = separator.size();
  auto find = [&](size_t from) {
    return step == 1 ? line.find(separator[0], from) : line.find(separator, from);
  };
  if (n <= 0) {
    const size_t last = step == 1 ? line.rfind(separator[0]) : line.rfind(separator);
    return last == std::string_view::npos ? line : line.substr(last + step);
  }
  size_t start = 0;
  for (int32_t k = 1; k < n; ++k) {
    const size_t sep = find(start);
    if (sep == std::string_view::npos) return {};
    start = sep + step;
  }
  const size_t end = find(start);
  return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

}  // namespace murel
