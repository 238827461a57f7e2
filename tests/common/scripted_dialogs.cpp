// The scripted dialog responder and the recording link opener of the tests.
#include "tests/common/scripted_dialogs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace murel::test {

using platform::MessageButton;
using platform::MessageButtons;

namespace {

// Tells whether a box with the offered set of buttons has the given button. The return after the
// switch answers false for a value outside the named sets.
bool Offers(MessageButtons offered, MessageButton button) {
  switch (offered) {
    case MessageButtons::Ok:
      return button == MessageButton::Ok;
    case MessageButtons::YesNo:
      return button == MessageButton::Yes || button == MessageButton::No;
    case MessageButtons::No:
      return button == MessageButton::No;
    case MessageButtons::SaveDiscardCancel:
      return button == MessageButton::Save || button == MessageButton::Discard ||
             button == MessageButton::Cancel;
  }
  return false;
}

}  // namespace

// Scans all requests in order and keeps the text of those of the given kind. Kinds that set no
// text, such as Beep, give empty strings.
std::vector<QString> ScriptedDialogs::Texts(Kind kind) const {
  std::vector<QString> texts;
  for (const Request &request : requests)
    if (request.kind == kind) texts.push_back(request.text);
  return texts;
}

size_t ScriptedDialogs::Count(Kind kind) const {
  return size_t(std::count_if(requests.begin(), requests.end(),
                              [kind](const Request &r) { return r.kind == kind; }));
}

// Appends a blank request and returns a reference to it. Each caller fills the fields before
// anything else is recorded, because a later push may move the vector's elements and leave the
// reference dangling.
ScriptedDialogs::Request &ScriptedDialogs::Record(Kind kind) {
  requests.emplace_back();
  requests.back().kind = kind;
  return requests.back();
}

void ScriptedDialogs::ShowMessage(QWidget *, const QString &text) {
  Record(Kind::ShowMessage).text = text;
}

bool ScriptedDialogs::AskYesNo(QWidget *, const QString &text) {
  Request &request = Record(Kind::AskYesNo);
  request.icon = platform::MessageIcon::Question;
  request.buttons = MessageButtons::YesNo;
  request.text = text;
  // An empty answers queue reads as the user saying No.
  if (answers.empty()) return false;
  const bool answer = answers.front();
  answers.pop_front();
  return answer;
}

MessageButton ScriptedDialogs::Message(QWidget *, platform::MessageIcon icon,
                                       MessageButtons offered, const QString &caption,
                                       const QString &text) {
  Request &request = Record(Kind::Message);
  request.icon = icon;
  request.buttons = offered;
  request.caption = caption;
  request.text = text;
  // With no scripted button, the box gets the least committing answer. An OK box gives Ok,
  // Save/Discard/Cancel gives Cancel, and YesNo or No gives No.
  if (buttons.empty()) {
    if (offered == MessageButtons::Ok) return MessageButton::Ok;
    return offered == MessageButtons::SaveDiscardCancel ? MessageButton::Cancel : MessageButton::No;
  }
  const MessageButton answer = buttons.front();
  buttons.pop_front();
  // A script that presses a button the box does not have is a fault of the test itself.
  if (!Offers(offered, answer)) {
    std::fprintf(stderr, "ScriptedDialogs: the scripted button is not offered by the box \"%s\"\n",
                 qPrintable(text));
    // The abort stops the whole test process, not just one test, after printing the box's text so
    // the script's fault can be found.
    std::abort();
  }
  return answer;
}

void ScriptedDialogs::Beep() { Record(Kind::Beep); }

// All file dialogs share this method. It records what was asked and takes the next scripted name;
// an empty queue returns an empty string, which callers see as a cancelled dialog.
QString ScriptedDialogs::FileDialog(Kind kind, const QString &caption, const QString &dir,
                                    const QString &filter) {
  Request &request = Record(kind);
  request.caption = caption;
  request.filter = filter;
  request.dir = dir;
  if (fileNames.empty()) return {};
  QString name = fileNames.front();
  fileNames.pop_front();
  return name;
}

QString ScriptedDialogs::OpenFileName(QWidget *, const QString &caption, const QString &dir,
                                      const QString &filter) {
  return FileDialog(Kind::OpenFile, caption, dir, filter);
}

QString ScriptedDialogs::SaveFileName(QWidget *, const QString &caption, const QString &dir,
                                      const QString &filter) {
  return FileDialog(Kind::SaveFile, caption, dir, filter);
}

QString ScriptedDialogs::SaveFileNameOfType(QWidget *, const QString &caption, const QString &dir,
                                            const QString &filters, QString &chosenFilter) {
  // The chosen filter defaults to the first ";;" entry: for "Text (*.txt);;All (*)" it is "Text
  // (*.txt)". A scripted type overrides it. fileTypes and fileNames are popped independently, and
  // the request records the whole filters string.
  chosenFilter = filters.section(QStringLiteral(";;"), 0, 0);
  if (!fileTypes.empty()) {
    chosenFilter = fileTypes.front();
    fileTypes.pop_front();
  }
  return FileDialog(Kind::SaveFile, caption, dir, filters);
}

QString ScriptedDialogs::ExistingDirectory(QWidget *, const QString &caption,
                                           const QString &dir) {
  // A folder dialog has no filter, so its request's filter stays empty.
  return FileDialog(Kind::Directory, caption, dir, {});
}

// Every link is kept in order, and the same fixed result is returned whatever the link.
bool RecordingUrlOpener::Open(const QUrl &url) {
  opened.push_back(url);
  return result;
}

}  // namespace murel::test
