// Start-up on a desktop: where the local copies go, where the locator file is found,
// network paths opened through the share's mount, and the status text when there is
// nothing to show.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>

#include "viewer/startup/copy_location.h"
#include "viewer/startup/viewer_startup.h"
#include "platform/network_path.h"
#include "platform/share_mount.h"
#include "tests/common/test_support.h"

using namespace Qt::StringLiterals;

namespace murel::viewer {
namespace {

using murel::test::ReadFile;
using murel::test::TempDir;
using murel::test::WriteFile;

QString Q(const std::string &s) { return QString::fromStdString(s); }

TEST(CopyLocation, CopiesStayNextToAWritableProgramElseGoToTheCache) {
  TempDir dir;
  WriteFile(dir.File("prog/Murel"), "");
  EXPECT_EQ(LocalCopyFolder(Q(dir.File("prog")), Q(dir.File("cache/Murel"))), Q(dir.File("prog")));
  // A program folder that cannot be written (or is gone) sends the copies to the cache
  // folder, created on the way.
  EXPECT_EQ(LocalCopyFolder(Q(dir.File("gone")), Q(dir.File("cache/Murel"))),
            Q(dir.File("cache/Murel")));
  EXPECT_TRUE(QFileInfo(Q(dir.File("cache/Murel"))).isDir());

  ::chmod(dir.File("prog").c_str(), 0555);
  if (QFileInfo(Q(dir.File("prog"))).isWritable()) {
    ::chmod(dir.File("prog").c_str(), 0755);
    GTEST_SKIP() << "this user writes to read-only folders (root)";
  }
  EXPECT_EQ(LocalCopyFolder(Q(dir.File("prog")), Q(dir.File("cache/Murel"))),
            Q(dir.File("cache/Murel")));
  ::chmod(dir.File("prog").c_str(), 0755);
}

TEST(CopyLocation, LocatorIsLookedForNextToTheProgramThenInTheConfigurationFolders) {
  TempDir dir;
  const QStringList candidates =
      LocatorCandidates(Q(dir.File("prog")), {Q(dir.File("home/.config")), Q(dir.File("etc/xdg"))});
  ASSERT_EQ(candidates, (QStringList{Q(dir.File("prog/Murel.ini")),
                                     Q(dir.File("home/.config/Murel.ini")),
                                     Q(dir.File("etc/xdg/Murel.ini"))}));
  EXPECT_EQ(FindLocator(candidates), QString());
  WriteFile(dir.File("etc/xdg/Murel.ini"), "");
  EXPECT_EQ(FindLocator(candidates), Q(dir.File("etc/xdg/Murel.ini")));
  WriteFile(dir.File("home/.config/Murel.ini"), "");
  EXPECT_EQ(FindLocator(candidates), Q(dir.File("home/.config/Murel.ini")));
  WriteFile(dir.File("prog/Murel.ini"), "");
  EXPECT_EQ(FindLocator(candidates), Q(dir.File("prog/Murel.ini")));
}

// A packaged install: the program in a folder of its own, the locator in the system's
// configuration folder naming a configuration on a share, the share mounted at mnt/import.
class PackagedStart : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string mountInfo = "41 22 0:40 / " + dir_.File("mnt/import") +
                                  " rw,relatime shared:20 - cifs //FileServer/Import rw,vers=3.1.1\n";
    mounts_ = platform::ParseShareMounts(mountInfo);
    places_.programDir = Q(dir_.File("usr/bin"));
    places_.copyDir = Q(dir_.File("cache/Murel"));
    places_.locatorCandidates = LocatorCandidates(places_.programDir, {Q(dir_.File("etc/xdg"))});
    places_.shares = [this](const QString &path) {
      return platform::LocalPathOfUniversal(path, mounts_);
    };
    QDir().mkpath(places_.copyDir);
    WriteFile(dir_.File("etc/xdg/Murel.ini"), "[Data]\r\nLayout=\\\\fileserver\\IMPORT\\Murel.CFG\r\n");
  }

  void WriteShare() {
    WriteFile(dir_.File("mnt/import/Murel.CFG"),
              "[Global]\r\nSeperator=59\r\nDataFile=\\\\FILESERVER\\import\\people.txt\r\n"
              "PictureDir=\\\\fileserver\\Import\\pics\r\nFieldCount=1\r\n"
              "[FIELD1]\r\nIndex=1\r\nCaption=Name\r\nWidth=1\r\nVisible=True\r\nDropDown=True\r\n");
    WriteFile(dir_.File("mnt/import/people.txt"), "Anna;1\r\nBo;2\r\n");
    QDir().mkpath(Q(dir_.File("mnt/import/pics")));
  }

  TempDir dir_;
  std::vector<platform::ShareMount> mounts_;
  StartupPlaces places_;
};

TEST_F(PackagedStart, NetworkPathsOpenThroughTheMountAndCopiesGoToTheCache) {
  WriteShare();
  const StartupConfig config = ReadStartupConfig(places_);
  EXPECT_EQ(config.locatorPath, Q(dir_.File("etc/xdg/Murel.ini")));
  EXPECT_EQ(config.remoteConfig, Q(dir_.File("mnt/import/Murel.CFG")));
  EXPECT_TRUE(config.configFound);
  EXPECT_EQ(ReadFile(dir_.File("cache/Murel/Murel.cfg")), ReadFile(dir_.File("mnt/import/Murel.CFG")));
  EXPECT_EQ(config.pictureDir, Q(dir_.File("mnt/import/pics/")));

  const StartupData data = LoadStartupData(places_, config);
  EXPECT_EQ(data.remoteData, Q(dir_.File("mnt/import/people.txt")));
  EXPECT_EQ(data.localData, Q(dir_.File("cache/Murel/Murel.Dat")));
  EXPECT_EQ(data.lines.size(), 2u);
  EXPECT_FALSE(data.error);
  EXPECT_EQ(NothingToShowText(places_, config, &data), QString());
  EXPECT_FALSE(QFileInfo::exists(Q(dir_.File("usr/bin/Murel.cfg"))));
}

TEST_F(PackagedStart, StatusNamesThePathsTriedWhenThereIsNothingToShow) {
  // The share is not mounted and nothing was copied before.
  mounts_.clear();
  StartupConfig config = ReadStartupConfig(places_);
  EXPECT_FALSE(config.configFound);
  EXPECT_EQ(NothingToShowText(places_, config, nullptr),
            u"Nothing to show: no configuration file. Tried \\\\fileserver\\IMPORT\\Murel.CFG "
            u"(share not mounted) and the copy "_s + Q(dir_.File("cache/Murel/Murel.cfg")) +
            u". Locator: "_s + Q(dir_.File("etc/xdg/Murel.ini")) + u"."_s);

  // A configuration whose data file is missing.
  WriteFile(dir_.File("cache/Murel/Murel.cfg"), "[Global]\r\nDataFile=people.txt\r\n");
  config = ReadStartupConfig(places_);
  ASSERT_TRUE(config.configFound);
  const StartupData data = LoadStartupData(places_, config);
  EXPECT_FALSE(data.dataFound);
  const QString text = NothingToShowText(places_, config, &data);
  EXPECT_TRUE(text.startsWith(u"Nothing to show: no data file. Tried people.txt ("_s +
                              QDir::current().absoluteFilePath(u"people.txt"_s)))
      << text.toStdString();
  EXPECT_TRUE(text.endsWith(u" and the copy "_s + Q(dir_.File("cache/Murel/Murel.Dat")) + u"."_s));

  // Without a locator file the text lists where it was looked for.
  QFile::remove(Q(dir_.File("etc/xdg/Murel.ini")));
  QFile::remove(Q(dir_.File("cache/Murel/Murel.cfg")));
  config = ReadStartupConfig(places_);
  EXPECT_TRUE(NothingToShowText(places_, config, nullptr)
                  .endsWith(u"No locator file Murel.ini in "_s + Q(dir_.File("usr/bin/Murel.ini")) +
                            u", "_s + Q(dir_.File("etc/xdg/Murel.ini")) + u"."_s));
}

TEST_F(PackagedStart, AnUnreachableShareStaysSilentWhileEarlierCopiesExist) {
  WriteShare();
  StartupConfig config = ReadStartupConfig(places_);
  LoadStartupData(places_, config);
  mounts_.clear();  // the share is gone at the next start
  config = ReadStartupConfig(places_);
  const StartupData data = LoadStartupData(places_, config);
  EXPECT_TRUE(config.configFound);
  EXPECT_EQ(data.lines.size(), 2u);
  EXPECT_EQ(NothingToShowText(places_, config, &data), QString());
}

// A share that no mount serves is mounted first; a server that wants a login gets the
// user's answer; a share that cannot be mounted is named once, with what to do.
TEST_F(PackagedStart, AShareThatIsNotMountedIsMountedAndStartUpGoesOn) {
  WriteShare();
  const std::vector<platform::ShareMount> mounted = mounts_;
  mounts_.clear();
  struct Call {
    QString url;
    bool withLogin;
  };
  std::vector<Call> calls;
  std::vector<platform::MountStatus> answers;  // one per call; Failed when they run out
  places_.mountShare = [&](const platform::ShareAddress &share,
                           const std::optional<platform::ShareCredentials> &login) {
    calls.push_back({share.Url(), login.has_value()});
    const platform::MountStatus status =
        calls.size() <= answers.size() ? answers[calls.size() - 1] : platform::MountStatus::Failed;
    if (status == platform::MountStatus::Mounted) mounts_ = mounted;
    return platform::MountOutcome{status, status == platform::MountStatus::Failed
                                              ? u"Connection refused"_s
                                              : QString()};
  };
  std::vector<QString> asked;
  places_.askLogin = [&](const platform::ShareAddress &share, const QString &) {
    asked.push_back(share.Universal());
    return std::optional<platform::ShareCredentials>({u"anna"_s, u"FIRMA"_s, u"secret"_s});
  };

  // A guest login mounts it: the configuration and the data come from the share, and the
  // data file on the same share asks for nothing more.
  answers = {platform::MountStatus::Mounted};
  StartupConfig config = ReadStartupConfig(places_);
  EXPECT_EQ(config.remoteConfig, Q(dir_.File("mnt/import/Murel.CFG")));
  EXPECT_TRUE(config.missingShares.empty());
  StartupData data = LoadStartupData(places_, config);
  EXPECT_EQ(data.lines.size(), 2u);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].url, u"smb://fileserver/IMPORT"_s);
  EXPECT_FALSE(calls[0].withLogin);
  EXPECT_TRUE(asked.empty());

  // The server wants a login: asked once, mounted with it.
  mounts_.clear();
  calls.clear();
  answers = {platform::MountStatus::NeedsPassword, platform::MountStatus::Mounted};
  config = ReadStartupConfig(places_);
  EXPECT_TRUE(config.missingShares.empty());
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_TRUE(calls[1].withLogin);
  EXPECT_EQ(asked, (std::vector<QString>{u"\\\\fileserver\\IMPORT"_s}));

  // It cannot be mounted: the copies of the last start are used, the share is tried once
  // and named with what the user can do.
  mounts_.clear();
  calls.clear();
  answers = {};
  config = ReadStartupConfig(places_);
  data = LoadStartupData(places_, config);
  EXPECT_TRUE(config.configFound);
  EXPECT_EQ(data.lines.size(), 2u);
  EXPECT_EQ(calls.size(), 1u);
  ASSERT_EQ(config.missingShares.size(), 1u);
  EXPECT_TRUE(data.missingShares.empty());
  EXPECT_EQ(MissingSharesText(config.missingShares),
            u"The share \\\\fileserver\\IMPORT is not mounted, so Murel shows the copies of its "
            u"last start (if there are any). Mounting it failed (Connection refused). Open "
            u"smb://fileserver/IMPORT in the file manager to mount it (sign in if asked), then "
            u"start Murel again."_s);
  EXPECT_EQ(MissingSharesText({}), QString());
}

TEST(ShareAddress, ComesFromNetworkPathsOnly) {
  const auto share = platform::ShareOfPath(u"\\\\127.0.0.1\\import\\Fotos\\a.jpg"_s);
  ASSERT_TRUE(share);
  EXPECT_EQ(share->Url(), u"smb://127.0.0.1/import"_s);
  EXPECT_EQ(share->Universal(), u"\\\\127.0.0.1\\import"_s);
  EXPECT_EQ(platform::ShareOfPath(u"//host/Share Name/x"_s)->Url(), u"smb://host/Share%20Name"_s);
  for (const QString &path : {u"/home/anna/x"_s, u"//host"_s, u"//host//x"_s, u"//a b/share"_s,
                              u"C:\\x"_s})
    EXPECT_FALSE(platform::ShareOfPath(path)) << path.toStdString();
}

}  // namespace
}  // namespace murel::viewer
