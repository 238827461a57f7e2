// Any bytes as a layout record: tokens, object id, flags, numbers.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/error.h"
#include "formats/layout_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string_view record(reinterpret_cast<const char *>(data), size);
  // Tokens 0 to 14 are taken, so indexes past a short record's last token reach Token and the
  // readers too.
  for (int n = 0; n <= 14; ++n) {
    const std::string_view token = murel::Token(record, n);
    (void)murel::ReadFlag(token);
    (void)murel::KindFromTag(token);
    // ReadNumber may refuse a token with murel::Error, which is expected; only crashes fail the
    // run.
    try {
      (void)murel::ReadNumber(token);
    } catch (const murel::Error &) {
    }
  }
  // ObjectId reads the whole record, not one token.
  try {
    (void)murel::ObjectId(record);
  } catch (const murel::Error &) {
  }
  return 0;
}
