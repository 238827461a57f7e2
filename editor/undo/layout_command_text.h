#pragma once
// The names of the layout's undo steps: an action and the kind of object it acts on,
// "Move Label", "Delete GroupBox", in the user's language.
#include <QCoreApplication>
#include <QString>
#include <cstdint>

#include "editor/surface/layout_model.h"

namespace murel::editor {

// The actions of the steps, each with %1 for the kind's name.
inline constexpr char kAddStep[] = QT_TRANSLATE_NOOP("murel::editor::LayoutCommandText", "Add %1");
inline constexpr char kDeleteStep[] =
    QT_TRANSLATE_NOOP("murel::editor::LayoutCommandText", "Delete %1");
inline constexpr char kDuplicateStep[] =
    QT_TRANSLATE_NOOP("murel::editor::LayoutCommandText", "Duplicate %1");
inline constexpr char kMoveStep[] =
    QT_TRANSLATE_NOOP("murel::editor::LayoutCommandText", "Move %1");
inline constexpr char kPasteStep[] =
    QT_TRANSLATE_NOOP("murel::editor::LayoutCommandText", "Paste %1");
inline constexpr char kPropertiesStep[] =
    QT_TRANSLATE_NOOP("murel::editor::LayoutCommandText", "Properties of %1");
inline constexpr char kResizeStep[] =
    QT_TRANSLATE_NOOP("murel::editor::LayoutCommandText", "Resize %1");
// The step of the objects the pointer snapped to the grid.
inline constexpr char kSnapStep[] =
    QT_TRANSLATE_NOOP("murel::editor::LayoutCommandText", "Snap to Grid");

// The action with the kind's name of the object id; the design surface itself is the
// "Card".
QString LayoutCommandText(const char *action, const LayoutModel &model, int32_t id);
QString LayoutCommandText(const char *action, ObjectKind kind);

// The name of a kind as the user reads it ("Label", "Tab Group").
QString KindText(ObjectKind kind);

}  // namespace murel::editor
