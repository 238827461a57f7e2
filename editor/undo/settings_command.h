#pragma once
// Undo command: the global settings, as the Data Settings dialog leaves them or the
// fields wizard's "Set as global" sets them.
#include <QString>
#include <QUndoCommand>

#include "editor/editor_document.h"

namespace murel::editor {

class SettingsCommand : public QUndoCommand {
 public:
  SettingsCommand(const QString &text, EditorDocument &document, const SettingsTexts &from,
                  const SettingsTexts &to, QUndoCommand *parent = nullptr);
  void redo() override;
  void undo() override;

 private:
  EditorDocument &document_;
  SettingsTexts from_;
  SettingsTexts to_;
};

}  // namespace murel::editor
