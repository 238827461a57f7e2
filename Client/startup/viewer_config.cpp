#include "Client/startup/viewer_config.h"

#include <algorithm>
#include <filesystem>

#include "formats/error.h"
#include "formats/text.h"

namespace murel::client {

namespace {

constexpr std::string_view kGlobal = "Global";

// The highest n of a [FIELD<n>] section present (n written without leading zeros, as the
// readers spell the name), 0 when there is none.
int64_t HighestFieldSection(const IniFile &config) {
  int64_t highest = 0;
  for (const std::string &name : config.SectionNames()) {
    if (name.size() <= 5 || UpperCase(std::string_view(name).substr(0, 5)) != "FIELD") continue;
    const std::string_view digits = std::string_view(name).substr(5);
    if (digits.size() > 10 || digits.front() == '0') continue;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    highest = std::max<int64_t>(highest, std::stoll(std::string(digits)));
  }
  return highest;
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

  // Entries past the last [FIELD<n>] section would stay empty: no Index, hidden, width 0.
  // They change nothing, so the table stops at the last section that can fill one.
  const int64_t entries = std::min<int64_t>(std::max<int32_t>(vc.fieldCount, 0), HighestFieldSection(config));
  vc.columns.resize(size_t(entries));
  uint32_t total = 0;  // 32-bit arithmetic that wraps, as the viewer's sum does
  for (int64_t n = 1; n <= entries; ++n) {
    const std::string section = "FIELD" + IntToStr(n);
    FieldDef &c = vc.columns[size_t(n - 1)];
    c.Index = config.ReadInteger(section, "Index", 0);
    c.Caption = config.ReadString(section, "Caption", "");
    c.Alignment = UpperCase(config.ReadString(section, "Alignment", "LEFT"));
    c.Dropdown = UpperCase(config.ReadString(section, "Dropdown", "-")) == "TRUE";
    c.Visible = UpperCase(config.ReadString(section, "Visible", "-")) == "TRUE";
    c.Width = config.ReadInteger(section, "Width", 0);
    c.FilterText.clear();
    if (!c.Visible) c.Width = 0;
    total += uint32_t(c.Width);
    if (c.Visible) vc.visibleEntries.push_back(int(n - 1));
  }
  vc.totalColumnWidth = int32_t(total);
  if (vc.totalColumnWidth == 0) vc.totalColumnWidth = 1;
  return vc;
}

LineList LoadViewerLines(const std::string &dataPath, const ViewerConfig &config,
                         LineList::Access access) {
  std::error_code ec;
  if (!std::filesystem::exists(dataPath, ec)) return {};
  LineList lines = LineList::Load(dataPath, access);
  PrepareLines(lines, config.ignoreLine, config.separator, config.qualifier);
  return lines;
}

}  // namespace murel::client
