#pragma once
// Message boxes, file dialogs, the beep and links behind small interfaces, so that
// windows take them by injection and tests answer them with a scripted responder.
#include <QString>

class QWidget;
class QUrl;

namespace murel::platform {

// The icon of a message box.
enum class MessageIcon { Information, Warning, Error, Question };
// The buttons a message box offers: OK alone; Yes and No; the single button No; Save,
// Discard and Cancel (unsaved changes).
enum class MessageButtons { Ok, YesNo, No, SaveDiscardCancel };
// The button that closed a message box.
enum class MessageButton { Ok, Yes, No, Save, Discard, Cancel };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A plain message box with an OK button (errors and notices).
  virtual void ShowMessage(QWidget *parent, const QString &text) = 0;
  // A confirmation with the buttons Yes and No; true for Yes.
  virtual bool AskYesNo(QWidget *parent, const QString &text) = 0;
  // A message box with an icon and exactly the chosen buttons; returns the button
  // pressed. Closing the box without a button counts as its last button (OK, No or
  // Cancel).
  // An empty caption stands for the application's name.
  virtual MessageButton Message(QWidget *parent, MessageIcon icon, MessageButtons buttons,
                                const QString &caption, const QString &text) = 0;
  // The system's alert sound.
  virtual void Beep() = 0;
  // File dialogs: an empty text when cancelled.
  virtual QString OpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                               const QString &filter) = 0;
  virtual QString SaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                               const QString &filter) = 0;
  virtual QString ExistingDirectory(QWidget *parent, const QString &caption,
                                    const QString &dir) = 0;
  // A save dialog offering several file types (filters joined by ";;"); chosenFilter gets
  // the one the user picked. By default SaveFileName is asked and the first type chosen.
  virtual QString SaveFileNameOfType(QWidget *parent, const QString &caption, const QString &dir,
                                     const QString &filters, QString &chosenFilter);
};

// The real boxes and dialogs (QMessageBox, QFileDialog, QApplication::beep).
class QtDialogs : public Dialogs {
 public:
  void ShowMessage(QWidget *parent, const QString &text) override;
  bool AskYesNo(QWidget *parent, const QString &text) override;
  MessageButton Message(QWidget *parent, MessageIcon icon, MessageButtons buttons,
                        const QString &caption, const QString &text) override;
  void Beep() override;
  QString OpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                       const QString &filter) override;
  QString SaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                       const QString &filter) override;
  QString ExistingDirectory(QWidget *parent, const QString &caption, const QString &dir) override;
  QString SaveFileNameOfType(QWidget *parent, const QString &caption, const QString &dir,
                             const QString &filters, QString &chosenFilter) override;
};

// Hands a link to the desktop (mail program, browser). Returns false on failure.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual bool Open(const QUrl &url) = 0;
};

class DesktopUrlOpener : public UrlOpener {
 public:
  bool Open(const QUrl &url) override;
};

}  // namespace murel::platform
