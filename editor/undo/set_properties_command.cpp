// Undo command: an object's table entry.
#include "editor/undo/set_properties_command.h"

#include "editor/surface/design_surface.h"
#include "editor/undo/layout_command_text.h"

namespace murel::editor {

namespace {

ObjectProperties PropertiesOf(const FieldDef &entry) {
  return {entry.Value, entry.DefaultImageName, entry.DataField, entry.Frame};
}

bool Same(const ObjectProperties &a, const ObjectProperties &b) {
  return a.Value == b.Value && a.DefaultImageName == b.DefaultImageName &&
         a.DataField == b.DataField && a.Frame == b.Frame;
}

}  // namespace

SetPropertiesCommand::SetPropertiesCommand(DesignSurface &surface, int32_t id,
                                           const ObjectProperties &to, QUndoCommand *parent)
    : QUndoCommand(LayoutCommandText(kPropertiesStep, surface.Model(), id), parent),
      surface_(surface),
      object_(id),
      from_(PropertiesOf(surface.Model().Entry(id))),
      to_(to) {
  if (surface.Model().Exists(id)) fromText_ = surface.Model().Object(id).text;
}

bool SetPropertiesCommand::Unchanged() const { return Same(from_, to_); }

void SetPropertiesCommand::redo() { surface_.ApplyProperties(object_, to_, std::nullopt); }

void SetPropertiesCommand::undo() { surface_.ApplyProperties(object_, from_, fromText_); }

}  // namespace murel::editor
