// Undo command: the size of the design surface.
#include "editor/undo/surface_size_command.h"

#include <QString>

#include "editor/surface/design_surface.h"
#include "editor/undo/layout_command_text.h"

namespace murel::editor {

SurfaceSizeCommand::SurfaceSizeCommand(DesignSurface &surface, Size to, QUndoCommand *parent)
    : QUndoCommand(LayoutCommandText(kResizeStep, surface.Model(), LayoutModel::kSurface), parent),
      surface_(surface),
      from_{surface.Model().Width(), surface.Model().Height()},
      to_(to) {}

void SurfaceSizeCommand::redo() { surface_.ApplySurfaceSize(to_.width, to_.height); }

void SurfaceSizeCommand::undo() { surface_.ApplySurfaceSize(from_.width, from_.height); }

}  // namespace murel::editor
