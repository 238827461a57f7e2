#pragma once
// The main window as a resident of the desktop's notification area: the tray icon and its
// menu, hiding instead of closing, minimising to the tray, no taskbar button, and the
// confirmation before the program really ends. Attaches to any QMainWindow.
//
// Where the desktop offers no notification area, a hidden window could never be brought
// back: there the window minimises normally instead of hiding, a minimised start stays on
// the taskbar, and closing the window asks "Close Murel?" at once. The notification area
// may come later than the program (a panel started after it at login) or go away: the
// shell follows it, and each of these decisions is taken for the desktop of the moment.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

class QAction;
class QMainWindow;
class QMenu;
class QSystemTrayIcon;

namespace murel::platform {
class Dialogs;
}

namespace murel::viewer {

class TForm2;

class WindowShell : public QObject {
  Q_OBJECT

 public:
  // trayAvailable: asked whether the desktop has a notification area now (normally
  // QSystemTrayIcon::isSystemTrayAvailable(); tests choose), at start, every
  // kTrayCheckMs and before each decision that depends on it. Makes the tray icon visible
  // while the tray exists, clears the exit-requested flag, gives the window the
  // tool-window style while the tray exists, and routes minimising and Escape. The window
  // should not be shown yet.
  WindowShell(QMainWindow *window, platform::Dialogs &dialogs,
              std::function<bool()> trayAvailable);
  // The same with a notification area that is there, or not, for the whole run.
  WindowShell(QMainWindow *window, platform::Dialogs &dialogs, bool trayAvailable);
  ~WindowShell() override;

  static constexpr int kTrayCheckMs = 1000;

  // Asks whether the notification area is there and follows it when that changed: a tray
  // that came shows the icon, takes the window's taskbar button and hides a minimised
  // window into it; a tray that went hides the icon and brings a hidden window back to
  // the taskbar, minimised, since nothing else could restore it.
  void FollowTray();

  // Wires the window's QActions named "Exit1" (Exit) and "About1" (the About box), where
  // the window has them.
  void ConnectMainMenu(TForm2 *aboutBox);

  // Centres the window on the desktop and shows it as the program starts: normally, or
  // with minimize only the tray icon (minimised on the taskbar where no tray exists).
  void ShowAtStart(bool minimize);

  // Commands of the main window and the tray menu.
  void Restore1Click();  // show, un-minimise, bring to the front
  void Hide1Click();     // hide (minimise without a tray)
  void Exit1Click();     // close with the exit-requested flag set

  bool TrayAvailable() const { return trayAvailable_; }
  bool ExitRequested() const { return exitRequested_; }
  QSystemTrayIcon *TrayIcon() const { return trayIcon_; }
  QMenu *TrayMenu() const { return trayMenu_.get(); }

 signals:
  // The user confirmed the end of the program: the window has closed and the tray icon is
  // gone. The program entry ends the event loop on it.
  void Ended();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void PopupMenu1Popup();                 // tray menu, before it opens
  bool FormCloseQuery();                  // true when the close may go ahead
  void ApplicationMinimize();
  bool IsEscapeForMainWindow(QObject *receiver, QEvent *event) const;
  void SetToolWindow(bool tool);

  QPointer<QMainWindow> window_;
  platform::Dialogs &dialogs_;
  std::function<bool()> trayProbe_;
  bool trayAvailable_ = false;
  QTimer trayWatch_;
  bool exitRequested_ = false;
  bool ended_ = false;
  QSystemTrayIcon *trayIcon_ = nullptr;
  std::unique_ptr<QMenu> trayMenu_;
  QAction *restore1_ = nullptr;
  QAction *hide1_ = nullptr;
  QAction *exit2_ = nullptr;
};

}  // namespace murel::viewer
