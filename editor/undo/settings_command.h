#pragma once
// Undo command: the global settings, as the Data Settings dialog leaves them or the
// fields wizard's "Set as global" sets them.
#include <QString>
#include <QUndoCommand>

#include "editor/dialogs/global_settings.h"

namespace murel::editor {

class SettingsCommand : public QUndoCommand {
 public:
  SettingsCommand(const QString &text, TForm3 &settings, const TForm3::Snapshot &from,
                  const TForm3::Snapshot &to, QUndoCommand *parent = nullptr);
  void redo() override;
  void undo() override;

 private:
  TForm3 &settings_;
  TForm3::Snapshot from_;
  TForm3::Snapshot to_;
};

}  // namespace murel::editor
