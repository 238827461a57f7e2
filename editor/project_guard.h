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

  // A configuration about to be read.
  struct Opening {
    QString path;                    // absolute
    std::optional<FileStamp> stamp;  // taken before reading
  };
  // Before reading path: when another editor holds its lock, says who and since when and
  // asks whether to open it anyway; none when the user cancels.
  std::optional<Opening> BeforeOpen(const QString &path);
  // The file was read into the project: this editor locks it (saying so when it cannot)
  // and remembers its stamp.
  void Opened(const Opening &opening);
  // Before writing the project to path: when path is the file opened or last saved and
  // another program changed it meanwhile, asks whether to overwrite it; false for No.
  bool MaySave(const QString &path);
  // The project was written to path (absolute).
  void Saved(const QString &path);
  // The project was set aside (New, the window closed): the lock goes.
  void Closed();

  const ProjectLock &Lock() const { return lock_; }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  bool IsCurrent(const QString &path) const;

  TForm1 &form_;
  platform::Dialogs &dialogs_;
  ProjectLock lock_;
  QString file_;  // the file opened or last saved; empty for a new project
  std::optional<FileStamp> stamp_;
};

}  // namespace murel::editor
