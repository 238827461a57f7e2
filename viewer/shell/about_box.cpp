/*
 * The program's about box: a fixed-size black modal dialog holding a picture and bold labels at
 * fixed coordinates. The constructor builds each label through AddLabel, which sizes it to its
 * text. A left click on the web address label reaches eventFilter, which calls WebAddressClick to
 * open the address through the URL opener and close the dialog. showEvent centres the dialog on
 * the primary screen each time it appears.
 */
#include "viewer/shell/about_box.h"

#include <QFontMetrics>
#include <algorithm>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QUrl>

#include "viewer/shell/about_picture.h"
#include "viewer/shell/program_icon.h"
#include "platform/dialogs.h"

using namespace Qt::StringLiterals;

namespace murel::viewer {

namespace {

const QString kWebAddress = u"https://murel.example.org"_s;

// Bold 8-point sans-serif, the labels' font on every desktop.
QFont LabelFont() {
  QFont font;
  font.setFamilies({u"MS Sans Serif"_s, u"Liberation Sans"_s, u"DejaVu Sans"_s});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(8);
  font.setBold(true);
  return font;
}

}  // namespace

TForm2::TForm2(platform::UrlOpener &urlOpener, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      urlOpener_(urlOpener) {
  setObjectName(u"AboutBox"_s);
  setWindowTitle(tr("About Murel"));
  setWindowIcon(ProgramIcon());
  setFixedSize(kClientWidth, kClientHeight);
  setModal(true);

  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::black);
  setPalette(palette);
  setAutoFillBackground(true);

  auto *image = new QLabel(this);
  image->setObjectName(u"Image1"_s);
  image->setGeometry(0, 0, 474, 282);
  // The picture is made for the label's size, so the setGeometry call above must come first.
  image->setPixmap(AboutPicture(image->size()));

  const QColor white(Qt::white);
  AddLabel("ProductName", u"Murel"_s, white, 297, 80);
  AddLabel("Version", tr("Version %1").arg(u"1.0(Build2)"_s), white, 297, 96);
  // Right-aligned in a width of 68 ending at 176; a wider text grows to the left.
  QLabel *caption = AddLabel("ApplicationCaption", tr("Application:"), Qt::black, 108, 80);
  caption->setAlignment(Qt::AlignRight | Qt::AlignTop);
  const int width = std::max(68, caption->width());
  // Worked case: a caption measured at 80 pixels gets width 80 and left edge 108 + 68 - 80 = 96,
  // so its right edge stays at 176.
  caption->setGeometry(108 + 68 - width, 80, width, caption->height());

  webAddress_ = AddLabel("WebAddress", kWebAddress, white, 297, 144);
  webAddress_->setCursor(Qt::PointingHandCursor);
  webAddress_->installEventFilter(this);
}

QLabel *TForm2::AddLabel(const char *name, const QString &text, const QColor &colour, int left,
                         int top) {
  auto *label = new QLabel(text, this);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(LabelFont());
  label->setTextFormat(Qt::PlainText);
  label->setAttribute(Qt::WA_TranslucentBackground);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  const QFontMetrics metrics(label->font());
  // The label is measured in the font just set, at its text's advance plus one pixel by one line
  // height; sizing it before setFont would measure the default font.
  label->setGeometry(left, top, metrics.horizontalAdvance(text) + 1, metrics.height());
  return label;
}

void TForm2::Execute() { exec(); }

void TForm2::WebAddressClick() {
  // A browser that cannot be started is not worth a message here.
  urlOpener_.Open(QUrl(webAddress_->text()));
  accept();
}

bool TForm2::eventFilter(QObject *watched, QEvent *event) {
  if (watched == webAddress_ && event->type() == QEvent::MouseButtonRelease) {
    auto *mouse = static_cast<QMouseEvent *>(event);
    // Only a release inside the label counts, so pressing on the address and dragging off it does
    // not open it; returning true keeps the event from going further.
    if (mouse->button() == Qt::LeftButton && webAddress_->rect().contains(mouse->position().toPoint())) {
      WebAddressClick();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TForm2::showEvent(QShowEvent *event) {
  // With no primary screen the dialog keeps the position Qt gives it; otherwise its whole frame,
  // title bar included, is centred in the screen's available area.
  if (const QScreen *screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  QDialog::showEvent(event);
}

}  // namespace murel::viewer
