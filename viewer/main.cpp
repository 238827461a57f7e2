// The viewer's program entry: application title, the user-interface language, the
// single-instance check before any start-up work, the main window with its shell, the About
// box, the desktop's search on the session bus, the event loop.
#include <QApplication>
#include <QDBusConnection>
#include <QSystemTrayIcon>
#include <cstdio>
#include <cstdlib>

#include "viewer/core/data_set.h"
#include "viewer/desktop_search/desktop_search_service.h"
#include "viewer/desktop_search/window_source.h"
#include "viewer/main_window.h"
#include "viewer/shell/about_box.h"
#include "viewer/shell/single_instance.h"
#include "viewer/shell/window_shell.h"
#include "platform/dialogs.h"
#include "platform/large_buffers.h"
#include "platform/translations.h"

int main(int argc, char *argv[]) {
  murel::platform::GiveLargeBuffersBack();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Murel"));
  // Danish under a Danish locale, English otherwise; Qt's dialogs follow.
  murel::platform::InstallTranslations(app, QStringLiteral("murel"));
  // The desktop entry's name: window managers and Wayland match the window to its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.murel.Murel"));

  murel::viewer::SingleInstance guard;
  if (guard.HandOverToRunningCopy()) return 0;

  murel::platform::QtDialogs dialogs;
  murel::platform::DesktopUrlOpener urlOpener;
  murel::viewer::TForm1 form(dialogs, urlOpener, QCoreApplication::applicationDirPath());
  // The notification area is asked for again and again: a panel may start after the viewer.
  murel::viewer::WindowShell shell(&form, dialogs,
                                   std::function<bool()>(&QSystemTrayIcon::isSystemTrayAvailable));
  murel::viewer::TForm2 aboutBox(urlOpener);
  shell.ConnectMainMenu(&aboutBox);
  QObject::connect(&guard, &murel::viewer::SingleInstance::RestoreRequested, &shell,
                   &murel::viewer::WindowShell::Restore1Click);
  // A second start is someone looking a person up: the share is checked for news.
  QObject::connect(&guard, &murel::viewer::SingleInstance::RestoreRequested, &form,
                   &murel::viewer::TForm1::CheckForUpdates);
  // The tray icon tells when the data were last updated.
  QObject::connect(&form, &murel::viewer::TForm1::dataUpdated, &shell, [&shell](const QString &tip) {
    if (QSystemTrayIcon *icon = shell.TrayIcon()) icon->setToolTip(tip);
  });
  QObject::connect(&shell, &murel::viewer::WindowShell::Ended, &app, &QApplication::quit,
                   Qt::QueuedConnection);
  // GNOME Shell's and KRunner's searches find people in the running viewer.
  murel::viewer::WindowSearchSource searchSource(form, [&shell] { shell.Restore1Click(); });
  murel::viewer::DesktopSearchService desktopSearch(searchSource);
  desktopSearch.Publish(QDBusConnection::sessionBus());
  // Started by a desktop search (the session bus starts the viewer when none runs): only
  // the tray icon shows, as at login with "Minimize" on.
  const bool inTray = QCoreApplication::arguments().contains(QStringLiteral("--tray"));
  shell.ShowAtStart(inTray || form.StartMinimized());
  const int code = app.exec();
  // The window's state is written first; what is left in memory (at ten million lines a
  // second and more of freeing lines, index and orders, and waiting for a sort that runs)
  // the system takes back at once as the process ends.
  form.SaveViewState();
  murel::viewer::LeaveDataSetsToTheSystem();
  std::fflush(nullptr);
  std::_Exit(code);
}
