#pragma once
// The plain controls a detail card is made of, set up with the card's look; the viewer's
// card and the editor's design surface both build from them.
#include <QFont>
#include <QImage>
#include <QLabel>

class QFrame;
class QGroupBox;
class QTabWidget;
class QToolButton;
class QWidget;

namespace murel::platform {

// A label of a card: transparent, shows plain text (never markup). A caption typed into
// the layout follows the rule of group box and tab captions: "&" marks the next letter as
// the access key (underlined where the style shows access keys) and "&&" shows one
// ampersand. A text taken from an entry is shown exactly as written.
class CardLabel : public QLabel {
 public:
  explicit CardLabel(QWidget *parent);
  void SetCaption(const QString &text, bool accessKey);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  int TextFlags() const;
  bool accessKey_ = false;
};

// A group box as card layouts are designed for: the frame's top line runs through the
// middle of the caption's text line, the caption is indented 8 pixels and blanks the frame
// behind it, so that objects placed a few pixels below the group's top sit inside the
// frame. "&" in the caption marks the access key.
QGroupBox *NewGroupBox(QWidget *parent);

// Where the frame's top line of a group box lies, in pixels below the group's top.
int GroupFrameTop(const QFontMetrics &metrics);

// The frame bevel of an image: a lowered one-line box. Decoration only: it never takes
// mouse clicks, so it cannot cover a button beneath it.
QFrame *NewImageBevel(QWidget *parent);

// The card frame: a lowered (etched) frame line around the whole inner area.
QFrame *NewCardFrame(QWidget *parent);

// A panel: opaque, outer bevel lowered, inner bevel raised, no caption.
QFrame *NewPanel(QWidget *parent);

// A flat button showing the 16x16 mail glyph and no caption; never takes the focus.
QToolButton *NewMailButton(QWidget *parent);

// The envelope glyph (16x16, transparent background).
QImage MailGlyph();

// The dialog font of a card, with which a field is one 21-pixel text line.
QFont CardFont();

// Draws the tabs of a tab group as flat buttons, the shown tab pressed.
void SetFlatTabs(QTabWidget *tabGroup);

}  // namespace murel::platform
