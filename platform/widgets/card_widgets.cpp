// The plain controls of a card and their look.
#include "platform/widgets/card_widgets.h"

#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

namespace murel::platform {

using namespace Qt::StringLiterals;

namespace {

// The caption starts this many pixels from the group's left edge, and its width is capped so that
// it ends at the right edge.
constexpr int kCaptionIndent = 8;

// Text flags that draw (or hide) the underline of an access key, as the style wants.
int AccessKeyFlags(const QWidget *widget) {
  // With the hint off, TextHideMnemonic still treats "&" as the access-key mark and "&&" as one
  // ampersand, but leaves out the underline.
  return widget->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, widget)
             ? Qt::TextShowMnemonic
             : Qt::TextShowMnemonic | Qt::TextHideMnemonic;
}

// Paints the whole group box itself instead of the style's group frame, so the frame and caption
// sit where card layouts expect them.
class CardGroupBox : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;

 protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    const QFontMetrics metrics = fontMetrics();
    // The frame's top line runs through the caption's middle: a 13-pixel line height gives 13 / 2
    // - 1 = 5. The rectangle is two pixels short in width and height so that the light copy
    // shifted by (1, 1) still fits inside the widget.
    const int top = GroupFrameTop(metrics);
    // An etched line: dark, with a light line one pixel inside and below it.
    const QRect frame(0, top, width() - 2, height() - top - 2);
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(frame);
    p.setPen(palette().color(QPalette::Light));
    p.drawRect(frame.translated(1, 1));

    const QString caption = title();
    // Without a caption only the etched frame is drawn.
    if (caption.isEmpty()) return;
    const int flags = AccessKeyFlags(this);
    const QSize size = metrics.size(flags, caption);
    const QRect text(kCaptionIndent, 0, std::min(size.width(), width() - kCaptionIndent),
                     metrics.height());
    // Blanks the frame's top line behind the caption with the group's own background before the
    // text goes on top.
    p.fillRect(text, palette().brush(backgroundRole()));
    style()->drawItemText(&p, text, int(Qt::AlignLeft | Qt::AlignTop) | flags, palette(),
                          isEnabled(), caption, foregroundRole());
  }
};

}  // namespace

// Plain text, so a caption or entry text is never read as markup.
CardLabel::CardLabel(QWidget *parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

// The flag is stored before setText so that the size hints below already measure by the new rule.
// updateGeometry lets the layout fetch those changed hints.
void CardLabel::SetCaption(const QString &text, bool accessKey) {
  accessKey_ = accessKey;
  setText(text);
  updateGeometry();
  update();
}

// Zero flags measure and draw the text exactly as written, "&" included.
int CardLabel::TextFlags() const { return accessKey_ ? AccessKeyFlags(this) : 0; }

// With the mnemonic flags, the "&" marks take no width. The contents margins are then added around
// the measured text.
QSize CardLabel::sizeHint() const {
  if (!accessKey_) return QLabel::sizeHint();
  const QMargins m = contentsMargins();
  return fontMetrics().size(TextFlags(), text()).grownBy(m);
}

// With an access key the minimum equals the full text size, so a layout never squeezes the
// caption.
QSize CardLabel::minimumSizeHint() const {
  return accessKey_ ? sizeHint() : QLabel::minimumSizeHint();
}

// QLabel would show "&" literally, so an access-key caption is drawn by the style with the label's
// alignment.
void CardLabel::paintEvent(QPaintEvent *event) {
  if (!accessKey_) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter p(this);
  style()->drawItemText(&p, contentsRect(), int(alignment()) | TextFlags(), palette(),
                        isEnabled(), text(), foregroundRole());
}

// Integer division: a 14-pixel line height gives 14 / 2 - 1 = 6.
int GroupFrameTop(const QFontMetrics &metrics) { return metrics.height() / 2 - 1; }

QGroupBox *NewGroupBox(QWidget *parent) {
  auto *group = new CardGroupBox(parent);
  // The group box is opaque, which also makes the caption's background fill match the group's.
  group->setAutoFillBackground(true);
  return group;
}

QFrame *NewImageBevel(QWidget *parent) {
  auto *bevel = new QFrame(parent);
  bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  bevel->setLineWidth(1);
  // Mouse events pass through to the widget beneath, so the bevel cannot steal clicks.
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
  // Opaque, so the panel hides whatever lies behind it.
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
  // With a one-pixel pen this covers pixels 1 to 14 across and 3 to 12 down, inside the 16x16
  // image.
  p.drawRect(1, 3, 13, 9);
  // Flap: two lines from the upper corners meeting in the middle.
  p.setPen(QColor(0x70, 0x70, 0x78));
  p.drawLine(2, 4, 7, 8);
  p.drawLine(8, 8, 13, 4);
  // Fold lines to the lower corners.
  p.setPen(QColor(0xB0, 0xB0, 0xB8));
  p.drawLine(2, 11, 5, 8);
  p.drawLine(13, 11, 10, 8);
  // The painter is ended so that all drawing has reached the image before it is returned.
  p.end();
  return glyph;
}

QToolButton *NewMailButton(QWidget *parent) {
  auto *button = new QToolButton(parent);
  button->setAutoRaise(true);
  button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  button->setIcon(QIcon(QPixmap::fromImage(MailGlyph())));
  button->setIconSize(QSize(16, 16));
  // A click does not take the focus away from the field being edited.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

QFont CardFont() {
  QFont font = QGuiApplication::font();
  // Only the point size changes; family and other settings come from the application font.
  font.setPointSize(8);
  return font;
}

void SetFlatTabs(QTabWidget *tabGroup) {
  tabGroup->setDocumentMode(true);
  // No base line under the tabs, so only the tabs themselves show.
  tabGroup->tabBar()->setDrawBase(false);
  // Each tab keeps a transparent 1-pixel border, so the borders of hover and selection never
  // change its size. On hover the light top-left and dark bottom-right edges look raised. The
  // selected tab swaps them to look pressed, on a midlight background.
  tabGroup->tabBar()->setStyleSheet(
      u"QTabBar::tab { background: transparent; border: 1px solid transparent;"
      " padding: 3px 10px; margin: 2px 2px 2px 0px; }"
      "QTabBar::tab:hover { border-color: palette(light) palette(dark) palette(dark)"
      " palette(light); }"
      "QTabBar::tab:selected { background: palette(midlight);"
      " border-color: palette(dark) palette(light) palette(light) palette(dark); }"_s);
}

}  // namespace murel::platform
