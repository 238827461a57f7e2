// The viewer and murel-query on a real SMB share mounted through GVFS: a locator naming
// \\127.0.0.1\Import\Murel.cfg whose data file and picture folder are network paths; an
// export rewritten while it is copied; a server that went away; a server that hangs.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QProcess>
#include <QTableView>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "formats/layout_records.h"
#include "platform/files.h"
#include "tests/common/scripted_dialogs.h"
#include "tests/common/test_support.h"
#include "tests/share/share_server.h"
#include "viewer/main_window.h"
#include "platform/pictures/picture_files.h"
#include "viewer/result_model.h"
#include "viewer/startup/local_copy.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace murel::test {
namespace {

namespace fs = std::filesystem;

const char *const kConfig =
    "[Global]\r\nSeperator=59\r\nDataFile=\\\\127.0.0.1\\Import\\people.txt\r\n"
    "PictureDir=\\\\127.0.0.1\\Import\\Photos\r\nFieldCount=2\r\n"
    "[FIELD1]\r\nIndex=1\r\nCaption=Navn\r\nWidth=100\r\nVisible=True\r\n"
    "[FIELD2]\r\nIndex=2\r\nCaption=By\r\nWidth=100\r\nVisible=True\r\n";
const char *const kPeople = "anna;Vejle\r\nbo;Aarhus\r\njoanna;Odense\r\n";

class ShareViewer : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_SHARE();
    WriteFile(program_.File("Murel.ini"), "[Data]\r\nLayout=\\\\127.0.0.1\\Import\\Murel.cfg\r\n");
    WriteFile(OnServer("Murel.cfg"), kConfig);
    WriteFile(OnServer("people.txt"), kPeople);
    fs::create_directories(OnServer("Photos"));
    QImage photo(40, 50, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    ASSERT_TRUE(photo.save(QString::fromStdString(OnServer("Photos/anna.bmp")), "BMP"));
  }

  static std::string OnServer(const std::string &name) {
    return ShareServer::Get().serverDir + "/" + name;
  }
  static std::string OnShare(const std::string &name) {
    return ShareServer::Get().mount + "/" + name;
  }

  // The viewer's start-up places for the program folder, with a shorter stall limit.
  viewer::StartupPlaces Places(std::chrono::milliseconds stallLimit = viewer::kCopyStallLimit) {
    viewer::StartupPlaces places = viewer::DesktopStartupPlaces(program_.QPath());
    places.copyStallLimit = stallLimit;
    return places;
  }

  static int Found(viewer::TForm1 &form, const QString &text) {
    form.findChild<QLineEdit *>(u"Edit1"_s)->setText(text);
    form.RunSearch();
    form.WaitForWork();
    return form.Model()->rowCount();
  }

  ScriptedDialogs dialogs_;
  RecordingUrlOpener opener_;
  TempDir program_;
};

TEST_F(ShareViewer, StartsFromTheShareWithCopiesSearchAndPhotos) {
  viewer::TForm1 form(dialogs_, opener_, Places());
  form.WaitForStartup();
  EXPECT_EQ(ReadFile(program_.File("Murel.cfg")), kConfig);
  EXPECT_EQ(ReadFile(program_.File("Murel.Dat")), kPeople);
  EXPECT_EQ(form.Lines().size(), 3u);
  EXPECT_EQ(Found(form, u"anna"_s), 2);
  // The card's photo comes from the share, named by the entry's field.
  ASSERT_TRUE(form.PictureDirExists());
  FieldDef image;
  image.DataField = true;
  const QString file = platform::ResolvePictureFile(
      image, "anna", platform::PictureSettings{form.PictureDir(), form.PictureDirExists()});
  EXPECT_EQ(file, QString::fromStdString(OnShare("Photos/anna.bmp")));
  EXPECT_EQ(platform::LoadPicture(file).size(), QSize(40, 50));

  // murel-query reads the configuration on the share and its data file through the share.
  QProcess query;
  query.start(
      QStringLiteral(MUREL_QUERY_PATH),
      {u"--config"_s, QString::fromStdString(OnShare("Murel.cfg")), u"--search"_s, u"anna"_s});
  ASSERT_TRUE(query.waitForFinished(30000));
  EXPECT_EQ(query.exitCode(), 0) << query.readAllStandardError().toStdString();
  const QString out = QString::fromUtf8(query.readAllStandardOutput());
  EXPECT_TRUE(out.contains(u"anna\tVejle"_s)) << out.toStdString();
  EXPECT_TRUE(out.contains(u"joanna\tOdense"_s)) << out.toStdString();
}

// At login the share is often not mounted yet: the viewer mounts it through GIO and shows
// the directory, a UTF-8 export included, with photos named with their extension, PNG
// photos and a default picture on the share.
TEST_F(ShareViewer, AViewerStartedWithTheShareUnmountedMountsItAndShowsTheDirectory) {
  WriteFile(OnServer("people.txt"), "anna;Vejle\r\nS\xC3\xB8ren;K\xC3\xB8" "benhavn\r\nbo;Aarhus\r\n");
  QImage photo(30, 20, QImage::Format_RGB32);
  photo.fill(Qt::darkRed);
  ASSERT_TRUE(photo.save(QString::fromStdString(OnServer("Photos/bo.png")), "PNG"));
  ASSERT_TRUE(photo.save(QString::fromStdString(OnServer("Photos/E10000.jpg")), "JPG"));
  ASSERT_TRUE(photo.save(QString::fromStdString(OnServer("Photos/E10001.jpeg")), "JPG"));
  ASSERT_TRUE(photo.save(QString::fromStdString(OnServer("Photos/nophoto.jpg")), "JPG"));
  // Whatever happens below, the tests after this one find the share mounted.
  struct MountAgain {
    ~MountAgain() {
      if (ShareServer::Get().Running() && !ShareServer::Get().Mount()) ShareServer::Get().Restart();
    }
  } mountAgain;
  ASSERT_TRUE(ShareServer::Get().Unmount());
  std::error_code ec;
  ASSERT_FALSE(fs::exists(ShareServer::Get().mount, ec));

  viewer::StartupPlaces places = Places();
  viewer::TForm1 form(dialogs_, opener_, places);
  form.WaitForStartup();
  EXPECT_TRUE(fs::is_directory(ShareServer::Get().mount, ec))
      << ec.message() << " "
      << form.findChild<QLabel *>(u"ShareNotice"_s)->text().toStdString();
  EXPECT_EQ(form.Lines().size(), 3u) << form.StatusText().toStdString();
  EXPECT_EQ(Found(form, u"s\u00f8ren"_s), 1);
  EXPECT_FALSE(form.findChild<QLabel *>(u"ShareNotice"_s)->isVisible());
  EXPECT_TRUE(dialogs_.Messages().empty());

  ASSERT_TRUE(form.PictureDirExists());
  const platform::PictureSettings settings{form.PictureDir(), true, {}, places.shares};
  FieldDef image;
  image.DataField = true;
  image.DefaultImageName = "\\\\127.0.0.1\\import\\Photos\\nophoto.jpg";
  const struct {
    std::string name;
    std::string file;
  } photos[] = {{"bo", "Photos/bo.png"}, {"E10000.jpg", "Photos/E10000.jpg"},
                {"E10001", "Photos/E10001.jpeg"}, {"nobody", "Photos/nophoto.jpg"}};
  for (const auto &p : photos) {
    const QString file = platform::ResolvePictureFile(image, p.name, settings);
    EXPECT_EQ(file, QString::fromStdString(OnShare(p.file))) << p.name;
    EXPECT_EQ(platform::LoadPicture(file).size(), QSize(30, 20)) << p.name;
  }
}

TEST_F(ShareViewer, AnExportRewrittenDuringTheCopyIsCopiedOnceStable) {
  const std::string local = program_.File("Murel.Dat");
  const std::string big(3 << 20, 'x');
  WriteFile(OnServer("people.txt"), big);
  // The export job rewrites the file on the server while the viewer reads it.
  int reads = 0;
  const platform::CopyRead rewriting = [&](int fd, char *buffer, size_t size) {
    if (reads++ == 1) WriteFile(OnServer("people.txt"), std::string(kPeople) + "bo;Vejle\r\n");
    return int64_t(::read(fd, buffer, size));
  };
  ASSERT_TRUE(viewer::RefreshLocalCopy(QString::fromStdString(OnShare("people.txt")),
                                       QString::fromStdString(local), rewriting, 1000ms));
  // The share's size and time told the copy apart: the copy is the rewritten file, never a
  // mix of both. It carries the share's time, or, where GVFS still gave the old size on the
  // second try, the start of the epoch, so the next start copies again.
  EXPECT_EQ(ReadFile(local), std::string(kPeople) + "bo;Vejle\r\n");
  const auto copy = platform::StampOf(QString::fromStdString(local));
  ASSERT_TRUE(copy);
  if (copy->seconds != 0) {
    EXPECT_EQ(copy, platform::StampOf(QString::fromStdString(OnShare("people.txt"))));
  }
}

TEST_F(ShareViewer, AStoppedServerLeavesTheCopiesOfTheLastStart) {
  {
    viewer::TForm1 first(dialogs_, opener_, Places());
    first.WaitForStartup();
    ASSERT_EQ(first.Lines().size(), 3u);
  }
  WriteFile(OnServer("people.txt"), "changed;Vejle\r\n");
  ShareServer::Get().StopSamba();
  QElapsedTimer clock;
  clock.start();
  viewer::TForm1 form(dialogs_, opener_, Places());
  form.show();
  EXPECT_LT(clock.elapsed(), 2000);
  form.WaitForStartup();
  EXPECT_LT(clock.elapsed(), 10000);  // GVFS answers a dead server at once
  EXPECT_EQ(form.Lines().size(), 3u);
  EXPECT_EQ(Found(form, u"bo"_s), 1);
  EXPECT_TRUE(dialogs_.requests.empty());
  ShareServer::Get().Restart();
}

TEST_F(ShareViewer, AHungServerDoesNotHoldTheWindow) {
  {
    viewer::TForm1 first(dialogs_, opener_, Places());
    first.WaitForStartup();
    ASSERT_EQ(first.Lines().size(), 3u);
  }
  // A newer configuration, seen through the mount (GVFS keeps file status a moment), then
  // the server hangs: the copy has to read from it.
  const std::string newer = std::string(kConfig) + "[Later]\r\nA=1\r\n";
  WriteFile(OnServer("Murel.cfg"), newer);
  for (int i = 0; i < 100; ++i) {
    const auto stamp = platform::StampOf(QString::fromStdString(OnShare("Murel.cfg")));
    if (stamp && stamp->size == int64_t(newer.size())) break;
    std::this_thread::sleep_for(100ms);
  }
  ShareServer::Get().Pause();
  QElapsedTimer clock;
  clock.start();
  viewer::TForm1 form(dialogs_, opener_, Places(3s));
  form.show();
  EXPECT_LT(clock.elapsed(), 2000);
  EXPECT_TRUE(form.Loading());
  // It says what it waits for.
  while (form.Loading() && !form.StatusText().startsWith(u"Waiting for"_s) &&
         clock.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
  EXPECT_TRUE(form.StatusText().startsWith(
      u"Waiting for \\\\127.0.0.1\\Import\\Murel.cfg: no answer for "_s))
      << form.StatusText().toStdString();
  // After the stall limit the copies of the last start are used.
  form.WaitForStartup();
  EXPECT_GE(clock.elapsed(), 3000);
  EXPECT_LT(clock.elapsed(), 10000);
  EXPECT_EQ(ReadFile(program_.File("Murel.cfg")), kConfig);
  EXPECT_EQ(form.Lines().size(), 3u);
  EXPECT_EQ(Found(form, u"anna"_s), 2);
  ShareServer::Get().Resume();
  ShareServer::Get().Restart();
}

// A running viewer: the export rewritten on the share comes in on F5 with the search and
// the selected entry kept; with the server stopped, a reload leaves the data as they are
// and says so once in the status bar.
TEST_F(ShareViewer, F5TakesTheRewrittenExportAndAStoppedServerLeavesTheData) {
  viewer::TForm1 form(dialogs_, opener_, Places(3s));
  form.WaitForStartup();
  form.show();
  form.Refresh().WaitForCheck();
  ASSERT_EQ(Found(form, u"anna"_s), 2);
  auto *view = form.findChild<QTableView *>(u"MainView"_s);
  view->selectionModel()->setCurrentIndex(form.Model()->index(1, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  ASSERT_EQ(form.SelectedRecord(), 2);  // joanna

  const std::string rewritten = std::string("hanna;Ry\r\n") + kPeople;
  WriteFile(OnServer("people.txt"), rewritten);
  // GVFS keeps file status a moment: the mount shows the new file first.
  for (int i = 0; i < 100; ++i) {
    const auto stamp = platform::StampOf(QString::fromStdString(OnShare("people.txt")));
    if (stamp && stamp->size == int64_t(rewritten.size())) break;
    std::this_thread::sleep_for(100ms);
  }
  form.Reload();
  form.Refresh().WaitForCheck();
  form.WaitForWork();
  EXPECT_EQ(form.Lines().size(), 4u);
  EXPECT_EQ(form.Model()->rowCount(), 3);
  EXPECT_EQ(form.SelectedRecord(), 3);  // joanna, one line further down
  EXPECT_TRUE(form.StatusMessage().startsWith(u"Updated "_s)) << form.StatusMessage().toStdString();
  EXPECT_EQ(ReadFile(program_.File("Murel.Dat")), rewritten);

  WriteFile(OnServer("people.txt"), "changed;Vejle\r\n");
  ShareServer::Get().StopSamba();
  // GVFS answers from its cache a moment after the server stopped: wait until the mount
  // says the file cannot be reached, as the next check would find it.
  for (int i = 0; i < 100; ++i) {
    if (!platform::StampOf(QString::fromStdString(OnShare("people.txt")))) break;
    std::this_thread::sleep_for(100ms);
  }
  form.Reload();
  form.Refresh().WaitForCheck();
  EXPECT_EQ(form.Lines().size(), 4u);
  EXPECT_TRUE(form.StatusMessage().startsWith(u"Not updated"_s)) << form.StatusMessage().toStdString();
  EXPECT_EQ(Found(form, u"anna"_s), 3);
  form.CheckForUpdates();
  form.Refresh().WaitForCheck();
  EXPECT_TRUE(form.StatusMessage().isEmpty());  // said once
  EXPECT_TRUE(dialogs_.requests.empty());
  ShareServer::Get().Restart();
}

}  // namespace
}  // namespace murel::test
