#pragma once
// Text typed into the editor must fit the configuration file's character set
// (Windows-1252); a character it cannot hold is refused with a message naming it rather
// than saved as "?".
#include <QString>
#include <optional>

namespace murel::editor {

// The message for text holding a character Windows-1252 cannot store, naming the
// character and the field it was typed into; nothing when all of it can be stored.
std::optional<QString> UnstorableMessage(const QString &text, const QString &field);

}  // namespace murel::editor
