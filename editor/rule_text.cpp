// Translation of the rules' texts through the program's installed translators.
#include "editor/rule_text.h"

#include <QCoreApplication>
#include <vector>

#include "platform/qt_text.h"

namespace murel::editor {

std::string translate(const char *context, const char *source) {
  return platform::FromQString(QCoreApplication::translate(context, source));
}

std::string FillIn(std::string_view text, std::initializer_list<std::string_view> args) {
  const std::vector<std::string_view> values(args);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      const size_t n = size_t(text[i + 1] - '1');
      if (n < values.size()) {
        out += values[n];
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace murel::editor
