// One running viewer per desktop session: the hand-over between two starts, a socket left behind by a
// crashed copy, and the real program started twice.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <cstring>
#include <thread>

#include "viewer/shell/single_instance.h"
#include "tests/common/test_support.h"

using namespace Qt::StringLiterals;
using murel::viewer::SingleInstance;

namespace {

// What a crashed copy leaves: a socket file that nobody listens on.
void LeaveStaleSocket(const QString &path) {
  // A socket that is bound but never listened on and then closed leaves its file on disk; any
  // connection to it is refused, as it would be after a crash.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray encoded = QFile::encodeName(path);
  // The address is zero-filled, and at most sizeof(sun_path) - 1 bytes are copied, so the path
  // always ends with a terminating zero.
  std::strncpy(address.sun_path, encoded.constData(), sizeof(address.sun_path) - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
  ::close(fd);
  ASSERT_TRUE(QFile::exists(path));
}

TEST(SingleInstance, FirstStartListensAndASecondHandsOver) {
  // Both starts are run: one on a clean folder, and one where an unused socket file already takes
  // the name.
  for (bool stale : {false, true}) {
    SCOPED_TRACE(stale ? "socket left by a crashed copy" : "no socket");
    murel::test::TempDir dir;
    const QString name = dir.QPath() + u"/Murel-test"_s;
    if (stale) LeaveStaleSocket(name);

    SingleInstance first(name);
    QSignalSpy restore(&first, &SingleInstance::RestoreRequested);
    // With nobody answering, the first copy finds no running copy and takes the name itself, even
    // over the stale file.
    ASSERT_FALSE(first.HandOverToRunningCopy());
    ASSERT_TRUE(first.IsListening());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(name).constData(), &info), 0);
    // The mask 077 selects the group and other permission bits; all of them must be clear.
    EXPECT_EQ(info.st_mode & 077, 0u) << "the socket is the user's alone";

    // The second start blocks while it waits for the answer: it runs on a thread of its
    // own so that this one can answer.
    std::atomic<int> handedOver{-1};
    std::atomic<bool> secondListens{false};
    // The second copy gets the same name, so it must find the first and hand over to it instead of
    // listening.
    std::thread second([&] {
      SingleInstance again(name);
      handedOver = again.HandOverToRunningCopy() ? 1 : 0;
      secondListens = again.IsListening();
    });
    // qWaitFor keeps processing this thread's events for up to 10 seconds, which lets the first
    // copy accept the connection and emit RestoreRequested; join comes only afterwards, because
    // the second copy waits for that answer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return restore.count() == 1; }, 10000));
    second.join();
    EXPECT_EQ(handedOver, 1);
    // After a handover, the second copy must not have started listening.
    EXPECT_FALSE(secondListens);
    EXPECT_TRUE(first.IsListening());
    EXPECT_EQ(restore.count(), 1);
  }
}

TEST(SingleInstance, SocketIsPerUserAndSessionInTheRuntimeFolder) {
  murel::test::TempDir runtime;
  const QString dir = runtime.QPath() + u'/';
  struct Case {
    QString session, display, runtime, expected;
  };
  // The expected names join "Murel-", the first argument, the session and the display with dashes,
  // and replace ':' and '/' with '_'. For example, session "3" and display ":0" give
  // "Murel-1000-3-_0", and "../x" gives ".._x". An empty part is dropped together with its dash,
  // and an empty or missing runtime folder gives the bare name.
  const std::vector<Case> cases = {
      {u"3"_s, u":0"_s, runtime.QPath(), dir + u"Murel-1000-3-_0"_s},
      {u"c2"_s, u"wayland-0"_s, runtime.QPath(), dir + u"Murel-1000-c2-wayland-0"_s},
      {{}, u"host:10.0"_s, runtime.QPath(), dir + u"Murel-1000-host_10.0"_s},
      {u"../x"_s, {}, runtime.QPath(), dir + u"Murel-1000-.._x"_s},
      {{}, {}, runtime.QPath(), dir + u"Murel-1000"_s},
      {u"3"_s, u":1"_s, {}, u"Murel-1000-3-_1"_s},                      // in the temporary folder
      {u"3"_s, u":1"_s, runtime.QPath() + u"/gone"_s, u"Murel-1000-3-_1"_s},
  };
  for (const Case &c : cases)
    EXPECT_EQ(SingleInstance::SocketNameFor(1000, c.session, c.display, c.runtime), c.expected)
        << c.session.toStdString() << " " << c.display.toStdString();

  // Two displays of one user get two sockets.
  const QByteArray saved = qgetenv("DISPLAY"), savedWayland = qgetenv("WAYLAND_DISPLAY");
  // WAYLAND_DISPLAY is removed so that only DISPLAY differs between the two names.
  qunsetenv("WAYLAND_DISPLAY");
  qputenv("DISPLAY", ":0");
  const QString first = SingleInstance::DefaultSocketName();
  qputenv("DISPLAY", ":1");
  EXPECT_NE(SingleInstance::DefaultSocketName(), first);
  qputenv("DISPLAY", saved);
  qputenv("WAYLAND_DISPLAY", savedWayland);
}

QStringList FilesIn(const QString &dir) {
  // Hidden files are listed too, so a dot-file left behind in a folder would also fail the checks
  // below.
  return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Reads a process's error output until it holds the text or the time is up.
bool WaitForOutput(QProcess &process, QByteArray &seen, const QByteArray &text) {
  // The 20-second deadline covers the whole wait; each read waits at most 200 ms before the text
  // is searched again.
  QDeadlineTimer deadline(20000);
  while (!seen.contains(text) && !deadline.hasExpired()) {
    process.waitForReadyRead(200);
    seen += process.readAllStandardError();
    // Once the process has ended, whatever output is left is read one last time and the loop
    // stops, since no more output can arrive.
    if (process.state() == QProcess::NotRunning) {
      seen += process.readAllStandardError();
      break;
    }
  }
  return seen.contains(text);
}

TEST(SingleInstanceProgram, SecondStartLeavesOneRunningCopyAskedToRestore) {
  murel::test::TempDir dir;
  const QString root = dir.QPath();
  for (const char *sub : {"home", "runtime", "program", "work"})
    ASSERT_TRUE(QDir(root).mkdir(QString::fromLatin1(sub)));
  // The runtime folder is made accessible to its owner only.
  QFile::setPermissions(root + u"/runtime"_s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QString program = root + u"/program/Murel"_s;  // a program folder without data
  // The viewer is copied from the path given by MUREL_VIEWER_PROGRAM into a folder of its own, so
  // any file it writes there shows up below.
  ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit(MUREL_VIEWER_PROGRAM), program));

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // HOME, XDG_RUNTIME_DIR and TMPDIR all point into the test folder, so the socket and any files
  // the program writes land where the checks below can see them.
  env.insert(u"HOME"_s, root + u"/home"_s);
  env.insert(u"XDG_RUNTIME_DIR"_s, root + u"/runtime"_s);
  env.insert(u"TMPDIR"_s, root + u"/runtime"_s);
  // The offscreen platform lets the program run without a display server.
  env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
  // Debug logging for murel.shell is switched on; the messages the test waits for in the error
  // output come from that category.
  env.insert(u"QT_LOGGING_RULES"_s, u"murel.shell.debug=true"_s);
  auto start = [&](QProcess &process) {
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(root + u"/work"_s);
    process.start(program, {});
    ASSERT_TRUE(process.waitForStarted(20000));
  };

  QProcess first;
  QByteArray firstErr;
  start(first);
  // The second start must wait until the first is listening; otherwise the second might find
  // nobody and take the name itself.
  ASSERT_TRUE(WaitForOutput(first, firstErr, "listening on")) << firstErr.constData();

  QProcess second;
  QByteArray secondErr;
  start(second);
  // The second copy has to end by itself, with a normal exit and code 0, after handing over.
  ASSERT_TRUE(second.waitForFinished(20000));
  secondErr += second.readAllStandardError();
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_TRUE(secondErr.contains("handed over")) << secondErr.constData();
  EXPECT_FALSE(secondErr.contains("listening on")) << secondErr.constData();

  // The first copy must log that it received the restore request and must still be running
  // afterwards.
  EXPECT_TRUE(WaitForOutput(first, firstErr, "restore requested")) << firstErr.constData();
  EXPECT_EQ(first.state(), QProcess::Running);

  // Neither run may write into the program folder, the working folder or the home folder.
  EXPECT_EQ(FilesIn(root + u"/program"_s), QStringList{u"Murel"_s});
  EXPECT_EQ(FilesIn(root + u"/work"_s), QStringList{});
  EXPECT_EQ(FilesIn(root + u"/home"_s), QStringList{});

  // The first copy is killed because it never ends on its own.
  first.kill();
  first.waitForFinished(20000);
}

}  // namespace
