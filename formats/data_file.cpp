#include "formats/data_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <new>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "formats/error.h"
#include "formats/text.h"

namespace murel {

namespace {
constexpr size_t kMapThreshold = size_t(1) << 21;  // 2 MB: below this plain heap memory
// Room beyond the slack for the last line to grow by a one-character separator in place.
constexpr size_t kGrowth = 16;

[[noreturn]] void CannotOpen(const std::string &path) {
  throw Error("Cannot open file " + path);
}
}  // namespace

// ---------------------------------------------------------------------------------------
// ByteBuffer

ByteBuffer::ByteBuffer(size_t capacity) : capacity_(capacity) {
  if (capacity >= kMapThreshold) {
    void *p = mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p != MAP_FAILED) {
#ifdef MADV_HUGEPAGE
      madvise(p, capacity, MADV_HUGEPAGE);
#endif
      data_ = static_cast<char *>(p);
      mapped_ = true;
      return;
    }
  }
  data_ = static_cast<char *>(::operator new(capacity == 0 ? 1 : capacity));
}

ByteBuffer::~ByteBuffer() { Release(); }

ByteBuffer::ByteBuffer(ByteBuffer &&other) noexcept
    : data_(other.data_), capacity_(other.capacity_), mapped_(other.mapped_) {
  other.data_ = nullptr;
  other.capacity_ = 0;
  other.mapped_ = false;
}

ByteBuffer &ByteBuffer::operator=(ByteBuffer &&other) noexcept {
  if (this != &other) {
    Release();
    data_ = other.data_;
    capacity_ = other.capacity_;
    mapped_ = other.mapped_;
    other.data_ = nullptr;
    other.capacity_ = 0;
    other.mapped_ = false;
  }
  return *this;
}

void ByteBuffer::Release() {
  if (!data_) return;
  if (mapped_) munmap(data_, capacity_);
  else ::operator delete(data_);
  data_ = nullptr;
}

// ---------------------------------------------------------------------------------------
// Loading

namespace {

// Files at least this large are read and split by two threads, each on one half.
constexpr size_t kParallelThreshold = size_t(8) << 20;

// Reads [offset, offset + length) of the file into dst; returns the bytes read.
size_t ReadRange(int fd, char *dst, size_t offset, size_t length) {
  size_t done = 0;
  while (done < length) {
    const ssize_t n = pread(fd, dst + done, length - done, off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += size_t(n);
  }
  return done;
}

// The lines of data[begin, end), where begin is the start of a line. A CR LF pair is one
// terminator; a zero byte ends the text. Returns the position of a zero byte, or end.
size_t SplitRange(const char *data, size_t begin, size_t end, std::vector<uint64_t> &starts,
                  std::vector<uint32_t> &lengths) {
  size_t lineStart = begin;
  size_t stop = end;
  auto handle = [&](size_t pos) -> bool {
    const char c = data[pos];
    if (c == '\0') {
      stop = pos;
      return false;
    }
    // A LF right after the CR that ended the previous line belongs to that CR.
    if (c == '\n' && pos == lineStart && pos > begin && data[pos - 1] == '\r') {
      lineStart = pos + 1;
      return true;
    }
    starts.push_back(lineStart);
    lengths.push_back(static_cast<uint32_t>(pos - lineStart));
    lineStart = pos + 1;
    return true;
  };
  size_t i = begin;
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i nul = _mm_setzero_si128();
  for (; i + 16 <= end; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
    unsigned mask = unsigned(_mm_movemask_epi8(_mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)), _mm_cmpeq_epi8(v, nul))));
    while (mask) {
      if (!handle(i + size_t(__builtin_ctz(mask)))) goto done;
      mask &= mask - 1;
    }
  }
#endif
  for (; i < end; ++i) {
    const char c = data[i];
    if ((c == '\r' || c == '\n' || c == '\0') && !handle(i)) break;
  }
done:
  if (lineStart < stop) {
    starts.push_back(lineStart);
    lengths.push_back(static_cast<uint32_t>(stop - lineStart));
  }
  return stop;
}

}  // namespace

LineList LineList::Load(const std::string &path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) CannotOpen(path);
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    CannotOpen(path);
  }
  const size_t size = size_t(st.st_size);
  LineList list;
  list.buffer_ = ByteBuffer(size + kSlack + kGrowth);
  size_t used = 0;
  if (size >= kParallelThreshold) {
    // Touching fresh memory is the main cost: two threads fault in and fill one half each.
    const size_t half = size / 2;
    size_t second = 0;
    std::thread helper([&] { second = ReadRange(fd, list.buffer_.data() + half, half, size - half); });
    const size_t first = ReadRange(fd, list.buffer_.data(), 0, half);
    helper.join();
    used = first < half ? first : half + second;
  } else {
    used = ReadRange(fd, list.buffer_.data(), 0, size);
  }
  // A file that grew while it was read: take the rest as well.
  if (used == size) {
    char chunk[65536];
    for (;;) {
      const size_t n = ReadRange(fd, chunk, used, sizeof chunk);
      if (n == 0) break;
      ByteBuffer bigger(used + n + kSlack + kGrowth + (used >> 1));
      std::memcpy(bigger.data(), list.buffer_.data(), used);
      std::memcpy(bigger.data() + used, chunk, n);
      list.buffer_ = std::move(bigger);
      used += n;
    }
  }
  close(fd);
  list.used_ = used;
  list.Split();
  return list;
}

LineList LineList::FromText(std::string_view text) {
  LineList list;
  list.buffer_ = ByteBuffer(text.size() + kSlack + kGrowth);
  if (!text.empty()) std::memcpy(list.buffer_.data(), text.data(), text.size());
  list.used_ = text.size();
  list.Split();
  return list;
}

void LineList::Split() {
  char *data = buffer_.data();
  starts_.clear();
  lengths_.clear();
  // Lines are about a hundred bytes in a typical export.
  const size_t guess = used_ / 64 + 1;
  // The second half starts at a line start: just after the first LF past the middle.
  size_t middle = used_;
  if (used_ >= kParallelThreshold) {
    const void *lf = std::memchr(data + used_ / 2, '\n', used_ - used_ / 2);
    if (lf) middle = size_t(static_cast<const char *>(lf) - data) + 1;
  }
  if (middle < used_) {
    std::vector<uint64_t> starts2;
    std::vector<uint32_t> lengths2;
    size_t stop2 = used_;
    std::thread helper([&] {
      starts2.reserve(guess / 2);
      lengths2.reserve(guess / 2);
      stop2 = SplitRange(data, middle, used_, starts2, lengths2);
    });
    starts_.reserve(guess);
    lengths_.reserve(guess);
    const size_t stop1 = SplitRange(data, 0, middle, starts_, lengths_);
    helper.join();
    if (stop1 < middle) {
      used_ = stop1;  // a zero byte in the first half ends the text there
    } else {
      used_ = stop2;
      starts_.insert(starts_.end(), starts2.begin(), starts2.end());
      lengths_.insert(lengths_.end(), lengths2.begin(), lengths2.end());
    }
  } else {
    starts_.reserve(guess);
    lengths_.reserve(guess);
    used_ = SplitRange(data, 0, used_, starts_, lengths_);
  }
  std::memset(data + used_, 0, buffer_.capacity() - used_ < kSlack ? buffer_.capacity() - used_ : kSlack);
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
  // line uses the slack. Longer separators get a fresh buffer.
  const bool inPlace = separator.size() <= 1;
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
