// Any bytes as a data file: load, prepare with several settings, take fields.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string_view text(reinterpret_cast<const char *>(data), size);
  // The first byte chooses the settings; the rest is the file.
  const unsigned choice = size > 0 ? data[0] : 0;
  const std::string_view body = size > 0 ? text.substr(1) : text;
  static const char *const kSeparators[] = {"44", ";", "9", "", "::", "0x2C", "a"};
  static const char *const kQualifiers[] = {"{none}", "\"", "'", "", "ab"};
  const std::string sep = murel::SeparatorFromSetting(kSeparators[choice % 7]);
  murel::LineList lines = murel::LineList::FromText(body);
  murel::PrepareLines(lines, (choice & 0x80) != 0, sep, kQualifiers[(choice / 7) % 5]);
  for (size_t i = 0; i < lines.size(); ++i) {
    for (int32_t n : {-1, 0, 1, 2, 5, 1000}) {
      const std::string_view field = murel::ExtractField(lines[i], n, sep);
      if (!field.empty() && (field.data() < lines[i].data() ||
                             field.data() + field.size() > lines[i].data() + lines[i].size()))
        __builtin_trap();
    }
  }
  return 0;
}
