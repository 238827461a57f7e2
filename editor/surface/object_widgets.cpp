// Controls of layout objects for the design surface and the preview.
#include "editor/surface/object_widgets.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QCache>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <memory>

#include "formats/display_text.h"
#include "formats/error.h"
#include "platform/pictures/picture_files.h"
#include "platform/qt_text.h"
#include "platform/widgets/card_widgets.h"
#include "platform/widgets/stacking.h"

namespace murel::editor {

namespace {

// Set on a label while it shows an entry's text, which gives it its size.
constexpr char kShowsEntry[] = "showsEntry";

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
                            BuildMode mode, const QPixmap &defaultPicture,
                            const ShownEntry *entry) {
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
      widget = image;
      break;
    }
    case ObjectKind::MailButton:
      widget = platform::NewMailButton(container);
      break;
  }
  widget->setObjectName(platform::ToQString(model.Entry(id).ObjectName));
  widget->setProperty("objectId", id);
  ShowObjectText(model, id, widget, entry);
  PlaceObjectWidget(model, id, widget);
  if (object.kind == ObjectKind::Image)
    ShowObjectPicture(model, id, widget, mode, defaultPicture, entry);
  return widget;
}

void PlaceObjectWidget(const LayoutModel &model, int32_t id, QWidget *widget) {
  const LayoutObject &object = model.Object(id);
  if (object.kind == ObjectKind::TabSheet) return;  // its tab group lays it out
  const Rect &b = object.bounds;
  if (object.kind == ObjectKind::Label && widget->property(kShowsEntry).toBool()) {
    widget->move(b.left, b.top);
    widget->adjustSize();
    return;
  }
  widget->setGeometry(b.left, b.top, b.width, b.height);
}

namespace {

// Captions of group boxes and tabs treat "&" as the access-key marker; text taken from an
// entry is shown as it is.
QString CaptionText(const QString &text, bool fromEntry) {
  if (!fromEntry) return text;
  QString caption = text;
  caption.replace(u'&', QStringLiteral("&&"));
  return caption;
}

}  // namespace

void ShowObjectText(const LayoutModel &model, int32_t id, QWidget *widget,
                    const ShownEntry *entry) {
  const LayoutObject &object = model.Object(id);
  const FieldDef &attributes = model.Entry(id);
  const bool fromEntry = entry && attributes.DataField;
  if (object.kind == ObjectKind::MailButton) {
    widget->setToolTip(entry ? platform::ToQString(ComputeMailAddress(
                                   attributes.Value, attributes.DataField, entry->Line(),
                                   entry->entries->separator, entry->mailDomain))
                             : QString());
    return;
  }
  const QString text = platform::ToQString(
      fromEntry ? DisplayText(attributes.Value, true, entry->Line(), entry->entries->separator)
                : object.text);
  switch (object.kind) {
    case ObjectKind::Label: {
      // A field-number list is no caption: the card shows the entry's values there as written.
      auto *label = static_cast<platform::CardLabel *>(widget);
      label->SetCaption(text, !attributes.DataField);
      const bool wasEntry = label->property(kShowsEntry).toBool();
      if (wasEntry != fromEntry) label->setProperty(kShowsEntry, fromEntry);
      if (fromEntry) label->adjustSize();
      else if (wasEntry) PlaceObjectWidget(model, id, label);
      break;
    }
    case ObjectKind::Group:
      static_cast<QGroupBox *>(widget)->setTitle(CaptionText(text, fromEntry));
      break;
    case ObjectKind::Edit: {
      auto *field = static_cast<QLineEdit *>(widget);
      field->setText(text);
      field->setCursorPosition(0);
      break;
    }
    case ObjectKind::TabSheet: {
      auto *tabGroup = qobject_cast<QTabWidget *>(widget->parentWidget()->parentWidget());
      if (tabGroup) tabGroup->setTabText(tabGroup->indexOf(widget), CaptionText(text, fromEntry));
      break;
    }
    default:
      break;
  }
}

namespace {

// A decoded picture scaled to the size shown, as the card scales it once, so that painting
// copies pixels. The scaled pictures are kept (bounded, the least recently used going first)
// by the decoded picture and the size: a design with many images of one size showing the
// same photo, or a walk back to an entry shown before, scales it once.
QPixmap ScaledPicture(const QImage &picture, const QSize &size) {
  static QCache<QString, QPixmap> scaled(16 << 10);  // cost: kilobytes
  const QString key = QStringLiteral("%1/%2x%3")
                          .arg(picture.cacheKey())
                          .arg(size.width())
                          .arg(size.height());
  if (const QPixmap *kept = scaled.object(key)) return *kept;
  auto *pixmap = new QPixmap(QPixmap::fromImage(
      picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
  const QPixmap result = *pixmap;
  scaled.insert(key, pixmap, std::max<qsizetype>(1, size.width() * size.height() * 4 / 1024));
  return result;
}

}  // namespace

void ShowObjectPicture(const LayoutModel &model, int32_t id, QWidget *image, BuildMode mode,
                       const QPixmap &defaultPicture, const ShownEntry *entry) {
  auto *label = static_cast<QLabel *>(image);
  if (!entry) {
    label->setPixmap(defaultPicture);
    return;
  }
  const FieldDef &attributes = model.Entry(id);
  const std::string name =
      attributes.DataField
          ? DisplayText(attributes.Value, true, entry->Line(), entry->entries->separator)
          : std::string();
  // The card's attribute record of the image, as the viewer reads it from the layout.
  murel::FieldDef record;
  record.Value = attributes.Value;
  record.DefaultImageName = attributes.DefaultImageName;
  record.DataField = attributes.DataField;
  record.Frame = attributes.Frame;
  QImage picture;
  try {
    picture = platform::LoadPicture(platform::ResolvePictureFile(record, name, entry->pictures));
  } catch (const Error &) {
    // A damaged photo shows as a missing one does.
  }
  const QSize size = model.Bounds(id).width > 0 && model.Bounds(id).height > 0
                         ? QSize(model.Bounds(id).width, model.Bounds(id).height)
                         : QSize();
  if (picture.isNull() || size.isEmpty()) {
    if (mode == BuildMode::Design) label->setPixmap(defaultPicture);
    else label->clear();
    return;
  }
  label->setPixmap(ScaledPicture(picture, size));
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
