#pragma once
// The status text of the main window, filled from the configured format.
#include <cstdint>
#include <string>
#include <string_view>

namespace murel::viewer {

// Formats the status text: the format's integer conversions (%d, %u, %x with optional
// index "n:", "-", width and precision, "*" not allowed, and %%) filled with the two
// numbers in order. Throws "Format '%s' invalid or incompatible with argument" when the
// conversions do not fit two integers.
std::string FormatStatus(std::string_view format, int32_t matches, int32_t entries);

}  // namespace murel::viewer
