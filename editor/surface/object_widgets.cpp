// Controls of layout objects for the design surface and the preview.
#include "editor/surface/object_widgets.h"

#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>
#include <QToolButton>
#include <memory>

#include "platform/qt_text.h"

namespace murel::editor {

namespace {

constexpr char kGraphicProperty[] = "murelGraphic";

QFrame *NewPanel(QWidget *parent) {
  auto *panel = new QFrame(parent);
  // A sunken box of line width 1 draws a lowered outer line and a raised inner line.
  panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
  panel->setLineWidth(1);
  panel->setMidLineWidth(0);
  panel->setAutoFillBackground(true);
  return panel;
}

QImage MailGlyph() {
  QImage glyph(16, 16, QImage::Format_ARGB32_Premultiplied);
  glyph.fill(Qt::transparent);
  QPainter p(&glyph);
  p.setPen(QColor(0x40, 0x40, 0x48));
  p.setBrush(QColor(0xFF, 0xFC, 0xE8));
  p.drawRect(1, 3, 13, 9);
  p.setPen(QColor(0x70, 0x70, 0x78));
  p.drawLine(2, 4, 7, 8);
  p.drawLine(8, 8, 13, 4);
  p.end();
  return glyph;
}

QToolButton *NewMailButton(QWidget *parent) {
  auto *button = new QToolButton(parent);
  button->setAutoRaise(true);
  button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  button->setIcon(QIcon(QPixmap::fromImage(MailGlyph())));
  button->setIconSize(QSize(16, 16));
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

bool IsGraphic(ObjectKind kind) {
  return kind == ObjectKind::Label || kind == ObjectKind::Image || kind == ObjectKind::MailButton;
}

}  // namespace

void RaiseObjectWidget(QWidget *widget, ObjectKind kind) {
  // Graphic objects (labels, images, mail buttons) lie beneath the windowed objects of the
  // same container; within each class the object raised last is on top.
  widget->raise();
  if (!IsGraphic(kind)) return;
  widget->setProperty(kGraphicProperty, true);
  for (QObject *child : widget->parentWidget()->children()) {
    auto *sibling = qobject_cast<QWidget *>(child);
    if (sibling && sibling != widget && !sibling->isWindow() &&
        !sibling->property(kGraphicProperty).toBool()) {
      widget->stackUnder(sibling);  // the lowest windowed sibling
      return;
    }
  }
}

QWidget *CreateObjectWidget(const LayoutModel &model, int32_t id, QWidget *container,
                            BuildMode mode, const QPixmap &defaultPicture) {
  const LayoutObject &object = model.Object(id);
  QWidget *widget = nullptr;
  switch (object.kind) {
    case ObjectKind::Label: {
      auto *label = new QLabel(container);
      label->setTextFormat(Qt::PlainText);
      label->setAutoFillBackground(mode == BuildMode::Preview);  // transparent while designing
      widget = label;
      break;
    }
    case ObjectKind::Panel: widget = NewPanel(container); break;
    case ObjectKind::Group: {
      auto *group = new QGroupBox(container);
      group->setAutoFillBackground(true);
      widget = group;
      break;
    }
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
    case ObjectKind::MailButton: widget = NewMailButton(container); break;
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
    case ObjectKind::Label: static_cast<QLabel *>(widget)->setText(text); break;
    case ObjectKind::Group: static_cast<QGroupBox *>(widget)->setTitle(text); break;
    case ObjectKind::Edit: static_cast<QLineEdit *>(widget)->setText(text); break;
    case ObjectKind::TabSheet: {
      auto *tabGroup = qobject_cast<QTabWidget *>(widget->parentWidget()->parentWidget());
      if (tabGroup) tabGroup->setTabText(tabGroup->indexOf(widget), text);
      break;
    }
    default: break;
  }
}

QFont CardFont() {
  QFont font = QGuiApplication::font();
  font.setPointSize(8);
  return font;
}

LayoutModel::LabelSizer LabelSizerFor(const QFont &font) {
  // Measured by a label control of the same kind, so the size is the one a label takes.
  auto probe = std::make_shared<QLabel>();
  probe->setFont(font);
  probe->setTextFormat(Qt::PlainText);
  return [probe](std::string_view text) {
    probe->setText(platform::ToQString(text));
    const QSize size = probe->sizeHint();
    return Size{size.width(), size.height()};
  };
}

}  // namespace murel::editor
