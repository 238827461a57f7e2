// The object properties dialog window.
#include "editor/dialogs/object_properties.h"

#include "editor/editor_look.h"

namespace murel::editor {

TForm2::TForm2(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TForm2"));
  setWindowTitle(QStringLiteral("Properties"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  SetFixedClient(this, 369, 246);
}

}  // namespace murel::editor
