#pragma once
// Texts of the editor's widget-free rules in the user's language. The rules keep their
// English texts as the sources and stay free of Qt: each text is written as
// translate("context", "English text") (the lower-case name and the two literals are what
// lupdate looks for), and the translator the program installed gives the user's language;
// without one, as in the tests, the English text stays.
#include <initializer_list>
#include <string>
#include <string_view>

namespace murel::editor {

// The translation of an English source text in the given context, as Windows-1252 bytes
// like every text of the rules.
std::string translate(const char *context, const char *source);

// text with %1 ... %9 replaced by the arguments in one pass, so an argument that holds
// "%2" itself stays as it is; a placeholder without an argument stays too.
std::string FillIn(std::string_view text, std::initializer_list<std::string_view> args);

}  // namespace murel::editor
