#pragma once
// What the viewer reads at start-up from its configuration copy and data copy, without
// any widget: settings with the viewer's defaults, the layout list, the column table and
// the prepared line list. The main window applies it to its controls; murel-query uses
// the same reading.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/config.h"
#include "formats/data_file.h"
#include "formats/error.h"
#include "formats/layout_records.h"

namespace murel::viewer {

struct ViewerConfig {
  // Settings, in the order they are read.
  std::string pictureDir;  // Windows-1252, always ends with a backslash
  std::string qualifier = "{none}";
  std::string mailDomain;
  std::string statusFormat = "Found %d matches in %d entries.";
  std::string searchCaption = "Free text &search";
  std::vector<std::string> layout;  // [DESIGN] keys in file order
  int32_t nextObjectId = -1;        // head token 5; -1 without a layout
  int32_t fieldCount = 1;
  bool minimize = false;
  bool ignoreLine = false;
  TextEncoding encoding = TextEncoding::Automatic;
  std::string dataFile;             // [Global] DataFile as written
  std::string separator = ",";
  // Column table. Only the column definitions that a [FIELD<n>] section fills are held
  // (an entry without a section stays empty: no field, hidden, no filter), so its size
  // follows the sections present, never FieldCount or the highest section number.
  // columns[i] is column table entry columnEntries[i], that is FIELD<columnEntries[i]+1>;
  // columnEntries ascends. Everywhere else "entry" means a position i in this table.
  std::vector<FieldDef> columns;
  std::vector<int32_t> columnEntries;
  std::vector<int> visibleEntries;  // positions in columns of the visible columns, in order
  int32_t totalColumnWidth = 1;
  // Set when a step failed (for example a non-numeric head token 5): the message, and the
  // fields after the failing step keep their defaults.
  std::optional<Message> error;
};

// The position in columns of column table entry `entry` (n - 1 for FIELD<n>); -1 when no
// section fills it.
int ColumnPosition(const ViewerConfig &config, int32_t entry);

// Reads the settings from the configuration (steps that need no data file). programDir is
// the viewer's directory (default picture directory), Windows-1252, ending in '/' or '\'.
ViewerConfig ReadViewerConfig(const IniFile &config, const std::string &programDir);

// Loads and prepares the line list from a data copy, as the configuration says; a missing
// file gives an empty list; an unreadable one throws "Cannot open file %s". encoding: the
// file's encoding when it is not the configuration's (a copy kept decoded).
LineList LoadViewerLines(const std::string &dataPath, const ViewerConfig &config,
                         LineList::Access access = LineList::Access::Read,
                         std::optional<TextEncoding> encoding = std::nullopt);

}  // namespace murel::viewer
