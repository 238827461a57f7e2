#pragma once
// The one exception type of the programs: it carries the message text the user sees
// (Windows-1252 bytes). Operations throw it; the event handler that started the
// operation catches it and shows the message.
//
// The plain C++ layers have no translation of their own, so a message keeps what a
// translator needs: an English template with %1..%9 placeholders (and %n for a count),
// the translation context it is filed under, and the arguments. what() is always the
// English text (logs, murel-query, stored reasons); the Qt layer that shows the message
// translates the template and fills in the same arguments (platform/translations.h).
// Templates are marked with MUREL_TEXT / MUREL_TEXT_N, which lupdate reads as
// QT_TRANSLATE_NOOP / QT_TRANSLATE_N_NOOP (see cmake/Translations.cmake):
//
//   throw Error(Message(MUREL_TEXT("murel::DataFile", "Cannot open file %1"), {path}));
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#define MUREL_TEXT(context, text) (::murel::Message::Source{context, text})
#define MUREL_TEXT_N(context, text) (::murel::Message::Source{context, text})

namespace murel {

class Message {
 public:
  // A template marked for translation: string literals, so they live for the program.
  struct Source {
    const char *context;
    const char *text;
  };

  // A text that is not translated (a library's own message, text from a file).
  explicit Message(std::string plain = {});
  // A translatable template; arguments are Windows-1252 bytes, count fills %n (and picks
  // the plural form of a translation) when it is not negative.
  Message(Source source, std::vector<std::string> arguments = {}, long long count = -1);

  // The English text: the template with its placeholders filled in.
  [[nodiscard]] std::string English() const;
  [[nodiscard]] bool Translatable() const { return source_.text != nullptr; }
  [[nodiscard]] const Source &Template() const { return source_; }
  [[nodiscard]] const std::vector<std::string> &Arguments() const { return arguments_; }
  [[nodiscard]] long long Count() const { return count_; }

 private:
  Source source_{nullptr, nullptr};
  std::string plain_;
  std::vector<std::string> arguments_;
  long long count_ = -1;
};

// Fills %1..%9 of text with arguments and %n with count (when not negative), all in one
// pass, so an argument that itself holds "%2" stays as it is. A placeholder without an
// argument stays as written.
[[nodiscard]] std::string FillPlaceholders(std::string_view text,
                                           const std::vector<std::string> &arguments,
                                           long long count = -1);

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string &message) : std::runtime_error(message), message_(message) {}
  explicit Error(Message message)
      : std::runtime_error(message.English()), message_(std::move(message)) {}

  // The message, translatable where it was thrown with a template.
  [[nodiscard]] const Message &Text() const { return message_; }

 private:
  Message message_;
};

// "'%s' is not a valid integer value"
[[nodiscard]] Error InvalidIntegerError(std::string_view text);

}  // namespace murel
