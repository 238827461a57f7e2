// UTF-8 data files: decoding into Windows-1252 bytes, the Automatic choice, and loading a
// UTF-8 export so that it gives exactly the lines of its Windows-1252 twin.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/data_file.h"
#include "formats/text.h"
#include "formats/text_encoding.h"
#include "tests/common/test_support.h"

namespace murel {
namespace {

std::string Decoded(std::string_view utf8, bool strict, bool *valid = nullptr) {
  std::string out(utf8.size(), '\0');
  const Utf8Decoding d = DecodeUtf8(utf8.data(), utf8.size(), out.data(), strict);
  if (valid) *valid = d.valid;
  out.resize(d.size);
  return out;
}

TEST(TextEncoding, DecodesUtf8IntoWindows1252Bytes) {
  struct Case {
    std::string utf8;
    std::string lenient;  // each invalid byte a '?'
    bool valid;
  };
  const Case cases[] = {
      {"S\xC3\xB8ren \xC3\x86\xC3\x98\xC3\x85", "S\xF8ren \xC6\xD8\xC5", true},
      {"\xE2\x82\xAC 5 \xE2\x80\x93 \xC5\x93", "\x80 5 \x96 \x9C", true},  // euro, en dash, oe
      // No Windows-1252 byte: one '?' per character, whatever its length.
      {"\xC5\x81\xC3\xB3" "d\xC5\xBA \xF0\x9F\x98\x80!", "?\xF3" "d? ?!", true},
      // Overlong forms, surrogates, past U+10FFFF, stray and cut-off bytes are not UTF-8.
      {"a\xC0\xAF", "a??", false},
      {"\xED\xA0\x80", "???", false},
      {"\xF4\x90\x80\x80", "????", false},
      {"\xF8\xB8", "??", false},
      {"x\xC3", "x?", false},
      {std::string(37, 'a') + "\xC3\xA5" + std::string(20, 'b'),
       std::string(37, 'a') + "\xE5" + std::string(20, 'b'), true},
  };
  for (const Case &c : cases) {
    bool valid = false;
    EXPECT_EQ(Decoded(c.utf8, false), c.lenient) << c.utf8;
    Decoded(c.utf8, true, &valid);
    EXPECT_EQ(valid, c.valid) << c.utf8;
  }
  // A zero byte ends the text, in place too.
  std::string text("ab\xC3\xB8\0cd", 7);
  const Utf8Decoding d = DecodeUtf8(text.data(), text.size(), text.data(), false);
  EXPECT_TRUE(d.textEnded);
  EXPECT_EQ(text.substr(0, d.size), "ab\xF8");
}

// A file decoded block by block gives the bytes of decoding it whole, wherever the
// blocks cut its sequences.
TEST(TextEncoding, DecodingAFileInBlocksGivesWhatDecodingItWholeGives) {
  test::TempDir dir;
  struct Case {
    const char *what;
    std::string text;
  };
  const Case cases[] = {
      {"Danish and sequences of every length",
       "S\xC3\xB8ren;K\xC3\xB8" "benhavn\r\n\xE2\x82\xAC \xF0\x9F\x98\x80 \xC5\x93\r\n"},
      {"no ASCII at all", "\xC3\xB8\xC3\xA6\xE2\x82\xAC\xC3\xA5\xF0\x9F\x98\x80\xC3\xB8"},
      {"byte order mark", "\xEF\xBB\xBF" "a\xC3\xB8"},
      {"a mark that is cut off is text", "\xEF\xBB"},
      {"invalid: cut-off sequences, stray bytes, a lead before a line end",
       "a\xC3\r\n\xE2\x82z\x80\x80\x80\x80\xF0\x9F\x98\xC3\xB8\xC3"},
      {"a zero byte ends the text", std::string("ab\xC3\xB8\0cd\xC3\xA5", 9)},
      {"empty", ""},
  };
  for (const Case &c : cases) {
    const std::string_view text = c.text;
    const size_t skip = text.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
    for (const bool strict : {false, true}) {
      std::string whole(text.size(), '\0');
      const Utf8Decoding expected =
          DecodeUtf8(text.data() + skip, text.size() - skip, whole.data(), strict);
      whole.resize(expected.size);
      for (const size_t block : {size_t(1), size_t(4), size_t(5), size_t(6), size_t(7), size_t(64)}) {
        SCOPED_TRACE(std::string(c.what) + (strict ? ", strict" : "") + ", block " +
                     std::to_string(block));
        test::WriteFile(dir.File("in"), c.text);
        const int in = ::open(dir.File("in").c_str(), O_RDONLY);
        const int out = ::open(dir.File("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(in, 0);
        ASSERT_GE(out, 0);
        const Utf8FileDecoding d = DecodeUtf8File(in, out, strict, block);
        ::close(in);
        ::close(out);
        EXPECT_TRUE(d.ok);
        EXPECT_EQ(d.valid, expected.valid);
        EXPECT_EQ(d.byteOrderMark, skip > 0);
        if (expected.valid) {
          EXPECT_EQ(test::ReadFile(dir.File("out")), whole);
          EXPECT_EQ(d.written, whole.size());
          EXPECT_EQ(d.multiByte, expected.multiByte);
          EXPECT_EQ(d.replaced, expected.replaced);
        }
      }
    }
  }
}

TEST(TextEncoding, AutomaticTakesUtf8OnlyWhenTheBytesShowIt) {
  EXPECT_TRUE(LooksLikeUtf8("\xEF\xBB\xBFplain"));
  EXPECT_TRUE(LooksLikeUtf8("S\xC3\xB8ren"));
  EXPECT_FALSE(LooksLikeUtf8("S\xF8ren"));           // Windows-1252
  EXPECT_FALSE(LooksLikeUtf8("plain ASCII"));        // the same either way
  EXPECT_FALSE(LooksLikeUtf8("S\xC3\xB8ren \xF8"));  // one byte that is not UTF-8 decides
  // Sequences across the checker's pieces.
  EXPECT_TRUE(LooksLikeUtf8(std::string(4095, 'a') + "\xE2\x82\xAC" + std::string(5000, 'b')));
  EXPECT_FALSE(LooksLikeUtf8(std::string(4095, 'a') + "\xE2\x82" + std::string(5000, 'b')));

  EXPECT_EQ(EncodingFromSetting("utf-8"), TextEncoding::Utf8);
  EXPECT_EQ(EncodingFromSetting("Windows-1252"), TextEncoding::Windows1252);
  EXPECT_EQ(EncodingFromSetting(""), TextEncoding::Automatic);
  EXPECT_EQ(EncodingFromSetting("Latin-9"), TextEncoding::Automatic);
  EXPECT_EQ(EncodingSetting(TextEncoding::Automatic), "");
}

// The Windows-1252 twin of an export, and the same export in UTF-8.
std::string Twin(size_t minBytes) {
  const char *names[] = {"S\xF8ren Kj\xE6r", "\xC6" "ble \xC5se", "L\xF8n og Personale",
                         "Anna Hansen", "Bj\xF6rn \x80 \x96 M\xFCller"};
  std::string text = "Navn;By\r\n";
  for (int i = 0; text.size() < minBytes; ++i)
    text += std::string(names[i % 5]) + " " + std::to_string(i) + ";" + names[(i + 2) % 5] + "\r\n";
  return text;
}

// The same lines, compared without copying them.
::testing::AssertionResult SameLines(const LineList &a, const LineList &b) {
  if (a.size() != b.size())
    return ::testing::AssertionFailure() << a.size() << " lines against " << b.size();
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return ::testing::AssertionFailure() << "line " << i << ": " << a[i];
  return ::testing::AssertionSuccess();
}

TEST(TextEncoding, AUtf8ExportLoadsExactlyAsItsWindows1252Twin) {
  test::TempDir dir;
  // Small files are read; large ones (over 2 MB) are mapped or read, and the largest
  // (over 8 MB) decoded in two halves at once.
  for (const size_t size : {size_t(200), size_t(3) << 20, size_t(9) << 20}) {
    const std::string twin = Twin(size);
    const std::string utf8 = Cp1252ToUtf8(twin);
    test::WriteFile(dir.File("twin.dat"), twin);
    const LineList expected = LineList::Load(dir.File("twin.dat"));
    for (const std::string &file : {utf8, std::string(kUtf8ByteOrderMark) + utf8}) {
      test::WriteFile(dir.File("utf8.dat"), file);
      for (const auto access : {LineList::Access::Read, LineList::Access::MapOwnFile}) {
        for (const auto encoding : {TextEncoding::Automatic, TextEncoding::Utf8}) {
          EXPECT_TRUE(SameLines(LineList::Load(dir.File("utf8.dat"), access, encoding), expected))
              << size << " bytes, byte order mark " << (file.size() != utf8.size());
        }
      }
      if (size < (size_t(1) << 20)) {
        EXPECT_TRUE(SameLines(LineList::FromText(file, TextEncoding::Automatic), expected));
      }
    }
    // The twin itself reads the same under Automatic; Windows-1252 keeps UTF-8 bytes.
    for (const auto access : {LineList::Access::Read, LineList::Access::MapOwnFile})
      EXPECT_TRUE(SameLines(LineList::Load(dir.File("twin.dat"), access, TextEncoding::Automatic),
                            expected));
    test::WriteFile(dir.File("utf8.dat"), utf8);
    EXPECT_EQ(LineList::Load(dir.File("utf8.dat"), LineList::Access::Read,
                             TextEncoding::Windows1252)[1]
                  .substr(0, 3),
              "S\xC3\xB8");
  }
}

TEST(TextEncoding, AFileThatTurnsOutNotToBeUtf8KeepsItsBytes) {
  // Valid UTF-8 far into the file, then a Windows-1252 letter: the whole file is
  // Windows-1252, though decoding had moved the text before the letter showed it.
  test::TempDir dir;
  for (const size_t at : {size_t(100) << 10, size_t(3) << 20, size_t(9) << 20}) {
    std::string text;
    while (text.size() < at) text += "Kj\xC3\xA6r;S\xC3\xB8ren\r\n";
    text += "Bj\xF8rn;x\r\n";
    test::WriteFile(dir.File("mixed.dat"), text);
    const LineList expected = LineList::FromText(text);
    for (const auto access : {LineList::Access::Read, LineList::Access::MapOwnFile}) {
      const LineList lines = LineList::Load(dir.File("mixed.dat"), access, TextEncoding::Automatic);
      EXPECT_TRUE(SameLines(lines, expected));
      EXPECT_EQ(lines[0], "Kj\xC3\xA6r;S\xC3\xB8ren");
      EXPECT_EQ(lines[lines.size() - 1], "Bj\xF8rn;x");
    }
    // Told it is UTF-8, the stray byte becomes '?'.
    const LineList forced = LineList::Load(dir.File("mixed.dat"), LineList::Access::Read,
                                           TextEncoding::Utf8);
    EXPECT_EQ(forced[0], "Kj\xE6r;S\xF8ren");
    EXPECT_EQ(forced[forced.size() - 1], "Bj?rn;x");
  }
}

}  // namespace
}  // namespace murel
