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

std::optional<ProjectGuard::Opening> ProjectGuard::BeforeOpen(const QString &path) {
  Opening opening{QFileInfo(path).absoluteFilePath(), std::nullopt};
  if (const std::optional<LockOwner> other = lock_.HeldByOther(opening.path)) {
    const QString since =
        QLocale().toString(other->since.toLocalTime(), QLocale::ShortFormat);
    const QString text = tr("%1 is open in the editor of %2 on %3 since %4.\n\nOpen it anyway?")
                             .arg(opening.path, other->user, other->host, since);
    if (dialogs_.Message(&form_, platform::MessageIcon::Warning, platform::MessageButtons::YesNo,
                         {}, text) != platform::MessageButton::Yes)
      return std::nullopt;
  }
  // Taken before the file is read: a change written in between makes the next save ask,
  // rather than slip through.
  opening.stamp = StampOf(opening.path);
  return opening;
}

void ProjectGuard::Opened(const Opening &opening) {
  file_ = opening.path;
  stamp_ = opening.stamp;
  if (const std::optional<QString> reason = lock_.Acquire(file_))
    dialogs_.Message(&form_, platform::MessageIcon::Warning, platform::MessageButtons::Ok, {},
                     tr("%1 is open, but it could not be locked, so another administrator may "
                        "change it at the same time.\n\n%2")
                         .arg(file_, *reason));
}

bool ProjectGuard::IsCurrent(const QString &path) const {
  if (file_.isEmpty()) return false;
  const QFileInfo target(path);
  if (target.absoluteFilePath() == file_) return true;
  const QString canonical = target.canonicalFilePath();
  return !canonical.isEmpty() && canonical == QFileInfo(file_).canonicalFilePath();
}

bool ProjectGuard::MaySave(const QString &path) {
  if (!stamp_ || !IsCurrent(path) || !ChangedSince(*stamp_, file_)) return true;
  return dialogs_.Message(
             &form_, platform::MessageIcon::Warning, platform::MessageButtons::YesNo, {},
             tr("%1 was changed by another program since it was opened. Overwrite it?")
                 .arg(file_)) == platform::MessageButton::Yes;
}

void ProjectGuard::Saved(const QString &path) {
  const bool sameFile = IsCurrent(path);
  file_ = QFileInfo(path).absoluteFilePath();
  stamp_ = StampOf(file_);
  if (sameFile && lock_.Locked() == file_) return;
  // Saved under another name: that file is the one open now. Another editor's live lock
  // on it stays as it is.
  lock_.Release();
  if (!lock_.HeldByOther(file_)) lock_.Acquire(file_);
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
