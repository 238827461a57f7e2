// Creation of the editor's main window and dialogs in the program's fixed order.
#include "editor/editor_program.h"
#include "editor/editor_accessibility.h"

#include "editor/dialogs/about_box.h"
#include "editor/dialogs/datafield_values.h"
#include "editor/dialogs/field_properties.h"
#include "editor/dialogs/fields_wizard.h"
#include "editor/dialogs/global_settings.h"
#include "editor/dialogs/object_properties.h"

namespace murel::editor {

// The main window is built first because every dialog takes it, and most also take its field list
// or undo stack. The fields wizard also takes the settings dialog, so it comes after that one.
EditorProgram CreateEditorWindows(platform::Dialogs &dialogs,
                                  std::function<QString(const QString &)> universalPath) {
  EditorProgram program;
  program.form1 = std::make_unique<TForm1>(dialogs);
  TForm1 *form1 = program.form1.get();
  // Each dialog that refuses a non-digit key reports it here: the main window shows its status
  // message and beeps. The lambda holds a raw pointer, so it works only while form1 lives.
  auto rejected = [form1] { form1->NumbersOnlyRejected(); };
  EditorDialogs &w = program.windows;
  w.properties = new TForm2(form1, dialogs, rejected);
  w.settings = new TForm3(form1, dialogs, universalPath, rejected);
  w.datafieldValues = new TForm4(form1, form1->Fields());
  w.about = new TForm5(form1);
  w.fieldProperties = new TForm6(form1, dialogs, form1->Fields(), form1->Undo(), rejected);
  // universalPath is moved only here, at its last use; the settings dialog received its own copy
  // above.
  w.fieldsWizard = new TForm7(form1, dialogs, form1->Fields(), form1->Undo(), w.settings,
                              std::move(universalPath));
  // Until Attach runs, the main window has no dialogs. So the reset its constructor performed
  // found none.
  form1->Attach(w);
  MakeEditorAccessible(program);
  return program;
}

}  // namespace murel::editor
