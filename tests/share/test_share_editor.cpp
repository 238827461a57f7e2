// The editor on a real SMB share mounted through GVFS: open, save, save over with the
// backup, the settings' "..." buttons, saves that must fail (a read-only share, a server
// that went away) without harm, and two editors on one configuration (its lock file, a
// stale lock, a save over a file the other changed).
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QToolButton>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "editor/dialogs/global_settings.h"
#include "editor/editor_program.h"
#include "editor/fields/field_list.h"
#include "editor/project_lock.h"
#include "formats/config.h"
#include "platform/network_path.h"
#include "tests/common/scripted_dialogs.h"
#include "tests/common/test_support.h"
#include "tests/share/share_server.h"

using namespace Qt::StringLiterals;

namespace murel::test {
namespace {

namespace fs = std::filesystem;

// Names in a folder that the writer's temporary files would have.
std::vector<std::string> TemporaryFilesIn(const std::string &dir) {
  std::vector<std::string> found;
  for (const auto &e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind(".murel-", 0) == 0) found.push_back(e.path());
  return found;
}

class ShareEditor : public ::testing::Test {
 protected:
  ShareEditor()
      : program_(editor::CreateEditorWindows(
            dialogs_, [](const QString &path) { return platform::UniversalPath(path); })),
        form_(*program_.form1) {}

  void SetUp() override { SKIP_WITHOUT_SHARE(); }

  static QString Q(const std::string &path) { return QString::fromStdString(path); }
  static std::string OnShare(const std::string &name) {
    return ShareServer::Get().mount + "/" + name;
  }
  static std::string OnServer(const std::string &name) {
    return ShareServer::Get().serverDir + "/" + name;
  }
  void Open(const std::string &path) {
    dialogs_.fileNames.push_back(Q(path));
    form_.Open1->trigger();
  }
  void SaveAs(const std::string &path) {
    dialogs_.fileNames.push_back(Q(path));
    form_.SaveAs1->trigger();
  }
  std::vector<QString> Boxes() const { return dialogs_.Texts(ScriptedDialogs::Kind::Message); }
  editor::TForm3 &Settings() { return *program_.windows.settings; }

  ScriptedDialogs dialogs_;
  editor::EditorProgram program_;
  editor::TForm1 &form_;
};

TEST_F(ShareEditor, OpensSavesAndSavesOverWithTheBackupOnTheShare) {
  WriteFile(OnServer("Murel.cfg"),
            "[Global]\r\nSeperator=59\r\nDataFile=\\\\127.0.0.1\\Import\\people.txt\r\n"
            "FieldCount=1\r\n[FIELD1]\r\nIndex=1\r\nCaption=Navn\r\n");
  Open(OnShare("Murel.cfg"));
  ASSERT_EQ(form_.Fields().Rows().size(), 1u);
  EXPECT_EQ(Settings().FieldDataFile->text(), u"\\\\127.0.0.1\\Import\\people.txt"_s);

  // A new file on the share: no backup.
  SaveAs(OnShare("Edited.cfg"));
  EXPECT_TRUE(Boxes().empty()) << Boxes().front().toStdString();
  const std::string first = ReadFile(OnServer("Edited.cfg"));
  EXPECT_EQ(IniFile(OnServer("Edited.cfg")).ReadString("FIELD1", "Caption", "-"), "Navn");
  EXPECT_FALSE(fs::exists(OnServer("Edited.BCK")));

  // Over it: the backup holds the old content, the file the new.
  form_.Fields().Append({"2", "By", "100", "True", "False", "Left"});
  SaveAs(OnShare("Edited.cfg"));
  EXPECT_TRUE(Boxes().empty()) << Boxes().front().toStdString();
  EXPECT_EQ(ReadFile(OnServer("Edited.BCK")), first);
  EXPECT_EQ(IniFile(OnServer("Edited.cfg")).ReadInteger("Global", "FieldCount", 0), 2);
  EXPECT_EQ(TemporaryFilesIn(ShareServer::Get().serverDir), std::vector<std::string>{});
}

TEST_F(ShareEditor, BrowsingInsideTheShareWritesNetworkPaths) {
  WriteFile(OnServer("export.txt"), "a;b\r\n");
  fs::create_directories(OnServer("photos"));
  dialogs_.fileNames.push_back(Q(OnShare("export.txt")));
  Settings().SpeedButton1->click();
  dialogs_.fileNames.push_back(Q(OnShare("photos")));
  Settings().SpeedButton2->click();
  // GVFS spells the share in lower case; the viewer compares without letter case.
  EXPECT_EQ(Settings().FieldDataFile->text().toLower(), u"\\\\127.0.0.1\\import\\export.txt"_s);
  EXPECT_EQ(Settings().FieldPictureDir->text().toLower(), u"\\\\127.0.0.1\\import\\photos"_s);
  // And back: the viewer finds the files through the same mount.
  EXPECT_EQ(
      platform::LocalPathOfUniversal(u"\\\\127.0.0.1\\Import\\export.txt"_s).value_or(QString()),
      Q(OnShare("export.txt")));
}

TEST_F(ShareEditor, SavesThatCannotBeWrittenSaySoAndLeaveTheOldFile) {
  const ShareServer &share = ShareServer::Get();
  // A read-only share.
  WriteFile(share.readOnlyServerDir + "/Murel.cfg", "[Global]\r\nFieldCount=0\r\n");
  const std::string readOnly = share.readOnlyMount + "/Murel.cfg";
  SaveAs(readOnly);
  ASSERT_EQ(Boxes().size(), 1u);
  const QStringList lines = Boxes().back().split(u'\n');
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], u"Unable to write to "_s + Q(readOnly));
  EXPECT_EQ(lines[1], u"Permission denied"_s);  // how GVFS reports Samba's refusal
  EXPECT_EQ(ReadFile(share.readOnlyServerDir + "/Murel.cfg"), "[Global]\r\nFieldCount=0\r\n");
  EXPECT_EQ(TemporaryFilesIn(share.readOnlyServerDir), std::vector<std::string>{});

  // A server that went away: GVFS answers "Input/output error".
  WriteFile(OnServer("Kept.cfg"), "[Global]\r\nFieldCount=0\r\n");
  ASSERT_TRUE(fs::exists(OnShare("Kept.cfg")));
  ShareServer::Get().StopSamba();
  SaveAs(OnShare("Kept.cfg"));
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes().back(),
            u"Unable to write to "_s + Q(OnShare("Kept.cfg")) + u"\nInput/output error"_s);
  EXPECT_EQ(ReadFile(OnServer("Kept.cfg")), "[Global]\r\nFieldCount=0\r\n");
  EXPECT_EQ(TemporaryFilesIn(share.serverDir), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(OnServer("Kept.BCK")));
  ShareServer::Get().Restart();
}

TEST_F(ShareEditor, TwoEditorsOnOneConfigurationNeverOverwriteEachOther) {
  WriteFile(OnServer("Shared.cfg"), "[Global]\r\nFieldCount=0\r\n");
  const QString config = Q(OnShare("Shared.cfg"));
  Open(OnShare("Shared.cfg"));
  ASSERT_TRUE(Boxes().empty()) << Boxes().front().toStdString();
  // The lock lies hidden beside the configuration on the server.
  ASSERT_TRUE(fs::exists(OnServer(".Shared.cfg.lock")));
  const editor::LockOwner lock = *editor::ReadLock(config);
  EXPECT_EQ(lock.user, editor::ThisHost().self.user);

  // A second editor is told who has it; it opens it anyway.
  ScriptedDialogs secondDialogs;
  editor::EditorProgram second = editor::CreateEditorWindows(
      secondDialogs, [](const QString &path) { return platform::UniversalPath(path); });
  secondDialogs.fileNames.push_back(config);
  secondDialogs.buttons.push_back(platform::MessageButton::Yes);
  second.form1->Open1->trigger();
  const std::vector<QString> told = secondDialogs.Texts(ScriptedDialogs::Kind::Message);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_TRUE(told[0].startsWith(config + u" is open in the editor of "_s + lock.user + u" on "_s +
                                 lock.host + u" since "_s))
      << told[0].toStdString();
  EXPECT_EQ(second.form1->CurrentFile(), config);

  // The second saves a change; the first, saving after it, is asked and No keeps it.
  second.form1->Fields().Append({"1", "Navn", "100", "True", "False", "Left"});
  second.form1->Save1->trigger();
  ASSERT_EQ(IniFile(OnServer("Shared.cfg")).ReadInteger("Global", "FieldCount", 0), 1);
  form_.Fields().Append({"2", "By", "100", "True", "False", "Left"});
  dialogs_.buttons.push_back(platform::MessageButton::No);
  form_.Save1->trigger();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0],
            config + u" was changed by another program since it was opened. Overwrite it?"_s);
  EXPECT_EQ(IniFile(OnServer("Shared.cfg")).ReadString("FIELD1", "Caption", "-"), "Navn");

  // Both closed: no lock is left.
  secondDialogs.buttons.push_back(platform::MessageButton::Yes);
  second.form1->New1->trigger();
  dialogs_.buttons.push_back(platform::MessageButton::Yes);
  form_.New1->trigger();
  EXPECT_FALSE(fs::exists(OnServer(".Shared.cfg.lock")));
  EXPECT_EQ(TemporaryFilesIn(ShareServer::Get().serverDir), std::vector<std::string>{});
}

TEST_F(ShareEditor, AStaleLockIsReplacedAndAReadOnlyShareOpensUnlocked) {
  // A lock left by an editor of this host that is no longer running.
  WriteFile(OnServer("Stale.cfg"), "[Global]\r\nFieldCount=0\r\n");
  editor::LockOwner gone = editor::ThisHost().self;
  gone.process = std::numeric_limits<qint32>::max();
  gone.since = QDateTime::currentDateTimeUtc();
  WriteFile(OnServer(".Stale.cfg.lock"), editor::LockText(gone).toStdString());
  Open(OnShare("Stale.cfg"));
  EXPECT_TRUE(Boxes().empty()) << Boxes().front().toStdString();
  EXPECT_EQ(editor::ReadLock(Q(OnShare("Stale.cfg")))->process,
            QCoreApplication::applicationPid());

  // No lock can be written on a read-only share: the file opens and the editor says so.
  const ShareServer &share = ShareServer::Get();
  WriteFile(share.readOnlyServerDir + "/Locked.cfg", "[Global]\r\nFieldCount=1\r\n");
  const QString readOnly = Q(share.readOnlyMount + "/Locked.cfg");
  dialogs_.fileNames.push_back(readOnly);
  form_.Open1->trigger();
  EXPECT_EQ(form_.CurrentFile(), readOnly);
  EXPECT_EQ(form_.Fields().Rows().size(), 1u);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_TRUE(Boxes()[0].startsWith(readOnly + u" is open, but it could not be locked"_s))
      << Boxes()[0].toStdString();
  EXPECT_FALSE(fs::exists(share.readOnlyServerDir + "/.Locked.cfg.lock"));
  // The stale lock's file was let go when the other file was opened.
  EXPECT_FALSE(fs::exists(OnServer(".Stale.cfg.lock")));
}

}  // namespace
}  // namespace murel::test
