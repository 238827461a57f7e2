// Undo command: an object's table entry.
#include "editor/undo/set_properties_command.h"

#include "editor/editor_document.h"
#include "editor/undo/layout_command_text.h"

namespace murel::editor {

namespace {

// Copies the four fields that this command sets from a table entry.
ObjectProperties PropertiesOf(const FieldDef &entry) {
  return {entry.Value, entry.DefaultImageName, entry.DataField, entry.Frame};
}

// Compares all four fields. This comparison alone decides Unchanged().
bool Same(const ObjectProperties &a, const ObjectProperties &b) {
  return a.Value == b.Value && a.DefaultImageName == b.DefaultImageName &&
         a.DataField == b.DataField && a.Frame == b.Frame;
}

}  // namespace

// from_ comes from the current entry, so the command must be built before anything is applied.
SetPropertiesCommand::SetPropertiesCommand(EditorDocument &document, int32_t id,
                                           const ObjectProperties &to, QUndoCommand *parent)
    : QUndoCommand(LayoutCommandText(kPropertiesStep, document.Layout(), id), parent),
      document_(document),
      object_(id),
      from_(PropertiesOf(document.Layout().Entry(id))),
      to_(to) {
  // The display text is saved only for an id that exists in the layout. Otherwise fromText_ stays
  // empty, and undo restores no text.
  if (document.Layout().Exists(id)) fromText_ = document.Layout().Object(id).text;
}

// Lets the caller skip pushing a command that would change nothing.
bool SetPropertiesCommand::Unchanged() const { return Same(from_, to_); }

// Redo passes no text, while undo restores the text saved at construction.
void SetPropertiesCommand::redo() { document_.SetProperties(object_, to_, std::nullopt); }

void SetPropertiesCommand::undo() { document_.SetProperties(object_, from_, fromText_); }

}  // namespace murel::editor
