#pragma once
// The one exception type of the programs: it carries the message text the user sees
// (Windows-1252 bytes). Operations throw it; the event handler that started the
// operation catches it and shows the message.
#include <stdexcept>
#include <string>
#include <string_view>

namespace murel {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string &message) : std::runtime_error(message) {}
};

// "'%s' is not a valid integer value"
[[nodiscard]] Error InvalidIntegerError(std::string_view text);

}  // namespace murel
