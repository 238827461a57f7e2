#include "viewer/shell/about_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace murel::viewer {

namespace {

// The directory card on the left; its body is light so that a black caption reads on it.
void DrawCard(QPainter &p, const QRectF &card) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 110));  // shadow
  p.drawRoundedRect(card.translated(5, 6), 8, 8);

  p.setPen(QPen(QColor(24, 48, 92), 1.5));
  p.setBrush(QColor(246, 243, 234));
  p.drawRoundedRect(card, 8, 8);

  // Header stripe across the top of the card.
  QPainterPath header;
  header.addRoundedRect(card, 8, 8);
  QPainterPath band;
  band.addRect(QRectF(card.left(), card.top(), card.width(), 26));
  p.setPen(Qt::NoPen);
  QLinearGradient stripe(card.topLeft(), card.topRight());
  stripe.setColorAt(0, QColor(30, 96, 190));
  stripe.setColorAt(1, QColor(60, 140, 225));
  p.setBrush(stripe);
  p.drawPath(header.intersected(band));
  p.setBrush(QColor(255, 255, 255, 200));
  for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(card.right() - 14 - 11 * i, card.top() + 13), 3, 3);

  // A photo: a head and shoulders on a pale blue field.
  const QRectF photo(card.left() + 12, card.top() + 40, 54, 66);
  p.setBrush(QColor(150, 175, 210));
  p.drawRect(photo);
  p.setBrush(QColor(246, 243, 234));
  p.drawEllipse(QPointF(photo.center().x(), photo.top() + 24), 12, 13);
  p.drawRoundedRect(QRectF(photo.left() + 9, photo.top() + 40, photo.width() - 18, 30), 12, 12);

  // Lines of text under the caption row, and a signature line at the bottom.
  p.setBrush(QColor(120, 128, 145));
  const qreal textLeft = card.left() + 84;
  for (int i = 0; i < 4; ++i)
    p.drawRoundedRect(QRectF(textLeft, card.top() + 66 + 14 * i, 70 - 14 * (i % 2), 5), 2, 2);
  p.setBrush(QColor(190, 195, 205));
  p.drawRoundedRect(QRectF(card.left() + 12, card.bottom() - 24, card.width() - 24, 4), 2, 2);
}

void DrawMagnifier(QPainter &p, QPointF centre, qreal radius) {
  const qreal handle = radius * 0.72;
  const QPointF from = centre + QPointF(handle, handle);
  const QPointF to = centre + QPointF(radius * 1.65, radius * 1.65);
  p.setPen(QPen(QColor(15, 15, 20), 13, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(from, to);
  p.setPen(QPen(QColor(90, 96, 110), 5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(from + QPointF(6, 6), to - QPointF(2, 2));

  QRadialGradient glass(centre - QPointF(radius / 3, radius / 3), radius * 1.2);
  glass.setColorAt(0, QColor(255, 255, 255, 120));
  glass.setColorAt(1, QColor(120, 180, 240, 70));
  p.setBrush(glass);
  p.setPen(QPen(QColor(200, 205, 215), 7));
  p.drawEllipse(centre, radius, radius);
  p.setPen(QPen(QColor(40, 44, 52), 2));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(centre, radius + 3.5, radius + 3.5);
}

}  // namespace

QPixmap AboutPicture(QSize size) {
  QPixmap picture(size);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);

  // Night-blue sky fading to black, with a soft glow behind the program's name.
  QLinearGradient sky(0, 0, size.width(), size.height());
  sky.setColorAt(0, QColor(16, 36, 72));
  sky.setColorAt(0.55, QColor(6, 14, 32));
  sky.setColorAt(1, QColor(0, 0, 0));
  p.fillRect(picture.rect(), sky);
  QRadialGradient glow(QPointF(350, 105), 150);
  glow.setColorAt(0, QColor(40, 90, 170, 120));
  glow.setColorAt(1, QColor(40, 90, 170, 0));
  p.fillRect(picture.rect(), glow);

  // A quiet grid of dots on the right, like entries in a list.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 28));
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 12; ++col)
      p.drawEllipse(QPointF(300 + col * 13, 200 + row * 13), 1.6, 1.6);

  // A thin rule between the picture and the texts.
  p.setPen(QPen(QColor(255, 255, 255, 60), 1));
  p.drawLine(QPointF(280.5, 70), QPointF(280.5, 180));

  DrawCard(p, QRectF(26, 36, 170, 170));
  DrawMagnifier(p, QPointF(186, 184), 34);
  return picture;
}

}  // namespace murel::viewer
