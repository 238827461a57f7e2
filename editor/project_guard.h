#pragma once
// Keeps two administrators from overwriting each other's work on one configuration: the
// main window calls it around Open, Save and closing. It holds the lock file of the open
// configuration (asking before opening one another editor has locked), remembers the
// stamp of the file as opened or last saved, asks before a save overwrites a file another
// program changed meanwhile, and says so on the status line when the window is activated.
#include <QObject>
#include <QString>
#include <optional>

#include "editor/file_stamp.h"
#include "editor/project_lock.h"

namespace murel::platform {
class Dialogs;
}

namespace murel::editor {

class TForm1;

class ProjectGuard : public QObject {
  Q_OBJECT
 public:
  ProjectGuard(TForm1 &form, platform::Dialogs &dialogs, LockHost host = ThisHost());
  ~ProjectGuard() override;

  // A configuration about to be read, locked already (so a file that cannot be read
  // leaves the lock on the open project as it was).
  struct Opening {
    QString path;                    // absolute
    std::optional<FileStamp> stamp;  // taken before reading
    bool held;                       // the file open now, whose lock is held already
    ProjectLock lock;                // else the file's lock
    std::optional<QString> lockFailure;
  };
  // Before reading path: locks it, and when another editor holds its lock says who and
  // since when and asks whether to open it anyway; none when the user cancels.
  std::optional<Opening> BeforeOpen(const QString &path);
  // The file was read into the project: its lock replaces the one held so far (saying so
  // when it could not be written) and its stamp is remembered.
  void Opened(Opening opening);

  // A save about to be written.
  struct Saving {
    QString path;  // absolute
    bool current;  // onto the file opened or last saved
    ProjectLock lock;  // the lock of another file saved to
    std::optional<QString> lockFailure;
  };
  // Before writing the project to path. Onto the file opened or last saved, when another
  // program changed it meanwhile: asks whether to overwrite it. Onto another file: locks
  // it, and when another editor holds its lock says who and asks whether to save over it.
  // None when the user says No.
  std::optional<Saving> BeforeSave(const QString &path);
  // The project was written: the file saved to is the one open now, and locked.
  void Saved(Saving saving);
  // The project was set aside (New, the window closed): the lock goes.
  void Closed();

  const ProjectLock &Lock() const { return lock_; }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  bool IsCurrent(const QString &path) const;
  // Locks path into lock, asking first where another editor holds it (saving: whether to
  // save over it, else whether to open it anyway); false when the user says No.
  bool LockAsking(const QString &path, bool saving, ProjectLock &lock,
                  std::optional<QString> &failure);
  // The file opened or saved to could not be locked.
  void SayNotLocked(const QString &reason);

  TForm1 &form_;
  platform::Dialogs &dialogs_;
  ProjectLock lock_;
  QString file_;  // the file opened or last saved; empty for a new project
  std::optional<FileStamp> stamp_;
};

}  // namespace murel::editor
