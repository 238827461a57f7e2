// Any bytes as a configuration or locator file: parse, read every key, write back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/config.h"
#include "formats/layout_records.h"

// The two spellings of Global are both tried, alongside Data, FIELD1 and DESIGN.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string_view text(reinterpret_cast<const char *>(data), size);
  murel::IniFile ini = murel::IniFile::FromText(text);
  for (const char *section : {"Global", "GLOBAL", "Data", "FIELD1", "DESIGN"}) {
    // Each key that ReadSection returns is read as a string, an integer and a bool, each with its
    // default, so every conversion meets whatever value the input holds.
    for (const std::string &key : ini.ReadSection(section)) {
      (void)ini.ReadString(section, key, "x");
      (void)ini.ReadInteger(section, key, 7);
      (void)ini.ReadBool(section, key, false);
    }
  }
  (void)murel::ReadLayout(ini);
  // Editing the parsed file and reparsing its ToText output runs text written by IniFile back
  // through FromText.
  ini.WriteString("Global", "FieldCount", "3");
  ini.EraseSection("DESIGN");
  murel::IniFile again = murel::IniFile::FromText(ini.ToText());
  (void)again.ReadSection("Global");
  return 0;
}
