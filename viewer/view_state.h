#pragma once
// What the viewer remembers of its user between runs: the last search text and filters,
// the sort column, the column widths the user dragged, the window's place and size, and
// whether the search follows the typing. Kept per user in a small INI file in the XDG
// state folder, written atomically. Reading never fails: a missing or damaged file, or a
// damaged value, gives the defaults for what it spoils and nothing else is lost.
#include <cstdint>
#include <string>
#include <vector>

namespace murel::viewer {

// A visible column as the state knows it: matched to the configuration's columns by field
// index and caption, so a configuration whose columns changed keeps only what still fits.
struct SavedColumn {
  int32_t index = 0;
  std::string caption;                // Windows-1252, as the configuration writes it
  std::string filter;                 // the text of an edit filter box
  std::vector<std::string> choices;   // the values chosen in a drop-down filter box
  int32_t width = -1;                 // pixels, when the user dragged it; -1 otherwise
};

struct ViewState {
  std::string searchText;  // Windows-1252
  bool searchWhileTyping = false;
  bool sorted = false;     // the user chose a sort column
  int32_t sortIndex = 0;   // that column's field index and caption
  std::string sortCaption;
  std::vector<SavedColumn> columns;  // in the order they were shown
  bool placed = false;     // the window's place is known
  int32_t left = 0, top = 0, width = 0, height = 0;
};

// The state file of this user: $XDG_STATE_HOME/Murel/Murel-state.ini, or
// ~/.local/state/Murel/Murel-state.ini when that is not set (or not absolute).
std::string DefaultViewStatePath();

ViewState ReadViewState(const std::string &path);
// Creates the folder when missing. Throws Error when the file cannot be written.
void WriteViewState(const std::string &path, const ViewState &state);

// The saved column that matches a column (same field index and caption), or null.
const SavedColumn *FindSavedColumn(const ViewState &state, int32_t index,
                                   const std::string &caption);

}  // namespace murel::viewer
