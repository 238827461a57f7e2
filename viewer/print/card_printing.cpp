/*
 * Turns the open card's controls into a printable sheet and sends it to a printer or a PDF file.
 * ReadCardSheet walks the card's object tree through SheetReader, copying each control's geometry,
 * pixel font, text and picture into SheetItem records, with each tab group unrolled into one item
 * per tab. CardPrinting puts two actions on the card, and each reads a fresh sheet when triggered.
 * Printing asks for a printer through the replaceable askPrinter and hands the sheet to CardPrint;
 * saving asks for a file name and hands the sheet to WriteCardPdf.
 */
#include "viewer/print/card_printing.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

#include "formats/error.h"
#include "platform/dialogs.h"
#include "platform/qt_text.h"
#include "platform/translations.h"
#include "platform/widgets/wait_cursor.h"
#include "viewer/card/card_window.h"
#include "platform/pictures/picture_files.h"
#include "viewer/print/list_print.h"

using namespace Qt::StringLiterals;

namespace murel::viewer {

namespace {

// A caption as it reads: "&" marks the access key, "&&" is an ampersand.
QString WithoutAccessKey(const QString &caption) {
  // Each "&" with a character after it is dropped and that character is kept as it is, so "Save &&
  // &Exit" reads "Save & Exit"; a lone "&" at the very end stays.
  QString text;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    text += caption[i];
  }
  return text;
}

// The attribute record of an object (an empty one when the table has none).
FieldDef AttributesOf(const CardWindow &card, int32_t id) {
  const AttributeTable &table = *card.Environment().attributes;
  const auto found = table.find(id);
  return found == table.end() ? FieldDef() : found->second;
}

// The widget's font with its size in screen pixels, the card's unit.
QFont PixelFont(const QWidget *widget) {
  QFont font = widget->font();
  // QFontInfo resolves the pixel size the font really gets, also when it was set in points; the
  // floor of 1 keeps a zero size away from setPixelSize.
  font.setPixelSize(std::max(1, QFontInfo(font).pixelSize()));
  return font;
}

// Builds sheet items by recursing into groups, panels and tab pages; the card is used only to look
// up attributes, its environment and a data field's shown text.
class SheetReader {
 public:
  explicit SheetReader(const CardWindow &card) : card_(card) {}

  std::vector<SheetItem> Read(const std::vector<std::unique_ptr<CardObject>> &objects) {
    std::vector<SheetItem> items;
    for (const auto &object : objects)
      if (object->widget) items.push_back(Read(*object));
    return items;
  }

 private:
  SheetItem Read(const CardObject &object) {
    SheetItem item;
    QWidget *widget = object.widget;
    // Qt gives a widget's geometry relative to its parent widget, so a child's rect is relative to
    // the item holding it, and CardPrint adds the parent's origin when it places the child.
    item.rect = QRectF(widget->geometry());
    item.font = PixelFont(widget);
    const FieldDef attributes = AttributesOf(card_, object.id);
    switch (object.kind) {
      case ObjectKind::Label: {
        const QString text = static_cast<QLabel *>(widget)->text();
        // Only a caption the layout gives marks an access key; an entry's value is as it is.
        item.text = attributes.DataField ? text : WithoutAccessKey(text);
        item.kind = SheetItem::Kind::Text;
        item.beneath = true;
        break;
      }
      case ObjectKind::Edit:
        item.kind = SheetItem::Kind::Field;
        item.text = static_cast<QLineEdit *>(widget)->text();
        break;
      case ObjectKind::Group:
        item.kind = SheetItem::Kind::Group;
        item.text = WithoutAccessKey(static_cast<QGroupBox *>(widget)->title());
        item.children = Read(object.children);
        break;
      case ObjectKind::Panel:
        item.kind = SheetItem::Kind::Panel;
        item.children = Read(object.children);
        break;
      case ObjectKind::Page: {
        item.kind = SheetItem::Kind::TabGroup;
        // The tabs in the order the tab group shows them.
        std::vector<const CardObject *> tabs;
        for (const auto &child : object.children)
          if (child->kind == ObjectKind::TabSheet && child->tabGroup) tabs.push_back(child.get());
        // QTabWidget::indexOf gives -1 for a widget that is not one of its pages; stable_sort
        // keeps the object order among equal indices.
        std::stable_sort(tabs.begin(), tabs.end(), [](const CardObject *a, const CardObject *b) {
          return a->tabGroup->indexOf(a->widget) < b->tabGroup->indexOf(b->widget);
        });
        // The pages share the tab group's page area; only the shown one has been laid out.
        auto *group = static_cast<QTabWidget *>(widget);
        // Example: a tab group 400×300 whose current page is 396×270 gives every tab a 396×270
        // page, including hidden pages that were never resized.
        const QSizeF pageSize = group->currentWidget() ? QSizeF(group->currentWidget()->size())
                                                       : QSizeF(group->size());
        for (const CardObject *tab : tabs) {
          SheetItem page;
          page.kind = SheetItem::Kind::Tab;
          page.rect = QRectF(QPointF(0, 0), pageSize);
          page.font = item.font;
          page.text = WithoutAccessKey(tab->tabGroup->tabText(tab->tabGroup->indexOf(tab->widget)));
          page.children = Read(tab->children);
          item.children.push_back(std::move(page));
        }
        break;
      }
      case ObjectKind::TabSheet:
        // Reached only through its tab group.
        item.kind = SheetItem::Kind::Panel;
        break;
      case ObjectKind::Image: {
        item.kind = SheetItem::Kind::Picture;
        item.beneath = true;
        item.framed = attributes.Frame;
        const CardEnvironment &env = card_.Environment();
        // Only a data field names its picture by the record's shown text; otherwise
        // ResolvePictureFile gets an empty name.
        const std::string name = attributes.DataField ? card_.DisplayTextOf(attributes) : std::string();
        try {
          item.picture = platform::LoadPicture(
              platform::ResolvePictureFile(attributes, name, platform::PictureSettings{env.pictureDir, env.pictureDirExists}));
        } catch (const Error &) {
          // As on the card: a picture that cannot be decoded leaves its box empty.
        }
        break;
      }
      case ObjectKind::MailButton: {
        item.kind = SheetItem::Kind::Button;
        item.beneath = true;
        if (auto *button = qobject_cast<QToolButton *>(widget))
          item.picture = button->icon().pixmap(button->iconSize()).toImage();
        break;
      }
    }
    return item;
  }

  const CardWindow &card_;
};

}  // namespace

CardSheet ReadCardSheet(const CardWindow &card) {
  CardSheet sheet;
  sheet.caption = card.windowTitle();
  sheet.captionFont = PixelFont(&card);
  sheet.captionFont.setBold(true);
  // Integer arithmetic: a 13-pixel font becomes 19 pixels.
  sheet.captionFont.setPixelSize(sheet.captionFont.pixelSize() * 3 / 2);
  sheet.size = QSizeF(card.size());
  sheet.framed = AttributesOf(card, 0).Frame;
  sheet.items = SheetReader(card).Read(card.Objects());
  return sheet;
}

// The card is the QObject parent of this object and of both actions, so all of them are deleted
// with the card.
CardPrinting::CardPrinting(CardWindow &card) : QObject(&card), card_(card) {
  setObjectName(u"CardPrinting"_s);
  askPrinter = [this](QPrinter &printer) {
    QPrintDialog dialog(&printer, &card_);
    return dialog.exec() == QDialog::Accepted;
  };
  PrintCard1 = new QAction(tr("Print Card…"), &card);
  PrintCard1->setObjectName(u"PrintCard1"_s);
  PrintCard1->setShortcut(QKeySequence::Print);
  connect(PrintCard1, &QAction::triggered, this, [this] { Print(); });
  SaveCardPdf1 = new QAction(tr("Save Card as PDF…"), &card);
  SaveCardPdf1->setObjectName(u"SaveCardPdf1"_s);
  SaveCardPdf1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  connect(SaveCardPdf1, &QAction::triggered, this, [this] { SaveAsPdf(); });
  // Actions added to the card make their shortcuts work while the card window is active, without
  // any menu.
  card.addAction(PrintCard1);
  card.addAction(SaveCardPdf1);
}

void CardPrinting::Print() {
  // The sheet is read before the dialog opens, so it shows the card as it was when the key was
  // pressed.
  const CardSheet sheet = ReadCardSheet(card_);
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(LocalePaperSize(QLocale())));
  printer.setDocName(sheet.caption);
  printer.setCreator(u"Murel"_s);
  if (!askPrinter(printer)) return;
  platform::WaitCursor wait;
  QPainter painter;
  if (!painter.begin(&printer)) {
    card_.Dialogs().ShowMessage(&card_, tr("The printer could not be started."));
    return;
  }
  CardPrint print(sheet);
  print.PaintAll(painter, printer);
  painter.end();
}

void CardPrinting::SaveAsPdf() {
  const CardSheet sheet = ReadCardSheet(card_);
  QString name = sheet.caption.trimmed();
  // Characters that common file systems refuse become "_", so a caption "A/B: C" proposes "A_B_
  // C.pdf".
  name.replace(QRegularExpression(u"[/\\\\:*?\"<>|]"_s), u"_"_s);
  if (name.isEmpty()) name = u"card"_s;
  // The dialog title is the action's text with every "&" removed, unlike WithoutAccessKey, which
  // keeps one of a doubled pair.
  QString path = card_.Dialogs().SaveFileName(&card_, SaveCardPdf1->text().remove(u'&'),
                                              QDir::home().filePath(name + u".pdf"_s),
                                              tr("PDF files (*.pdf)"));
  if (path.isEmpty()) return;
  // A name typed with no extension gets ".pdf"; a name with any other extension keeps it.
  if (QFileInfo(path).suffix().isEmpty()) path += u".pdf"_s;
  try {
    platform::WaitCursor wait;
    WriteCardPdf(platform::LocalFilePath(path), sheet, LocalePaperSize(QLocale()));
  } catch (const Error &e) {
    card_.Dialogs().ShowMessage(&card_, platform::TranslatedText(e.Text()));
  }
}

}  // namespace murel::viewer
