// The editor's program entry: application title, the main window and its six dialogs,
// the event loop.
#include <QApplication>

#include "editor/editor_program.h"
#include "platform/dialogs.h"
#include "platform/network_path.h"

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Murel (Editor)"));

  murel::platform::QtDialogs dialogs;
  const murel::editor::EditorProgram program = murel::editor::CreateEditorWindows(
      dialogs, [](const QString &path) { return murel::platform::UniversalPath(path); });
  program.form1->show();
  return app.exec();
}
