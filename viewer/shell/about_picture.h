#pragma once
// The picture that fills the About box, drawn at run time: a dark blue gradient with a
// light directory card on the left (its caption sits on the card, in black) and a
// magnifier over the card's corner.
#include <QPixmap>
#include <QSize>

namespace murel::viewer {

QPixmap AboutPicture(QSize size);

}  // namespace murel::viewer
