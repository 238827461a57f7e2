/*
 * Turns the configuration's INI settings into a ViewerConfig and loads the prepared line list.
 * ReadViewerConfig reads the text settings first, then the layout list and its head record's next
 * object id; a failure there stores the message and returns with every later field at its default.
 * It then reads the numeric, encoding and separator settings and only those [FIELD<n>] sections
 * that FieldSections finds for n up to FieldCount. columnEntries is filled in ascending order,
 * which ColumnPosition's binary search depends on. LoadViewerLines then reads a data file with the
 * settings gathered here.
 */
#include "viewer/startup/viewer_config.h"

#include <algorithm>
#include <filesystem>

#include "formats/config_keys.h"
#include "formats/error.h"
#include "formats/text.h"

namespace murel::viewer {

namespace {

namespace keys = config_keys;

std::string Read(const IniFile &config, const keys::Key &key) {
  return config.ReadString(key.section, key.name, key.viewerDefault);
}

// An empty section means the key's own section; field keys pass their [FIELD<n>] name instead. A
// viewer default that does not parse as a number gives 0.
int32_t ReadInt(const IniFile &config, const keys::Key &key, const std::string &section = {}) {
  return config.ReadInteger(section.empty() ? std::string(key.section) : section, key.name,
                            ParseInteger(key.viewerDefault).value_or(0));
}

// The numbers n, 1 <= n <= fieldCount, of the [FIELD<n>] sections present, ascending (n
// written without leading zeros, as the readers spell the name).
std::vector<int32_t> FieldSections(const IniFile &config, int32_t fieldCount) {
  std::vector<int32_t> numbers;
  for (const std::string &name : config.SectionNames()) {
    const size_t prefix = keys::kFieldSectionPrefix.size();
    if (name.size() <= prefix ||
        UpperCase(std::string_view(name).substr(0, prefix)) != keys::kFieldSectionPrefix)
      continue;
    const std::string_view digits = std::string_view(name).substr(prefix);
    // The size check above leaves at least one digit, so front() is safe. A leading zero
    // ("FIELD01", "FIELD0") is not the readers' spelling and is skipped, so every kept n is at
    // least 1. At most 10 digits keeps stoll within int64_t.
    if (digits.size() > 10 || digits.front() == '0') continue;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    // n can reach 9999999999, beyond int32_t, so it is compared as int64_t before narrowing; with
    // FieldCount 0 or below nothing is kept.
    const int64_t n = std::stoll(std::string(digits));
    if (n <= fieldCount) numbers.push_back(int32_t(n));
  }
  std::sort(numbers.begin(), numbers.end());
  // Names whose prefixes differ only in case, such as FIELD3 and Field3, give the number 3 once.
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

}  // namespace

ViewerConfig ReadViewerConfig(const IniFile &config, const std::string &programDir) {
  ViewerConfig vc;

  // The program's own folder, written with a closing backslash.
  std::string ownDir = programDir;
  // A trailing '/' becomes a backslash: "dir/" gives "dir\", "dir\" stays, and an empty directory
  // gives "\".
  if (!ownDir.empty() && ownDir.back() == '/') ownDir.pop_back();
  if (ownDir.empty() || ownDir.back() != '\\') ownDir.push_back('\\');

  // A present but empty value gives the program's folder as well.
  vc.pictureDir = config.ReadString(keys::kPictureDir.section, keys::kPictureDir.name, ownDir);
  // The default above applies only when the key is absent; a present but empty value reads as "",
  // so it is replaced here, which also makes back() below safe.
  if (vc.pictureDir.empty()) vc.pictureDir = ownDir;
  if (vc.pictureDir.back() != '\\') vc.pictureDir.push_back('\\');

  vc.qualifier = Read(config, keys::kQualifier);
  vc.mailDomain = Read(config, keys::kMailDomain);
  vc.statusFormat = Read(config, keys::kStatusbar);
  vc.searchCaption = Read(config, keys::kFullSearch);

  vc.layout = ReadLayout(config);
  if (!vc.layout.empty()) {
    try {
      // Only the first layout entry, the head record, carries the next object id.
      vc.nextObjectId = HeadRecord(vc.layout.front()).NextObjectId();
    } catch (const Error &e) {
      vc.error = e.Text();
      return vc;
    }
  }

  vc.fieldCount = ReadInt(config, keys::kFieldCount);
  vc.minimize = ReadInt(config, keys::kMinimize) != 0;
  vc.ignoreLine = ReadInt(config, keys::kIgnoreLine) != 0;
  vc.encoding = EncodingFromSetting(Read(config, keys::kDataEncoding));
  vc.dataFile = Read(config, keys::kDataFile);
  vc.separator = SeparatorFromSetting(Read(config, keys::kSeparator));

  // Entries that no [FIELD<n>] section fills stay empty: no Index, hidden, width 0. They
  // change nothing, so only the sections present for n = 1 to FieldCount are read.
  const std::vector<int32_t> sections = FieldSections(config, vc.fieldCount);
  vc.columns.resize(sections.size());
  uint32_t total = 0;  // 32-bit arithmetic that wraps, as the viewer's sum does
  for (size_t i = 0; i < sections.size(); ++i) {
    const int32_t n = sections[i];
    const std::string section = keys::FieldSection(n);
    auto text = [&](const keys::Key &key) {
      return config.ReadString(section, key.name, key.viewerDefault);
    };
    // Entry n - 1 for FIELD<n>; because sections ascend, columnEntries ascends too.
    vc.columnEntries.push_back(n - 1);
    FieldDef &c = vc.columns[i];
    c.Index = ReadInt(config, keys::kFieldIndex, section);
    c.Caption = text(keys::kFieldCaption);
    c.Alignment = UpperCase(text(keys::kFieldAlignment));
    c.Dropdown = UpperCase(text(keys::kFieldDropDown)) == "TRUE";
    c.Visible = UpperCase(text(keys::kFieldVisible)) == "TRUE";
    c.Width = ReadInt(config, keys::kFieldWidth, section);
    c.FilterText.clear();
    if (!c.Visible) c.Width = 0;
    // Negative widths wrap as unsigned, so the sum equals the two's complement sum modulo 2^32.
    total += uint32_t(c.Width);
    if (c.Visible) vc.visibleEntries.push_back(int(i));
  }
  vc.totalColumnWidth = int32_t(total);
  // A total of 0, from no visible widths or from widths wrapping to 0, becomes 1, the field's
  // default.
  if (vc.totalColumnWidth == 0) vc.totalColumnWidth = 1;
  return vc;
}

int ColumnPosition(const ViewerConfig &config, int32_t entry) {
  // Example: columnEntries {0, 2, 5}: entry 2 gives position 1, entry 3 finds 5 and gives -1.
  const auto it = std::lower_bound(config.columnEntries.begin(), config.columnEntries.end(), entry);
  if (it == config.columnEntries.end() || *it != entry) return -1;
  return int(it - config.columnEntries.begin());
}

LineList LoadViewerLines(const std::string &dataPath, const ViewerConfig &config,
                         LineList::Access access, std::optional<TextEncoding> encoding) {
  std::error_code ec;
  // An error while checking for the file also counts as a missing file and gives an empty list.
  if (!std::filesystem::exists(dataPath, ec)) return {};
  LineList lines = LineList::Load(dataPath, access, encoding.value_or(config.encoding));
  PrepareLines(lines, config.ignoreLine, config.separator, config.qualifier);
  return lines;
}

}  // namespace murel::viewer
