#pragma once
// The controls of layout objects, made with the card's own controls so that the design
// surface and the preview look like the card the viewer shows.
#include <QFont>
#include <QPixmap>
#include <cstdint>
#include <vector>

#include "editor/entries/entries.h"
#include "editor/surface/layout_model.h"

class QWidget;

namespace murel::editor {

// Design mode: objects the user edits (labels transparent, fields enabled and read-only).
// Preview mode: a passive card (labels opaque, fields disabled so their text shows greyed,
// framed images ringed by a bevel, flat tabs where the tab group's Frame is set).
enum class BuildMode { Design, Preview };

// Creates the control of object id inside the control of its container (a tab page is
// appended to its tab group's control), placed by the model's bounds and showing its text,
// or, with entry, what the card shows for that entry.
QWidget *CreateObjectWidget(const LayoutModel &model, int32_t id, QWidget *container,
                            BuildMode mode, const QPixmap &defaultPicture,
                            const ShownEntry *entry = nullptr);

// Puts a control at the model's bounds of its object (tab pages are laid out by their tab
// group; a label showing an entry's text takes that text's size) and shows the object's
// display text.
void PlaceObjectWidget(const LayoutModel &model, int32_t id, QWidget *widget);
// Without entry: the object's text as designed (field numbers for a data field). With
// entry: the display text the card shows for that entry, and a mail button's address as
// its tooltip.
void ShowObjectText(const LayoutModel &model, int32_t id, QWidget *widget,
                    const ShownEntry *entry = nullptr);
// An image's picture: without entry, defaultPicture; with entry, the picture the card shows
// for it, scaled to the image's size. An image that finds none shows defaultPicture while
// designing and nothing in the preview, as on the card.
void ShowObjectPicture(const LayoutModel &model, int32_t id, QWidget *image, BuildMode mode,
                       const QPixmap &defaultPicture, const ShownEntry *entry);

// The size a label control takes for a text in this font.
LayoutModel::LabelSizer LabelSizerFor(const QFont &font);

// Raises a new control above its siblings the way the card stacks them.
void RaiseObjectWidget(QWidget *widget, ObjectKind kind);

// The children of a container in the order a builder of the whole layout creates their
// controls: the graphic ones (labels, images, mail buttons) first, then the others, each
// in the order added. Created so, they lie as RaiseObjectWidget would put them, and
// MarkObjectWidget marks them without the sibling scan of raising each one (which makes
// building a container of many objects quadratic).
std::vector<int32_t> CreationOrder(const LayoutModel &model, int32_t container);
void MarkObjectWidget(QWidget *widget, ObjectKind kind);

}  // namespace murel::editor
