#include "viewer/shell/window_shell.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QWindowStateChangeEvent>

#include "viewer/shell/about_box.h"
#include "viewer/shell/program_icon.h"
#include "viewer/shell/skip_taskbar.h"
#include "platform/dialogs.h"

using namespace Qt::StringLiterals;

namespace murel::viewer {

WindowShell::WindowShell(QMainWindow *window, platform::Dialogs &dialogs, bool trayAvailable)
    : WindowShell(window, dialogs, [trayAvailable] { return trayAvailable; }) {}

WindowShell::WindowShell(QMainWindow *window, platform::Dialogs &dialogs,
                         std::function<bool()> trayAvailable)
    : window_(window), dialogs_(dialogs), trayProbe_(std::move(trayAvailable)) {
  Q_ASSERT(window);
  // The program lives on while its window is hidden, and a message box closed while the
  // window is hidden must not end it: only a confirmed Exit does.
  QApplication::setQuitOnLastWindowClosed(false);

  const QIcon icon = ProgramIcon();
  if (!window->testAttribute(Qt::WA_SetWindowIcon)) window->setWindowIcon(icon);

  trayMenu_ = std::make_unique<QMenu>();
  trayMenu_->setObjectName(u"PopupMenu1"_s);
  restore1_ = trayMenu_->addAction(tr("&Restore"), this, &WindowShell::Restore1Click);
  restore1_->setObjectName(u"Restore1"_s);
  hide1_ = trayMenu_->addAction(tr("&Hide"), this, &WindowShell::Hide1Click);
  hide1_->setObjectName(u"Hide1"_s);
  trayMenu_->addSeparator()->setObjectName(u"N1"_s);
  exit2_ = trayMenu_->addAction(tr("&Exit"), this, &WindowShell::Exit1Click);
  exit2_->setObjectName(u"Exit2"_s);
  connect(trayMenu_.get(), &QMenu::aboutToShow, this, &WindowShell::PopupMenu1Popup);

  trayIcon_ = new QSystemTrayIcon(icon, this);
  trayIcon_->setObjectName(u"TrayIcon1"_s);
  trayIcon_->setContextMenu(trayMenu_.get());
  connect(trayIcon_, &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger) Restore1Click();
          });

  exitRequested_ = false;
  // The explicit hints keep the title-bar buttons that a tool window would otherwise lose.
  window->setWindowFlags(window->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                         Qt::WindowCloseButtonHint);
  trayAvailable_ = trayProbe_();
  if (trayAvailable_) {
    trayIcon_->show();
    SetToolWindow(true);
  }

  window->installEventFilter(this);
  qApp->installEventFilter(this);

  connect(&trayWatch_, &QTimer::timeout, this, &WindowShell::FollowTray);
  trayWatch_.start(kTrayCheckMs);
}

void WindowShell::SetToolWindow(bool tool) {
  // A tool window has no taskbar button; the tray icon stands in for it.
  if (!window_ || window_->windowFlags().testFlag(Qt::Tool) == tool) return;
  // Changing the flags takes a shown window off the screen: it is put back as it was.
  const bool visible = window_->isVisible();
  const QRect geometry = window_->geometry();
  window_->setWindowFlag(Qt::Tool, tool);
  if (visible) {
    window_->setGeometry(geometry);
    window_->show();
  }
}

void WindowShell::FollowTray() {
  if (!window_ || ended_) return;
  const bool available = trayProbe_();
  if (available == trayAvailable_) return;
  trayAvailable_ = available;
  if (available) {
    trayIcon_->show();
    if (window_->isVisible() && window_->isMinimized()) window_->hide();
  } else {
    trayIcon_->hide();
    if (!window_->isVisible()) {
      SetToolWindow(false);
      window_->showMinimized();
    }
  }
  // A shown window changes its style after the current event, which may be its own close
  // request or state change.
  QMetaObject::invokeMethod(
      this, [this] { if (window_ && !ended_) SetToolWindow(trayAvailable_); },
      Qt::QueuedConnection);
}

WindowShell::~WindowShell() = default;

void WindowShell::ConnectMainMenu(TForm2 *aboutBox) {
  if (!window_) return;
  if (auto *exit1 = window_->findChild<QAction *>(u"Exit1"_s))
    connect(exit1, &QAction::triggered, this, &WindowShell::Exit1Click);
  if (auto *about1 = window_->findChild<QAction *>(u"About1"_s); about1 && aboutBox)
    connect(about1, &QAction::triggered, aboutBox, &TForm2::Execute);
}

void WindowShell::ShowAtStart(bool minimize) {
  if (!window_) return;
  FollowTray();
  // Centred on the desktop, also when it first shows later from the tray.
  if (const QScreen *screen = QGuiApplication::primaryScreen()) {
    QRect frame = window_->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window_->move(frame.topLeft());
  }
  if (!minimize)
    window_->show();
  else if (!trayAvailable_)
    window_->showMinimized();
  // With a tray, a minimised start shows only the tray icon.
}

void WindowShell::Restore1Click() {
  if (!window_ || ended_) return;
  window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
  window_->show();
  window_->raise();
  window_->activateWindow();
}

void WindowShell::Hide1Click() {
  if (!window_ || ended_) return;
  FollowTray();
  if (trayAvailable_)
    window_->hide();
  else
    window_->showMinimized();
}

void WindowShell::Exit1Click() {
  if (!window_ || ended_) return;
  exitRequested_ = true;
  window_->close();
  exitRequested_ = false;
}

void WindowShell::PopupMenu1Popup() {
  const bool shown = window_ && window_->isVisible() && !window_->isMinimized();
  restore1_->setVisible(!shown);
  hide1_->setVisible(shown);
  exit2_->setVisible(true);
}

bool WindowShell::FormCloseQuery() {
  FollowTray();
  if (!exitRequested_ && trayAvailable_) {
    Hide1Click();
    return false;
  }
  QWidget *parent = window_ && window_->isVisible() ? window_.data() : nullptr;
  if (!dialogs_.AskYesNo(parent, tr("Close Murel?"))) return false;
  ended_ = true;
  trayWatch_.stop();
  trayIcon_->hide();
  return true;
}

void WindowShell::ApplicationMinimize() {
  if (window_ && trayAvailable_ && window_->isMinimized()) window_->hide();
}

bool WindowShell::IsEscapeForMainWindow(QObject *receiver, QEvent *event) const {
  if (event->type() != QEvent::KeyPress || !window_ || ended_) return false;
  if (static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape) return false;
  auto *widget = qobject_cast<QWidget *>(receiver);
  // A modal window (a detail card, a message box) keeps its keys to itself; popups and
  // other top-level windows are their own windows as well.
  return widget && widget->window() == window_ && !QApplication::activeModalWidget();
}

bool WindowShell::eventFilter(QObject *watched, QEvent *event) {
  if (watched == window_) {
    if (event->type() == QEvent::Close) {
      // Once ended, the window closes for good (the close event can arrive more than once).
      if (ended_) return false;
      if (FormCloseQuery()) {
        emit Ended();
        return false;  // the window goes on to close
      }
      event->ignore();
      return true;
    }
    if (event->type() == QEvent::Show && trayAvailable_) {
      // Before the window maps, and once more after, for a window manager that resets the
      // state on mapping.
      KeepOffTaskbar(window_);
      QMetaObject::invokeMethod(
          this, [this] { if (window_ && window_->isVisible()) KeepOffTaskbar(window_); },
          Qt::QueuedConnection);
      return false;
    }
    if (event->type() == QEvent::WindowStateChange && window_->isMinimized() &&
        trayAvailable_) {
      // Hide once the state change has been dealt with by the window system.
      QMetaObject::invokeMethod(this, &WindowShell::ApplicationMinimize, Qt::QueuedConnection);
      return false;
    }
  }
  if (IsEscapeForMainWindow(watched, event)) {
    Hide1Click();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace murel::viewer
