#pragma once
// Layout records of the detail card: one key of the [DESIGN] section per record, tokens
// separated and closed by the section sign (byte 0xA7). Record 0 is the head record
// (card size, next object id, the root's attributes); every further record is an object.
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
