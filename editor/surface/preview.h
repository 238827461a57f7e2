#pragma once
// The preview of the detail card: a passive copy built from the layout records the
// layout writer produces, in a window of its own.
#include <QDialog>
#include <QPixmap>
#include <functional>
#include <memory>
#include <optional>

#include "editor/surface/layout_model.h"

namespace murel::editor {

// The window "DETAILVIEW" with the card's inner size, the objects of the layout, the card
// frame when entry 0's Frame is set, and entry 0's Value as its caption; centred on the
// screen of owner, in the card font. The layout itself is not touched. An image whose
// picture name pictureNote finds no file for shows that note over its picture.
using PictureNote = std::function<std::optional<QString>(const FieldDef &image)>;
std::unique_ptr<QDialog> BuildPreview(const LayoutModel &layout, QWidget *owner, const QFont &font,
                                      const QPixmap &defaultPicture,
                                      const PictureNote &pictureNote = {});

}  // namespace murel::editor
