// The editor's About box and its picture: a dark blue field with the outline of a detail
// card being laid out on a grid.
#include "editor/dialogs/about_box.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

#include "editor/editor_look.h"

namespace murel::editor {

// Draws into an image of the dialog's client size. The gradient fill paints every pixel first,
// because a new QImage's content is undefined.
QImage AboutPicture() {
  QImage image(474, 282, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 282);
  sky.setColorAt(0, QColor(0x1d, 0x3a, 0x5f));
  sky.setColorAt(1, QColor(0x07, 0x12, 0x24));
  p.fillRect(image.rect(), sky);

  // A design grid on the left, a card with a photo, labels and fields on it.
  p.setPen(QColor(0x2f, 0x52, 0x7c));
  // Grid lines every 12 pixels: verticals at x 16 to 244, horizontals at y 120 to 252.
  for (int x = 16; x < 250; x += 12) p.drawLine(x, 120, x, 262);
  for (int y = 120; y < 264; y += 12) p.drawLine(16, y, 244, y);
  const QRect card(28, 130, 204, 120);
  p.fillRect(card, QColor(0xd4, 0xd0, 0xc8));
  p.setPen(QColor(0x80, 0x80, 0x80));
  // An inner frame 4 pixels inside the card's edge.
  p.drawRect(card.adjusted(4, 4, -5, -5));
  p.fillRect(QRect(40, 142, 48, 62), QColor(0xa8, 0xb4, 0xc0));
  p.setBrush(QColor(0x70, 0x80, 0x90));
  p.setPen(Qt::NoPen);
  // Head and shoulders on the photo: a circle and the upper half of an ellipse, with angles in
  // sixteenths of a degree.
  p.drawEllipse(QPoint(64, 164), 11, 11);
  p.drawPie(QRect(46, 178, 36, 40), 0, 180 * 16);
  p.setBrush(Qt::white);
  p.setPen(QColor(0x80, 0x80, 0x80));
  // Three rows 24 pixels apart, each a dark label bar above a white field.
  for (int row = 0; row < 3; ++row) {
    p.fillRect(QRect(100, 146 + row * 24, 40, 6), QColor(0x60, 0x60, 0x60));
    p.drawRect(QRect(100, 155 + row * 24, 118, 10));
  }
  // The drag handle of the object being placed.
  p.setPen(QPen(QColor(0xff, 0xc0, 0x40), 1, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  // Lies 2 pixels outside the first row's field (100,155, 118 x 10) on every side.
  p.drawRect(QRect(98, 153, 122, 14));

  // Title band.
  QFont title(QStringLiteral("DejaVu Sans"));
  title.setPixelSize(40);
  title.setBold(true);
  p.setFont(title);
  p.setPen(QColor(0xe8, 0xf0, 0xff));
  p.drawText(QRect(0, 14, 474, 50), Qt::AlignCenter, QStringLiteral("Murel"));
  p.fillRect(QRect(60, 66, 354, 2), QColor(0xff, 0xc0, 0x40));
  return image;
}

TForm5::TForm5(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TForm5"));
  setWindowTitle(tr("About"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
  SetFixedClient(this, 474, 282);

  auto *picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("Image1"));
  picture->setGeometry(0, 0, 474, 282);
  // The picture label is created first, so the labels made after it lie above it.
  picture->setPixmap(QPixmap::fromImage(AboutPicture()));

  QFont bold = EditorFont();
  bold.setBold(true);
  auto label = [&](const char *name, const QString &text, QRect at, const QColor &colour,
                   Qt::Alignment align) {
    auto *l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    l->setFont(bold);
    l->setGeometry(at);
    l->setAlignment(align | Qt::AlignVCenter);
    // A transparent background lets the picture show around the text.
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
  };
  label("Label1", tr("Application:"), {200, 80, 90, 14}, QColor(0xff, 0xc0, 0x40), Qt::AlignRight);
  label("Label2", tr("Murel ( Editor )"), {297, 80, 160, 14}, Qt::white, Qt::AlignLeft);
  label("Label3", tr("Version %1").arg(QStringLiteral("1.0(build3)")), {297, 96, 160, 14},
        Qt::white, Qt::AlignLeft);
}

}  // namespace murel::editor
