// The desktop's search (GNOME Shell's provider, KRunner's runner) on a private session bus
// started here: every method of both interfaces, answers equal to the window's own result
// list, hand-over to the window and its card, questions asked while the viewer loads, and
// result ids across a change of the data.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingReply>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QToolButton>

#include "formats/data_file.h"
#include "formats/text.h"
#include "tests/common/find_control.h"
#include "tests/common/scripted_dialogs.h"
#include "tests/common/test_support.h"
#include "viewer/desktop_search/dbus_types.h"
#include "viewer/desktop_search/desktop_search_service.h"
#include "viewer/desktop_search/krunner_provider.h"
#include "viewer/desktop_search/window_source.h"
#include "viewer/main_window.h"
#include "viewer/result_model.h"

using namespace Qt::StringLiterals;
using murel::viewer::DesktopSearchService;
using murel::viewer::RemoteActions;
using murel::viewer::RemoteImage;
using murel::viewer::RemoteMatches;
using murel::viewer::ResultMetas;

namespace {

// A session bus of the test's own, in a temporary folder, ended with the object.
class PrivateBus {
 public:
  PrivateBus() {
    daemon_.setProgram(u"dbus-daemon"_s);
    daemon_.setArguments({u"--session"_s, u"--nofork"_s, u"--print-address=1"_s,
                          u"--address=unix:dir="_s + dir_.QPath()});
    daemon_.start();
    if (daemon_.waitForReadyRead(10000)) address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
  }
  ~PrivateBus() {
    QDBusConnection::disconnectFromBus(u"murel-test-viewer"_s);
    QDBusConnection::disconnectFromBus(u"murel-test-desktop"_s);
    daemon_.kill();
    daemon_.waitForFinished();
  }
  const QString &Address() const { return address_; }
  // The viewer's connection and the desktop's.
  QDBusConnection Viewer() const { return QDBusConnection::connectToBus(address_, u"murel-test-viewer"_s); }
  QDBusConnection Desktop() const { return QDBusConnection::connectToBus(address_, u"murel-test-desktop"_s); }

 private:
  murel::test::TempDir dir_;
  QProcess daemon_;
  QString address_;
};

std::string Cp(std::string_view utf8) { return murel::Utf8ToCp1252(utf8); }

// Fornavn, Efternavn, Afdeling, Telefon visible; field 5 names the photo, shown by the card.
const char *const kPeople =
    "Anna;Hansen;Salg;75 20 11 00;ahan\r\n"
    "Søren;Jensen;IT;75 20 11 01;sjen\r\n"
    "Joanna;Hansen;IT;;jhan\r\n"
    "Ann;Berg;Salg;75 20 11 03;aber\r\n"
    "Bo;Østergaard;Lager;75 20 11 04;boes\r\n"
    "Hans;Andersen;IT;75 20 11 05;hand\r\n";

class Project {
 public:
  explicit Project(std::string_view people = kPeople) {
    murel::test::WriteFile(ProgramDir() + "/Murel.ini", "[Data]\r\nLayout=" + File("Murel.cfg") + "\r\n");
    setenv("XDG_STATE_HOME", dir_.File("state").c_str(), 1);
    std::string cfg = "[Global]\r\nSeperator=59\r\nDataFile=" + File("people.txt") +
                      "\r\nPictureDir=" + File("pictures") + "/\r\nFieldCount=4\r\n";
    const char *captions[] = {"Fornavn", "Efternavn", "Afdeling", "Telefon"};
    for (int n = 1; n <= 4; ++n)
      cfg += "[FIELD" + std::to_string(n) + "]\r\nIndex=" + std::to_string(n) + "\r\nCaption=" +
             captions[n - 1] + "\r\nWidth=100\r\nVisible=True\r\n";
    cfg += "[DESIGN]\r\nDETAILVIEW§SELF§300§200§3§Card§FALSE§FALSE§§§=\r\n"
           "OBJECT1§DETAILVIEW§*EDIT§8§8§100§21§1§TRUE§FALSE§0§§§=\r\n"
           "OBJECT2§DETAILVIEW§*IMAGE§8§120§40§40§5§TRUE§FALSE§0§§§=\r\n";
    murel::test::WriteFile(File("Murel.cfg"), Cp(cfg));
    murel::test::WriteFile(File("people.txt"), Cp(people));
    murel::test::WriteFile(File("pictures/.keep"), "");
    // Anna has a photo, twice as tall as wide; nobody else has one.
    QImage(10, 20, QImage::Format_RGB32).save(QString::fromStdString(File("pictures/ahan.bmp")));
  }
  std::string ProgramDir() const { return dir_.File("prog"); }
  std::string File(std::string_view name) const { return dir_.File(std::string(name)); }

 private:
  murel::test::TempDir dir_;
};

// The main window with the card replaced by a recorder.
class Form : public murel::viewer::TForm1 {
 public:
  Form(const Project &project, murel::platform::Dialogs &dialogs, bool wait = true)
      : TForm1(dialogs, opener_, QString::fromStdString(project.ProgramDir())) {
    if (wait) WaitForStartup();
  }
  std::vector<int32_t> cards;
  QLineEdit *Search() const { return murel::test::Find<QLineEdit>(*this, "Edit1"); }
  // The records of the result list after typing `text` and Enter.
  std::vector<uint32_t> Typed(const QString &text) {
    Search()->clear();
    QTest::keyClicks(Search(), text);
    QTest::keyClick(Search(), Qt::Key_Return);
    WaitForWork();
    return Model()->Rows();
  }

 protected:
  void ShowCard(const murel::viewer::CardEnvironment &, int32_t record) override {
    cards.push_back(record);
  }

 private:
  murel::test::RecordingUrlOpener opener_;
};

// The window's data held back for as long as the test says, as while the lines load.
class HeldSource : public murel::viewer::DesktopSearchSource {
 public:
  HeldSource(DesktopSearchSource &window, const bool &held) : window_(window), held_(held) {}
  std::optional<murel::viewer::DesktopSearchData> Current() override {
    return held_ ? std::nullopt : window_.Current();
  }
  void ShowSearch(const QString &text) override { window_.ShowSearch(text); }
  void OpenEntry(const QString &text, uint32_t record) override { window_.OpenEntry(text, record); }

 private:
  DesktopSearchSource &window_;
  const bool &held_;
};

// The desktop's end of one provider. Calls go out without the introspection a
// QDBusInterface makes first, which would wait for the viewer's side in this same thread.
class Provider {
 public:
  Provider(QString path, QString interface, QDBusConnection bus)
      : path_(std::move(path)), interface_(std::move(interface)), bus_(std::move(bus)) {}
  template <class... Args>
  QDBusPendingCall asyncCall(const QString &method, const Args &...args) {
    QDBusMessage call = QDBusMessage::createMethodCall(DesktopSearchService::BusName(), path_, interface_, method);
    call.setArguments({QVariant::fromValue(args)...});
    return bus_.asyncCall(call);
  }

 private:
  QString path_;
  QString interface_;
  QDBusConnection bus_;
};

// Waits for an answer, serving the viewer's side meanwhile (both ends live in this thread).
template <class... T>
QDBusPendingReply<T...> Await(const QDBusPendingCall &call) {
  QElapsedTimer clock;
  clock.start();
  while (!call.isFinished() && clock.elapsed() < 30000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  QDBusPendingReply<T...> reply = call;
  EXPECT_TRUE(reply.isValid()) << reply.error().message().toStdString();
  return reply;
}

// Runs the event loop until `done` holds (hand-overs run after the call's answer).
bool Until(const std::function<bool()> &done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

class DesktopSearchTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(bus.Address().isEmpty()) << "dbus-daemon did not start"; }

  // The window, its source and the service on the viewer's connection.
  void Start(bool wait = true) {
    form = std::make_unique<Form>(*project, dialogs, wait);
    source = std::make_unique<murel::viewer::WindowSearchSource>(*form, [this] {
      ++restored;
      form->show();
    });
    held = std::make_unique<HeldSource>(*source, holding);
    service = std::make_unique<DesktopSearchService>(*held);
    ASSERT_TRUE(service->Publish(bus.Viewer()));
    gnome.emplace(DesktopSearchService::GnomePath(), u"org.gnome.Shell.SearchProvider2"_s, bus.Desktop());
    krunner.emplace(DesktopSearchService::KRunnerPath(), u"org.kde.krunner1"_s, bus.Desktop());
  }

  std::vector<uint32_t> Records(const QStringList &ids) {
    std::vector<uint32_t> records;
    for (const QString &id : ids) records.push_back(id.section(u'-', 0, 0).toUInt());
    return records;
  }
  QStringList Initial(const QStringList &terms) {
    return Await<QStringList>(gnome->asyncCall(u"GetInitialResultSet"_s, terms)).value();
  }
  RemoteMatches Match(const QString &query) {
    return Await<RemoteMatches>(krunner->asyncCall(u"Match"_s, query)).value();
  }

  PrivateBus bus;
  std::unique_ptr<Project> project = std::make_unique<Project>();
  murel::test::ScriptedDialogs dialogs;
  std::unique_ptr<Form> form;
  std::unique_ptr<murel::viewer::WindowSearchSource> source;
  bool holding = false;
  std::unique_ptr<HeldSource> held;
  std::unique_ptr<DesktopSearchService> service;
  std::optional<Provider> gnome;
  std::optional<Provider> krunner;
  int restored = 0;
};

TEST_F(DesktopSearchTest, BothProvidersFindWhatTheWindowFindsInItsOrder) {
  Start();
  // GNOME sends the words split; KRunner the text typed. Danish letters as the window
  // treats them: a typed capital Ø finds the small ø of a line, never its capital Ø.
  const QStringList texts = {u"anna hans"_s, u"hans anna"_s, u"SØREN"_s, u"søren"_s,
                             u"østergaard"_s, u"it"_s, u"75 20"_s, u"nobody"_s};
  for (const QString &text : texts) {
    SCOPED_TRACE(text.toStdString());
    const std::vector<uint32_t> window = form->Typed(text);
    const QStringList terms = text.split(u' ');
    EXPECT_EQ(Records(Initial(terms)), window);
    EXPECT_EQ(Records(Await<QStringList>(gnome->asyncCall(u"GetSubsearchResultSet"_s,
                                                          QStringList{u"0-0000000000000000"_s}, terms))
                          .value()),
              window);
    QStringList matched;
    for (const auto &match : Match(u"  "_s + text + u"  "_s)) matched.append(match.id);
    EXPECT_EQ(Records(matched), window);
  }
  EXPECT_EQ(Records(Initial({u"anna"_s, u"hans"_s})), (std::vector<uint32_t>{0, 2}));
  EXPECT_EQ(Records(Initial({u"SØREN"_s})), std::vector<uint32_t>{1});
  EXPECT_TRUE(Initial({u"østergaard"_s}).isEmpty());
  // A character the data cannot hold finds nothing, as no line can contain it.
  EXPECT_TRUE(Initial({u"anna"_s, u"Ł"_s}).isEmpty());
  EXPECT_TRUE(Initial({}).isEmpty());

  // Sorted by another column in the window, the desktop follows.
  murel::test::Find<QToolButton>(*form, "SORTORDER1")->click();
  EXPECT_EQ(Records(Initial({u"it"_s})), form->Typed(u"it"_s));
  EXPECT_EQ(Records(Initial({u"it"_s})), (std::vector<uint32_t>{5, 2, 1}));
}

TEST_F(DesktopSearchTest, AtMostTwentyResultsTheFirstOfTheWindowsList) {
  std::string people;
  for (int i = 49; i >= 0; --i) people += "Navn" + std::to_string(100 + i) + ";Jensen;IT;;x\r\n";
  project = std::make_unique<Project>(people);
  Start();
  const std::vector<uint32_t> window = form->Typed(u"navn"_s);
  ASSERT_EQ(window.size(), 50u);
  const std::vector<uint32_t> first(window.begin(), window.begin() + 20);
  EXPECT_EQ(Records(Initial({u"navn"_s})), first);
  EXPECT_EQ(Match(u"navn"_s).size(), 20);
}

TEST_F(DesktopSearchTest, MetasAndMatchesCarryTitleDescriptionAndPhoto) {
  Start();
  const QStringList ids = Initial({u"hansen"_s});
  ASSERT_EQ(Records(ids), (std::vector<uint32_t>{0, 2}));
  // A malformed id and one whose line is not there are left out.
  const ResultMetas metas =
      Await<ResultMetas>(gnome->asyncCall(u"GetResultMetas"_s,
                                          QStringList{ids[1], u"x"_s, u"0-0123456789abcdef"_s, ids[0]}))
          .value();
  ASSERT_EQ(metas.size(), 2);
  const QVariantMap &joanna = metas[0];
  EXPECT_EQ(joanna.value(u"id"_s).toString(), ids[1]);
  EXPECT_EQ(joanna.value(u"name"_s).toString(), u"Joanna Hansen"_s);
  // The empty phone number leaves no gap.
  EXPECT_EQ(joanna.value(u"description"_s).toString(), u"IT"_s);
  EXPECT_EQ(joanna.value(u"gicon"_s).toString(), u"org.murel.Murel"_s);
  EXPECT_FALSE(joanna.contains(u"icon-data"_s));
  const QVariantMap &anna = metas[1];
  EXPECT_EQ(anna.value(u"name"_s).toString(), u"Anna Hansen"_s);
  EXPECT_EQ(anna.value(u"description"_s).toString(), u"Salg · 75 20 11 00"_s);
  EXPECT_FALSE(anna.contains(u"gicon"_s));
  const RemoteImage photo = qdbus_cast<RemoteImage>(anna.value(u"icon-data"_s));
  EXPECT_EQ(photo.width, 32);
  EXPECT_EQ(photo.height, 64);
  EXPECT_EQ(photo.channels, 4);
  EXPECT_EQ(photo.data.size(), photo.rowStride * photo.height);

  const RemoteMatches matches = Match(u"hansen"_s);
  ASSERT_EQ(matches.size(), 2);
  EXPECT_EQ(matches[0].id, ids[0]);
  EXPECT_EQ(matches[0].text, u"Anna Hansen"_s);
  EXPECT_EQ(matches[0].properties.value(u"subtext"_s).toString(), u"Salg · 75 20 11 00"_s);
  EXPECT_EQ(qdbus_cast<RemoteImage>(matches[0].properties.value(u"icon-data"_s)).height, 64);
  EXPECT_FALSE(matches[1].properties.contains(u"icon-data"_s));
  EXPECT_EQ(matches[1].iconName, u"org.murel.Murel"_s);
  EXPECT_GT(matches[0].relevance, matches[1].relevance);

  const RemoteActions actions = Await<RemoteActions>(krunner->asyncCall(u"Actions"_s)).value();
  ASSERT_EQ(actions.size(), 1);
  EXPECT_EQ(actions[0].id, murel::viewer::KRunnerProvider::ShowAllAction());
  EXPECT_FALSE(actions[0].text.isEmpty());
}

TEST_F(DesktopSearchTest, ActivatingAResultOpensItsCardInTheWindow) {
  Start();
  EXPECT_FALSE(form->isVisible());
  const QStringList ids = Initial({u"anna"_s, u"hans"_s});
  ASSERT_EQ(ids.size(), 2);
  Await<>(gnome->asyncCall(u"ActivateResult"_s, ids[1], QStringList{u"anna"_s, u"hans"_s}, 0u));
  ASSERT_TRUE(Until([&] { return !form->cards.empty(); }));
  EXPECT_EQ(form->cards, std::vector<int32_t>{2});
  EXPECT_EQ(restored, 1);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->Search()->text(), u"anna hans"_s);
  EXPECT_EQ(form->SelectedRecord(), 2);

  // KRunner: the match's card, its query in the search box.
  const RemoteMatches matches = Match(u"søren"_s);
  ASSERT_EQ(matches.size(), 1);
  Await<>(krunner->asyncCall(u"Run"_s, matches[0].id, QString()));
  ASSERT_TRUE(Until([&] { return form->cards.size() == 2; }));
  EXPECT_EQ(form->cards.back(), 1);
  EXPECT_EQ(form->Search()->text(), u"søren"_s);

  // A match KRunner kept from another run of the viewer: its entry's name is searched.
  Await<>(krunner->asyncCall(u"Run"_s, Initial({u"bo"_s}).value(0), QString()));
  ASSERT_TRUE(Until([&] { return form->cards.size() == 3; }));
  EXPECT_EQ(form->cards.back(), 4);
  // The capital Ø would find nothing typed into the search box: the name is searched
  // without it.
  EXPECT_EQ(form->Search()->text(), u"Bo"_s);
}

TEST_F(DesktopSearchTest, LaunchingTheSearchShowsItInTheWindow) {
  Start();
  Await<>(gnome->asyncCall(u"LaunchSearch"_s, QStringList{u"hansen"_s}, 0u));
  ASSERT_TRUE(Until([&] { return form->Model()->rowCount() == 2; }));
  EXPECT_EQ(restored, 1);
  EXPECT_EQ(form->Search()->text(), u"hansen"_s);
  EXPECT_EQ(form->Search()->selectedText(), u"hansen"_s);

  const RemoteMatches matches = Match(u"it"_s);
  ASSERT_EQ(matches.size(), 3);
  Await<>(krunner->asyncCall(u"Run"_s, matches[0].id, murel::viewer::KRunnerProvider::ShowAllAction()));
  ASSERT_TRUE(Until([&] { return form->Model()->rowCount() == 3; }));
  EXPECT_EQ(form->Search()->text(), u"it"_s);
  EXPECT_TRUE(form->cards.empty());
}

TEST_F(DesktopSearchTest, AQuestionWhileTheViewerLoadsIsAnsweredOnceItHasLoaded) {
  // The window's own loading, however quick here.
  Start(false);
  EXPECT_EQ(Records(Initial({u"hansen"_s})), (std::vector<uint32_t>{0, 2}));

  // Questions wait for the data, and are answered in the order they came.
  holding = true;
  const QDBusPendingCall first = gnome->asyncCall(u"GetInitialResultSet"_s, QStringList{u"anna"_s});
  const QDBusPendingCall second = krunner->asyncCall(u"Match"_s, u"søren"_s);
  QTest::qWait(300);
  EXPECT_FALSE(first.isFinished());
  EXPECT_FALSE(second.isFinished());
  holding = false;
  EXPECT_EQ(Records(Await<QStringList>(first).value()), (std::vector<uint32_t>{0, 2}));
  EXPECT_EQ(Await<RemoteMatches>(second).value().size(), 1);
}

TEST_F(DesktopSearchTest, GdbusReachesTheProvidersByTheirBusName) {
  Start();
  // The desktop's own tool, as on an installed system: the answers leave the viewer in
  // the interfaces' wire types.
  auto gdbus = [&](const QString &path, const QString &method, const QStringList &args) {
    QProcess process;
    process.start(u"gdbus"_s, QStringList{u"call"_s, u"--address"_s, bus.Address(), u"--dest"_s,
                                          DesktopSearchService::BusName(), u"--object-path"_s, path,
                                          u"--method"_s, method} + args);
    EXPECT_TRUE(Until([&] { return process.state() == QProcess::NotRunning; }));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
  };
  const QString ids = gdbus(DesktopSearchService::GnomePath(),
                            u"org.gnome.Shell.SearchProvider2.GetInitialResultSet"_s, {u"['anna']"_s});
  const QString first = Initial({u"anna"_s}).value(0);
  EXPECT_TRUE(ids.contains(first)) << ids.toStdString();
  const QString metas = gdbus(DesktopSearchService::GnomePath(),
                              u"org.gnome.Shell.SearchProvider2.GetResultMetas"_s,
                              {u"['%1']"_s.arg(first)});
  EXPECT_TRUE(metas.contains(u"'name': <'Anna Hansen'>"_s)) << metas.toStdString();
  EXPECT_TRUE(metas.contains(u"'description': <'Salg · 75 20 11 00'>"_s)) << metas.toStdString();
  const QString matches =
      gdbus(DesktopSearchService::KRunnerPath(), u"org.kde.krunner1.Match"_s, {u"søren"_s});
  EXPECT_TRUE(matches.contains(u"'Søren Jensen', 'org.murel.Murel', 30"_s)) << matches.toStdString();
}

TEST(DesktopResultIds, NameTheSameLineAfterTheDataChanged) {
  const murel::LineList before = murel::LineList::FromText("Anna;Hansen\nBo;Berg\nSøs;Bak\n");
  const murel::LineList after = murel::LineList::FromText("Ib;Ask\nAnna;Hansen\nSøs;Bak\n");
  const QString anna = murel::viewer::DesktopResultId(0, before[0]);
  const QString soes = murel::viewer::DesktopResultId(2, before[2]);
  using murel::viewer::ResolveDesktopResultId;
  EXPECT_EQ(ResolveDesktopResultId(anna, before, false), 0u);
  EXPECT_EQ(ResolveDesktopResultId(soes, after, false), 2u);
  // Moved by the reload: found where it went when asked to look, never taken for the line
  // now at its old place.
  EXPECT_EQ(ResolveDesktopResultId(anna, after, false), std::nullopt);
  EXPECT_EQ(ResolveDesktopResultId(anna, after, true), 1u);
  EXPECT_EQ(ResolveDesktopResultId(murel::viewer::DesktopResultId(1, before[1]), after, true),
            std::nullopt);
  for (const QString &bad : {u""_s, u"1"_s, u"-1-0000000000000000"_s, u"0-0123456789abcdef"_s,
                             anna + u"0"_s, u"99999999999-0000000000000000"_s})
    EXPECT_EQ(ResolveDesktopResultId(bad, before, true), std::nullopt) << bad.toStdString();
}

}  // namespace
