#pragma once
// The section and key names of the configuration file and of the locator file, in one
// table, each with the default the editor reads and the default the viewer reads. The
// names are spelled as the editor writes them; both programs read through the INI
// service, whose names compare without regard to letter case, so the same spelling
// finds keys written in any case.
#include <array>
#include <string>
#include <string_view>

namespace murel::config_keys {

struct Key {
  std::string_view section;
  std::string_view name;
  std::string_view editorDefault;
  std::string_view viewerDefault;
};

// Global settings, in the order the editor writes them. Statusbar and FullSearch are
// written under "GLOBAL"; it is the same section as "Global".
inline constexpr Key kGridSize{"Design", "GridSize", "8", ""};  // not read by the viewer
inline constexpr Key kSeparator{"Global", "Seperator", "44", "44"};
inline constexpr Key kQualifier{"Global", "DetailsSeperator", "{none}", "{none}"};
inline constexpr Key kDataFile{"Global", "DataFile", "", ""};
// The viewer's default is its own program folder, known only at run time.
inline constexpr Key kPictureDir{"Global", "PictureDir", "", ""};
inline constexpr Key kMailDomain{"Global", "MailDomain", "", ""};
inline constexpr Key kStatusbar{"GLOBAL", "Statusbar", "Found %d matches in %d entries.",
                                "Found %d matches in %d entries."};
inline constexpr Key kFullSearch{"GLOBAL", "FullSearch", "Free text &search", "Free text &search"};
inline constexpr Key kMinimize{"Global", "Minimize", "0", "0"};     // boolean "1" / "0"
inline constexpr Key kIgnoreLine{"Global", "IgnoreLine", "0", "0"};  // boolean "1" / "0"
inline constexpr Key kFieldCount{"Global", "FieldCount", "0", "1"};
// The data file's encoding: "UTF-8" or "Windows-1252"; missing or anything else is
// Automatic, which is never written (files that never chose keep their keys as they were).
inline constexpr Key kDataEncoding{"Global", "DataEncoding", "", ""};

// Keys of one column definition, section "FIELD" + n (n from 1), in the writer's order.
// The section is empty here: it is composed per column. An empty editor default for
// Caption stands for the section's own name; the viewer's empty Visible and DropDown
// defaults are not "TRUE", so a missing key hides the column and gives no drop-down.
inline constexpr std::string_view kFieldSectionPrefix = "FIELD";
inline constexpr Key kFieldIndex{"", "Index", "0", "0"};
inline constexpr Key kFieldCaption{"", "Caption", "", ""};
inline constexpr Key kFieldWidth{"", "Width", "100", "0"};
inline constexpr Key kFieldVisible{"", "Visible", "True", ""};
inline constexpr Key kFieldDropDown{"", "DropDown", "False", ""};
inline constexpr Key kFieldAlignment{"", "Alignment", "Left", "LEFT"};

// "FIELD" + n.
std::string FieldSection(long long n);

// The layout records' section is kDesignSection of layout_records.h: the same section as
// "Design" of GridSize, written in capitals.

// The locator file next to the viewer: where the configuration file is.
inline constexpr Key kLocatorLayout{"Data", "Layout", "", "Murel.cfg"};

// Text qualifier entries, in the order the editor offers them.
inline constexpr std::array<std::string_view, 3> kQualifierEntries{"\"", "'", "{none}"};

}  // namespace murel::config_keys
