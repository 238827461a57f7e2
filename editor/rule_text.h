#pragma once
// Texts of the editor's widget-free rules in the user's language. The rules keep their
// English templates, marked with MUREL_TEXT as the thrown messages are (formats/error.h),
// and stay free of Qt; the translator the program installed gives the user's language, and
// without one, as in the tests, the English text stays.
#include <string>
#include <vector>

#include "formats/error.h"

namespace murel::editor {

// The template translated in its context with %1 ... %9 filled by the arguments in one
// pass, as Windows-1252 bytes like every text of the rules.
std::string Translated(Message::Source source, std::vector<std::string> arguments = {});

}  // namespace murel::editor
