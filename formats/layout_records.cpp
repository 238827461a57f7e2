/*
 * Writes and takes apart the records of the [DESIGN] section. The Compose functions build the head
 * and object records token by token, WriteLayout stores them as key names with empty values, and
 * ReadLayout returns those names in file order. Token, ObjectId and the flag and number readers
 * split a record again. The token positions written here are the ones HeadRecord and ObjectRecord
 * read, so a change on one side must be matched on the other.
 */
#include "formats/layout_records.h"

#include <algorithm>
#include <array>

#include "formats/config.h"
#include "formats/error.h"
#include "formats/text.h"

namespace murel {

namespace {
// The single table of kinds and their tags; KindTag and KindFromTag both scan it, so a kind
// without an entry can be neither written nor read back.
constexpr std::array<std::pair<ObjectKind, std::string_view>, 8> kTags = {{
    {ObjectKind::Group, kTagGroup},
    {ObjectKind::Page, kTagPage},
    {ObjectKind::TabSheet, kTagTabSheet},
    {ObjectKind::Panel, kTagPanel},
    {ObjectKind::Label, kTagLabel},
    {ObjectKind::Edit, kTagEdit},
    {ObjectKind::Image, kTagImage},
    {ObjectKind::MailButton, kTagMailButton},
}};

void AppendToken(std::string &record, std::string_view token) {
  record += token;
  record += kSectionSign;
}
}  // namespace

// A kind missing from the table gives an empty tag, which KindFromTag in turn does not recognise.
std::string_view KindTag(ObjectKind kind) {
  for (const auto &[k, tag] : kTags)
    if (k == kind) return tag;
  return {};
}

std::optional<ObjectKind> KindFromTag(std::string_view tag) {
  for (const auto &[k, t] : kTags)
    if (t == tag) return k;
  return std::nullopt;
}

bool IsContainerKind(ObjectKind kind) {
  return kind == ObjectKind::Group || kind == ObjectKind::Page || kind == ObjectKind::TabSheet ||
         kind == ObjectKind::Panel;
}

// Skips n-1 section signs, then takes the text up to the next one. With record "A§B§", n = 2 gives
// "B", while n = 3 gives empty because no closing sign follows.
std::string_view Token(std::string_view record, int n) {
  if (n < 1) return {};
  size_t start = 0;
  for (int i = 1; i < n; ++i) {
    const size_t sign = record.find(kSectionSign, start);
    if (sign == std::string_view::npos) return {};
    start = sign + 1;
  }
  const size_t end = record.find(kSectionSign, start);
  if (end == std::string_view::npos) return {};
  return record.substr(start, end - start);
}

int32_t ObjectId(std::string_view record) {
  const size_t at = record.find(kObjectPrefix);
  const size_t sign = record.find(kSectionSign);
  // The id text must lie between the prefix and the first sign. When the sign comes first or
  // either part is missing, the error names token 1 instead.
  if (at == std::string_view::npos || sign == std::string_view::npos ||
      sign < at + kObjectPrefix.size()) {
    throw InvalidIntegerError(Token(record, 1));
  }
  return StrToInt(record.substr(at + kObjectPrefix.size(), sign - at - kObjectPrefix.size()));
}

std::string ObjectName(int32_t id) { return std::string(kObjectPrefix) + IntToStr(id); }

bool ReadFlag(std::string_view token) { return token == "TRUE"; }

std::string_view FlagText(bool flag) { return flag ? "TRUE" : "FALSE"; }

int32_t ReadNumber(std::string_view token) { return StrToInt(token); }

std::string ComposeHeadRecord(int32_t width, int32_t height, int32_t nextObjectId,
                              const FieldDef &root) {
  std::string r;
  AppendToken(r, kRootName);
  AppendToken(r, kSelfMarker);
  AppendToken(r, IntToStr(width));
  AppendToken(r, IntToStr(height));
  AppendToken(r, IntToStr(nextObjectId));
  AppendToken(r, root.Value);
  AppendToken(r, FlagText(root.DataField));
  AppendToken(r, FlagText(root.Frame));
  AppendToken(r, root.DefaultImageName);
  // This extra sign closes an empty last token, so every composed record ends in two signs.
  r += kSectionSign;
  return r;
}

std::string ComposeObjectRecord(std::string_view name, std::string_view parentName,
                                ObjectKind kind, int32_t top, int32_t left, int32_t width,
                                int32_t height, const FieldDef &a) {
  std::string r;
  AppendToken(r, name);
  AppendToken(r, parentName);
  AppendToken(r, KindTag(kind));
  AppendToken(r, IntToStr(top));
  AppendToken(r, IntToStr(left));
  AppendToken(r, IntToStr(width));
  AppendToken(r, IntToStr(height));
  AppendToken(r, a.Value);
  AppendToken(r, FlagText(a.DataField));
  AppendToken(r, FlagText(a.Frame));
  AppendToken(r, IntToStr(a.PageIndex));
  AppendToken(r, a.DefaultImageName);
  r += kSectionSign;
  return r;
}

void WriteLayout(IniFile &ini, const std::string &headRecord,
                 const std::vector<std::string> &objectRecords) {
  // Erasing first keeps keys of an earlier layout from surviving. The head is written before the
  // objects so that ReadLayout returns it as element 0.
  ini.EraseSection(kDesignSection);
  ini.WriteString(kDesignSection, headRecord, "");
  for (const std::string &record : objectRecords) ini.WriteString(kDesignSection, record, "");
}

std::vector<std::string> ReadLayout(const IniFile &ini) { return ini.ReadSection(kDesignSection); }

}  // namespace murel
