// Reading and writing the editor's project (settings, field rows, layout records) as a
// configuration file, without widgets.
#include "editor/project_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "formats/atomic_file.h"
#include "formats/config_keys.h"
#include "formats/error.h"
#include "formats/layout_records.h"
#include "formats/text.h"

namespace murel::editor {

namespace keys = config_keys;

namespace {

// Missing keys fall back to the key's editor default, not to any other default the key carries.
std::string Read(const IniFile &ini, const keys::Key &key) {
  return ini.ReadString(key.section, key.name, key.editorDefault);
}

// A missing flag reads true only when the editor default text is exactly "1"; any other default
// text, an empty one included, gives false.
bool ReadFlag(const IniFile &ini, const keys::Key &key) {
  return ini.ReadBool(key.section, key.name, key.editorDefault == "1");
}

}  // namespace

// Only the data file, the picture folder and the mail domain differ from the member defaults of
// ProjectSettings.
ProjectSettings StartSettings() {
  ProjectSettings s;
  s.dataFile = "\\\\fileserver\\Import\\archive.txt";
  s.pictureDir = "\\\\fileserver\\Import\\pictures";
  s.mailDomain = "@example.com";
  return s;
}

// The result matches StartSettings except the qualifier, which becomes the first of the qualifier
// entries.
ProjectSettings ResetSettings() {
  ProjectSettings s = StartSettings();
  s.qualifier = keys::kQualifierEntries.front();
  return s;
}

ProjectData ReadProject(const IniFile &ini) {
  ProjectData p;
  ProjectSettings &s = p.settings;
  s.separator = Read(ini, keys::kSeparator);
  s.qualifier = Read(ini, keys::kQualifier);
  // A qualifier text that matches none of the entries is replaced by the key's editor default, so
  // an unknown value never reaches the settings.
  if (std::find(keys::kQualifierEntries.begin(), keys::kQualifierEntries.end(), s.qualifier) ==
      keys::kQualifierEntries.end())
    s.qualifier = keys::kQualifier.editorDefault;
  s.dataFile = Read(ini, keys::kDataFile);
  s.pictureDir = Read(ini, keys::kPictureDir);
  s.mailDomain = Read(ini, keys::kMailDomain);
  s.statusbar = Read(ini, keys::kStatusbar);
  s.fullSearch = Read(ini, keys::kFullSearch);
  s.gridSize = Read(ini, keys::kGridSize);
  s.minimize = ReadFlag(ini, keys::kMinimize);
  s.ignoreLine = ReadFlag(ini, keys::kIgnoreLine);
  s.encoding = EncodingFromSetting(Read(ini, keys::kDataEncoding));

  // A missing FieldCount takes the parsed editor default, or 0 when that text is no integer.
  int64_t count = ini.ReadInteger(keys::kFieldCount.section, keys::kFieldCount.name,
                                  ParseInteger(keys::kFieldCount.editorDefault).value_or(0));
  // The clamp keeps the count within 0..kMaxFieldRows: a negative count reads no rows, and a count
  // of 5000 reads only the first 1000 sections.
  count = std::clamp<int64_t>(count, 0, kMaxFieldRows);
  p.rows.reserve(size_t(count));
  // Sections are numbered from 1, so list row 0 comes from FieldSection(1); a section numbered
  // above the count is never looked at.
  for (int64_t n = 1; n <= count; ++n) {
    const std::string section = keys::FieldSection(n);
    auto text = [&](const keys::Key &key) {
      return ini.ReadString(section, key.name, key.editorDefault);
    };
    FieldRow row;
    row.index = text(keys::kFieldIndex);
    // A missing caption falls back to the section's own name rather than to a key default.
    row.caption = ini.ReadString(section, keys::kFieldCaption.name, section);
    row.width = text(keys::kFieldWidth);
    row.visible = text(keys::kFieldVisible);
    row.dropdown = text(keys::kFieldDropDown);
    row.align = text(keys::kFieldAlignment);
    p.rows.push_back(std::move(row));
  }

  p.layout = ReadLayout(ini);
  return p;
}

ProjectData ReadProjectFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Error(Message(MUREL_TEXT("murel::DataFile", "Cannot open file %1"), {path}));
  std::string bytes;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size > 0) {
    bytes.resize(size_t(size));
    in.read(bytes.data(), size);
    // The buffer is cut to the bytes actually read, so a file that shrank after its size was
    // measured leaves no stale tail.
    bytes.resize(size_t(in.gcount()));
  }
  // Only badbit counts as a failure here; a short read sets just eofbit and failbit, and the bytes
  // read so far are still parsed.
  if (in.bad()) throw Error(Message(MUREL_TEXT("murel::DataFile", "Cannot open file %1"), {path}));
  return ReadProjectText(bytes, path);
}

ProjectData ReadProjectText(std::string_view bytes, const std::string &path) {
  // A configuration file is text; a zero byte means a picture or another binary file,
  // whose bytes would otherwise pass for an empty configuration.
  if (bytes.find('\0') != std::string_view::npos)
    throw Error(Message(
        MUREL_TEXT("murel::editor::ProjectFile", "'%1' is not a configuration file."), {path}));
  return ReadProject(IniFile::FromText(bytes, path));
}

IniFile ProjectDocument(const ProjectData &project) {
  const ProjectSettings &s = project.settings;
  IniFile ini;
  auto write = [&ini](const keys::Key &key, const std::string &value) {
    ini.WriteString(key.section, key.name, value);
  };
  write(keys::kGridSize, s.gridSize);
  write(keys::kSeparator, s.separator);
  write(keys::kQualifier, s.qualifier);
  write(keys::kDataFile, s.dataFile);
  write(keys::kPictureDir, s.pictureDir);
  write(keys::kMailDomain, s.mailDomain);
  write(keys::kStatusbar, s.statusbar);
  write(keys::kFullSearch, s.fullSearch);
  ini.WriteBool(keys::kMinimize.section, keys::kMinimize.name, s.minimize);
  ini.WriteBool(keys::kIgnoreLine.section, keys::kIgnoreLine.name, s.ignoreLine);
  // Automatic is what a missing key means: a project that never chose writes no key.
  if (s.encoding != TextEncoding::Automatic)
    write(keys::kDataEncoding, std::string(EncodingSetting(s.encoding)));
  // FieldCount is the row list's size, so it matches the sections written below one for one; on
  // reading, a count above kMaxFieldRows is cut.
  ini.WriteInteger(keys::kFieldCount.section, keys::kFieldCount.name,
                   int32_t(project.rows.size()));
  for (size_t i = 0; i < project.rows.size(); ++i) {
    const FieldRow &row = project.rows[i];
    // Numbering mirrors ReadProject: row i goes to section i+1, so a saved file reads back in the
    // same order.
    const std::string section = keys::FieldSection(int64_t(i + 1));
    ini.WriteString(section, keys::kFieldIndex.name, row.index);
    ini.WriteString(section, keys::kFieldCaption.name, row.caption);
    ini.WriteString(section, keys::kFieldWidth.name, row.width);
    ini.WriteString(section, keys::kFieldVisible.name, row.visible);
    ini.WriteString(section, keys::kFieldDropDown.name, row.dropdown);
    ini.WriteString(section, keys::kFieldAlignment.name, row.align);
  }
  // Erasing the layout section also drops GridSize: it was written to the same section.
  ini.EraseSection(kDesignSection);
  // The first layout record is the head record and is passed apart from the rest; an empty layout
  // writes no design section at all.
  if (!project.layout.empty())
    WriteLayout(ini, project.layout.front(),
                std::vector<std::string>(project.layout.begin() + 1, project.layout.end()));
  return ini;
}

// For example, "/data/app.ini" becomes "/data/app.BCK", and a name without an extension gets
// ".BCK" appended.
std::string BackupPath(const std::string &path) {
  std::filesystem::path p(path);
  p.replace_extension(".BCK");
  return p.string();
}

void SaveProjectFile(const ProjectData &project, const std::string &path) {
  const IniFile document = ProjectDocument(project);
  std::error_code ec;
  // A failed backup is no reason to refuse the save; written whole or not at all, it
  // leaves the previous backup as it was when it fails.
  if (std::filesystem::is_regular_file(path, ec)) CopyFileAtomically(path, BackupPath(path));
  document.SaveAs(path);
}

}  // namespace murel::editor
