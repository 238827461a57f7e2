// Undo command: the size of the design surface.
#include "editor/undo/surface_size_command.h"

#include <QString>

#include "editor/editor_document.h"
#include "editor/undo/layout_command_text.h"

namespace murel::editor {

// The surface's current width and height become from_, so the command must be built before the
// size changes. The undo text is the resize action applied to LayoutModel::kSurface.
SurfaceSizeCommand::SurfaceSizeCommand(EditorDocument &document, Size to, QUndoCommand *parent)
    : QUndoCommand(LayoutCommandText(kResizeStep, document.Layout(), LayoutModel::kSurface), parent),
      document_(document),
      from_{document.Layout().Width(), document.Layout().Height()},
      to_(to) {}

// Redo and undo both set the surface size in a single call, each with its own stored size.
void SurfaceSizeCommand::redo() { document_.SetSurfaceSize(to_.width, to_.height); }

void SurfaceSizeCommand::undo() { document_.SetSurfaceSize(from_.width, from_.height); }

}  // namespace murel::editor
