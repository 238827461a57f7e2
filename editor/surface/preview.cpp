// The preview window of the detail card.
#include "editor/surface/preview.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <algorithm>

#include "editor/surface/object_widgets.h"
#include "formats/display_text.h"
#include "formats/search_words.h"
#include "platform/qt_text.h"
#include "platform/widgets/card_widgets.h"

namespace murel::editor {

using namespace Qt::StringLiterals;

namespace {

// The bar beneath the card: as high as a field with its margins, and wide enough for its
// search field and status however narrow the card is.
constexpr int kBarHeight = 32;
// With entries the window is at least this wide, so a card 200 pixels wide still gets a 360-pixel
// window and a bar that fits its field and status.
constexpr int kBarMinWidth = 360;

// The note of a picture that finds no file, over the bottom of its image.
void ShowPictureNote(QWidget *image, const QString &note) {
  auto *label = new QLabel(note, image);
  label->setObjectName(u"PictureNote"_s);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
  palette.setColor(QPalette::WindowText, palette.color(QPalette::ToolTipText));
  label->setPalette(palette);
  // The label is as high as the wrapped note needs at the image's width, capped at the image's
  // height; e.g. an image 100 high whose note needs 40 gets the label at y 60, 40 high.
  const int height = std::min(image->height(), label->heightForWidth(image->width()));
  label->setGeometry(0, image->height() - height, image->width(), height);
  // The tooltip holds the whole note even when the label is cut off by the cap above.
  image->setToolTip(note);
}

}  // namespace

PreviewWindow::PreviewWindow(const LayoutModel &layout, QWidget *owner, const QFont &font,
                             const QPixmap &defaultPicture, const PictureNote &pictureNote,
                             const std::optional<ShownEntry> &entry)
    // Built from the records the writer produces, as the viewer builds its card from them.
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      card_(LayoutModel::FromRecords(layout.Records(), nullptr, LabelSizerFor(font))),
      defaultPicture_(defaultPicture),
      entry_(entry) {
  setObjectName(u"DETAILVIEW"_s);
  setFont(font);
  // With entries the bar adds kBarHeight under the card; e.g. a 300 by 400 card gives a 360 by 432
  // window.
  if (entry_)
    setFixedSize(std::max(card_.Width(), kBarMinWidth), card_.Height() + kBarHeight);
  else
    setFixedSize(card_.Width(), card_.Height());
  // Notes over missing pictures are shown only without entries; with entries an empty PictureNote
  // is passed down, so none is shown.
  Build(LayoutModel::kSurface, this, entry_ ? PictureNote() : pictureNote);
  // The frame is made after every object, so it covers the card's whole inner area.
  if (card_.Entry(LayoutModel::kSurface).Frame) {
    QFrame *frame = platform::NewCardFrame(this);
    frame->setObjectName(u"CardFrame"_s);
    frame->setGeometry(0, 0, card_.Width(), card_.Height());
    RaiseObjectWidget(frame, ObjectKind::Image);
  }
  // AddBar must run before ShowCurrent, which writes the status label that AddBar creates.
  if (entry_) AddBar();
  ShowCurrent();
  // The window is centred on the owner's screen, or the primary screen without an owner; with no
  // screen at all it keeps its place.
  QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
  if (screen) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
}

void PreviewWindow::Build(int32_t container, QWidget *containerWidget,
                          const PictureNote &pictureNote) {
  // Null without entries, which CreateObjectWidget receives as its entry and which keeps
  // entryObjects_ empty.
  const ShownEntry *entry = entry_ ? &*entry_ : nullptr;
  // Depth first: each container's children are built into its widget in creation order before its
  // next sibling is made.
  for (int32_t id : CreationOrder(card_, container)) {
    QWidget *widget = CreateObjectWidget(card_, id, containerWidget, BuildMode::Preview,
                                         defaultPicture_, entry);
    const ObjectKind kind = *card_.KindOf(id);
    if (kind != ObjectKind::TabSheet) MarkObjectWidget(widget, kind);
    const FieldDef &attributes = card_.Entry(id);
    // Only these controls show something of the entry; ShowCurrent refreshes exactly this list for
    // each entry shown.
    if (entry && (attributes.DataField || kind == ObjectKind::Image || kind == ObjectKind::MailButton))
      entryObjects_.emplace_back(id, widget);
    if (kind == ObjectKind::Image && pictureNote)
      if (const std::optional<QString> note = pictureNote(attributes)) ShowPictureNote(widget, *note);
    if (kind == ObjectKind::Image && attributes.Frame) {
      // A lowered ring 2 pixels outside the picture, created right after it: above it and
      // beneath the graphic controls placed later.
      QFrame *bevel = platform::NewImageBevel(containerWidget);
      bevel->setObjectName(u"BVL_"_s + platform::ToQString(attributes.ObjectName));
      bevel->setGeometry(widget->geometry().adjusted(-2, -2, 2, 2));
      MarkObjectWidget(bevel, ObjectKind::Image);
    }
    // The children go into the container's own widget, after the bevel, so they are created above
    // it.
    if (IsContainerKind(kind)) Build(id, widget, pictureNote);
    if (kind == ObjectKind::Page) {
      auto *tabGroup = static_cast<QTabWidget *>(widget);
      // Set after the recursion above has added the pages, so the tab group opens on its first
      // page.
      tabGroup->setCurrentIndex(0);
      if (attributes.Frame) platform::SetFlatTabs(tabGroup);
    }
  }
}

void PreviewWindow::AddBar() {
  auto *bar = new QWidget(this);
  bar->setObjectName(u"PreviewBar"_s);
  // The bar spans the window's width, which with entries is at least kBarMinWidth even under a
  // narrower card.
  bar->setGeometry(0, card_.Height(), width(), kBarHeight);
  auto *layout = new QHBoxLayout(bar);
  layout->setContentsMargins(6, 4, 6, 4);
  search_ = new QLineEdit(bar);
  search_->setObjectName(u"PreviewSearch"_s);
  search_->setPlaceholderText(tr("Find an entry (Ctrl+F)"));
  search_->setAccessibleName(tr("Find an entry"));
  search_->setClearButtonEnabled(true);
  status_ = new QLabel(bar);
  status_->setObjectName(u"PreviewStatus"_s);
  status_->setTextFormat(Qt::PlainText);
  layout->addWidget(search_, 1);
  layout->addWidget(status_);
  // Enter searches from the entry after the one shown, so pressing it again walks on to the next
  // match.
  connect(search_, &QLineEdit::returnPressed, this, [this] { FindNext(search_->text()); });
  auto *find = new QShortcut(QKeySequence::Find, this);
  connect(find, &QShortcut::activated, this, [this] {
    search_->setFocus(Qt::ShortcutFocusReason);
    search_->selectAll();
  });
  search_->setFocus();
}

void PreviewWindow::ShowCurrent() {
  const FieldDef &root = card_.Entry(LayoutModel::kSurface);
  if (!entry_) {
    setWindowTitle(platform::ToQString(root.Value));
    return;
  }
  const ShownEntry &entry = *entry_;
  // The caption is entry 0's Value made into display text with the shown entry's line and the
  // entries' separator.
  setWindowTitle(platform::ToQString(
      DisplayText(root.Value, root.DataField, entry.Line(), entry.entries->separator)));
  // Images get their picture for the entry; every other kept control gets its text.
  for (const auto &[id, widget] : entryObjects_) {
    if (card_.KindOf(id) == ObjectKind::Image)
      ShowObjectPicture(card_, id, widget, BuildMode::Preview, defaultPicture_, &entry);
    else
      ShowObjectText(card_, id, widget, &entry);
  }
  const QLocale locale;
  // The index is zero-based, the status one-based and locale-formatted; index 11 of 2047 entries
  // reads as entry 12.
  status_->setText(tr("Entry %1 of %2")
                       .arg(locale.toString(qulonglong(entry.index + 1)),
                            locale.toString(qulonglong(entry.Count()))));
}

bool PreviewWindow::ShowEntryAt(size_t index) {
  // An index past the last entry changes nothing, which is how Down on the last entry stops.
  if (!entry_ || index >= entry_->Count()) return false;
  entry_->index = index;
  ShowCurrent();
  return true;
}

bool PreviewWindow::FindNext(const QString &text) {
  if (!entry_) return false;
  const std::vector<std::string> words = SplitSearchWords(platform::FromQString(text));
  const size_t count = entry_->Count();
  const LineList &lines = entry_->entries->lines;
  // Without words the loop is skipped and only the status below changes.
  if (!words.empty()) {
    for (size_t step = 1; step <= count; ++step) {
      // The walk wraps and checks the shown entry last; with 5 entries and index 3 it tries 4, 0,
      // 1, 2, 3. With no entries the loop never runs.
      const size_t at = (entry_->index + step) % count;
      if (LineHoldsWords(lines[at], words)) return ShowEntryAt(at);
    }
  }
  // The entry shown stays; only the status says why.
  status_->setText(text.trimmed().isEmpty() ? tr("Type words to find an entry.")
                                            : tr("No entry holds %1.").arg(text));
  return false;
}

void PreviewWindow::keyPressEvent(QKeyEvent *event) {
  if (entry_ && event->modifiers() == Qt::NoModifier) {
    if (event->key() == Qt::Key_Up) {
      // Up on the first entry is taken without effect rather than passed on.
      if (entry_->index > 0) ShowEntryAt(entry_->index - 1);
      return;
    }
    if (event->key() == Qt::Key_Down) {
      ShowEntryAt(entry_->index + 1);
      return;
    }
  }
  // Keys with modifiers, other keys and all keys without entries get the dialog's own handling.
  QDialog::keyPressEvent(event);
}

std::unique_ptr<QDialog> BuildPreview(const LayoutModel &layout, QWidget *owner, const QFont &font,
                                      const QPixmap &defaultPicture,
                                      const PictureNote &pictureNote,
                                      const std::optional<ShownEntry> &entry) {
  // The caller owns the window through the returned pointer.
  return std::make_unique<PreviewWindow>(layout, owner, font, defaultPicture, pictureNote, entry);
}

}  // namespace murel::editor
