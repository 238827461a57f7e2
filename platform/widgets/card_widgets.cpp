// The plain controls of a card and their look.
#include "platform/widgets/card_widgets.h"

#include <QFrame>
#include <QGuiApplication>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace murel::platform {

using namespace Qt::StringLiterals;

QFrame *NewImageBevel(QWidget *parent) {
  auto *bevel = new QFrame(parent);
  bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  bevel->setLineWidth(1);
  bevel->setAttribute(Qt::WA_TransparentForMouseEvents);
  return bevel;
}

QFrame *NewCardFrame(QWidget *parent) {
  auto *frame = new QFrame(parent);
  frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
  frame->setLineWidth(1);
  frame->setMidLineWidth(0);
  frame->setAttribute(Qt::WA_TransparentForMouseEvents);
  return frame;
}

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
  const QColor outline(0x40, 0x40, 0x48);
  // Envelope body.
  p.setPen(outline);
  p.setBrush(QColor(0xFF, 0xFC, 0xE8));
  p.drawRect(1, 3, 13, 9);
  // Flap: two lines from the upper corners meeting in the middle.
  p.setPen(QColor(0x70, 0x70, 0x78));
  p.drawLine(2, 4, 7, 8);
  p.drawLine(8, 8, 13, 4);
  // Fold lines to the lower corners.
  p.setPen(QColor(0xB0, 0xB0, 0xB8));
  p.drawLine(2, 11, 5, 8);
  p.drawLine(13, 11, 10, 8);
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

QFont CardFont() {
  QFont font = QGuiApplication::font();
  font.setPointSize(8);
  return font;
}

void SetFlatTabs(QTabWidget *tabGroup) {
  tabGroup->setDocumentMode(true);
  tabGroup->tabBar()->setDrawBase(false);
  tabGroup->tabBar()->setStyleSheet(
      u"QTabBar::tab { background: transparent; border: 1px solid transparent;"
      " padding: 3px 10px; margin: 2px 2px 2px 0px; }"
      "QTabBar::tab:hover { border-color: palette(light) palette(dark) palette(dark)"
      " palette(light); }"
      "QTabBar::tab:selected { background: palette(midlight);"
      " border-color: palette(dark) palette(light) palette(light) palette(dark); }"_s);
}

}  // namespace murel::platform
