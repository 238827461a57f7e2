// The value and available lists of the datafield values dialog.
#include "editor/dialogs/field_value_lists.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "formats/config_keys.h"
#include "formats/text.h"

namespace murel::editor {

namespace {

constexpr std::string_view kPrefix = config_keys::kFieldSectionPrefix;

// Equal length first, then each byte pair compared after UpperAscii, so "field2" matches "FIELD2"
// but "FIELD2" never matches "FIELD02".
bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return UpperAscii(x) == UpperAscii(y); });
}

void InsertSorted(std::vector<std::string> &list, std::string entry) {
  // upper_bound puts the new entry after any entries that order the same. Repeated calls from Open
  // therefore build a list sorted in field order that keeps the arrival order among ties.
  const auto at = std::upper_bound(
      list.begin(), list.end(), entry,
      [](const std::string &a, const std::string &b) { return FieldOrderLess(a, b); });
  list.insert(at, std::move(entry));
}

}  // namespace

bool TextLess(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(UpperAscii(x)) < static_cast<unsigned char>(UpperAscii(y));
  });
}

namespace {

// The field number of an entry: FIELD followed by decimal digits only.
std::optional<int64_t> EntryNumber(std::string_view entry) {
  // The rest must be 1 to 9 characters, so n stays at most 999,999,999 and cannot overflow. A bare
  // prefix, or a rest of ten digits, has no number.
  if (entry.size() <= kPrefix.size() || entry.size() > kPrefix.size() + 9) return std::nullopt;
  int64_t n = 0;
  for (char c : entry.substr(kPrefix.size())) {
    if (c < '0' || c > '9') return std::nullopt;
    // Digits are accumulated left to right: a rest of "12" gives 1, then 1*10+2 = 12. Leading
    // zeros vanish, so "007" gives 7.
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

bool FieldOrderLess(std::string_view a, std::string_view b) {
  const std::optional<int64_t> na = EntryNumber(a), nb = EntryNumber(b);
  if (na && nb) return *na < *nb;
  // Exactly one entry is numbered here, and the numbered one sorts first: a numbered a gives true,
  // a numbered b gives false.
  if (na || nb) return bool(na);
  return TextLess(a, b);
}

std::string EntryLabel(std::string_view entry, std::string_view caption) {
  const std::optional<int64_t> n = EntryNumber(entry);
  // The shown number is the parsed one, so "FIELD07" with caption "City" is labelled "City (7)".
  if (!n || caption.empty()) return std::string(entry);
  return std::string(caption) + " (" + std::to_string(*n) + ")";
}

std::vector<std::string> ParseFieldValue(std::string_view text) {
  std::vector<std::string> entries;
  if (text.empty()) return entries;
  for (;;) {
    const size_t comma = text.find(',');
    // On the last piece comma is npos, and substr(0, npos) takes the rest of the text. "3,5" gives
    // FIELD3, then FIELD5.
    entries.push_back(std::string(kPrefix) + std::string(text.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return entries;
}

std::string JoinFieldNumbers(const std::vector<std::string> &entries) {
  std::string joined;
  for (const std::string &entry : entries) {
    // min keeps substr in range for an entry shorter than the prefix; such an entry adds an empty
    // piece.
    joined += std::string_view(entry).substr(std::min(kPrefix.size(), entry.size()));
    joined += ',';
  }
  // Drops the comma added after the last entry: FIELD3 and FIELD5 give "3,5," and then "3,5".
  if (!joined.empty()) joined.pop_back();
  return joined;
}

void FieldValueLists::Open(const std::vector<std::string> &rowNames, std::string_view valueText) {
  available_.clear();
  for (const std::string &name : rowNames) InsertSorted(available_, name);
  values_ = ParseFieldValue(valueText);
  // sortValues_ is never reset. After a Take, every later Open also sorts the parsed values.
  if (sortValues_) SortValues();
  for (const std::string &entry : values_) {
    const auto found = std::find_if(available_.begin(), available_.end(),
                                    [&](const std::string &a) { return SameText(a, entry); });
    // Only the first case-insensitive match is removed, so a value entry listed twice takes away
    // one available entry.
    if (found != available_.end()) available_.erase(found);
  }
}

void FieldValueLists::SortValues() {
  // stable_sort keeps the current order of entries that compare equivalent, such as two unnumbered
  // entries that differ only in letter case.
  std::stable_sort(values_.begin(), values_.end(), [](const std::string &a, const std::string &b) {
    return FieldOrderLess(a, b);
  });
}

void FieldValueLists::Take(size_t availableIndex) {
  if (availableIndex >= available_.size()) return;
  // The string is moved out before erase removes its slot from the available list.
  values_.push_back(std::move(available_[availableIndex]));
  available_.erase(available_.begin() + std::ptrdiff_t(availableIndex));
  // From the first Take on, the value list stays in field order.
  sortValues_ = true;
  SortValues();
}

void FieldValueLists::Give(size_t valueIndex) {
  if (valueIndex >= values_.size()) return;
  std::string entry = std::move(values_[valueIndex]);
  values_.erase(values_.begin() + std::ptrdiff_t(valueIndex));
  // The value list stays sorted, or unsorted, because removing an element keeps the others in
  // order.
  InsertSorted(available_, std::move(entry));
}

}  // namespace murel::editor
