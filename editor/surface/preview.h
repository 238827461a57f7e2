#pragma once
// The preview of the detail card: a passive copy built from the layout records the
// layout writer produces, in a window of its own. With the entries of the data file it is
// the card the viewer shows for one entry, with a walk through the entries beneath it.
#include <QDialog>
#include <QPixmap>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "editor/entries/entries.h"
#include "editor/surface/layout_model.h"

class QLabel;
class QLineEdit;

namespace murel::editor {

// An image whose picture name finds no file: the note to show over it.
using PictureNote = std::function<std::optional<QString>(const FieldDef &image)>;

// The window "DETAILVIEW": the objects of a layout as the card shows them, the card frame
// when entry 0's Frame is set, centred on the screen of its owner, in the card font.
//
// Without an entry: the card's inner size, entry 0's Value as its caption, the field
// numbers in the fields, the default picture in images, and the note of pictureNote over
// an image whose picture name finds no file.
//
// With an entry: what the viewer's card shows for it (display texts, pictures, mail
// addresses, the caption), and beneath the card the bar PreviewBar: the search field
// PreviewSearch (Ctrl+F reaches it, Enter finds the next entry that holds its words, as
// the viewer's free-text search matches them) and PreviewStatus, "Entry 12 of 2 047".
// Up and Down show the previous and the next entry.
class PreviewWindow : public QDialog {
  Q_OBJECT

 public:
  PreviewWindow(const LayoutModel &layout, QWidget *owner, const QFont &font,
                const QPixmap &defaultPicture, const PictureNote &pictureNote,
                const std::optional<ShownEntry> &entry);

  // The entry shown (nothing without entries).
  const std::optional<ShownEntry> &Entry() const { return entry_; }
  // Shows another entry (index within the entries); false when there is none there.
  bool ShowEntryAt(size_t index);
  // The next entry after the one shown whose line holds every word of text, from the
  // start again after the last; false, with the status saying so, when none does.
  bool FindNext(const QString &text);
  QLineEdit *SearchField() const { return search_; }
  QLabel *StatusLabel() const { return status_; }

 protected:
  void keyPressEvent(QKeyEvent *event) override;

 private:
  void Build(int32_t container, QWidget *containerWidget, const PictureNote &pictureNote);
  void AddBar();
  void ShowCurrent();

  LayoutModel card_;
  QPixmap defaultPicture_;
  std::optional<ShownEntry> entry_;
  // The controls that show something of the entry.
  std::vector<std::pair<int32_t, QWidget *>> entryObjects_;
  QLineEdit *search_ = nullptr;
  QLabel *status_ = nullptr;
};

std::unique_ptr<QDialog> BuildPreview(const LayoutModel &layout, QWidget *owner, const QFont &font,
                                      const QPixmap &defaultPicture,
                                      const PictureNote &pictureNote = {},
                                      const std::optional<ShownEntry> &entry = std::nullopt);

}  // namespace murel::editor
