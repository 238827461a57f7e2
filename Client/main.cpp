// The viewer's program entry: application title, the single-instance check before any
// start-up work, the main window with its shell, the About box, the event loop.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QSystemTrayIcon>

#include "Client/shell/about_box.h"
#include "Client/shell/single_instance.h"
#include "Client/shell/window_shell.h"
#include "platform/dialogs.h"

using namespace Qt::StringLiterals;

// Stand-in for the viewer's main window until it joins this entry: the size and the menus
// the shell wires.
static void BuildMainWindow(QMainWindow &window) {
  window.setWindowTitle(u"Murel"_s);
  window.resize(588, 446);
  QMenu *file = window.menuBar()->addMenu(u"&File"_s);
  file->addAction(u"E&xit"_s)->setObjectName(u"Exit1"_s);
  QMenu *help = window.menuBar()->addMenu(u"&Help"_s);
  help->addAction(u"About"_s)->setObjectName(u"About1"_s);
}

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(u"Murel"_s);

  murel::client::SingleInstance guard;
  if (guard.HandOverToRunningCopy()) return 0;

  murel::platform::QtDialogs dialogs;
  murel::platform::DesktopUrlOpener urlOpener;
  QMainWindow window;
  BuildMainWindow(window);
  murel::client::WindowShell shell(&window, dialogs, QSystemTrayIcon::isSystemTrayAvailable());
  murel::client::TForm2 aboutBox(urlOpener);
  shell.ConnectMainMenu(&aboutBox);
  QObject::connect(&guard, &murel::client::SingleInstance::RestoreRequested, &shell,
                   &murel::client::WindowShell::Restore1Click);
  QObject::connect(&shell, &murel::client::WindowShell::Ended, &app, &QApplication::quit,
                   Qt::QueuedConnection);
  shell.ShowAtStart(false);
  return app.exec();
}
