// Mounting an SMB share through GIO's `gio mount`, the guest login first and a user and
// password only when the server wants them.
#include "platform/share_mount.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace murel::platform {

namespace {

// The prompts of `gio mount` when a server asks for a login (its untranslated texts: the
// tool runs in the C locale).
bool AskedForLogin(const QString &output) {
  return output.contains(u"Authentication Required") || output.contains(u"Password:") ||
         output.contains(u"User [");
}

QString Trimmed(const QString &output) {
  QString text = output.simplified();
  // The prompts are no use in a message.
  text.remove(QRegularExpression(QStringLiteral("(User|Domain) \\[[^\\]]*\\]:|Password:")));
  return text.simplified();
}

}  // namespace

QString ShareAddress::Url() const {
  QUrl url;
  url.setScheme(QStringLiteral("smb"));
  url.setHost(host);
  url.setPath(u'/' + share);
  return url.toString(QUrl::FullyEncoded);
}

QString ShareAddress::Universal() const {
  return QStringLiteral("\\\\") + host + u'\\' + share;
}

std::optional<ShareAddress> ShareOfPath(const QString &path) {
  QString p = path;
  p.replace(u'\\', u'/');
  if (!p.startsWith(u"//")) return std::nullopt;
  const QStringList parts = p.mid(2).split(u'/');
  if (parts.size() < 2 || parts[0].isEmpty() || parts[1].isEmpty()) return std::nullopt;
  ShareAddress share{parts[0], parts[1]};
  // A host a URL cannot carry (blanks, '@', ':' ...) is no host GIO could reach.
  QUrl url;
  url.setHost(share.host, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
  return share;
}

MountOutcome MountShare(const ShareAddress &share,
                        const std::optional<ShareCredentials> &credentials,
                        std::chrono::milliseconds timeout) {
  QProcess gio;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
  env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("C"));
  gio.setProcessEnvironment(env);
  gio.setProcessChannelMode(QProcess::MergedChannels);
  QStringList arguments{QStringLiteral("mount")};
  if (!credentials) arguments << QStringLiteral("--anonymous");
  // The URL is built by QUrl from a checked host and an encoded path, and the tool is run
  // without a shell: nothing in a configured path can become an option or a command.
  arguments << share.Url();
  gio.start(QStringLiteral("gio"), arguments);
  if (!gio.waitForStarted(int(timeout.count())))
    return {MountStatus::Failed, QStringLiteral("gio: %1").arg(gio.errorString())};
  if (credentials) {
    // The answers to the tool's prompts: user, domain, password, one line each.
    const QString answers =
        credentials->user + u'\n' + credentials->domain + u'\n' + credentials->password + u'\n';
    gio.write(answers.toUtf8());
  }
  // Without answers, a prompt reads the end of input and the mount is given up.
  gio.closeWriteChannel();
  if (!gio.waitForFinished(int(timeout.count()))) {
    gio.kill();
    gio.waitForFinished(1000);
    return {MountStatus::Failed, QStringLiteral("gio mount %1: no answer").arg(share.Url())};
  }
  const QString output = QString::fromUtf8(gio.readAll());
  if (gio.exitStatus() == QProcess::NormalExit && gio.exitCode() == 0)
    return {MountStatus::Mounted, {}};
  if (output.contains(u"already mounted", Qt::CaseInsensitive)) return {MountStatus::Mounted, {}};
  if (AskedForLogin(output)) return {MountStatus::NeedsPassword, Trimmed(output)};
  return {MountStatus::Failed, Trimmed(output)};
}

}  // namespace murel::platform
