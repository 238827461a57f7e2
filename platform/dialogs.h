#pragma once
// Message boxes and file dialogs behind one small interface, so that windows take it by
// injection and tests answer it with a scripted responder.
#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

class QWidget;
class QUrl;

namespace murel::platform {

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A plain message box with an OK button (errors and notices).
  virtual void ShowMessage(QWidget *parent, const QString &text) = 0;
  // A confirmation with the buttons Yes and No; true for Yes.
  virtual bool AskYesNo(QWidget *parent, const QString &text) = 0;
  // File dialogs: an empty text when cancelled.
  virtual QString OpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                               const QString &filter) = 0;
  virtual QString SaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                               const QString &filter) = 0;
  virtual QString ExistingDirectory(QWidget *parent, const QString &caption,
                                    const QString &dir) = 0;
};

// The real boxes and dialogs (QMessageBox, QFileDialog).
class QtDialogs : public Dialogs {
 public:
  void ShowMessage(QWidget *parent, const QString &text) override;
  bool AskYesNo(QWidget *parent, const QString &text) override;
  QString OpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                       const QString &filter) override;
  QString SaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                       const QString &filter) override;
  QString ExistingDirectory(QWidget *parent, const QString &caption, const QString &dir) override;
};

// A responder for tests: records every box and answers from queues.
class ScriptedDialogs : public Dialogs {
 public:
  std::vector<QString> messages;   // texts of ShowMessage, in order
  std::vector<QString> questions;  // texts of AskYesNo, in order
  std::deque<bool> answers;        // next answers to AskYesNo (default: No)
  std::deque<QString> fileNames;   // next answers to the file dialogs (default: cancel)

  void ShowMessage(QWidget *parent, const QString &text) override;
  bool AskYesNo(QWidget *parent, const QString &text) override;
  QString OpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                       const QString &filter) override;
  QString SaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                       const QString &filter) override;
  QString ExistingDirectory(QWidget *parent, const QString &caption, const QString &dir) override;

 private:
  QString NextFileName();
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

// For tests: records links and answers with a fixed result.
class RecordingUrlOpener : public UrlOpener {
 public:
  std::vector<QUrl> opened;
  bool result = true;
  bool Open(const QUrl &url) override;
};

}  // namespace murel::platform
