#pragma once
// The INI-file service both programs use for the configuration file and the locator
// file. Text is Windows-1252 bytes. Section and key names compare without regard to
// letter case (a to z); sections and keys keep the order in which they were first
// written; reading never fails: a missing file, section or key gives the caller's default.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace murel {

class IniFile {
 public:
  // Values are read as text of at most this many characters.
  static constexpr size_t kMaxValueLength = 2047;

  IniFile() = default;
  // Reads the file; a missing or unreadable file gives an empty document.
  explicit IniFile(std::string path);

  // Parses a document from bytes (lines end in CR LF, LF or CR).
  static IniFile FromText(std::string_view text, std::string path = {});

  const std::string &Path() const { return path_; }

  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view def) const;
  // Decimal, or hexadecimal after "0x"/"0X" (and the platform's "$"); other text gives def.
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t def) const;
  // Read as an integer: any non-zero number is true; text that is no number gives def.
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;
  // Key names of a section in file order (no size bound).
  std::vector<std::string> ReadSection(std::string_view section) const;
  // Section names in file order, as written.
  std::vector<std::string> SectionNames() const;
  bool SectionExists(std::string_view section) const;
  bool KeyExists(std::string_view section, std::string_view key) const;

  // Writing changes the document in memory; Save() puts it on disk.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int32_t value);
  void WriteBool(std::string_view section, std::string_view key, bool value);  // "1" / "0"
  void EraseSection(std::string_view section);

  // The document as file bytes (CR LF line ends).
  std::string ToText() const;
  // Writes the whole document to Path() at once (WriteFileAtomically: a temporary file in
  // the same folder, flushed, then renamed over the target). On failure throws "Unable to
  // write to %s" with the system's reason on a second line; the target keeps its former
  // content.
  void Save() const;
  void SaveAs(const std::string &path) const;

 private:
  struct Entry {
    std::string key;
    std::string value;
    bool hasValue = true;  // false for a line without "=" (kept as a key name)
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
    std::unordered_map<std::string, size_t> index;  // upper-cased key -> first entry
  };

  const Section *FindSection(std::string_view name) const;
  Section *FindSection(std::string_view name);
  const Entry *FindEntry(std::string_view section, std::string_view key) const;
  void Parse(std::string_view text);

  std::string path_;
  std::vector<Section> sections_;
  std::unordered_map<std::string, size_t> sectionIndex_;  // upper-cased name -> position
};

}  // namespace murel
