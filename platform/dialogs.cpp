#include "platform/dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace murel::platform {

void QtDialogs::ShowMessage(QWidget *parent, const QString &text) {
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok,
                  parent);
  box.exec();
}

bool QtDialogs::AskYesNo(QWidget *parent, const QString &text) {
  QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text,
                  QMessageBox::Yes | QMessageBox::No, parent);
  return box.exec() == QMessageBox::Yes;
}

QString QtDialogs::OpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                const QString &filter) {
  return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString QtDialogs::SaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                const QString &filter) {
  return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString QtDialogs::ExistingDirectory(QWidget *parent, const QString &caption, const QString &dir) {
  return QFileDialog::getExistingDirectory(parent, caption, dir);
}

void ScriptedDialogs::ShowMessage(QWidget *, const QString &text) { messages.push_back(text); }

bool ScriptedDialogs::AskYesNo(QWidget *, const QString &text) {
  questions.push_back(text);
  if (answers.empty()) return false;
  const bool answer = answers.front();
  answers.pop_front();
  return answer;
}

QString ScriptedDialogs::NextFileName() {
  if (fileNames.empty()) return {};
  QString name = fileNames.front();
  fileNames.pop_front();
  return name;
}

QString ScriptedDialogs::OpenFileName(QWidget *, const QString &, const QString &,
                                      const QString &) {
  return NextFileName();
}

QString ScriptedDialogs::SaveFileName(QWidget *, const QString &, const QString &,
                                      const QString &) {
  return NextFileName();
}

QString ScriptedDialogs::ExistingDirectory(QWidget *, const QString &, const QString &) {
  return NextFileName();
}

bool DesktopUrlOpener::Open(const QUrl &url) { return QDesktopServices::openUrl(url); }

bool RecordingUrlOpener::Open(const QUrl &url) {
  opened.push_back(url);
  return result;
}

}  // namespace murel::platform
