#pragma once
// Layout records of the detail card: one key of the [DESIGN] section per record, tokens
// separated and closed by the section sign (byte 0xA7). Record 0 is the head record
// (card size, next object id, the root's attributes); every further record is an object.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace murel {

class IniFile;

constexpr char kSectionSign = '\xA7';
constexpr std::string_view kDesignSection = "DESIGN";
constexpr std::string_view kRootName = "DETAILVIEW";
constexpr std::string_view kSelfMarker = "SELF";
constexpr std::string_view kObjectPrefix = "OBJECT";

enum class ObjectKind { Group, Page, TabSheet, Panel, Label, Edit, Image, MailButton };

// The kind tags, compared exactly.
constexpr std::string_view kTagGroup = "*GROUP";
constexpr std::string_view kTagPage = "*PAGE";
constexpr std::string_view kTagTabSheet = "*TABSHEET";
constexpr std::string_view kTagPanel = "*PANEL";
constexpr std::string_view kTagLabel = "*LABEL";
constexpr std::string_view kTagEdit = "*EDIT";
constexpr std::string_view kTagImage = "*IMAGE";
constexpr std::string_view kTagMailButton = "*SBUTTON";

std::string_view KindTag(ObjectKind kind);
std::optional<ObjectKind> KindFromTag(std::string_view tag);
bool IsContainerKind(ObjectKind kind);

// The attribute record, one per object id in the object attribute table; the viewer's
// column table uses the same record type. Column fields first, then the object fields.
struct FieldDef {
  // Column definition fields (viewer).
  int32_t Index = 0;
  bool Visible = false;
  std::string Caption;
  bool Dropdown = false;
  std::string FilterText;
  std::string FieldValue;
  int32_t Width = 0;
  std::string Alignment;
  // Layout object fields.
  std::string ObjectName;  // editor: "OBJECT" + id, empty for entry 0
  std::string Value;
  std::string DefaultImageName;
  int32_t PageIndex = 0;
  bool Frame = false;
  bool DataField = false;
  bool FrameAllowed = false;  // editor only, never stored
  std::string MailAddress;    // viewer only: computed address of a mail button
};

// Token n (n >= 1): the text between the (n-1)-th and the n-th section sign; empty when
// the record holds fewer than n section signs.
std::string_view Token(std::string_view record, int n);

// The object id: the decimal text between the first "OBJECT" and the first section sign.
// Throws "'%s' is not a valid integer value" when that is not a number.
int32_t ObjectId(std::string_view record);

// "OBJECT" + id.
std::string ObjectName(int32_t id);

// True exactly when the token is "TRUE".
bool ReadFlag(std::string_view token);
std::string_view FlagText(bool flag);

// Strict decimal reading of a number token; throws "'%s' is not a valid integer value".
int32_t ReadNumber(std::string_view token);

// Named reading of the head record. Numbers are read when asked for, so a record with a
// bad number fails only where that number is used; a missing token reads as empty.
class HeadRecord {
 public:
  explicit HeadRecord(std::string_view record) : record_(record) {}
  std::string_view Text() const { return record_; }
  std::string_view Name() const { return Token(record_, 1); }  // "DETAILVIEW"
  int32_t Width() const { return ReadNumber(Token(record_, 3)); }
  int32_t Height() const { return ReadNumber(Token(record_, 4)); }
  int32_t NextObjectId() const { return ReadNumber(Token(record_, 5)); }
  std::string_view Value() const { return Token(record_, 6); }
  bool DataField() const { return ReadFlag(Token(record_, 7)); }
  bool Frame() const { return ReadFlag(Token(record_, 8)); }
  std::string_view DefaultImage() const { return Token(record_, 9); }

 private:
  std::string_view record_;
};

// Named reading of an object record, numbers read when asked for as in HeadRecord.
class ObjectRecord {
 public:
  explicit ObjectRecord(std::string_view record) : record_(record) {}
  std::string_view Text() const { return record_; }
  std::string_view Name() const { return Token(record_, 1); }
  std::string_view Parent() const { return Token(record_, 2); }
  std::string_view Tag() const { return Token(record_, 3); }
  std::optional<ObjectKind> Kind() const { return KindFromTag(Tag()); }
  int32_t Id() const { return ObjectId(record_); }
  int32_t Top() const { return ReadNumber(Token(record_, 4)); }
  int32_t Left() const { return ReadNumber(Token(record_, 5)); }
  int32_t Width() const { return ReadNumber(Token(record_, 6)); }
  int32_t Height() const { return ReadNumber(Token(record_, 7)); }
  std::string_view Value() const { return Token(record_, 8); }
  bool DataField() const { return ReadFlag(Token(record_, 9)); }
  bool Frame() const { return ReadFlag(Token(record_, 10)); }
  int32_t PageIndex() const { return ReadNumber(Token(record_, 11)); }
  std::string_view DefaultImage() const { return Token(record_, 12); }

 private:
  std::string_view record_;
};

std::string ComposeHeadRecord(int32_t width, int32_t height, int32_t nextObjectId,
                              const FieldDef &root);
std::string ComposeObjectRecord(std::string_view name, std::string_view parentName,
                                ObjectKind kind, int32_t top, int32_t left, int32_t width,
                                int32_t height, const FieldDef &attributes);

// Replaces the whole [DESIGN] section with the head record and the object records, each
// as a key with an empty value.
void WriteLayout(IniFile &ini, const std::string &headRecord,
                 const std::vector<std::string> &objectRecords);
// The key names of the [DESIGN] section in file order; element 0 is the head record.
std::vector<std::string> ReadLayout(const IniFile &ini);

}  // namespace murel
