#pragma once
// One running viewer per desktop session. The first copy listens on a local socket private
// to the user and named after the session; a later start in the same session connects to
// it, asks it to restore its window and ends at once. A user logged in on two displays has
// a viewer on each.
#include <QObject>
#include <QString>

class QLocalServer;

namespace murel::viewer {

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // The default socket: "Murel-<user id>-<session>", in the user's runtime folder where
  // the desktop provides one (private to the user), else in the temporary folder.
  static QString DefaultSocketName();
  // The socket for a user and a session: session is the login session
  // (XDG_SESSION_ID) and display the display (WAYLAND_DISPLAY or DISPLAY); either may be
  // empty. Characters other than letters, digits, '.', '-' and '_' become '_'.
  static QString SocketNameFor(uint userId, const QString &session, const QString &display,
                               const QString &runtimeDir);

  explicit SingleInstance(QString socketName = DefaultSocketName(), QObject *parent = nullptr);
  ~SingleInstance() override;

  // Looks for a running copy. When one answers, it has been asked to restore itself and
  // the result is true: the caller ends without further work. Otherwise this copy takes
  // the socket (clearing one left behind by a crashed copy) and the result is false.
  bool HandOverToRunningCopy();

  bool IsListening() const;
  const QString &SocketName() const { return socketName_; }

 signals:
  // Another start asked this copy to bring its window up.
  void RestoreRequested();

 private:
  bool AskRunningCopy();
  void ReadRequests();

  QString socketName_;
  QLocalServer *server_ = nullptr;
};

}  // namespace murel::viewer
