/*
 * Reads and writes INI documents held in memory. The constructor and FromText hand the text to
 * Parse, which builds a vector of sections, each with its entries in file order. Upper-cased hash
 * indexes map names to positions in those vectors, and the Find helpers use them for case-blind
 * lookups. Readers go through FindEntry and fall back to the caller's default; writers update the
 * vectors and indexes together. ToText and Save turn the whole document back into CR LF text.
 */
#include "formats/config.h"

#include <fstream>
#include <iterator>

#include "formats/atomic_file.h"
#include "formats/error.h"
#include "formats/text.h"

namespace murel {

namespace {

// Strips only spaces and tabs from both ends; an all-blank string gives an empty view.
std::string_view Trim(std::string_view s) {
  size_t b = 0;
  size_t e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

// Both indexes are keyed by this fold, so every lookup and insert must fold the same way or it
// misses.
std::string Fold(std::string_view s) { return UpperCase(s); }

std::string ReadWholeFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  // A missing or unreadable file gives empty text, and so an empty document rather than an error.
  if (!in) return {};
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) { Parse(ReadWholeFile(path_)); }

IniFile IniFile::FromText(std::string_view text, std::string path) {
  IniFile ini;
  ini.path_ = std::move(path);
  ini.Parse(text);
  return ini;
}

void IniFile::Parse(std::string_view text) {
  Section *current = nullptr;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = pos;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end;
    // A CR LF pair is taken as one line end; "a\r\r\nb" gives "a", an empty line (skipped) and
    // "b".
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;

    if (line.empty()) continue;
    if (line.front() == '[') {
      // A header without ']' takes the rest of the line as its name; for "[ab]" close is 3, so the
      // name is the 2 characters "ab".
      const size_t close = line.find(']');
      std::string_view name = Trim(line.substr(1, close == std::string_view::npos
                                                      ? std::string_view::npos
                                                      : close - 1));
      // A repeated header reopens the earlier section, so its keys join the first one's.
      current = FindSection(name);
      if (!current) {
        sectionIndex_.emplace(Fold(name), sections_.size());
        sections_.push_back(Section{std::string(name), {}, {}});
        // current points into sections_ and is set again right after each push_back, so a
        // reallocation never leaves it stale.
        current = &sections_.back();
      }
      continue;
    }
    if (!current) continue;  // lines before the first section header belong to none
    const size_t eq = line.find('=');
    Entry entry;
    // The whole line is kept as a bare key; ToText writes it back without '='.
    if (eq == std::string_view::npos) {
      entry.key = std::string(line);
      entry.hasValue = false;
    } else {
      entry.key = std::string(Trim(line.substr(0, eq)));
      entry.value = std::string(Trim(line.substr(eq + 1)));
    }
    // emplace keeps the first position for a duplicate key, so reads see the earlier value while
    // ToText still writes both lines.
    current->index.emplace(Fold(entry.key), current->entries.size());
    current->entries.push_back(std::move(entry));
  }
}

const IniFile::Section *IniFile::FindSection(std::string_view name) const {
  auto it = sectionIndex_.find(Fold(Trim(name)));
  return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

IniFile::Section *IniFile::FindSection(std::string_view name) {
  auto it = sectionIndex_.find(Fold(Trim(name)));
  return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

const IniFile::Entry *IniFile::FindEntry(std::string_view section, std::string_view key) const {
  const Section *s = FindSection(section);
  if (!s) return nullptr;
  auto it = s->index.find(Fold(Trim(key)));
  return it == s->index.end() ? nullptr : &s->entries[it->second];
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view def) const {
  const Entry *e = FindEntry(section, key);
  std::string_view v = e ? std::string_view(e->value) : def;
  // The cut applies to the caller's default as well as to stored values.
  if (v.size() > kMaxValueLength) v = v.substr(0, kMaxValueLength);
  return std::string(v);
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, int32_t def) const {
  const Entry *e = FindEntry(section, key);
  if (!e) return def;
  std::string_view v = e->value;
  if (v.size() > kMaxValueLength) v = v.substr(0, kMaxValueLength);
  return ParseInteger(v).value_or(def);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  // "2" reads as true and "abc" gives def, because def is passed on as 1 or 0.
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  if (const Section *s = FindSection(section)) {
    keys.reserve(s->entries.size());
    for (const Entry &e : s->entries) keys.push_back(e.key);
  }
  return keys;
}

std::vector<std::string> IniFile::SectionNames() const {
  std::vector<std::string> names;
  names.reserve(sections_.size());
  for (const Section &s : sections_) names.push_back(s.name);
  return names;
}

bool IniFile::SectionExists(std::string_view section) const {
  return FindSection(section) != nullptr;
}

bool IniFile::KeyExists(std::string_view section, std::string_view key) const {
  return FindEntry(section, key) != nullptr;
}

void IniFile::WriteString(std::string_view section, std::string_view key,
                          std::string_view value) {
  Section *s = FindSection(section);
  if (!s) {
    sectionIndex_.emplace(Fold(Trim(section)), sections_.size());
    sections_.push_back(Section{std::string(Trim(section)), {}, {}});
    s = &sections_.back();
  }
  const std::string folded = Fold(Trim(key));
  auto it = s->index.find(folded);
  if (it != s->index.end()) {
    // The key keeps its original spelling; a bare key gains a value and '=' from now on. Unlike
    // Parse, the value is stored untrimmed.
    s->entries[it->second].value = std::string(value);
    s->entries[it->second].hasValue = true;
    return;
  }
  s->index.emplace(folded, s->entries.size());
  s->entries.push_back(Entry{std::string(Trim(key)), std::string(value), true});
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
  WriteString(section, key, IntToStr(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void IniFile::EraseSection(std::string_view section) {
  auto it = sectionIndex_.find(Fold(Trim(section)));
  if (it == sectionIndex_.end()) return;
  // Erasing shifts the positions of every later section, so the whole index is rebuilt from the
  // names.
  sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(it->second));
  sectionIndex_.clear();
  for (size_t i = 0; i < sections_.size(); ++i) sectionIndex_.emplace(Fold(sections_[i].name), i);
}

std::string IniFile::ToText() const {
  std::string out;
  for (const Section &s : sections_) {
    out += '[';
    out += s.name;
    out += "]\r\n";
    for (const Entry &e : s.entries) {
      out += e.key;
      if (e.hasValue) {
        out += '=';
        out += e.value;
      }
      out += "\r\n";
    }
  }
  return out;
}

void IniFile::Save() const { SaveAs(path_); }

// path_ stays as it was, so a later Save still writes to the original path.
void IniFile::SaveAs(const std::string &path) const { WriteFileAtomically(path, ToText()); }

}  // namespace murel
