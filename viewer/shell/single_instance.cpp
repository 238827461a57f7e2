#include "viewer/shell/single_instance.h"

#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>

using namespace Qt::StringLiterals;

// Enabled with QT_LOGGING_RULES="murel.shell.debug=true".
Q_LOGGING_CATEGORY(lcSingleInstance, "murel.shell", QtWarningMsg)

namespace murel::viewer {

namespace {

constexpr QByteArrayView kRestoreRequest = "restore\n";
constexpr QByteArrayView kAcknowledge = "ok\n";
constexpr int kConnectTimeoutMs = 1000;
constexpr int kAnswerTimeoutMs = 3000;

}  // namespace

QString SingleInstance::SocketNameFor(uint userId, const QString &session,
                                      const QString &display, const QString &runtimeDir) {
  QString name = u"Murel-%1"_s.arg(userId);
  for (const QString &part : {session, display}) {
    if (part.isEmpty()) continue;
    QString clean = part;
    for (QChar &ch : clean)
      if (!(ch.isLetterOrNumber() && ch.unicode() < 0x80) && ch != u'.' && ch != u'-' && ch != u'_')
        ch = u'_';
    name += u'-' + clean;
  }
  if (!runtimeDir.isEmpty() && QFileInfo(runtimeDir).isDir()) return QDir(runtimeDir).filePath(name);
  return name;  // QLocalServer places a bare name in the temporary folder
}

QString SingleInstance::DefaultSocketName() {
  QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
  if (display.isEmpty()) display = qEnvironmentVariable("DISPLAY");
  return SocketNameFor(::getuid(), qEnvironmentVariable("XDG_SESSION_ID"), display,
                       qEnvironmentVariable("XDG_RUNTIME_DIR"));
}

SingleInstance::SingleInstance(QString socketName, QObject *parent)
    : QObject(parent), socketName_(std::move(socketName)) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::IsListening() const { return server_ && server_->isListening(); }

bool SingleInstance::AskRunningCopy() {
  QLocalSocket socket;
  socket.connectToServer(socketName_);
  if (!socket.waitForConnected(kConnectTimeoutMs)) return false;
  socket.write(kRestoreRequest.data(), kRestoreRequest.size());
  socket.waitForBytesWritten(kConnectTimeoutMs);
  // The running copy answers once it has taken the request; a copy too busy to answer in
  // time still runs, so this start ends either way.
  const bool answered = socket.waitForReadyRead(kAnswerTimeoutMs);
  qCDebug(lcSingleInstance) << "handed over to the running copy, answered:" << answered;
  socket.disconnectFromServer();
  return true;
}

bool SingleInstance::HandOverToRunningCopy() {
  if (IsListening()) return false;
  if (!server_) {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::ReadRequests);
  }
  // Two rounds: a socket that exists but answers nobody is left over from a crashed copy
  // and is removed before the second round. Between the rounds another copy starting at the
  // same moment may have taken the socket; then it is the running copy.
  for (int round = 0; round < 2; ++round) {
    if (AskRunningCopy()) return true;
    if (server_->listen(socketName_)) {
      qCDebug(lcSingleInstance) << "listening on" << server_->fullServerName();
      return false;
    }
    if (AskRunningCopy()) return true;
    qCDebug(lcSingleInstance) << "removing a stale socket:" << server_->errorString();
    QLocalServer::removeServer(socketName_);
  }
  // The socket cannot be had: run without the guard rather than not at all.
  qCWarning(lcSingleInstance) << "single-instance socket unavailable:" << server_->errorString();
  return false;
}

void SingleInstance::ReadRequests() {
  while (QLocalSocket *peer = server_->nextPendingConnection()) {
    connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
      while (peer->canReadLine()) {
        const QByteArray line = peer->readLine();
        if (line == kRestoreRequest) {
          qCDebug(lcSingleInstance) << "restore requested";
          peer->write(kAcknowledge.data(), kAcknowledge.size());
          peer->flush();
          emit RestoreRequested();
        }
      }
    });
  }
}

}  // namespace murel::viewer
