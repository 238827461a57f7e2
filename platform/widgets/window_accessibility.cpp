// Labels as buddies and names of the input controls of fixed-layout windows.
#include "platform/widgets/window_accessibility.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>

#include "platform/accessible_text.h"
#include "platform/widgets/caption_rule.h"

namespace murel::platform {

namespace {

// What a caption can name: the controls that take text or a choice.
bool TakesInput(const QWidget *w) {
  return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
         qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QAbstractItemView *>(w) ||
         qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w);
}

bool IsCaption(const QWidget *w) {
  const auto *label = qobject_cast<const QLabel *>(w);
  return label && !label->buddy() && !label->text().trimmed().isEmpty() && label->pixmap().isNull();
}

void NameChildren(QWidget *container) {
  std::vector<QWidget *> children;
  std::vector<PlacedObject> placed;
  for (QObject *object : container->children()) {
    auto *w = qobject_cast<QWidget *>(object);
    // Controls hidden on purpose (not merely not shown yet) name nothing.
    if (!w || w->isWindow() ||
        (w->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
         w->testAttribute(Qt::WA_WState_Hidden)))
      continue;
    PlacedObject p;
    // A label placed by its corner alone takes the size of its text once shown.
    p.box = w->testAttribute(Qt::WA_Resized) ? w->geometry() : QRect(w->pos(), w->sizeHint());
    if (IsCaption(w))
      p.kind = PlacedObject::Kind::Caption;
    else if (TakesInput(w))
      p.kind = PlacedObject::Kind::Target;
    children.push_back(w);
    placed.push_back(p);
  }
  const std::vector<int> captions = CaptionsOf(placed);
  for (size_t i = 0; i < children.size(); ++i) {
    if (captions[i] < 0) continue;
    // The buddy names the control as long as it has no name of its own, with the label's
    // text of the moment (a dialog may change its captions with what it edits). Lists and
    // tables are named by their own name alone.
    auto *label = static_cast<QLabel *>(children[size_t(captions[i])]);
    label->setBuddy(children[i]);
    if (qobject_cast<QAbstractItemView *>(children[i]) && children[i]->accessibleName().isEmpty())
      children[i]->setAccessibleName(CaptionName(label->text()));
  }
}

bool HasWord(const QString &text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

}  // namespace

void NameControls(QWidget *window) {
  NameChildren(window);
  for (QWidget *w : window->findChildren<QWidget *>()) {
    if (!w->children().isEmpty()) NameChildren(w);
    // A list or table alone in a group box or a dock is named by its title.
    if (qobject_cast<QAbstractItemView *>(w) && w->accessibleName().isEmpty()) {
      if (auto *group = qobject_cast<QGroupBox *>(w->parentWidget()))
        w->setAccessibleName(CaptionName(group->title()));
      else if (auto *dock = qobject_cast<QDockWidget *>(w->parentWidget()))
        w->setAccessibleName(CaptionName(dock->windowTitle()));
    }
    auto *button = qobject_cast<QAbstractButton *>(w);
    if (button && !HasWord(button->text()) && button->accessibleName().isEmpty() &&
        !button->toolTip().isEmpty())
      button->setAccessibleName(button->toolTip());
  }
}

}  // namespace murel::platform
