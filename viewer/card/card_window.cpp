#include "viewer/card/card_window.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>
#include <QWindow>

#include "viewer/card/card_accessibility.h"
#include "formats/display_text.h"
#include "viewer/card/mail_link.h"
#include "formats/error.h"
#include "platform/dialogs.h"
#include "platform/pictures/picture_files.h"
#include "viewer/print/card_printing.h"
#include "platform/qt_text.h"
#include "platform/widgets/card_widgets.h"

namespace murel::viewer {

using namespace Qt::StringLiterals;

CardWindow::CardWindow(QWidget *owner, const CardEnvironment &env, int32_t currentRecord)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      env_(env),
      currentRecord_(currentRecord) {
  RequireSeams(env);
  setObjectName(QString::fromLatin1(kRootName));
  setModal(true);
  new CardPrinting(*this);  // Ctrl+P prints the card, Ctrl+Shift+S saves it as PDF
}

CardWindow::~CardWindow() = default;

std::string_view CardWindow::CurrentLine() const {
  if (!env_.lines || currentRecord_ < 0 || size_t(currentRecord_) >= env_.lines->size())
    return {};
  return (*env_.lines)[size_t(currentRecord_)];
}

std::string CardWindow::DisplayTextOf(const FieldDef &attributes) const {
  return DisplayText(attributes.Value, attributes.DataField, CurrentLine(), env_.separator);
}

namespace {
// Captions of labels, group boxes and tabs treat "&" as the access-key marker; text taken
// from the entry is shown as it is.
QString CaptionText(const std::string &text, bool fromEntry) {
  QString caption = platform::ToQString(text);
  if (fromEntry) caption.replace(u'&', u"&&"_s);
  return caption;
}
}  // namespace

void CardWindow::SetObjectText(const CardObject &object, const std::string &text,
                               bool fromEntry) {
  switch (object.kind) {
    case ObjectKind::Label: {
      auto *label = static_cast<platform::CardLabel *>(object.widget);
      label->SetCaption(platform::ToQString(text), !fromEntry);
      label->adjustSize();
      break;
    }
    case ObjectKind::Edit: {
      auto *field = static_cast<QLineEdit *>(object.widget);
      field->setText(platform::ToQString(text));
      field->setCursorPosition(0);
      break;
    }
    case ObjectKind::Group:
      static_cast<QGroupBox *>(object.widget)->setTitle(CaptionText(text, fromEntry));
      break;
    case ObjectKind::TabSheet:
      object.tabGroup->setTabText(object.tabGroup->indexOf(object.widget),
                                  CaptionText(text, fromEntry));
      break;
    default:
      break;
  }
}

void CardWindow::ShowMailAddress(QWidget *button, const std::string &address) {
  const QString shown = platform::ToQString(address);
  button->setToolTip(shown);
  button->setAccessibleName(shown.isEmpty() ? tr("Send mail") : tr("Send mail to %1").arg(shown));
}

void CardWindow::ShowPicture(QLabel *image, const FieldDef &attributes) {
  const platform::PictureSettings settings{env_.pictureDir, env_.pictureDirExists, env_.configDir,
                                         env_.shares};
  const std::string name = attributes.DataField ? DisplayTextOf(attributes) : std::string();
  QImage picture;
  try {
    picture = platform::LoadPicture(platform::ResolvePictureFile(attributes, name, settings));
  } catch (const Error &) {
    // One damaged photo among thousands must not make its entry unreadable: the image
    // stays empty, like a missing file, and the rest of the card is built or refreshed.
  }
  // Scaled once to the size shown: painting then copies pixels, whatever the file's size.
  if (picture.isNull() || image->size().isEmpty())
    image->clear();
  else
    image->setPixmap(QPixmap::fromImage(
        picture.scaled(image->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void CardWindow::Refresh(int32_t selectedRecord) {
  if (selectedRecord >= 0) currentRecord_ = selectedRecord;
  FieldDef &root = Attributes(0);
  if (root.DataField) setWindowTitle(platform::ToQString(DisplayTextOf(root)));
  RefreshObjects(objects_);
  DescribeCardContent(*this);
  update();
}

void CardWindow::RefreshObjects(const std::vector<std::unique_ptr<CardObject>> &objects) {
  for (const auto &object : objects) {
    RefreshObjects(object->children);
    FieldDef &attributes = Attributes(object->id);
    if (!attributes.DataField) continue;
    switch (object->kind) {
      case ObjectKind::Edit:
      case ObjectKind::TabSheet:
      case ObjectKind::Label:
      case ObjectKind::Group:
        SetObjectText(*object, DisplayTextOf(attributes), true);
        break;
      case ObjectKind::MailButton:
        attributes.MailAddress = ComputeMailAddress(attributes.Value, true, CurrentLine(),
                                                    env_.separator, env_.mailDomain);
        ShowMailAddress(object->widget, attributes.MailAddress);
        break;
      case ObjectKind::Image:
        ShowPicture(static_cast<QLabel *>(object->widget), attributes);
        break;
      case ObjectKind::Panel:
      case ObjectKind::Page:
        break;
    }
  }
}

void CardWindow::HandleKey(int key) {
  if (key == Qt::Key_Up) {
    if (host_) host_->MoveSelection(false);
  } else if (key == Qt::Key_Down) {
    if (host_) host_->MoveSelection(true);
  } else if (key == Qt::Key_Escape) {
    reject();
  }
  // A closed card is done with: nothing is reloaded behind the main window.
  if (!isVisible()) return;
  Refresh(host_ ? host_->SelectedRecord() : currentRecord_);
}

void CardWindow::showEvent(QShowEvent *event) {
  // Keys reach the card's window before any control of the card: watching the window
  // sees each key once, whichever control has the focus, and lets it go on to that
  // control.
  if (QWindow *window = windowHandle()) window->installEventFilter(this);
  QDialog::showEvent(event);
}

bool CardWindow::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::KeyPress && watched == windowHandle())
    HandleKey(static_cast<QKeyEvent *>(event)->key());
  return QDialog::eventFilter(watched, event);
}

platform::Dialogs &CardWindow::Dialogs() { return *env_.dialogs; }

platform::UrlOpener &CardWindow::UrlOpener() { return *env_.urlOpener; }

}  // namespace murel::viewer
