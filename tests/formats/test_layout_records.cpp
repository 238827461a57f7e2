/*
 * Tests the layout records, whose tokens are separated by section signs. It covers Token
 * splitting, parsing by ObjectId and ReadNumber with their error texts, exact matching of flags
 * and kind tags, and the ObjectRecord and HeadRecord views over each token. It also checks that
 * composed records match the stored form, and that a whole layout round-trips through an IniFile.
 * Test records are written with '|' and passed through R before use, so every expected record must
 * pass through R too.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "formats/config.h"
#include "formats/error.h"
#include "formats/layout_records.h"

namespace murel {
namespace {

// Layout records in tests spell the section sign as '|' for readability.
std::string R(std::string text) {
  // Only '|' changes, so R cannot build a record that holds a literal '|'.
  for (char &c : text)
    if (c == '|') c = kSectionSign;
  return text;
}

// One record, a token number counted from 1, and the token expected.
struct TokenCase {
  const char *record;
  int n;
  const char *expected;
};

void PrintTo(const TokenCase &c, std::ostream *os) { *os << ::testing::PrintToString(std::string(c.record)) << " #" << c.n; }

class LayoutToken : public ::testing::TestWithParam<TokenCase> {};

TEST_P(LayoutToken, TakesTheTextBetweenSectionSigns) {
  EXPECT_EQ(Token(R(GetParam().record), GetParam().n), R(GetParam().expected))
      << GetParam().record << " token " << GetParam().n;
}

// An object record whose tokens are name, parent, kind tag, top, left, width, height, value,
// data-field flag, frame flag, page index and default image. A closing sign follows, then an empty
// token 13.
constexpr const char *kImage = "OBJECT3|OBJECT1|*IMAGE|16|8|99|128|1|TRUE|TRUE|0|nophoto.bmp||";
// A head record: name, a second token, width, height, next object id, value, data-field flag and
// frame flag, followed by empty tokens.
constexpr const char *kHead = "DETAILVIEW|SELF|669|246|8|Detail View|FALSE|TRUE|||";

// Token n is the text between sign n-1 and sign n. In kImage, token 13 is the empty piece closed
// by the last sign. Token 14 has no closing sign, so it is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutToken,
    ::testing::Values(TokenCase{kImage, 1, "OBJECT3"}, TokenCase{kImage, 2, "OBJECT1"},
                      TokenCase{kImage, 3, "*IMAGE"}, TokenCase{kImage, 4, "16"},
                      TokenCase{kImage, 8, "1"}, TokenCase{kImage, 12, "nophoto.bmp"},
                      TokenCase{kImage, 13, ""}, TokenCase{kImage, 14, ""},
                      TokenCase{kHead, 6, "Detail View"}, TokenCase{kHead, 8, "TRUE"},
                      TokenCase{kHead, 9, ""}, TokenCase{kHead, 10, ""},
                      // No section sign: even token 1 is empty.
                      TokenCase{"OBJECT3", 1, ""},
                      // A trailing piece no sign closes is never a token.
                      TokenCase{"a|b", 2, ""}, TokenCase{"a|b", 0, ""},
                      // "Name=Value" cut at "=" when read back: token 8 is no longer closed.
                      TokenCase{"OBJECT4|DETAILVIEW|*LABEL|1|2|3|4|Name", 8, ""}));

TEST(LayoutRecords, ObjectIdAndNumbers) {
  EXPECT_EQ(ObjectId(R(kImage)), 3);
  EXPECT_EQ(ObjectId(R("OBJECT12|DETAILVIEW|")), 12);
  EXPECT_EQ(ObjectName(12), "OBJECT12");
  // The first token must be OBJECT followed by digits and closed by a sign. A head name, missing
  // digits, a missing sign or empty text all throw.
  for (const char *bad : {"OBJECTx|a|", "DETAILVIEW|SELF|", "OBJECT|", "OBJECT3", ""}) {
    EXPECT_THROW(ObjectId(R(bad)), Error) << bad;
  }
  try {
    ReadNumber("1O");
    FAIL();
  } catch (const Error &e) {
    // The message quotes the rejected text exactly, here "1O" with a letter in it.
    EXPECT_STREQ(e.what(), "'1O' is not a valid integer value");
  }
  EXPECT_THROW(ReadNumber(""), Error);
  EXPECT_EQ(ReadNumber("-5"), -5);
}

TEST(LayoutRecords, FlagsAreTrueOnlyForExactCapitals) {
  EXPECT_TRUE(ReadFlag("TRUE"));
  // Only the exact text TRUE is true. Other capitalisation, a digit, empty text or a trailing
  // blank all read as false.
  for (const char *text : {"True", "true", "", "1", "TRUE "}) EXPECT_FALSE(ReadFlag(text)) << text;
}

TEST(LayoutRecords, KindTagsAreExact) {
  EXPECT_EQ(KindFromTag("*GROUP"), ObjectKind::Group);
  EXPECT_EQ(KindFromTag("*SBUTTON"), ObjectKind::MailButton);
  EXPECT_EQ(KindFromTag("*group"), std::nullopt);
  // For each of the eight listed kinds, KindTag and KindFromTag undo each other.
  for (ObjectKind k : {ObjectKind::Group, ObjectKind::Page, ObjectKind::TabSheet,
                       ObjectKind::Panel, ObjectKind::Label, ObjectKind::Edit, ObjectKind::Image,
                       ObjectKind::MailButton})
    EXPECT_EQ(KindFromTag(KindTag(k)), k);
}

TEST(LayoutRecords, RecordViewsNameEveryToken) {
  const std::string imageText = R(kImage);
  const ObjectRecord image(imageText);
  EXPECT_EQ(image.Name(), "OBJECT3");
  EXPECT_EQ(image.Parent(), "OBJECT1");
  EXPECT_EQ(image.Tag(), "*IMAGE");
  EXPECT_EQ(image.Kind(), ObjectKind::Image);
  EXPECT_EQ(image.Id(), 3);
  EXPECT_EQ(image.Top(), 16);
  EXPECT_EQ(image.Left(), 8);
  EXPECT_EQ(image.Width(), 99);
  EXPECT_EQ(image.Height(), 128);
  EXPECT_EQ(image.Value(), "1");
  EXPECT_TRUE(image.DataField());
  EXPECT_TRUE(image.Frame());
  EXPECT_EQ(image.PageIndex(), 0);
  EXPECT_EQ(image.DefaultImage(), "nophoto.bmp");

  const std::string headText = R(kHead);
  const HeadRecord head(headText);
  EXPECT_EQ(head.Name(), "DETAILVIEW");
  EXPECT_EQ(head.Width(), 669);
  EXPECT_EQ(head.Height(), 246);
  EXPECT_EQ(head.NextObjectId(), 8);
  EXPECT_EQ(head.Value(), "Detail View");
  EXPECT_FALSE(head.DataField());
  EXPECT_TRUE(head.Frame());
  EXPECT_EQ(head.DefaultImage(), "");

  // A bad number fails only where it is read; the other tokens stay readable.
  const std::string badText = R("OBJECT4|DETAILVIEW|*GROUP|1|2|wide|4|Caption|FALSE|FALSE|x||");
  // Each accessor parses only its own token, so the bad width and page index throw while the other
  // tokens still read.
  const ObjectRecord bad(badText);
  EXPECT_EQ(bad.Kind(), ObjectKind::Group);
  EXPECT_EQ(bad.Left(), 2);
  EXPECT_EQ(bad.Height(), 4);
  EXPECT_EQ(bad.Value(), "Caption");
  for (auto read : {&ObjectRecord::Width, &ObjectRecord::PageIndex}) {
    try {
      (bad.*read)();
      ADD_FAILURE() << "read a bad number";
    } catch (const Error &e) {
      // Width fails on token 6 ("wide") and PageIndex on token 11 ("x"). The loop serves both, so
      // either text is accepted.
      EXPECT_TRUE(std::string(e.what()) == "'wide' is not a valid integer value" ||
                  std::string(e.what()) == "'x' is not a valid integer value")
          << e.what();
    }
  }
  // A short record reads its missing tokens as empty text, and its missing numbers fail.
  const std::string shortText = R("OBJECT5|DETAILVIEW|*LABEL|");
  const ObjectRecord shortRecord(shortText);
  EXPECT_EQ(shortRecord.Value(), "");
  // The missing frame token reads as empty text, and empty text is not TRUE.
  EXPECT_FALSE(shortRecord.Frame());
  EXPECT_THROW(shortRecord.Top(), Error);
}

TEST(LayoutRecords, ComposedRecordsMatchTheStoredForm) {
  FieldDef root;
  root.Value = "Detail View";
  root.Frame = true;
  // A FieldDef with only Value and Frame set composes back to kHead. The other flags default to
  // FALSE, and the trailing tokens are empty.
  EXPECT_EQ(ComposeHeadRecord(669, 246, 8, root), R(kHead));
  FieldDef image;
  image.Value = "1";
  image.DataField = true;
  image.Frame = true;
  image.DefaultImageName = "nophoto.bmp";
  EXPECT_EQ(ComposeObjectRecord("OBJECT3", "OBJECT1", ObjectKind::Image, 16, 8, 99, 128, image),
            R(kImage));
  FieldDef tab;
  tab.PageIndex = -1;
  // A page index of -1 and a negative top are written as signed decimals. The empty Value leaves
  // token 8 empty.
  EXPECT_EQ(ComposeObjectRecord("OBJECT5", "OBJECT4", ObjectKind::TabSheet, -2, 0, 10, 10, tab),
            R("OBJECT5|OBJECT4|*TABSHEET|-2|0|10|10||FALSE|FALSE|-1|||"));
}

TEST(LayoutRecords, DesignSectionRoundTripsInOrderWithoutSizeBound) {
  IniFile ini = IniFile::FromText("[Design]\r\nGridSize=8\r\n[Global]\r\nFieldCount=1\r\n");
  FieldDef attrs;
  attrs.Value = std::string(80, 'v');
  std::vector<std::string> records;
  // About 40 KB of records: far beyond the old 16 KB key-list buffer.
  for (int id = 1; id <= 300; ++id)
    records.push_back(ComposeObjectRecord(ObjectName(id), "DETAILVIEW", ObjectKind::Label, id,
                                          id, 10, 10, attrs));
  // Objects 1 to 300 are used, so the head gives 301 as the next object id.
  const std::string head = ComposeHeadRecord(669, 246, 301, FieldDef{});
  // The Design section already exists in the text under another spelling. WriteLayout replaces it,
  // and the new DESIGN section, holding the head followed by every record, goes after the other
  // sections.
  WriteLayout(ini, head, records);
  const IniFile back = IniFile::FromText(ini.ToText());
  // ReadLayout returns the head first and then the records in written order, 301 in all.
  const auto layout = ReadLayout(back);
  ASSERT_EQ(layout.size(), 301u);
  EXPECT_EQ(layout[0], head);
  EXPECT_EQ(layout[300], records[299]);
  size_t bytes = 0;
  // Each record is counted with one extra byte. A total above 40000 shows that no length limit cut
  // the section short.
  for (const auto &r : layout) bytes += r.size() + 1;
  EXPECT_GT(bytes, 40000u);
  // GridSize lived in the same section and is gone; the section comes last.
  EXPECT_FALSE(back.KeyExists("DESIGN", "GridSize"));
  // rfind equal to find means exactly one [DESIGN] header was written.
  EXPECT_EQ(ini.ToText().rfind("[DESIGN]"), ini.ToText().find("[DESIGN]"));
  EXPECT_GT(ini.ToText().find("[DESIGN]"), ini.ToText().find("FieldCount"));
}

}  // namespace
}  // namespace murel
