// The check that typed text fits the configuration file's character set.
#include "editor/storable_text.h"

#include <QCoreApplication>

#include "platform/qt_text.h"

namespace murel::editor {

std::optional<QString> UnstorableMessage(const QString &text, const QString &field) {
  const std::optional<QString> c = platform::FirstUnencodable(text);
  if (!c) return std::nullopt;
  return QCoreApplication::translate(
             "murel::editor::StorableText",
             "The character '%1' in \"%2\" cannot be stored in a configuration file.")
      .arg(*c, field);
}

}  // namespace murel::editor
