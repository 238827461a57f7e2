#pragma once
// The data file: delimited text, one entry per line, loaded whole into one buffer as
// Windows-1252 bytes (a UTF-8 file is decoded into them as it is loaded). Lines end in CR LF, a lone CR or a lone LF; a terminator at the end
// of the file starts no further line; a zero byte ends the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/text_encoding.h"

namespace murel {

constexpr std::string_view kNoQualifier = "{none}";

// One block of bytes: fresh memory with room for in-place preparation, or a large file
// mapped copy-on-write (its pages are the file's pages in the page cache, so loading
// neither copies the text nor clears fresh memory for it).
class ByteBuffer {
 public:
  ByteBuffer() = default;
  explicit ByteBuffer(size_t capacity);
  // The first fileSize bytes of an open file, followed by at least `extra` zero bytes;
  // an empty buffer when the file cannot be mapped. The file must not shrink while it is
  // mapped (the viewer's local copies are replaced by renaming, never rewritten).
  static ByteBuffer MapFile(int fd, size_t fileSize, size_t extra);
  ~ByteBuffer();
  ByteBuffer(ByteBuffer &&other) noexcept;
  ByteBuffer &operator=(ByteBuffer &&other) noexcept;
  ByteBuffer(const ByteBuffer &) = delete;
  ByteBuffer &operator=(const ByteBuffer &) = delete;

  char *data() { return data_; }
  const char *data() const { return data_; }
  size_t capacity() const { return capacity_; }
  // Whether the bytes are a file's pages (changing them copies the pages touched).
  bool FileBacked() const { return fileBacked_; }

 private:
  void Release();
  char *data_ = nullptr;
  size_t capacity_ = 0;
  bool mapped_ = false;
  bool fileBacked_ = false;
};

// The line list: record lines in file order, all inside one buffer. Record numbers are
// positions in this list (after preparation).
class LineList {
 public:
  // Bytes kept free after the text (zeroed), so readers may look a little past the end.
  static constexpr size_t kSlack = 64;

  LineList() = default;

  // How a file may be taken into memory. Mapping costs no copy, but a mapped file that
  // another program shrinks or rewrites in place changes under the reader or makes it
  // fail with a bus error; only a file the caller owns and replaces by renaming (the
  // viewer's local copy) may be mapped. Every other file is read.
  enum class Access { Read, MapOwnFile };

  // Reads a data file in the given encoding. Throws "Cannot open file %s" when it exists
  // but cannot be read.
  static LineList Load(const std::string &path, Access access = Access::Read,
                       TextEncoding encoding = TextEncoding::Windows1252);
  static LineList FromText(std::string_view text,
                           TextEncoding encoding = TextEncoding::Windows1252);

  size_t size() const { return lengths_.size(); }
  bool empty() const { return lengths_.empty(); }
  std::string_view operator[](size_t i) const {
    return {buffer_.data() + starts_[i], lengths_[i]};
  }
  uint64_t Start(size_t i) const { return starts_[i]; }
  uint32_t Length(size_t i) const { return lengths_[i]; }
  const std::vector<uint64_t> &Starts() const { return starts_; }
  const std::vector<uint32_t> &Lengths() const { return lengths_; }
  // The buffer holding every line; bytes between lines are terminators, or nothing
  // once qualifier removal has packed the lines.
  const char *Data() const { return buffer_.data(); }
  // Bytes in use in the buffer (the end of the last line or terminator).
  size_t DataSize() const { return used_; }

  // Removes the first line (used by PrepareLines).
  void RemoveFirst();

 private:
  friend void PrepareLines(LineList &, bool, std::string_view, std::string_view);
  void Split();
  // Loads a file that is, or may be, UTF-8: read (or mapped) whole, decoded, then split.
  static LineList LoadDecoded(int fd, const std::string &path, size_t expected, Access access,
                              TextEncoding encoding);
  // Splits [begin, end) of the buffer, appending to the two arrays; returns the position
  // of a zero byte (the end of the text) or end. With `open`, the text goes on after end
  // unless a zero byte ended it: the line still open at end is not added, and *open
  // receives where it begins.
  size_t SplitRange(size_t begin, size_t end, std::vector<uint64_t> &starts,
                    std::vector<uint32_t> &lengths, size_t *open = nullptr) const;
  // How far reading and splitting a file together got.
  struct SplitProgress {
    size_t bytes = 0;  // bytes read, or the position of the zero byte that ended the text
    size_t open = 0;   // where the line still open at `bytes` begins
    bool textEnded = false;
    bool failed = false;
  };
  // Reads the first `expected` bytes of the file in blocks on a thread of its own and
  // splits each block on the calling thread while the next one is read.
  SplitProgress ReadAndSplit(int fd, size_t expected);
  // Reads from `used` to the end of the file; throws "Cannot open file" on an error.
  void ReadRest(int fd, const std::string &path, size_t used);
  void ReserveLines(size_t bytes);
  // Zeroes the slack after the text.
  void ZeroSlack();

  ByteBuffer buffer_;
  size_t used_ = 0;
  std::vector<uint64_t> starts_;
  std::vector<uint32_t> lengths_;
};

// The separator from the Seperator setting: a value that reads as an integer (leading
// blanks, sign, "$", "x", "X", "0x", "0X" hexadecimal) gives the single character of its
// lowest 8 bits; any other value is the separator text itself (empty included).
std::string SeparatorFromSetting(std::string_view value);

// In place: drops the first line when ignoreFirstLine is set and more than one line
// exists; then, unless the qualifier is exactly "{none}", removes every occurrence of the
// qualifier text from each line and appends the separator to it.
void PrepareLines(LineList &lines, bool ignoreFirstLine, std::string_view separator,
                  std::string_view qualifier);

// Field n (from 1) of a line: the text between the (n-1)-th and n-th separator, or to the
// end of the line; empty when the line has fewer than n-1 separators; for n <= 0 the last
// field. A separator of several characters delimits at occurrences of the whole text; an
// empty separator delimits nothing. Does not allocate.
std::string_view ExtractField(std::string_view line, int32_t n, std::string_view separator);

}  // namespace murel
