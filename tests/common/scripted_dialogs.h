#pragma once
// Test doubles of the dialog seam: a responder that records every box and dialog asked
// for and answers from queues, and a link opener that records the links.
#include <QString>
#include <QUrl>
#include <deque>
#include <vector>

#include "platform/dialogs.h"

namespace murel::test {

class ScriptedDialogs : public platform::Dialogs {
 public:
  enum class Kind { ShowMessage, AskYesNo, Message, Beep, OpenFile, SaveFile, Directory };

  // One request, with what the caller passed; fields the call has no use for stay empty
  // (ShowMessage and AskYesNo show an OK box and a Yes/No question without a caption).
  struct Request {
    Kind kind = Kind::ShowMessage;
    platform::MessageIcon icon = platform::MessageIcon::Information;
    platform::MessageButtons buttons = platform::MessageButtons::Ok;
    QString caption;
    QString text;
    QString filter;
    QString dir;  // the start folder of a file dialog
  };

  std::vector<Request> requests;  // every request, in order

  // Answers, used front first. When a queue is empty: AskYesNo says No; Message presses
  // OK for an OK box, Cancel for Save/Discard/Cancel and No otherwise; file dialogs are
  // cancelled (empty name).
  std::deque<bool> answers;                       // AskYesNo
  std::deque<platform::MessageButton> buttons;    // Message; must be a button it offers
  std::deque<QString> fileNames;                  // OpenFileName, SaveFileName, ExistingDirectory
  std::deque<QString> fileTypes;  // SaveFileNameOfType's chosen filter; empty: the first

  // The texts of the requests of one kind, in order.
  std::vector<QString> Texts(Kind kind) const;
  std::vector<QString> Messages() const { return Texts(Kind::ShowMessage); }
  std::vector<QString> Questions() const { return Texts(Kind::AskYesNo); }
  size_t Count(Kind kind) const;

  void ShowMessage(QWidget *parent, const QString &text) override;
  bool AskYesNo(QWidget *parent, const QString &text) override;
  platform::MessageButton Message(QWidget *parent, platform::MessageIcon icon,
                                  platform::MessageButtons offered, const QString &caption,
                                  const QString &text) override;
  void Beep() override;
  QString OpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                       const QString &filter) override;
  QString SaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                       const QString &filter) override;
  QString ExistingDirectory(QWidget *parent, const QString &caption, const QString &dir) override;
  QString SaveFileNameOfType(QWidget *parent, const QString &caption, const QString &dir,
                             const QString &filters, QString &chosenFilter) override;

 private:
  Request &Record(Kind kind);
  QString FileDialog(Kind kind, const QString &caption, const QString &dir,
                     const QString &filter);
};

// Records links and answers with a fixed result.
class RecordingUrlOpener : public platform::UrlOpener {
 public:
  std::vector<QUrl> opened;
  bool result = true;
  bool Open(const QUrl &url) override;
};

}  // namespace murel::test
