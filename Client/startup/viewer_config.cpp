#include "Client/startup/viewer_config.h"

#include <algorithm>
#include <filesystem>

#include "formats/error.h"
#include "formats/text.h"

namespace murel::client {

namespace {

constexpr std::string_view kGlobal = "Global";

// The numbers n, 1 <= n <= fieldCount, of the [FIELD<n>] sections present, ascending (n
// written without leading zeros, as the readers spell the name).
std::vector<int32_t> FieldSections(const IniFile &config, int32_t fieldCount) {
  std::vector<int32_t> numbers;
  for (const std::string &name : config.SectionNames()) {
    if (name.size() <= 5 || UpperCase(std::string_view(name).substr(0, 5)) != "FIELD") continue;
    const std::string_view digits = std::string_view(name).substr(5);
    if (digits.size() > 10 || digits.front() == '0') continue;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    const int64_t n = std::stoll(std::string(digits));
    if (n <= fieldCount) numbers.push_back(int32_t(n));
  }
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

}  // namespace

ViewerConfig ReadViewerConfig(const IniFile &config, const std::string &programDir) {
  ViewerConfig vc;

  // The program's own folder, written with a closing backslash.
  std::string ownDir = programDir;
  if (!ownDir.empty() && ownDir.back() == '/') ownDir.pop_back();
  if (ownDir.empty() || ownDir.back() != '\\') ownDir.push_back('\\');

  // A present but empty value gives the program's folder as well.
  vc.pictureDir = config.ReadString(kGlobal, "Picturedir", ownDir);
  if (vc.pictureDir.empty()) vc.pictureDir = ownDir;
  if (vc.pictureDir.back() != '\\') vc.pictureDir.push_back('\\');

  vc.qualifier = config.ReadString(kGlobal, "DetailsSeperator", "{none}");
  vc.mailDomain = config.ReadString(kGlobal, "MailDomain", "");
  vc.statusFormat = config.ReadString(kGlobal, "Statusbar", "Found %d matches in %d entries.");
  vc.searchCaption = config.ReadString(kGlobal, "FullSearch", "Free text &search");

  vc.layout = ReadLayout(config);
  if (!vc.layout.empty()) {
    try {
      vc.nextObjectId = StrToInt(Token(vc.layout.front(), 5));
    } catch (const Error &e) {
      vc.error = e.what();
      return vc;
    }
  }

  vc.fieldCount = config.ReadInteger(kGlobal, "FieldCount", 1);
  vc.minimize = config.ReadBool(kGlobal, "Minimize", false);
  vc.ignoreLine = config.ReadBool(kGlobal, "Ignoreline", false);
  vc.dataFile = config.ReadString(kGlobal, "DataFile", "");
  vc.separator = SeparatorFromSetting(config.ReadString(kGlobal, "Seperator", "44"));

  // Entries that no [FIELD<n>] section fills stay empty: no Index, hidden, width 0. They
  // change nothing, so only the sections present for n = 1 to FieldCount are read.
  const std::vector<int32_t> sections = FieldSections(config, vc.fieldCount);
  vc.columns.resize(sections.size());
  uint32_t total = 0;  // 32-bit arithmetic that wraps, as the viewer's sum does
  for (size_t i = 0; i < sections.size(); ++i) {
    const int32_t n = sections[i];
    const std::string section = "FIELD" + IntToStr(n);
    vc.columnEntries.push_back(n - 1);
    FieldDef &c = vc.columns[i];
    c.Index = config.ReadInteger(section, "Index", 0);
    c.Caption = config.ReadString(section, "Caption", "");
    c.Alignment = UpperCase(config.ReadString(section, "Alignment", "LEFT"));
    c.Dropdown = UpperCase(config.ReadString(section, "Dropdown", "-")) == "TRUE";
    c.Visible = UpperCase(config.ReadString(section, "Visible", "-")) == "TRUE";
    c.Width = config.ReadInteger(section, "Width", 0);
    c.FilterText.clear();
    if (!c.Visible) c.Width = 0;
    total += uint32_t(c.Width);
    if (c.Visible) vc.visibleEntries.push_back(int(i));
  }
  vc.totalColumnWidth = int32_t(total);
  if (vc.totalColumnWidth == 0) vc.totalColumnWidth = 1;
  return vc;
}

int ColumnPosition(const ViewerConfig &config, int32_t entry) {
  const auto it = std::lower_bound(config.columnEntries.begin(), config.columnEntries.end(), entry);
  if (it == config.columnEntries.end() || *it != entry) return -1;
  return int(it - config.columnEntries.begin());
}

LineList LoadViewerLines(const std::string &dataPath, const ViewerConfig &config) {
  std::error_code ec;
  if (!std::filesystem::exists(dataPath, ec)) return {};
  LineList lines = LineList::Load(dataPath);
  PrepareLines(lines, config.ignoreLine, config.separator, config.qualifier);
  return lines;
}

}  // namespace murel::client
