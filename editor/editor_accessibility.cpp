// Names, descriptions and keys of the editor's windows for screen-reader and keyboard
// users.
#include "editor/editor_accessibility.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>

#include "editor/dialogs/about_box.h"
#include "editor/dialogs/datafield_values.h"
#include "editor/dialogs/field_properties.h"
#include "editor/dialogs/fields_wizard.h"
#include "editor/dialogs/global_settings.h"
#include "editor/dialogs/object_properties.h"
#include "editor/editor_program.h"
#include "editor/main_panel.h"
#include "editor/surface/surface_accessibility.h"
#include "platform/widgets/window_accessibility.h"

namespace murel::editor {

namespace {

// Enter on a row of the field list opens its properties, as a double click does.
class FieldListKeys : public QObject {
 public:
  // Parented to the field list, so Qt deletes the filter along with the list.
  explicit FieldListKeys(TForm1 &form) : QObject(form.ListView1), form_(form) {}

 protected:
  // Only Enter or Return on a list with a current item is consumed, and it runs the same handler
  // as a double click. Every other event goes on to the list.
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || !form_.ListView1->currentItem())
      return false;
    form_.ListView1DblClick();
    return true;
  }

 private:
  TForm1 &form_;
};

// All strings use one translation context. NameControls runs last, after the explicit names are
// set.
void NameMainWindow(TForm1 &form) {
  form.SpeedButton1->setAccessibleName(
      QCoreApplication::translate("murel::editor::EditorAccessibility", "New field"));
  form.SpeedButton2->setAccessibleName(
      QCoreApplication::translate("murel::editor::EditorAccessibility", "Delete field"));
  form.SpeedButton3->setAccessibleName(
      QCoreApplication::translate("murel::editor::EditorAccessibility", "Move field up"));
  form.SpeedButton4->setAccessibleName(
      QCoreApplication::translate("murel::editor::EditorAccessibility", "Move field down"));
  form.ListView1->setAccessibleName(
      QCoreApplication::translate("murel::editor::EditorAccessibility", "Fields"));
  form.ListView1->setAccessibleDescription(
      QCoreApplication::translate("murel::editor::EditorAccessibility",
                                  "Enter or a double click opens the field's properties."));
  form.MainPanel->setAccessibleName(
      QCoreApplication::translate("murel::editor::EditorAccessibility", "Design surface"));
  form.MainPanel->setAccessibleDescription(QCoreApplication::translate(
      "murel::editor::EditorAccessibility",
      "Tab goes from object to object; the arrow keys move the current object and "
      "Ctrl with the arrow keys sizes it; the Menu key or Shift+F10 opens its menu; "
      "Ctrl+Tab leaves the surface."));
  form.StatusBar1->setAccessibleName(
      QCoreApplication::translate("murel::editor::EditorAccessibility", "Status"));
  platform::NameControls(&form);
}

}  // namespace

// Surface accessibility is installed before the main window is named. The wizard's grid is named
// before the dialog pass, and dialogs not yet created (null) are skipped.
void MakeEditorAccessible(EditorProgram &program) {
  InstallSurfaceAccessibility();
  TForm1 &form = *program.form1;
  NameMainWindow(form);
  DescribeFieldRows(form.ListView1);
  // The filter is owned by the list it is created on, so nothing deletes it here.
  form.ListView1->installEventFilter(new FieldListKeys(form));
  const EditorDialogs &w = program.windows;
  if (w.fieldsWizard)
    w.fieldsWizard->StringGrid1->setAccessibleName(
        QCoreApplication::translate("murel::editor::EditorAccessibility", "Sample lines"));
  for (QDialog *dialog : std::initializer_list<QDialog *>{
           w.properties, w.settings, w.datafieldValues, w.about, w.fieldProperties, w.fieldsWizard})
    if (dialog) platform::NameControls(dialog);
}

}  // namespace murel::editor
