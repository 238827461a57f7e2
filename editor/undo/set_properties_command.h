#pragma once
// Undo command: the table entry of a layout object or of the card (Value, default
// picture, Datafield and Frame), as the properties dialog's Apply sets it. Undo puts back
// the entry and the display text the object showed.
#include <QUndoCommand>
#include <cstdint>
#include <optional>
#include <string>

#include "editor/surface/layout_model.h"

namespace murel::editor {

class EditorDocument;

class SetPropertiesCommand : public QUndoCommand {
 public:
  SetPropertiesCommand(EditorDocument &document, int32_t id, const ObjectProperties &to,
                       QUndoCommand *parent = nullptr);

  // Whether the command would leave the entry as it is (an Apply that changed nothing).
  bool Unchanged() const;

  void redo() override;
  void undo() override;

 private:
  EditorDocument &document_;
  int32_t object_;
  ObjectProperties from_;
  std::optional<std::string> fromText_;
  ObjectProperties to_;
};

}  // namespace murel::editor
