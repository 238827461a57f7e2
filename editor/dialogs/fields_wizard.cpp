// The fields wizard window.
#include "editor/dialogs/fields_wizard.h"

#include <QCheckBox>

#include "editor/editor_look.h"

namespace murel::editor {

TForm7::TForm7(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TForm7"));
  setWindowTitle(QStringLiteral("Field Wizard"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  SetFixedClient(this, 480, 384);
  CheckBox1 = new QCheckBox(QStringLiteral("First row contains field names"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox1->setGeometry(8, 68, 177, 17);
}

}  // namespace murel::editor
