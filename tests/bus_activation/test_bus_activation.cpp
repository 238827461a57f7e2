// The viewer started by the session bus, as on an installed system where no viewer runs
// yet: a private bus whose only service folder holds the service file the build made from
// the package's template, a desktop search sent to the viewer's bus name, and the answer
// from the viewer the bus started for it, in the notification area.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <csignal>

#include "formats/text.h"
#include "tests/common/test_support.h"

using namespace Qt::StringLiterals;

namespace {

const QString kBusName = u"org.murel.Murel.SearchProvider"_s;

// A session bus of the test's own that starts services from `services` only, ended with
// the object together with the viewer it started.
class ActivatingBus {
 public:
  ActivatingBus(const murel::test::TempDir &dir, const QString &services) {
    address_ = u"unix:path="_s + dir.QPath() + u"/bus"_s;
    const QString config = dir.QPath() + u"/bus.conf"_s;
    murel::test::WriteFile(config.toStdString(),
                           uR"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>%1</listen>
  <servicedir>%2</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
  <limit name="service_start_timeout">60000</limit>
</busconfig>
)"_s.arg(address_, services)
                               .toStdString());
    // What the bus starts inherits its environment: the desktop of a user of the test's own,
    // with the viewer's locator file in the configuration folder.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"home", "config", "cache", "state", "data", "runtime"})
      QDir().mkpath(dir.QPath() + u'/' + QLatin1StringView(name));
    QFile::setPermissions(dir.QPath() + u"/runtime"_s,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(u"HOME"_s, dir.QPath() + u"/home"_s);
    env.insert(u"XDG_CONFIG_HOME"_s, dir.QPath() + u"/config"_s);
    env.insert(u"XDG_CACHE_HOME"_s, dir.QPath() + u"/cache"_s);
    env.insert(u"XDG_STATE_HOME"_s, dir.QPath() + u"/state"_s);
    env.insert(u"XDG_DATA_HOME"_s, dir.QPath() + u"/data"_s);
    env.insert(u"XDG_RUNTIME_DIR"_s, dir.QPath() + u"/runtime"_s);
    env.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, address_);
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    env.insert(u"LANG"_s, u"C.UTF-8"_s);
    env.remove(u"LANGUAGE"_s);
    env.remove(u"DISPLAY"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    daemon_.setProcessEnvironment(env);
    daemon_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    daemon_.start(u"dbus-daemon"_s, {u"--config-file="_s + config, u"--nofork"_s, u"--print-address=1"_s});
    started_ = daemon_.waitForReadyRead(10000);
  }
  ~ActivatingBus() {
    // The viewer the bus started is the bus's child, not the test's: ended by its id.
    if (const std::optional<uint> viewer = Owner()) kill(pid_t(*viewer), SIGKILL);
    QDBusConnection::disconnectFromBus(u"murel-activation"_s);
    daemon_.kill();
    daemon_.waitForFinished();
  }
  bool Started() const { return started_; }
  QDBusConnection Bus() const { return QDBusConnection::connectToBus(address_, u"murel-activation"_s); }
  // The process that holds the viewer's bus name, when one does.
  std::optional<uint> Owner() const {
    if (!started_) return std::nullopt;
    const QDBusReply<uint> pid = Bus().interface()->servicePid(kBusName);
    return pid.isValid() ? std::optional<uint>(pid.value()) : std::nullopt;
  }

 private:
  QString address_;
  QProcess daemon_;
  bool started_ = false;
};

QStringList Arguments(uint pid) {
  QFile file(u"/proc/%1/cmdline"_s.arg(pid));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList arguments = QString::fromLocal8Bit(file.readAll()).split(QChar(0));
  if (!arguments.isEmpty() && arguments.back().isEmpty()) arguments.removeLast();
  return arguments;
}

TEST(BusActivation, ASearchStartsTheViewerInTheTrayAndItAnswers) {
  const QString services = QStringLiteral(MUREL_ACTIVATION_SERVICES);
  const QString program = QStringLiteral(MUREL_ACTIVATION_PROGRAM);
  // The service file names the viewer by its absolute path, started in the tray.
  const std::string service =
      murel::test::ReadFile((services + u"/org.murel.Murel.SearchProvider.service"_s).toStdString());
  EXPECT_NE(service.find("Name=" + kBusName.toStdString() + "\n"), std::string::npos) << service;
  EXPECT_NE(service.find("Exec=" + program.toStdString() + " --tray\n"), std::string::npos) << service;

  // The viewer keeps its local copies next to its program: no copy from an earlier run
  // answers, and none is left behind.
  struct Copies {
    QString folder;
    void Remove() const {
      for (const QString &name : {u"Murel.cfg"_s, u"Murel.Dat"_s}) QFile::remove(folder + u'/' + name);
    }
    ~Copies() { Remove(); }
  } copies{QFileInfo(program).absolutePath()};
  copies.Remove();

  murel::test::TempDir dir;
  const std::string people = dir.File("people.txt");
  murel::test::WriteFile(
      dir.File("Murel.cfg"),
      murel::Utf8ToCp1252("[Global]\r\nSeperator=59\r\nDataFile=" + people + "\r\nFieldCount=2\r\n"
                          "[FIELD1]\r\nIndex=1\r\nCaption=Fornavn\r\nWidth=100\r\nVisible=True\r\n"
                          "[FIELD2]\r\nIndex=2\r\nCaption=Efternavn\r\nWidth=100\r\nVisible=True\r\n"));
  murel::test::WriteFile(people, murel::Utf8ToCp1252("Anna;Hansen\r\nSøren;Jensen\r\nJoanna;Hansen\r\n"));
  QDir().mkpath(dir.QPath() + u"/config"_s);
  murel::test::WriteFile(dir.File("config/Murel.ini"), "[Data]\r\nLayout=" + dir.File("Murel.cfg") + "\r\n");

  ActivatingBus bus(dir, services);
  ASSERT_TRUE(bus.Started()) << "dbus-daemon did not start";
  const QDBusConnection connection = bus.Bus();
  ASSERT_TRUE(connection.isConnected());
  EXPECT_FALSE(bus.Owner()) << "a viewer runs before any search";
  EXPECT_TRUE(connection.interface()->activatableServiceNames().value().contains(kBusName));

  auto call = [&](const QString &method, const QVariantList &arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(
        kBusName, u"/org/murel/Murel/SearchProvider"_s, u"org.gnome.Shell.SearchProvider2"_s, method);
    message.setArguments(arguments);
    return connection.call(message, QDBus::Block, 90000);
  };
  const QDBusReply<QStringList> ids = call(u"GetInitialResultSet"_s, {QStringList{u"hansen"_s}});
  ASSERT_TRUE(ids.isValid()) << ids.error().message().toStdString();
  ASSERT_EQ(ids.value().size(), 2);
  EXPECT_TRUE(ids.value()[0].startsWith(u"0-"_s)) << ids.value()[0].toStdString();
  EXPECT_TRUE(ids.value()[1].startsWith(u"2-"_s)) << ids.value()[1].toStdString();
  qDBusRegisterMetaType<QList<QVariantMap>>();
  const QDBusReply<QList<QVariantMap>> metas = call(u"GetResultMetas"_s, {QStringList{ids.value()[1]}});
  ASSERT_TRUE(metas.isValid()) << metas.error().message().toStdString();
  ASSERT_EQ(metas.value().size(), 1);
  EXPECT_EQ(metas.value()[0].value(u"name"_s).toString(), u"Joanna Hansen"_s);

  // The one who answered is the viewer the service file names, started in the tray.
  const std::optional<uint> viewer = bus.Owner();
  ASSERT_TRUE(viewer);
  EXPECT_EQ(QFile::symLinkTarget(u"/proc/%1/exe"_s.arg(*viewer)), program);
  EXPECT_EQ(Arguments(*viewer), (QStringList{program, u"--tray"_s}));
}

}  // namespace
