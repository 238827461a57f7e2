#pragma once
// The preview of the detail card: a passive copy built from the layout records the
// layout writer produces, in a window of its own.
#include <QDialog>
#include <QPixmap>
#include <memory>

#include "editor/surface/layout_model.h"

namespace murel::editor {

// The window "DETAILVIEW" with the card's inner size, the objects of the layout, the card
// frame when entry 0's Frame is set, and entry 0's Value as its caption; centred on the
// screen of owner, in the card font. The layout itself is not touched.
std::unique_ptr<QDialog> BuildPreview(const LayoutModel &layout, QWidget *owner, const QFont &font,
                                      const QPixmap &defaultPicture);

}  // namespace murel::editor
