#pragma once
// The two lists of the datafield values dialog without widgets: the value list (the
// entries whose field numbers make up an object's value, in value order) and the
// available list (the other field rows, in field order), the moves between them, and the
// field-number list they give.
#include <string>
#include <string_view>
#include <vector>

namespace murel::editor {

// Whether a sorts before b as text: bytes compared with the letters a-z taken as
// upper case (so FIELD10 comes before FIELD2).
bool TextLess(std::string_view a, std::string_view b);

// Whether entry a comes before entry b in field order: by field number (FIELD2 before
// FIELD10); entries whose rest is no number come after the numbered ones, as text.
bool FieldOrderLess(std::string_view a, std::string_view b);

// How the lists show an entry: the row's caption and its field number, "Name (2)"; an
// entry with no row or an empty caption as it is.
std::string EntryLabel(std::string_view entry, std::string_view caption);

// The value list of a Value text: every piece between commas, untrimmed and unchecked,
// prefixed with "FIELD"; an empty text gives no entry ("1, 2" gives FIELD1 and "FIELD 2";
// a trailing comma gives a bare "FIELD").
std::vector<std::string> ParseFieldValue(std::string_view text);

// The field-number list of value entries: each entry without its leading "FIELD", in
// list order, joined by commas; empty for no entries.
std::string JoinFieldNumbers(const std::vector<std::string> &entries);

class FieldValueLists {
 public:
  // Opening: the available list gets every row name, in field order; the value list the
  // entries of the Value text (in field order once a move into it has happened); each
  // value entry takes the first equal available entry (letter case ignored) away.
  void Open(const std::vector<std::string> &rowNames, std::string_view valueText);

  const std::vector<std::string> &Values() const { return values_; }
  const std::vector<std::string> &Available() const { return available_; }
  // Whether the value list sorts its entries; from the first move into it for good.
  bool SortsValues() const { return sortValues_; }

  // "<": the available entry at index joins the value list. Out of range: nothing.
  void Take(size_t availableIndex);
  // ">": the value entry at index goes back to its sorted place in the available list.
  void Give(size_t valueIndex);

  std::string FieldNumbers() const { return JoinFieldNumbers(values_); }

 private:
  void SortValues();

  std::vector<std::string> values_;
  std::vector<std::string> available_;
  bool sortValues_ = false;
};

}  // namespace murel::editor
