// Display texts, mail addresses and mailto links of the detail card.
#include <gtest/gtest.h>

#include <QUrl>

#include "formats/display_text.h"
#include "viewer/card/mail_link.h"
#include "tests/common/scripted_dialogs.h"

namespace murel::viewer {
namespace {

struct DisplayCase {
  const char *value;
  bool dataField;
  const char *line;
  const char *expected;
};

// Each row is traced through the same call; for example "2,4" over "Ann,Berg,x,Oslo" takes fields
// 2 and 4 (counted from 1) and joins them with a blank into "Berg Oslo". In "1,,2" the empty piece
// reads as 0, which gives the last field, so the result is "Ann Oslo Berg". In "2,5,4", field 5 is
// beyond the line and empty, but it comes after "Berg", so it adds one blank and the result is
// "Berg  Oslo".
TEST(CardDisplayText, JoinsTheFieldsOfTheFieldNumberList) {
  const DisplayCase cases[] = {
      {"2,4", true, "Ann,Berg,x,Oslo", "Berg Oslo"},
      {"4", true, "Ann,Berg,x,Oslo", "Oslo"},
      {"2,4", false, "Ann,Berg,x,Oslo", "2,4"},
      {"", false, "Ann,Berg,x,Oslo", ""},
      // Pieces are read as leading integers: blanks before, junk after the number.
      {"2 , 4", true, "Ann,Berg,x,Oslo", "Berg Oslo"},
      {"3a,1", true, "Ann,Berg,x,Oslo", "x Ann"},
      // A piece that is no number reads as 0: the last field.
      {"x", true, "Ann,Berg,x,Oslo", "Oslo"},
      {"", true, "Ann,Berg,x,Oslo", "Oslo"},
      {"1,,2", true, "Ann,Berg,x,Oslo", "Ann Oslo Berg"},
      // Empty fields: nothing while the result is empty, then one blank each.
      {"5,6,2", true, "Ann,Berg,x,Oslo", "Berg"},
      {"2,5,4", true, "Ann,Berg,x,Oslo", "Berg  Oslo"},
      {"2,5", true, "Ann,Berg,x,Oslo", "Berg "},
      {"1", true, "", ""},
      // Windows-1252 bytes pass through unchanged.
      {"2,1", true, "S\xF8ren,\xC6rt\xF8", "\xC6rt\xF8 S\xF8ren"},
  };
  // The failure message names both the value and the line, so a failing row can be found among the
  // many cases.
  for (const DisplayCase &c : cases) {
    EXPECT_EQ(DisplayText(c.value, c.dataField, c.line, ","), c.expected)
        << "value '" << c.value << "' over '" << c.line << "'";
  }
}

// The line is split on the whole "; ", not on its characters, so field 2 is "b;c" with its inner
// semicolon kept, and field 1 is "a".
TEST(CardDisplayText, UsesTheWholeSeparatorText) {
  EXPECT_EQ(DisplayText("2,1", true, "a; b;c; d", "; "), "b;c a");
}

// When dataField is set, value is a field-number list read over the shared line; otherwise value
// is the literal address text.
struct AddressCase {
  const char *value;
  bool dataField;
  const char *domain;
  const char *expected;
};

TEST(CardMailAddress, AppendsTheDomainOnlyToEntryTextsWithoutAt) {
  // Field 4 is empty and field 5 already holds an '@'.
  const char *line = "ann;Ann;Berg;;bo@else.dk";
  const AddressCase cases[] = {
      {"1", true, "@example.dk", "ann@example.dk"},
      {"5", true, "@example.dk", "bo@else.dk"},
      {"4", true, "@example.dk", "@example.dk"},
      {"2,3", true, "@example.dk", "Ann Berg@example.dk"},
      {"1", true, "", "ann"},
      {"boss@x.dk", false, "@example.dk", "boss@x.dk"},
      {"boss", false, "@example.dk", "boss"},
      {"", false, "@example.dk", ""},
  };
  for (const AddressCase &c : cases) {
    EXPECT_EQ(ComputeMailAddress(c.value, c.dataField, line, ";", c.domain), c.expected)
        << "value '" << c.value << "'";
  }
}

// The characters ?, &, #, %, CR, LF, colon, blank, +, comma, ; and / are all percent-encoded, so
// no query, fragment or extra header can form. Letters, digits, '.', '-', '_', '~' and '@' are
// kept. Windows-1252 input is encoded as UTF-8, so 0xF8 becomes %C3%B8.
TEST(CardMailLink, PercentEncodesEverythingThatCouldAddHeaderFields) {
  const std::pair<const char *, const char *> cases[] = {
      {"ann@example.dk", "mailto:ann@example.dk"},
      {"ann.berg-holm_x~y@ex.dk", "mailto:ann.berg-holm_x~y@ex.dk"},
      {"Ann Berg@example.dk", "mailto:Ann%20Berg@example.dk"},
      {"a@x.dk?cc=boss@x.dk", "mailto:a@x.dk%3Fcc%3Dboss@x.dk"},
      {"a@x.dk&bcc=b#c%d", "mailto:a@x.dk%26bcc%3Db%23c%25d"},
      {"a@x.dk\r\nBcc: b", "mailto:a@x.dk%0D%0ABcc%3A%20b"},
      {"a+b,c;d/e@x.dk", "mailto:a%2Bb%2Cc%3Bd%2Fe@x.dk"},
      {"S\xF8ren\x80@x.dk", "mailto:S%C3%B8ren%E2%82%AC@x.dk"},
      {"", "mailto:"},
  };
  for (const auto &[address, expected] : cases) {
    const QUrl link = MailtoLink(address);
    EXPECT_TRUE(link.isValid()) << address;
    EXPECT_EQ(link.scheme().toStdString(), "mailto");
    EXPECT_FALSE(link.hasQuery()) << address;
    EXPECT_FALSE(link.hasFragment()) << address;
    EXPECT_EQ(link.toEncoded().toStdString(), expected);
  }
}

// For both outcomes of the opener, the mail link must be opened exactly once. The dialog shows a
// message only when the launch fails, and SendMail returns what the opener reported.
TEST(CardMailLink, SendMailReportsAFailedLaunch) {
  for (const bool launched : {true, false}) {
    test::RecordingUrlOpener opener;
    opener.result = launched;
    test::ScriptedDialogs dialogs;
    EXPECT_EQ(SendMail(nullptr, "ann@example.dk", opener, dialogs), launched);
    // The ASSERT ends the iteration before opened[0] is read from an empty list.
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0].toEncoded().toStdString(), "mailto:ann@example.dk");
    if (launched) {
      EXPECT_TRUE(dialogs.Messages().empty());
    } else {
      ASSERT_EQ(dialogs.Messages().size(), 1u);
      EXPECT_EQ(dialogs.Messages()[0].toStdString(), "Unable to launch mail client!");
    }
  }
}

}  // namespace
}  // namespace murel::viewer
