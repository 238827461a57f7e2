#pragma once
// The editor's project as plain data, read from and written to a configuration file
// without any widget: the global settings, the field rows and the layout records. The
// windows copy these values into and out of their controls.
#include <string>
#include <string_view>
#include <vector>

#include "formats/config.h"
#include "formats/text_encoding.h"

namespace murel::editor {

// The global settings, as texts and check marks (the controls of the settings dialog).
struct ProjectSettings {
  std::string gridSize = "8";
  std::string separator = "44";
  std::string qualifier = "{none}";  // one of the qualifier entries
  std::string dataFile;
  std::string pictureDir;
  std::string mailDomain;
  std::string statusbar = "Found %d matches in %d entries.";
  std::string fullSearch = "Free text &search";
  bool minimize = false;
  bool ignoreLine = false;
  TextEncoding encoding = TextEncoding::Automatic;  // of the data file

  bool operator==(const ProjectSettings &) const = default;
};

// The settings the settings dialog is designed with (program start), and those a project
// reset sets: the same, except the text qualifier (the double quote after a reset).
ProjectSettings StartSettings();
ProjectSettings ResetSettings();

// One column definition as the field list holds it: six texts, kept exactly as read or
// typed.
struct FieldRow {
  std::string index;
  std::string caption;
  std::string width;
  std::string visible;
  std::string dropdown;
  std::string align;

  bool operator==(const FieldRow &) const = default;
};

struct ProjectData {
  ProjectSettings settings;
  std::vector<FieldRow> rows;
  std::vector<std::string> layout;  // [DESIGN] keys in file order; element 0 the head record

  bool operator==(const ProjectData &) const = default;
};

// The most rows the field list holds, whatever the file says: a larger FieldCount is cut
// to it and a [FIELD<n>] section numbered beyond it is left out (a count or a section
// numbered in the millions would otherwise make millions of rows). The fields wizard
// creates no more columns than this either.
constexpr int kMaxFieldRows = 1000;

// Reads a configuration with the editor's defaults. Never fails: missing keys take their
// defaults; a text qualifier that is none of the entries reads as "{none}".
ProjectData ReadProject(const IniFile &ini);

// Reads the file at path. Throws murel::Error with a message for a file that cannot be a
// configuration file (one holding a zero byte, such as a picture) or cannot be read.
ProjectData ReadProjectFile(const std::string &path);
// The same for the bytes of a file, path naming it in messages.
ProjectData ReadProjectText(std::string_view bytes, const std::string &path);

// The document Save As writes: settings, FieldCount and one FIELD<n> section per row in
// list order, then the [DESIGN] section with the layout records (which replaces the
// section GridSize was written to, so the saved file holds no grid size).
IniFile ProjectDocument(const ProjectData &project);

// The backup name of a configuration file: its extension replaced by ".BCK".
std::string BackupPath(const std::string &path);

// Save As: an existing file at path is copied to its backup first, written the same way
// as the file (a failed copy is ignored and leaves the older backup), then the document
// is written at once (temporary file, renamed over the target). Throws "Unable to write
// to %s" with the system's reason on a second line when the write fails; the target is
// unchanged.
void SaveProjectFile(const ProjectData &project, const std::string &path);

}  // namespace murel::editor
