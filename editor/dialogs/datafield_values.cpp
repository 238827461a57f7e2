// The datafield values dialog window, opened at its designed screen position.
#include "editor/dialogs/datafield_values.h"

#include "editor/editor_look.h"

namespace murel::editor {

TForm4::TForm4(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TForm4"));
  setWindowTitle(QStringLiteral("Datafield.value(s)"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  SetFixedClient(this, 407, 328);
  move(368, 155);
}

}  // namespace murel::editor
