// The editor's program entry: application title, the user-interface language, the main
// window and its six dialogs, the file named on the command line (a desktop's "open with"
// passes it), the event loop.
#include <QApplication>
#include <QStringList>

#include "editor/editor_program.h"
#include "platform/dialogs.h"
#include "platform/network_path.h"
#include "platform/translations.h"

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Murel (Editor)"));
  // Danish under a Danish locale, English otherwise; Qt's dialogs follow.
  murel::platform::InstallTranslations(app, QStringLiteral("murel_editor"));

  murel::platform::QtDialogs dialogs;
  const murel::editor::EditorProgram program = murel::editor::CreateEditorWindows(
      dialogs, [](const QString &path) { return murel::platform::UniversalPath(path); });
  program.form1->show();
  // MurelEditor FILE opens FILE; a file that cannot be read shows its message over the
  // new project.
  if (const QStringList arguments = QApplication::arguments(); arguments.size() > 1)
    program.form1->OpenFile(arguments.at(1));
  return app.exec();
}
