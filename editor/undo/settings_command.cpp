// Undo command: the global settings.
#include "editor/undo/settings_command.h"

namespace murel::editor {

SettingsCommand::SettingsCommand(const QString &text, TForm3 &settings,
                                 const TForm3::Snapshot &from, const TForm3::Snapshot &to,
                                 QUndoCommand *parent)
    : QUndoCommand(text, parent), settings_(settings), from_(from), to_(to) {}

void SettingsCommand::redo() { settings_.Restore(to_); }

void SettingsCommand::undo() { settings_.Restore(from_); }

}  // namespace murel::editor
