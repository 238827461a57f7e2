// The real message boxes, file dialogs, beep and link opener of the desktop.
#include "platform/dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace murel::platform {

namespace {

// A value outside the four enumerators falls through the switch to NoIcon.
QMessageBox::Icon BoxIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Error:
      return QMessageBox::Critical;
    case MessageIcon::Question:
      return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

// Maps each choice to the set of buttons the box shows; a value outside them gives Ok alone.
QMessageBox::StandardButtons BoxButtons(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
      return QMessageBox::Ok;
    case MessageButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::No:
      return QMessageBox::No;
    case MessageButtons::SaveDiscardCancel:
      return QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

// The button that closing the box without a button stands for: the last one.
MessageButton LastButton(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
      return MessageButton::Ok;
    // Both YesNo and No end with No, so No is what Escape answers for them.
    case MessageButtons::YesNo:
    case MessageButtons::No:
      return MessageButton::No;
    case MessageButtons::SaveDiscardCancel:
      return MessageButton::Cancel;
  }
  return MessageButton::Ok;
}

// Turns one answer into its Qt button, used to pick the escape button from LastButton.
QMessageBox::StandardButton BoxButton(MessageButton button) {
  switch (button) {
    case MessageButton::Ok:
      return QMessageBox::Ok;
    case MessageButton::Yes:
      return QMessageBox::Yes;
    case MessageButton::No:
      return QMessageBox::No;
    case MessageButton::Save:
      return QMessageBox::Save;
    case MessageButton::Discard:
      return QMessageBox::Discard;
    case MessageButton::Cancel:
      return QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

}  // namespace

// Plain note: no icon, the application name as title and a single Ok; the answer is not needed.
void QtDialogs::ShowMessage(QWidget *parent, const QString &text) {
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok,
                  parent);
  box.exec();
}

// Any result other than Yes, a closed box included, gives false.
bool QtDialogs::AskYesNo(QWidget *parent, const QString &text) {
  QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text,
                  QMessageBox::Yes | QMessageBox::No, parent);
  return box.exec() == QMessageBox::Yes;
}

MessageButton QtDialogs::Message(QWidget *parent, MessageIcon icon, MessageButtons buttons,
                                 const QString &caption, const QString &text) {
  // An empty caption falls back to the application name as title.
  QMessageBox box(BoxIcon(icon), caption.isEmpty() ? QApplication::applicationName() : caption,
                  text, BoxButtons(buttons), parent);
  // Escape and the close button answer with the last button, as a click on it would.
  box.setEscapeButton(BoxButton(LastButton(buttons)));
  // Save is the default button, so Enter saves.
  if (buttons == MessageButtons::SaveDiscardCancel) box.setDefaultButton(QMessageBox::Save);
  // No and Cancel have no case and fall to default, which returns LastButton: a YesNo box answered
  // No gives QMessageBox::No, then LastButton(YesNo) = No; a SaveDiscardCancel box closed with
  // Escape gives Cancel.
  switch (box.exec()) {
    case QMessageBox::Yes:
      return MessageButton::Yes;
    case QMessageBox::Ok:
      return MessageButton::Ok;
    case QMessageBox::Save:
      return MessageButton::Save;
    case QMessageBox::Discard:
      return MessageButton::Discard;
    default:
      return LastButton(buttons);
  }
}

void QtDialogs::Beep() { QApplication::beep(); }

QString QtDialogs::OpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                const QString &filter) {
  return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString QtDialogs::SaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                const QString &filter) {
  return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

// The chosen filter is set to the first one before ";;": for "Text (*.txt);;All (*)" it is "Text
// (*.txt)", and the plain SaveFileName then asks for the name.
QString Dialogs::SaveFileNameOfType(QWidget *parent, const QString &caption, const QString &dir,
                                    const QString &filters, QString &chosenFilter) {
  chosenFilter = filters.section(QStringLiteral(";;"), 0, 0);
  return SaveFileName(parent, caption, dir, filters);
}

QString QtDialogs::SaveFileNameOfType(QWidget *parent, const QString &caption, const QString &dir,
                                      const QString &filters, QString &chosenFilter) {
  // Here QFileDialog writes the filter the user picked into chosenFilter through the pointer.
  return QFileDialog::getSaveFileName(parent, caption, dir, filters, &chosenFilter);
}

QString QtDialogs::ExistingDirectory(QWidget *parent, const QString &caption, const QString &dir) {
  return QFileDialog::getExistingDirectory(parent, caption, dir);
}

// Returns whether QDesktopServices could open the link.
bool DesktopUrlOpener::Open(const QUrl &url) { return QDesktopServices::openUrl(url); }

}  // namespace murel::platform
