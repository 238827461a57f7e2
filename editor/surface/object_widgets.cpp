// Controls of layout objects for the design surface and the preview.
#include "editor/surface/object_widgets.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <memory>

#include "platform/qt_text.h"
#include "platform/widgets/card_widgets.h"
#include "platform/widgets/stacking.h"

namespace murel::editor {

namespace {

bool IsGraphic(ObjectKind kind) {
  return kind == ObjectKind::Label || kind == ObjectKind::Image || kind == ObjectKind::MailButton;
}

}  // namespace

void RaiseObjectWidget(QWidget *widget, ObjectKind kind) {
  platform::BringToFront(widget, IsGraphic(kind));
}

std::vector<int32_t> CreationOrder(const LayoutModel &model, int32_t container) {
  std::vector<int32_t> order = model.Children(container);
  std::stable_partition(order.begin(), order.end(),
                        [&model](int32_t id) { return IsGraphic(*model.KindOf(id)); });
  return order;
}

void MarkObjectWidget(QWidget *widget, ObjectKind kind) {
  platform::MarkStacked(widget, IsGraphic(kind));
}

QWidget *CreateObjectWidget(const LayoutModel &model, int32_t id, QWidget *container,
                            BuildMode mode, const QPixmap &defaultPicture) {
  const LayoutObject &object = model.Object(id);
  QWidget *widget = nullptr;
  switch (object.kind) {
    case ObjectKind::Label: {
      // The card's own label, so "&" marks the access key as on the viewer's card.
      auto *label = new platform::CardLabel(container);
      label->setAutoFillBackground(mode == BuildMode::Preview);  // transparent while designing
      widget = label;
      break;
    }
    case ObjectKind::Panel:
      widget = platform::NewPanel(container);
      break;
    case ObjectKind::Group:
      // The card's own group box, so the surface shows the frame line where the viewer does.
      widget = platform::NewGroupBox(container);
      break;
    case ObjectKind::Page: {
      auto *tabGroup = new QTabWidget(container);
      tabGroup->setAutoFillBackground(true);
      widget = tabGroup;
      break;
    }
    case ObjectKind::TabSheet: {
      auto *tabGroup = qobject_cast<QTabWidget *>(container);
      auto *page = new QWidget;
      tabGroup->addTab(page, QString());
      widget = page;
      break;
    }
    case ObjectKind::Edit: {
      auto *field = new QLineEdit(container);
      field->setReadOnly(true);
      field->setFocusPolicy(Qt::ClickFocus);
      field->setEnabled(mode == BuildMode::Design);  // greyed in the preview
      widget = field;
      break;
    }
    case ObjectKind::Image: {
      auto *image = new QLabel(container);
      image->setScaledContents(true);
      image->setPixmap(defaultPicture);
      widget = image;
      break;
    }
    case ObjectKind::MailButton:
      widget = platform::NewMailButton(container);
      break;
  }
  widget->setObjectName(platform::ToQString(model.Entry(id).ObjectName));
  widget->setProperty("objectId", id);
  ShowObjectText(model, id, widget);
  PlaceObjectWidget(model, id, widget);
  return widget;
}

void PlaceObjectWidget(const LayoutModel &model, int32_t id, QWidget *widget) {
  const LayoutObject &object = model.Object(id);
  if (object.kind == ObjectKind::TabSheet) return;  // its tab group lays it out
  const Rect &b = object.bounds;
  widget->setGeometry(b.left, b.top, b.width, b.height);
}

void ShowObjectText(const LayoutModel &model, int32_t id, QWidget *widget) {
  const LayoutObject &object = model.Object(id);
  const QString text = platform::ToQString(object.text);
  switch (object.kind) {
    case ObjectKind::Label:
      // A field-number list is no caption: the card shows the entry's values there as written.
      static_cast<platform::CardLabel *>(widget)->SetCaption(text, !model.Entry(id).DataField);
      break;
    case ObjectKind::Group:
      static_cast<QGroupBox *>(widget)->setTitle(text);
      break;
    case ObjectKind::Edit:
      static_cast<QLineEdit *>(widget)->setText(text);
      break;
    case ObjectKind::TabSheet: {
      auto *tabGroup = qobject_cast<QTabWidget *>(widget->parentWidget()->parentWidget());
      if (tabGroup) tabGroup->setTabText(tabGroup->indexOf(widget), text);
      break;
    }
    default:
      break;
  }
}

LayoutModel::LabelSizer LabelSizerFor(const QFont &font) {
  // Measured by a label control of the same kind, so the size is the one a label takes.
  auto probe = std::make_shared<platform::CardLabel>(nullptr);
  probe->setFont(font);
  return [probe](std::string_view text) {
    probe->SetCaption(platform::ToQString(text), true);
    const QSize size = probe->sizeHint();
    return Size{size.width(), size.height()};
  };
}

}  // namespace murel::editor
