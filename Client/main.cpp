// The viewer program: sets the application title and starts the main window.
#include <QApplication>

#include "Client/main_window.h"
#include "platform/dialogs.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Murel"));
  murel::platform::QtDialogs dialogs;
  murel::platform::DesktopUrlOpener urlOpener;
  murel::client::TForm1 form(dialogs, urlOpener, QCoreApplication::applicationDirPath());
  if (!form.StartMinimized()) form.show();
  return app.exec();
}
