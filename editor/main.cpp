// The editor's program entry: application title, the main window and the six dialogs,
// created once in a fixed order and kept for the whole run, then the event loop.
#include <QApplication>

#include "editor/dialogs/about_box.h"
#include "editor/dialogs/datafield_values.h"
#include "editor/dialogs/field_properties.h"
#include "editor/dialogs/fields_wizard.h"
#include "editor/dialogs/global_settings.h"
#include "editor/dialogs/object_properties.h"
#include "editor/main_window.h"
#include "platform/dialogs.h"
#include "platform/network_path.h"

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Murel (Editor)"));

  using namespace murel::editor;
  murel::platform::QtDialogs dialogs;
  // The main window first: its reset finds none of the dialogs yet.
  TForm1 form1(dialogs);
  auto rejected = [&form1] { form1.NumbersOnlyRejected(); };
  EditorDialogs windows;
  windows.properties = new TForm2(&form1);
  windows.settings = new TForm3(&form1, dialogs,
                                [](const QString &path) { return murel::platform::UniversalPath(path); },
                                rejected);
  windows.datafieldValues = new TForm4(&form1);
  windows.about = new TForm5(&form1);
  windows.fieldProperties = new TForm6(&form1, dialogs, form1.Fields(), rejected);
  windows.fieldsWizard = new TForm7(&form1);
  form1.Attach(windows);

  form1.show();
  return app.exec();
}
