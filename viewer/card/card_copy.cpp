// Copy on the card's fields, with word of it in the main window's status bar.
#include "viewer/card/card_copy.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>

namespace murel::viewer {

namespace {

// Longest value quoted in the status bar.
constexpr int kQuotedChars = 60;

// Climbs from the field's window to each enclosing window until one is a QMainWindow; returns null
// when none is found, and the copy then goes ahead with no status message.
QStatusBar *OwnersStatusBar(QWidget *field) {
  for (QWidget *w = field->window(); w;
       w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
    if (auto *main = qobject_cast<QMainWindow *>(w)) return main->statusBar();
  return nullptr;
}

void CopyField(QLineEdit *field) {
  // Copies the selected part when there is one, otherwise the whole text; the status message stays
  // for 5000 ms.
  const QString value = field->hasSelectedText() ? field->selectedText() : field->text();
  QApplication::clipboard()->setText(value);
  if (QStatusBar *status = OwnersStatusBar(field)) status->showMessage(CopiedText(value), 5000);
}

class FieldCopyFilter : public QObject {
 public:
  // The filter is parented to the field, so it is deleted together with it.
  explicit FieldCopyFilter(QLineEdit *field) : QObject(field), field_(field) {}

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (watched != field_) return false;
    switch (event->type()) {
      // Accepting ShortcutOverride lets the key come back as a KeyPress instead of firing a
      // shortcut; copying only on KeyPress makes one key stroke copy once.
      case QEvent::ShortcutOverride:
      case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!key->matches(QKeySequence::Copy)) return false;
        // Taken here so the field's own copy (the selection only, silently) does not run.
        event->accept();
        if (event->type() == QEvent::KeyPress) CopyField(field_);
        return true;
      }
      case QEvent::ContextMenu: {
        // The menu is built on every right click, so Copy is enabled or disabled by the field's
        // current text.
        QMenu menu(field_);
        menu.setObjectName(QStringLiteral("FieldMenu"));
        QAction *copy =
            menu.addAction(QCoreApplication::translate("murel::viewer::CardCopy", "&Copy"));
        copy->setObjectName(QStringLiteral("CopyField"));
        copy->setShortcut(QKeySequence::Copy);
        copy->setEnabled(!field_->text().isEmpty());
        // The field is the connection's context, so the connection goes when the field does.
        QObject::connect(copy, &QAction::triggered, field_, [field = field_] { CopyField(field); });
        // exec blocks until the menu closes; returning true keeps the field's own context menu
        // from opening.
        menu.exec(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
      }
      default:
        return false;
    }
  }

 private:
  QLineEdit *field_;
};

}  // namespace

QString CopiedText(const QString &value) {
  // simplified folds line breaks and runs of blanks into single blanks; for a 70-character value,
  // 59 characters plus the ellipsis give exactly kQuotedChars.
  QString shown = value.simplified();
  if (shown.size() > kQuotedChars) shown = shown.left(kQuotedChars - 1) + QChar(0x2026);
  return QCoreApplication::translate("murel::viewer::CardCopy", "Copied \"%1\"").arg(shown);
}

void MakeFieldCopyable(QLineEdit *field) {
  field->setFocusPolicy(Qt::StrongFocus);
  field->setContextMenuPolicy(Qt::DefaultContextMenu);
  field->installEventFilter(new FieldCopyFilter(field));
}

}  // namespace murel::viewer
