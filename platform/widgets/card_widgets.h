#pragma once
// The plain controls a detail card is made of, set up with the card's look; the viewer's
// card and the editor's design surface both build from them.
#include <QFont>
#include <QImage>

class QFrame;
class QTabWidget;
class QToolButton;
class QWidget;

namespace murel::platform {

// The frame bevel of an image: a lowered one-line box. Decoration only: it never takes
// mouse clicks, so it cannot cover a button beneath it.
QFrame *NewImageBevel(QWidget *parent);

// The card frame: a lowered (etched) frame line around the whole client area.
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
