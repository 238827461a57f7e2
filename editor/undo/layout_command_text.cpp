// Names of the layout's undo steps.
#include "editor/undo/layout_command_text.h"

namespace murel::editor {

namespace {

// Uses the same context that the header's QT_TRANSLATE_NOOP marks use, so the action strings
// stored as plain char arrays find their translations at run time.
QString Translated(const char *text) {
  return QCoreApplication::translate("murel::editor::LayoutCommandText", text);
}

}  // namespace

// Each listed kind returns its name from inside the switch.
QString KindText(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::Group:
      return QCoreApplication::translate("murel::editor::LayoutCommandText", "GroupBox");
    case ObjectKind::Page:
      return QCoreApplication::translate("murel::editor::LayoutCommandText", "Tab Group");
    case ObjectKind::TabSheet:
      return QCoreApplication::translate("murel::editor::LayoutCommandText", "Tab");
    case ObjectKind::Panel:
      return QCoreApplication::translate("murel::editor::LayoutCommandText", "Panel");
    case ObjectKind::Label:
      return QCoreApplication::translate("murel::editor::LayoutCommandText", "Label");
    case ObjectKind::Edit:
      return QCoreApplication::translate("murel::editor::LayoutCommandText", "Field");
    case ObjectKind::Image:
      return QCoreApplication::translate("murel::editor::LayoutCommandText", "Image");
    case ObjectKind::MailButton:
      return QCoreApplication::translate("murel::editor::LayoutCommandText", "Mailbutton");
  }
  // Reached only for a value outside the listed enumerators.
  return QCoreApplication::translate("murel::editor::LayoutCommandText", "Object");
}

// Translates the action and then fills its %1. For example, kMoveStep with ObjectKind::Label gives
// "Move Label".
QString LayoutCommandText(const char *action, ObjectKind kind) {
  return Translated(action).arg(KindText(kind));
}

// If the model reports no kind for the id, %1 is filled with "Card" instead of a kind name, so
// kResizeStep for such an id reads "Resize Card".
QString LayoutCommandText(const char *action, const LayoutModel &model, int32_t id) {
  const std::optional<ObjectKind> kind = model.KindOf(id);
  if (!kind)
    return Translated(action).arg(
        QCoreApplication::translate("murel::editor::LayoutCommandText", "Card"));
  return LayoutCommandText(action, *kind);
}

}  // namespace murel::editor
