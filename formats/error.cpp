// Messages of the plain C++ layers: the English text of a translatable template.
#include "formats/error.h"

#include <utility>

namespace murel {

Message::Message(std::string plain) : plain_(std::move(plain)) {}

Message::Message(Source source, std::vector<std::string> arguments, long long count)
    : source_(source), arguments_(std::move(arguments)), count_(count) {}

std::string Message::English() const {
  // A plain message has no template, so its text is returned as given.
  if (!Translatable()) return plain_;
  return FillPlaceholders(source_.text, arguments_, count_);
}

std::string FillPlaceholders(std::string_view text, const std::vector<std::string> &arguments,
                             long long count) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A '%' that is the last character has nothing after it and is copied as it stands.
    if (text[i] == '%' && i + 1 < text.size()) {
      const char next = text[i + 1];
      // Only one digit is read, so "%12" gives argument 1 followed by "2"; a digit past the
      // argument count falls through and is copied.
      if (next >= '1' && next <= '9' && size_t(next - '1') < arguments.size()) {
        out += arguments[size_t(next - '1')];
        ++i;
        continue;
      }
      // With a negative count, "%n" is copied as written.
      if (next == 'n' && count >= 0) {
        out += std::to_string(count);
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace murel
