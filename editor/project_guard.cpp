// The lock file and the changed-file check around the editor's Open and Save.
#include "editor/project_guard.h"

#include <QEvent>
#include <QFileInfo>
#include <QLocale>

#include "editor/main_window.h"
#include "platform/dialogs.h"

using namespace Qt::StringLiterals;

namespace murel::editor {

ProjectGuard::ProjectGuard(TForm1 &form, platform::Dialogs &dialogs, LockHost host)
    : QObject(&form), form_(form), dialogs_(dialogs), lock_(std::move(host)) {
  form_.installEventFilter(this);
}

ProjectGuard::~ProjectGuard() = default;

bool ProjectGuard::LockAsking(const QString &path, bool saving, ProjectLock &lock,
                              std::optional<QString> &failure) {
  const LockAttempt attempt = lock.Acquire(path);
  failure = attempt.failure;
  if (!attempt.heldBy) return true;
  const LockOwner &other = *attempt.heldBy;
  const QString since = QLocale().toString(other.since.toLocalTime(), QLocale::ShortFormat);
  const QString text =
      saving ? tr("%1 is open in the editor of %2 on %3 since %4.\n\nSave over it anyway?")
                   .arg(path, other.user, other.host, since)
             : tr("%1 is open in the editor of %2 on %3 since %4.\n\nOpen it anyway?")
                   .arg(path, other.user, other.host, since);
  if (dialogs_.Message(&form_, platform::MessageIcon::Warning, platform::MessageButtons::YesNo,
                       {}, text) != platform::MessageButton::Yes)
    return false;
  failure = lock.TakeOver(path);
  return true;
}

void ProjectGuard::SayNotLocked(const QString &reason) {
  dialogs_.Message(&form_, platform::MessageIcon::Warning, platform::MessageButtons::Ok, {},
                   tr("%1 is open, but it could not be locked, so another administrator may "
                      "change it at the same time.\n\n%2")
                       .arg(file_, reason));
}

std::optional<ProjectGuard::Opening> ProjectGuard::BeforeOpen(const QString &path) {
  // The file open now, opened again: its lock stays as long as it still names this editor.
  const bool held = IsCurrent(path) && IsCurrent(lock_.Locked()) && lock_.StillHeld();
  Opening opening{QFileInfo(path).absoluteFilePath(), std::nullopt, held,
                  ProjectLock(lock_.Host()), std::nullopt};
  if (!held && !LockAsking(opening.path, false, opening.lock, opening.lockFailure))
    return std::nullopt;
  // Taken before the file is read: a change written in between makes the next save ask,
  // rather than slip through.
  opening.stamp = StampOf(opening.path);
  return opening;
}

void ProjectGuard::Opened(Opening opening) {
  file_ = opening.path;
  stamp_ = opening.stamp;
  if (opening.held) return;
  lock_.Adopt(std::move(opening.lock));
  if (opening.lockFailure) SayNotLocked(*opening.lockFailure);
}

bool ProjectGuard::IsCurrent(const QString &path) const {
  if (file_.isEmpty()) return false;
  const QFileInfo target(path);
  if (target.absoluteFilePath() == file_) return true;
  const QString canonical = target.canonicalFilePath();
  return !canonical.isEmpty() && canonical == QFileInfo(file_).canonicalFilePath();
}

std::optional<ProjectGuard::Saving> ProjectGuard::BeforeSave(const QString &path) {
  Saving saving{QFileInfo(path).absoluteFilePath(), IsCurrent(path), ProjectLock(lock_.Host()),
                std::nullopt};
  if (!saving.current) {
    // The new file is locked before it is written; the old file's lock goes once it is.
    if (!LockAsking(saving.path, true, saving.lock, saving.lockFailure)) return std::nullopt;
    return saving;
  }
  if (stamp_ && ChangedSince(*stamp_, file_) &&
      dialogs_.Message(&form_, platform::MessageIcon::Warning, platform::MessageButtons::YesNo,
                       {},
                       tr("%1 was changed by another program since it was opened. Overwrite it?")
                           .arg(file_)) != platform::MessageButton::Yes)
    return std::nullopt;
  return saving;
}

void ProjectGuard::Saved(Saving saving) {
  if (saving.current) {
    stamp_ = StampOf(file_);
    // A file that could not be locked when it was opened is locked once a save shows its
    // folder takes files; another editor's lock on it stays.
    if (!IsCurrent(lock_.Locked()) && saving.lock.Acquire(file_).Locked())
      lock_.Adopt(std::move(saving.lock));
    return;
  }
  file_ = saving.path;
  stamp_ = StampOf(file_);
  lock_.Adopt(std::move(saving.lock));
  if (saving.lockFailure) SayNotLocked(*saving.lockFailure);
}

void ProjectGuard::Closed() {
  lock_.Release();
  file_.clear();
  stamp_.reset();
}

bool ProjectGuard::eventFilter(QObject *watched, QEvent *event) {
  if (watched == &form_ && event->type() == QEvent::WindowActivate && stamp_ &&
      ChangedSince(*stamp_, file_))
    form_.ShowStatus(tr("%1 was changed by another program since it was opened.").arg(file_));
  return QObject::eventFilter(watched, event);
}

}  // namespace murel::editor
