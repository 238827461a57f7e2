#include "Client/startup/viewer_config.h"

#include <algorithm>
#include <filesystem>

#include "formats/config_keys.h"
#include "formats/error.h"
#include "formats/text.h"

namespace murel::client {

namespace {

namespace keys = config_keys;

std::string Read(const IniFile &config, const keys::Key &key) {
  return config.ReadString(key.section, key.name, key.viewerDefault);
}

int32_t ReadInt(const IniFile &config, const keys::Key &key, const std::string &section = {}) {
  return config.ReadInteger(section.empty() ? std::string(key.section) : section, key.name,
                            ParseInteger(key.viewerDefault).value_or(0));
}

// The highest n of a [FIELD<n>] section present (n written without leading zeros, as the
// readers spell the name), 0 when there is none.
int64_t HighestFieldSection(const IniFile &config) {
  int64_t highest = 0;
  for (const std::string &name : config.SectionNames()) {
    const size_t prefix = keys::kFieldSectionPrefix.size();
    if (name.size() <= prefix ||
        UpperCase(std::string_view(name).substr(0, prefix)) != keys::kFieldSectionPrefix)
      continue;
    const std::string_view digits = std::string_view(name).substr(prefix);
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
  vc.pictureDir = config.ReadString(keys::kPictureDir.section, keys::kPictureDir.name, ownDir);
  if (vc.pictureDir.empty()) vc.pictureDir = ownDir;
  if (vc.pictureDir.back() != '\\') vc.pictureDir.push_back('\\');

  vc.qualifier = Read(config, keys::kQualifier);
  vc.mailDomain = Read(config, keys::kMailDomain);
  vc.statusFormat = Read(config, keys::kStatusbar);
  vc.searchCaption = Read(config, keys::kFullSearch);

  vc.layout = ReadLayout(config);
  if (!vc.layout.empty()) {
    try {
      vc.nextObjectId = StrToInt(Token(vc.layout.front(), 5));
    } catch (const Error &e) {
      vc.error = e.what();
      return vc;
    }
  }

  vc.fieldCount = ReadInt(config, keys::kFieldCount);
  vc.minimize = ReadInt(config, keys::kMinimize) != 0;
  vc.ignoreLine = ReadInt(config, keys::kIgnoreLine) != 0;
  vc.dataFile = Read(config, keys::kDataFile);
  vc.separator = SeparatorFromSetting(Read(config, keys::kSeparator));

  // Entries past the last [FIELD<n>] section would stay empty: no Index, hidden, width 0.
  // They change nothing, so the table stops at the last section that can fill one.
  const int64_t entries = std::min<int64_t>(std::max<int32_t>(vc.fieldCount, 0), HighestFieldSection(config));
  vc.columns.resize(size_t(entries));
  uint32_t total = 0;  // 32-bit arithmetic that wraps, as the viewer's sum does
  for (int64_t n = 1; n <= entries; ++n) {
    const std::string section = keys::FieldSection(n);
    auto text = [&](const keys::Key &key) {
      return config.ReadString(section, key.name, key.viewerDefault);
    };
    FieldDef &c = vc.columns[size_t(n - 1)];
    c.Index = ReadInt(config, keys::kFieldIndex, section);
    c.Caption = text(keys::kFieldCaption);
    c.Alignment = UpperCase(text(keys::kFieldAlignment));
    c.Dropdown = UpperCase(text(keys::kFieldDropDown)) == "TRUE";
    c.Visible = UpperCase(text(keys::kFieldVisible)) == "TRUE";
    c.Width = ReadInt(config, keys::kFieldWidth, section);
    c.FilterText.clear();
    if (!c.Visible) c.Width = 0;
    total += uint32_t(c.Width);
    if (c.Visible) vc.visibleEntries.push_back(int(n - 1));
  }
  vc.totalColumnWidth = int32_t(total);
  if (vc.totalColumnWidth == 0) vc.totalColumnWidth = 1;
  return vc;
}

LineList LoadViewerLines(const std::string &dataPath, const ViewerConfig &config) {
  std::error_code ec;
  if (!std::filesystem::exists(dataPath, ec)) return {};
  LineList lines = LineList::Load(dataPath);
  PrepareLines(lines, config.ignoreLine, config.separator, config.qualifier);
  return lines;
}

}  // namespace murel::client
