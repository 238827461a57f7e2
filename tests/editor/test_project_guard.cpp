// Two administrators on one configuration: the lock file beside an open configuration
// (who holds it, when a lock is stale, taking over and letting go) and the check before a
// save that the file is still the one opened or last saved.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <atomic>
#include <filesystem>
#include <limits>
#include <thread>
#include <vector>

#include "editor/editor_program.h"
#include "editor/file_stamp.h"
#include "editor/project_file.h"
#include "editor/project_lock.h"
#include "formats/config.h"
#include "tests/common/scripted_dialogs.h"
#include "tests/common/test_support.h"

namespace murel::editor {
namespace {

using namespace Qt::StringLiterals;
using platform::MessageButton;
using test::ScriptedDialogs;

QString Q(const std::string &path) { return QString::fromStdString(path); }

const QDateTime kBoot = QDateTime(QDate(2026, 12, 1), QTime(8, 0), Qt::UTC);

// This host as the rules see it: booted at kBoot, with processes 100 and 200 running.
LockHost FakeHost() {
  LockHost host;
  host.self = {u"anna"_s, u"pc1"_s, {}, 100, u"boot-now"_s, u"a1"_s};
  host.bootTime = kBoot;
  host.processRunning = [](qint64 pid) { return pid == 100 || pid == 200; };
  host.now = [] { return kBoot.addSecs(3600); };
  return host;
}

TEST(ProjectLockRules, StaleOnlyWhereItsEditorCannotBeRunning) {
  const QDateTime afterBoot = kBoot.addSecs(60);
  const QDateTime beforeBoot = kBoot.addSecs(-60);
  struct Case {
    const char *what;
    LockOwner lock;
    bool stale;
  } cases[] = {
      {"another host, however old", {u"bo"_s, u"pc2"_s, beforeBoot, 1, u"other"_s, u"b"_s}, false},
      {"this host, running process", {u"bo"_s, u"pc1"_s, afterBoot, 200, u"boot-now"_s, u"b"_s},
       false},
      {"host name in other letter case", {u"bo"_s, u"PC1"_s, afterBoot, 300, {}, u"b"_s}, true},
      {"this host, process gone", {u"bo"_s, u"pc1"_s, afterBoot, 300, u"boot-now"_s, u"b"_s},
       true},
      {"this host, an earlier boot", {u"bo"_s, u"pc1"_s, afterBoot, 200, u"boot-old"_s, u"b"_s},
       true},
      {"this host, written before the boot", {u"bo"_s, u"pc1"_s, beforeBoot, 200, {}, u"b"_s},
       true},
  };
  for (const Case &c : cases) EXPECT_EQ(IsStale(c.lock, FakeHost()), c.stale) << c.what;
}

TEST(ProjectLockRules, TextRoundTripsAndAForeignFileIsNoLock) {
  const LockOwner owner{u"Anna Hansen"_s, u"pc1"_s, kBoot, 4242, u"b-1"_s, u"f00"_s};
  EXPECT_EQ(ParseLock(LockText(owner)), owner);
  // A line break in a name cannot add a line of its own.
  LockOwner sly = owner;
  sly.user = u"x\nHost=elsewhere"_s;
  EXPECT_EQ(ParseLock(LockText(sly))->host, u"pc1"_s);
  EXPECT_EQ(ParseLock(QString()), std::nullopt);
  EXPECT_EQ(ParseLock(u"\x89PNG garbage"_s), std::nullopt);
  EXPECT_EQ(LockPathOf(u"/srv/share/Murel.cfg"_s), u"/srv/share/.Murel.cfg.lock"_s);
}

TEST(ProjectLockRules, AcquireReleaseAndTakingOver) {
  test::TempDir dir;
  const QString config = Q(dir.File("Murel.cfg"));
  test::WriteFile(dir.File("Murel.cfg"), "[Global]\r\n");
  const QString lockFile = LockPathOf(config);
  auto mine = std::make_unique<ProjectLock>(FakeHost());
  LockHost otherHost = FakeHost();
  otherHost.self.instance = u"b2"_s;  // a second editor in the same process
  ProjectLock other(otherHost);

  EXPECT_TRUE(mine->Acquire(config).Locked());
  EXPECT_TRUE(QFileInfo::exists(lockFile));
  EXPECT_EQ(mine->HeldByOther(config), std::nullopt);  // its own lock
  EXPECT_TRUE(mine->Acquire(config).Locked());         // and locking it again keeps it
  const std::optional<LockOwner> seen = other.HeldByOther(config);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->user, u"anna"_s);
  EXPECT_EQ(seen->since, kBoot.addSecs(3600));

  // The second is told who has it, and takes it over; the first letting go leaves the
  // second's lock.
  const LockAttempt refused = other.Acquire(config);
  EXPECT_EQ(refused.heldBy, seen);
  EXPECT_TRUE(other.Locked().isEmpty());
  EXPECT_EQ(other.TakeOver(config), std::nullopt);
  mine.reset();
  ASSERT_TRUE(ReadLock(config));
  EXPECT_EQ(ReadLock(config)->instance, u"b2"_s);
  other.Release();
  EXPECT_FALSE(QFileInfo::exists(lockFile));
  EXPECT_EQ(QDir(dir.QPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{u"Murel.cfg"_s});
}

TEST(ProjectLockRules, OfEditorsLockingAtTheSameMomentOneWins) {
  test::TempDir dir;
  const QString config = Q(dir.File("Murel.cfg"));
  // Free, and with a stale lock that every editor replaces at once.
  LockOwner dead = FakeHost().self;
  dead.process = 300;
  for (const bool stale : {false, true}) {
    for (int round = 0; round < 10; ++round) {
      if (stale) test::WriteFile(LockPathOf(config).toStdString(), LockText(dead).toStdString());
      std::vector<std::unique_ptr<ProjectLock>> editors;
      for (int e = 0; e < 4; ++e) {
        LockHost host = FakeHost();
        host.self.instance = QString::number(e);
        editors.push_back(std::make_unique<ProjectLock>(host));
      }
      std::atomic<int> ready{0};
      std::vector<LockAttempt> attempts(editors.size());
      std::vector<std::thread> threads;
      for (size_t e = 0; e < editors.size(); ++e)
        threads.emplace_back([&, e] {
          ++ready;
          while (ready < int(editors.size())) std::this_thread::yield();
          attempts[e] = editors[e]->Acquire(config);
        });
      for (std::thread &t : threads) t.join();
      const std::optional<LockOwner> lock = ReadLock(config);
      ASSERT_TRUE(lock);
      int winners = 0;
      for (size_t e = 0; e < editors.size(); ++e) {
        EXPECT_EQ(attempts[e].failure, std::nullopt);
        if (attempts[e].Locked()) {
          ++winners;
          EXPECT_EQ(lock->instance, QString::number(qsizetype(e)));
        } else {
          ASSERT_TRUE(attempts[e].heldBy);
          EXPECT_EQ(attempts[e].heldBy->instance, lock->instance);
        }
      }
      ASSERT_EQ(winners, 1) << (stale ? "stale lock, round " : "round ") << round;
      editors.clear();  // the winner lets go
      EXPECT_FALSE(QFileInfo::exists(LockPathOf(config)));
    }
  }
}

TEST(FileStamps, ContentDecidesAndAVanishedFileIsNoChange) {
  test::TempDir dir;
  const std::string path = dir.File("a.cfg");
  test::WriteFile(path, "one");
  const FileStamp stamp = *StampOf(Q(path));
  EXPECT_FALSE(ChangedSince(stamp, Q(path)));
  // The same bytes with a new time stamp.
  std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) +
                                             std::chrono::hours(1));
  EXPECT_FALSE(ChangedSince(stamp, Q(path)));
  test::WriteFile(path, "two");  // same size, other content
  EXPECT_TRUE(ChangedSince(stamp, Q(path)));
  test::WriteFile(path, "three");
  EXPECT_TRUE(ChangedSince(stamp, Q(path)));
  std::filesystem::remove(path);
  EXPECT_FALSE(ChangedSince(stamp, Q(path)));
  EXPECT_EQ(StampOf(Q(path)), std::nullopt);
}

// One editor as the program creates it.
struct Editor {
  Editor() : program(CreateEditorWindows(dialogs, [](const QString &p) { return p; })) {}
  TForm1 &Form() { return *program.form1; }
  void Open(const std::string &path) {
    dialogs.fileNames.push_back(Q(path));
    Form().Open1->trigger();
  }
  std::vector<QString> Boxes() const { return dialogs.Texts(ScriptedDialogs::Kind::Message); }

  ScriptedDialogs dialogs;
  EditorProgram program;
};

class TwoEditors : public ::testing::Test {
 protected:
  TwoEditors() {
    test::WriteFile(config_, "[Global]\r\nFieldCount=1\r\n[FIELD1]\r\nIndex=1\r\nCaption=Navn\r\n");
  }
  QString LockFile() const { return LockPathOf(Q(config_)); }
  QString LockedText(const QString &since, const QString &question = u"Open it anyway?"_s) const {
    return Q(config_) + u" is open in the editor of "_s + ThisHost().self.user + u" on "_s +
           ThisHost().self.host + u" since "_s + since + u".\n\n"_s + question;
  }
  static QString Since(const LockOwner &lock) {
    return QLocale().toString(lock.since.toLocalTime(), QLocale::ShortFormat);
  }
  QString Changed() const {
    return Q(config_) + u" was changed by another program since it was opened. Overwrite it?"_s;
  }

  test::TempDir dir_;
  std::string config_ = dir_.File("Murel.cfg");
  Editor first_, second_;
};

TEST_F(TwoEditors, TheSecondIsToldWhoHasTheFileAndMayOpenItAnyway) {
  first_.Open(config_);
  ASSERT_EQ(first_.Form().CurrentFile(), Q(config_));
  const QDateTime since = ReadLock(Q(config_))->since;
  EXPECT_EQ(ReadLock(Q(config_))->process, QCoreApplication::applicationPid());

  // Cancel: nothing opened, the first editor's lock stays.
  second_.Open(config_);
  ASSERT_EQ(second_.Boxes().size(), 1u);
  EXPECT_EQ(second_.Boxes()[0], LockedText(Since(*ReadLock(Q(config_)))));
  EXPECT_TRUE(second_.Form().CurrentFile().isEmpty());
  EXPECT_EQ(second_.Form().Fields().Count(), 0);
  EXPECT_EQ(ReadLock(Q(config_))->since, since);

  // Anyway: opened, and the lock names the second editor; the first closing leaves it.
  second_.dialogs.buttons.push_back(MessageButton::Yes);
  second_.Open(config_);
  EXPECT_EQ(second_.Form().CurrentFile(), Q(config_));
  EXPECT_EQ(second_.Form().Fields().Count(), 1);
  const LockOwner taken = *ReadLock(Q(config_));
  first_.dialogs.buttons.push_back(MessageButton::Yes);
  EXPECT_TRUE(first_.Form().close());
  EXPECT_EQ(ReadLock(Q(config_)), taken);
  // The second lets go when it turns to a new project.
  second_.dialogs.buttons.push_back(MessageButton::Yes);
  second_.Form().New1->trigger();
  EXPECT_FALSE(QFileInfo::exists(LockFile()));
}

TEST_F(TwoEditors, OpeningAnotherFileMovesTheLockAndSaveAsTakesTheNewName) {
  const std::string other = dir_.File("Other.cfg");
  test::WriteFile(other, "[Global]\r\n");
  first_.Open(config_);
  first_.Open(other);
  EXPECT_FALSE(QFileInfo::exists(LockFile()));
  EXPECT_TRUE(QFileInfo::exists(LockPathOf(Q(other))));

  // Saved under a new name: that file is the one locked now.
  const std::string copy = dir_.File("Copy.cfg");
  first_.dialogs.fileNames.push_back(Q(copy));
  first_.Form().SaveAs1->trigger();
  EXPECT_FALSE(QFileInfo::exists(LockPathOf(Q(other))));
  EXPECT_TRUE(QFileInfo::exists(LockPathOf(Q(copy))));
  // A save over it keeps the lock.
  first_.Form().Save1->trigger();
  EXPECT_TRUE(QFileInfo::exists(LockPathOf(Q(copy))));
  EXPECT_TRUE(first_.Boxes().empty());
}

TEST_F(TwoEditors, SaveAsOntoAFileAnotherEditorHasAsksAndMovesTheLock) {
  const std::string other = dir_.File("Other.cfg");
  test::WriteFile(other, "[Global]\r\n");
  first_.Open(config_);
  const LockOwner firsts = *ReadLock(Q(config_));
  second_.Open(other);
  const std::string before = test::ReadFile(config_);

  // No: nothing written, each editor keeps its own lock.
  second_.dialogs.fileNames.push_back(Q(config_));
  second_.Form().SaveAs1->trigger();
  ASSERT_EQ(second_.Boxes().size(), 1u);
  EXPECT_EQ(second_.Boxes()[0], LockedText(Since(firsts), u"Save over it anyway?"_s));
  EXPECT_EQ(test::ReadFile(config_), before);
  EXPECT_EQ(second_.Form().CurrentFile(), Q(other));
  EXPECT_EQ(ReadLock(Q(config_)), firsts);
  EXPECT_TRUE(QFileInfo::exists(LockPathOf(Q(other))));

  // Yes: written, and the second editor holds the lock of the file it now edits; the old
  // file's lock is gone, and the first closing leaves the second's lock.
  second_.dialogs.fileNames.push_back(Q(config_));
  second_.dialogs.buttons.push_back(MessageButton::Yes);
  second_.Form().SaveAs1->trigger();
  EXPECT_EQ(second_.Form().CurrentFile(), Q(config_));
  EXPECT_NE(test::ReadFile(config_), before);
  const LockOwner seconds = *ReadLock(Q(config_));
  EXPECT_NE(seconds.instance, firsts.instance);
  EXPECT_FALSE(QFileInfo::exists(LockPathOf(Q(other))));
  first_.dialogs.buttons.push_back(MessageButton::Yes);
  EXPECT_TRUE(first_.Form().close());
  EXPECT_EQ(ReadLock(Q(config_)), seconds);
  EXPECT_EQ(second_.Boxes().size(), 2u);
}

TEST_F(TwoEditors, AFileThatCannotBeReadLeavesTheLockOfTheOpenOne) {
  const std::string broken = dir_.File("Gone.cfg");  // chosen, then gone before it is read
  first_.Open(config_);
  const LockOwner held = *ReadLock(Q(config_));
  first_.Open(broken);
  ASSERT_EQ(first_.Boxes().size(), 1u);  // why it could not be read
  EXPECT_EQ(first_.Form().CurrentFile(), Q(config_));
  EXPECT_EQ(ReadLock(Q(config_)), held);
  EXPECT_FALSE(QFileInfo::exists(LockPathOf(Q(broken))));
  // Opening the same file again keeps its lock.
  first_.Open(config_);
  EXPECT_EQ(ReadLock(Q(config_))->instance, held.instance);
  EXPECT_EQ(first_.Boxes().size(), 1u);
}

TEST_F(TwoEditors, AStaleLockIsReplacedWithoutAsking) {
  const LockHost here = ThisHost();
  // Written by an editor of this host whose process has ended.
  LockOwner dead = here.self;
  dead.instance = u"gone"_s;
  dead.since = QDateTime::currentDateTimeUtc();
  dead.process = std::numeric_limits<qint32>::max();
  test::WriteFile(LockFile().toStdString(), LockText(dead).toStdString());
  first_.Open(config_);
  EXPECT_TRUE(first_.Boxes().empty());
  EXPECT_EQ(first_.Form().CurrentFile(), Q(config_));
  EXPECT_EQ(ReadLock(Q(config_))->process, QCoreApplication::applicationPid());
}

TEST_F(TwoEditors, AFileThatCannotBeLockedOpensAndSaysSo) {
  // Nothing can be written where the lock file goes.
  QDir().mkpath(LockFile());
  first_.Open(config_);
  EXPECT_EQ(first_.Form().CurrentFile(), Q(config_));
  EXPECT_EQ(first_.Form().Fields().Count(), 1);
  ASSERT_EQ(first_.Boxes().size(), 1u);
  EXPECT_TRUE(first_.Boxes()[0].startsWith(
      Q(config_) + u" is open, but it could not be locked, so another administrator may "
                   u"change it at the same time.\n\nUnable to write to "_s))
      << first_.Boxes()[0].toStdString();
  // Closing leaves what it did not write.
  first_.dialogs.buttons.push_back(MessageButton::Yes);
  first_.Form().close();
  EXPECT_TRUE(QFileInfo(LockFile()).isDir());
}

TEST_F(TwoEditors, ASaveOverAChangedFileAsksFirst) {
  first_.Open(config_);
  second_.dialogs.buttons.push_back(MessageButton::Yes);
  second_.Open(config_);
  // The second adds a column and saves; the first has not seen it.
  second_.Form().Fields().Append({"2", "By", "100", "True", "False", "Left"});
  second_.Form().Save1->trigger();
  EXPECT_EQ(second_.Boxes().size(), 1u);  // only the lock question
  const std::string secondsFile = test::ReadFile(config_);

  // The status line says so when the first editor's window is activated.
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&first_.Form(), &activate);
  EXPECT_EQ(first_.Form().StatusText(),
            Q(config_) + u" was changed by another program since it was opened."_s);

  // Save (Ctrl+S) and Save As onto the file ask; No writes nothing.
  first_.Form().Fields().Append({"3", "Tlf", "100", "True", "False", "Left"});
  first_.Form().Save1->trigger();
  first_.dialogs.fileNames.push_back(Q(config_));
  first_.Form().SaveAs1->trigger();
  ASSERT_EQ(first_.Boxes().size(), 2u);
  EXPECT_EQ(first_.Boxes()[0], Changed());
  EXPECT_EQ(first_.Boxes()[1], Changed());
  EXPECT_EQ(test::ReadFile(config_), secondsFile);

  // Yes overwrites; after that the file is the first editor's and saves without asking.
  first_.dialogs.buttons.push_back(MessageButton::Yes);
  first_.Form().Save1->trigger();
  EXPECT_EQ(IniFile(config_).ReadString("FIELD2", "Caption", "-"), "Tlf");
  first_.Form().Save1->trigger();
  EXPECT_EQ(first_.Boxes().size(), 3u);
  QApplication::sendEvent(&first_.Form(), &activate);
  EXPECT_NE(first_.Form().StatusText(), Q(config_) + u" was changed by another program since it was opened."_s);
  // And now the second editor is the one asked.
  second_.Form().Save1->trigger();
  ASSERT_EQ(second_.Boxes().size(), 2u);
  EXPECT_EQ(second_.Boxes()[1], Changed());
}

}  // namespace
}  // namespace murel::editor
