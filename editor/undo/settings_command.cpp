// Undo command: the global settings.
#include "editor/undo/settings_command.h"

namespace murel::editor {

// Both states and the undo text come from the caller. Nothing is read from the document, so from
// must be the settings as they stood before the change.
SettingsCommand::SettingsCommand(const QString &text, EditorDocument &document,
                                 const SettingsTexts &from, const SettingsTexts &to,
                                 QUndoCommand *parent)
    : QUndoCommand(text, parent), document_(document), from_(from), to_(to) {}

// Each direction replaces the whole set of settings.
void SettingsCommand::redo() { document_.SetSettings(to_); }

void SettingsCommand::undo() { document_.SetSettings(from_); }

}  // namespace murel::editor
