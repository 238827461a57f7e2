/*
 * Keeps the viewer's per-user state as INI sections: Search holds the text, sort choice and column
 * count, each column gets a section of its own, and Window holds the place. ReadViewState caps the
 * file size and the loop counts and falls back to defaults for missing or out-of-range values.
 * WriteViewState leaves out what is unset, so reading it back gives the same defaults.
 * FindSavedColumn matches a configured column to its saved entry.
 */
#include "viewer/view_state.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "formats/config.h"
#include "formats/text.h"

namespace murel::viewer {

namespace {

// A state file larger than this is no state file of ours: it is not read.
constexpr uintmax_t kMaxStateBytes = uintmax_t(1) << 20;
// Columns and chosen values read at most (a damaged file cannot make the window build
// thousands of entries).
constexpr int kMaxColumns = 256;
constexpr int kMaxChoices = 4096;

constexpr const char *kSearch = "Search";
constexpr const char *kWindow = "Window";

// Columns are numbered from zero by both reader and writer: k = 0 gives "Column0".
std::string ColumnSection(size_t k) { return "Column" + IntToStr(int64_t(k)); }

}  // namespace

std::string DefaultViewStatePath() {
  std::string base;
  // Only an absolute XDG_STATE_HOME counts; a relative one falls through to HOME.
  if (const char *state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/') {
    base = state;
  } else if (const char *home = std::getenv("HOME"); home && home[0]) {
    base = std::string(home) + "/.local/state";
  } else {
    // Neither variable is usable: an empty path.
    return {};
  }
  return base + "/Murel/Murel-state.ini";
}

ViewState ReadViewState(const std::string &path) {
  ViewState state;
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  // A missing file (error set) or one over 1 MiB gives the defaults without opening it.
  if (error || size > kMaxStateBytes) return state;
  const IniFile ini(path);
  state.searchText = ini.ReadString(kSearch, "Text", "");
  state.searchWhileTyping = ini.ReadBool(kSearch, "WhileTyping", false);
  // The key's presence, not its value, marks a sort, so SortIndex 0 differs from no sort.
  if (ini.KeyExists(kSearch, "SortIndex")) {
    state.sorted = true;
    state.sortIndex = ini.ReadInteger(kSearch, "SortIndex", 0);
    state.sortCaption = ini.ReadString(kSearch, "SortCaption", "");
  }
  const int32_t count = ini.ReadInteger(kSearch, "Columns", 0);
  // A negative count reads nothing; a huge one stops at 256 columns.
  for (int32_t k = 0; k < count && k < kMaxColumns; ++k) {
    const std::string section = ColumnSection(size_t(k));
    // A missing section is skipped, so the columns after it are still read.
    if (!ini.SectionExists(section)) continue;
    SavedColumn column;
    column.index = ini.ReadInteger(section, "Index", 0);
    column.caption = ini.ReadString(section, "Caption", "");
    column.filter = ini.ReadString(section, "Filter", "");
    const int32_t values = ini.ReadInteger(section, "Values", 0);
    // Values are numbered from 1; empty ones are dropped.
    for (int32_t v = 0; v < values && v < kMaxChoices; ++v) {
      std::string value = ini.ReadString(section, "Value" + IntToStr(v + 1), "");
      if (!value.empty()) column.choices.push_back(std::move(value));
    }
    const int32_t width = ini.ReadInteger(section, "Width", -1);
    // A width out of 0..100000 reads as -1, as if never dragged.
    column.width = width >= 0 && width <= 100000 ? width : -1;
    state.columns.push_back(std::move(column));
  }
  // Without a Width key, placed stays false and the window picks its own place.
  if (ini.KeyExists(kWindow, "Width")) {
    state.left = ini.ReadInteger(kWindow, "Left", 0);
    state.top = ini.ReadInteger(kWindow, "Top", 0);
    state.width = ini.ReadInteger(kWindow, "Width", 0);
    state.height = ini.ReadInteger(kWindow, "Height", 0);
    // A size no screen has is a damaged value: the window keeps its own.
    state.placed = state.width > 0 && state.height > 0 && state.width <= 100000 &&
                   state.height <= 100000 && std::abs(int64_t(state.left)) <= 100000 &&
                   std::abs(int64_t(state.top)) <= 100000;
  }
  return state;
}

void WriteViewState(const std::string &path, const ViewState &state) {
  const size_t slash = path.find_last_of('/');
  // slash > 0 skips a path like "/file", which has no folder to create.
  if (slash != std::string::npos && slash > 0) {
    std::error_code error;
    std::filesystem::create_directories(path.substr(0, slash), error);
    // The folder holds what this user searched for: only the user reads it.
    if (!error) chmod(path.substr(0, slash).c_str(), 0700);
  }
  // The file is built from empty, so keys of the old file not written here are gone after saving.
  IniFile ini;
  ini.WriteString(kSearch, "Text", state.searchText);
  ini.WriteBool(kSearch, "WhileTyping", state.searchWhileTyping);
  if (state.sorted) {
    ini.WriteInteger(kSearch, "SortIndex", state.sortIndex);
    ini.WriteString(kSearch, "SortCaption", state.sortCaption);
  }
  ini.WriteInteger(kSearch, "Columns", int32_t(state.columns.size()));
  for (size_t k = 0; k < state.columns.size(); ++k) {
    const SavedColumn &c = state.columns[k];
    const std::string section = ColumnSection(k);
    ini.WriteInteger(section, "Index", c.index);
    ini.WriteString(section, "Caption", c.caption);
    // An empty filter is left out; reading gives "" for it anyway.
    if (!c.filter.empty()) ini.WriteString(section, "Filter", c.filter);
    if (!c.choices.empty()) {
      ini.WriteInteger(section, "Values", int32_t(c.choices.size()));
      for (size_t v = 0; v < c.choices.size(); ++v)
        ini.WriteString(section, "Value" + IntToStr(int64_t(v + 1)), c.choices[v]);
    }
    // Width -1 is not written and reads back as -1.
    if (c.width >= 0) ini.WriteInteger(section, "Width", c.width);
  }
  // Not placed: no Window section, so the next read keeps placed false.
  if (state.placed) {
    ini.WriteInteger(kWindow, "Left", state.left);
    ini.WriteInteger(kWindow, "Top", state.top);
    ini.WriteInteger(kWindow, "Width", state.width);
    ini.WriteInteger(kWindow, "Height", state.height);
  }
  ini.SaveAs(path);
}

const SavedColumn *FindSavedColumn(const ViewState &state, int32_t index,
                                   const std::string &caption) {
  // The first match wins; the pointer is into state.columns and lasts while that vector is
  // unchanged.
  for (const SavedColumn &c : state.columns)
    if (c.index == index && c.caption == caption) return &c;
  return nullptr;
}

}  // namespace murel::viewer
