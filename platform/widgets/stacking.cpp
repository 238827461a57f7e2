// The stacking rule of card controls: graphic controls beneath windowed ones.
#include "platform/widgets/stacking.h"

#include <QVariant>
#include <QWidget>

namespace murel::platform {

void MarkStacked(QWidget *control, bool graphic) {
  if (graphic) control->setProperty(kGraphicProperty, true);
}

void BringToFront(QWidget *control, bool graphic) {
  control->raise();
  if (!graphic) return;
  MarkStacked(control, true);
  for (QObject *child : control->parentWidget()->children()) {
    auto *sibling = qobject_cast<QWidget *>(child);
    if (sibling && sibling != control && !sibling->property(kGraphicProperty).toBool()) {
      control->stackUnder(sibling);  // the lowest windowed sibling
      return;
    }
  }
}

}  // namespace murel::platform
