// The preview window of the detail card.
#include "editor/surface/preview.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTabWidget>
#include <algorithm>

#include "editor/surface/object_widgets.h"
#include "platform/qt_text.h"
#include "platform/widgets/card_widgets.h"

namespace murel::editor {

using namespace Qt::StringLiterals;

namespace {

// The note of a picture that finds no file, over the bottom of its image.
void ShowPictureNote(QWidget *image, const QString &note) {
  auto *label = new QLabel(note, image);
  label->setObjectName(u"PictureNote"_s);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
  palette.setColor(QPalette::WindowText, palette.color(QPalette::ToolTipText));
  label->setPalette(palette);
  const int height = std::min(image->height(), label->heightForWidth(image->width()));
  label->setGeometry(0, image->height() - height, image->width(), height);
  image->setToolTip(note);
}

void Build(const LayoutModel &layout, int32_t container, QWidget *containerWidget,
           const QPixmap &defaultPicture, const PictureNote &pictureNote) {
  for (int32_t id : CreationOrder(layout, container)) {
    QWidget *widget =
        CreateObjectWidget(layout, id, containerWidget, BuildMode::Preview, defaultPicture);
    const ObjectKind kind = *layout.KindOf(id);
    if (kind != ObjectKind::TabSheet) MarkObjectWidget(widget, kind);
    const FieldDef &entry = layout.Entry(id);
    if (kind == ObjectKind::Image && pictureNote)
      if (const std::optional<QString> note = pictureNote(entry)) ShowPictureNote(widget, *note);
    if (kind == ObjectKind::Image && entry.Frame) {
      // A lowered ring 2 pixels outside the picture, created right after it: above it and
      // beneath the graphic controls placed later.
      QFrame *bevel = platform::NewImageBevel(containerWidget);
      bevel->setObjectName(u"BVL_"_s + platform::ToQString(entry.ObjectName));
      bevel->setGeometry(widget->geometry().adjusted(-2, -2, 2, 2));
      MarkObjectWidget(bevel, ObjectKind::Image);
    }
    if (IsContainerKind(kind)) Build(layout, id, widget, defaultPicture, pictureNote);
    if (kind == ObjectKind::Page) {
      auto *tabGroup = static_cast<QTabWidget *>(widget);
      tabGroup->setCurrentIndex(0);
      if (entry.Frame) platform::SetFlatTabs(tabGroup);
    }
  }
}

}  // namespace

std::unique_ptr<QDialog> BuildPreview(const LayoutModel &layout, QWidget *owner, const QFont &font,
                                      const QPixmap &defaultPicture,
                                      const PictureNote &pictureNote) {
  // Built from the records the writer produces, as the viewer builds its card from them.
  const LayoutModel card = LayoutModel::FromRecords(layout.Records(), nullptr, LabelSizerFor(font));
  auto window = std::make_unique<QDialog>(owner);
  window->setObjectName(u"DETAILVIEW"_s);
  window->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint);
  window->setFont(font);
  window->setFixedSize(card.Width(), card.Height());
  Build(card, LayoutModel::kSurface, window.get(), defaultPicture, pictureNote);
  if (card.Entry(LayoutModel::kSurface).Frame) {
    QFrame *frame = platform::NewCardFrame(window.get());
    frame->setObjectName(u"CardFrame"_s);
    frame->setGeometry(window->rect());
    RaiseObjectWidget(frame, ObjectKind::Image);
  }
  window->setWindowTitle(platform::ToQString(card.Entry(LayoutModel::kSurface).Value));
  QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
  if (screen) {
    const QRect area = screen->availableGeometry();
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
  }
  return window;
}

}  // namespace murel::editor
