// Names of the layout's undo steps.
#include "editor/undo/layout_command_text.h"

#include "editor/surface/surface_rules.h"
#include "platform/qt_text.h"

namespace murel::editor {

QString LayoutCommandText(const char *action, ObjectKind kind) {
  return QString::fromLatin1(action) + u' ' + platform::ToQString(KindName(kind));
}

QString LayoutCommandText(const char *action, const LayoutModel &model, int32_t id) {
  const std::optional<ObjectKind> kind = model.KindOf(id);
  if (!kind) return QString::fromLatin1(action) + QStringLiteral(" Card");
  return LayoutCommandText(action, *kind);
}

}  // namespace murel::editor
