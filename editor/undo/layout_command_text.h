#pragma once
// The names of the layout's undo steps: an action and the kind of object it acts on,
// "Move Label", "Delete GroupBox".
#include <QString>
#include <cstdint>

#include "editor/surface/layout_model.h"

namespace murel::editor {

// action + " " + the kind's name; the design surface itself is the "Card".
QString LayoutCommandText(const char *action, const LayoutModel &model, int32_t id);
QString LayoutCommandText(const char *action, ObjectKind kind);

}  // namespace murel::editor
