// Translation of the rules' texts through the program's installed translators.
#include "editor/rule_text.h"

#include "platform/qt_text.h"
#include "platform/translations.h"

namespace murel::editor {

std::string Translated(Message::Source source, std::vector<std::string> arguments) {
  return platform::FromQString(platform::TranslatedText(Message(source, std::move(arguments))));
}

}  // namespace murel::editor
