#include "formats/data_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "formats/error.h"
#include "formats/text.h"

namespace murel {

namespace {
constexpr size_t kMapThreshold = size_t(1) << 21;  // 2 MB: below this plain heap memory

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

LineList LineList::Load(const std::string &path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) CannotOpen(path);
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    CannotOpen(path);
  }
  // The size may change while reading; read until end of file, growing if needed.
  size_t expected = size_t(st.st_size);
  LineList list;
  list.buffer_ = ByteBuffer(expected + kSlack);
  size_t used = 0;
  for (;;) {
    if (used + kSlack >= list.buffer_.capacity()) {
      ByteBuffer bigger(list.buffer_.capacity() * 2 + kSlack);
      std::memcpy(bigger.data(), list.buffer_.data(), used);
      list.buffer_ = std::move(bigger);
    }
    const size_t room = list.buffer_.capacity() - kSlack - used;
    const ssize_t n = read(fd, list.buffer_.data() + used, room);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      CannotOpen(path);
    }
    if (n == 0) break;
    used += size_t(n);
  }
  close(fd);
  list.used_ = used;
  list.Split();
  return list;
}

LineList LineList::FromText(std::string_view text) {
  LineList list;
  list.buffer_ = ByteBuffer(text.size() + kSlack);
  if (!text.empty()) std::memcpy(list.buffer_.data(), text.data(), text.size());
  list.used_ = text.size();
  list.Split();
  return list;
}

// Splits the buffer into lines; a zero byte ends the text.
void LineList::Split() {
  char *data = buffer_.data();
  if (const void *zero = std::memchr(data, 0, used_)) used_ = size_t(static_cast<const char *>(zero) - data);
  std::memset(data + used_, 0, buffer_.capacity() - used_ < kSlack ? buffer_.capacity() - used_ : kSlack);

  starts_.clear();
  lengths_.clear();
  // Lines are about a hundred bytes in a typical export.
  starts_.reserve(used_ / 64 + 1);
  lengths_.reserve(used_ / 64 + 1);

  size_t lineStart = 0;
  auto endLine = [&](size_t at) {
    starts_.push_back(lineStart);
    lengths_.push_back(static_cast<uint32_t>(at - lineStart));
  };
  size_t i = 0;
  // Positions of CR and LF, 16 bytes at a time.
  auto handle = [&](size_t pos) {
    // pos holds CR or LF. A LF right after a CR belongs to that CR.
    if (data[pos] == '\n' && pos > 0 && data[pos - 1] == '\r' &&
        pos == lineStart) {
      lineStart = pos + 1;
      return;
    }
    endLine(pos);
    lineStart = pos + 1;
  };
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  for (; i + 16 <= used_; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
    unsigned mask = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
    while (mask) {
      handle(i + size_t(__builtin_ctz(mask)));
      mask &= mask - 1;
    }
  }
#endif
  for (; i < used_; ++i) {
    if (data[i] == '\r' || data[i] == '\n') handle(i);
  }
  if (lineStart < used_) endLine(used_);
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
  std::memset(lines.buffer_.data() + w, 0, LineList::kSlack);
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
