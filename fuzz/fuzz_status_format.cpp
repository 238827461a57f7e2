// Any bytes as the status text format, filled with two numbers taken from the input.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "viewer/search/status_format.h"
#include "formats/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  int32_t numbers[2] = {3, 120};
  if (size >= sizeof numbers) {
    std::memcpy(numbers, data, sizeof numbers);
    data += sizeof numbers;
    size -= sizeof numbers;
  }
  try {
    (void)murel::viewer::FormatStatus(std::string_view(reinterpret_cast<const char *>(data), size),
                                      numbers[0], numbers[1]);
  } catch (const murel::Error &) {
  }
  return 0;
}
