// Starts and stops tests/share/share-server for the share tests.
#include "tests/share/share_server.h"

#include <unistd.h>

#include <QProcess>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <thread>

namespace murel::test {

namespace {

ShareServer *const g_server =
    static_cast<ShareServer *>(::testing::AddGlobalTestEnvironment(new ShareServer));

QString Script() { return QStringLiteral(MUREL_SHARE_SERVER); }

}  // namespace

ShareServer &ShareServer::Get() { return *g_server; }

// A second try where the first did not come up (a busy machine), after stopping its rest.
bool ShareServer::StartWithRetry() {
  if (Start()) return true;
  std::printf("the share did not start (%s); trying once more\n", skipReason_.c_str());
  skipReason_.clear();
  return Start();
}

void ShareServer::SetUp() {
  if (!StartWithRetry()) {
    // The line the test runner looks for to count the program as skipped.
    std::printf("share tests skipped: %s\n", skipReason_.c_str());
    std::fflush(stdout);
  }
}

void ShareServer::TearDown() { Stop(); }

bool ShareServer::Start() {
  serverDir.clear();
  mount.clear();
  readOnlyServerDir.clear();
  readOnlyMount.clear();
  char name[] = "/tmp/murel-share-XXXXXX";
  if (!mkdtemp(name)) {
    skipReason_ = "no temporary folder for the share";
    return false;
  }
  stateDir_ = name;
  QProcess process;
  process.start(Script(), {QStringLiteral("start"), QString::fromStdString(stateDir_),
                           QString::number(getpid())});
  process.waitForFinished(120000);
  const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
  for (const QString &line : out.split(u'\n', Qt::SkipEmptyParts)) {
    if (line.startsWith(QStringLiteral("SKIP "))) skipReason_ = line.mid(5).toStdString();
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) continue;
    const QString key = line.left(eq);
    const std::string value = line.mid(eq + 1).toStdString();
    if (key == QStringLiteral("SERVER_DIR")) serverDir = value;
    if (key == QStringLiteral("MOUNT")) mount = value;
    if (key == QStringLiteral("READONLY_DIR")) readOnlyServerDir = value;
    if (key == QStringLiteral("READONLY_MOUNT")) readOnlyMount = value;
    // The programs under test find the GVFS folder through these.
    if (key == QStringLiteral("XDG_RUNTIME_DIR") ||
        key == QStringLiteral("DBUS_SESSION_BUS_ADDRESS"))
      setenv(key.toLocal8Bit().constData(), value.c_str(), 1);
  }
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || mount.empty()) {
    if (skipReason_.empty())
      skipReason_ = "the share did not start: " +
                    QString::fromLocal8Bit(process.readAllStandardError()).toStdString();
    Stop();
    return false;
  }
  running_ = true;
  return true;
}

int ShareServer::Command(const char *command, const QStringList &more) {
  if (stateDir_.empty()) return -1;
  return QProcess::execute(
      Script(), QStringList{QString::fromLatin1(command), QString::fromStdString(stateDir_)} + more);
}

void ShareServer::Stop() {
  running_ = false;
  if (stateDir_.empty()) return;
  Command("stop");
  std::error_code ec;
  std::filesystem::remove_all(stateDir_, ec);
  stateDir_.clear();
}

void ShareServer::Pause() { Command("pause"); }
void ShareServer::Resume() { Command("resume"); }
void ShareServer::StopSamba() { Command("stop-smbd"); }

bool ShareServer::Unmount() {
  const int status = Command("unmount", {QStringLiteral("Import")});
  EXPECT_EQ(status, 0) << "the share Import could not be unmounted";
  if (status != 0) return false;
  // The kernel keeps what it looked up in the FUSE folder a moment longer than gvfsd-fuse
  // lists it: the folder counts as gone once looking it up says so.
  std::error_code ec;
  for (int i = 0; i < 100; ++i) {
    if (!std::filesystem::exists(mount, ec) && !ec) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ADD_FAILURE() << "the GVFS folder of Import stayed after the unmount: " << ec.message();
  return false;
}

bool ShareServer::Mount() {
  const int status = Command("mount", {QStringLiteral("Import")});
  EXPECT_EQ(status, 0) << "the share Import could not be mounted again";
  return status == 0;
}

void ShareServer::Restart() {
  Stop();
  if (!StartWithRetry()) ADD_FAILURE() << "the share did not start again: " << skipReason_;
}

}  // namespace murel::test
