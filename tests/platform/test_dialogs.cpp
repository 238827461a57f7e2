// The real message box of the dialog seam (icon, exactly the chosen buttons, the button
// pressed), and the scripted responder the widget tests answer boxes with.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/dialogs.h"
#include "tests/common/scripted_dialogs.h"

namespace {

using namespace Qt::StringLiterals;
using murel::platform::MessageButton;
using murel::platform::MessageButtons;
using murel::platform::MessageIcon;
using murel::test::ScriptedDialogs;

// Runs act on the next message box once it is up (retrying until it is).
void WhenBoxIsUp(std::function<void(QMessageBox *)> act) {
  // Message blocks in the modal box's own event loop, so the check is a timer that fires inside
  // that loop every 10 ms; it must be scheduled before Message is called.
  QTimer::singleShot(10, [act] {
    // Until the box is shown, activeModalWidget is null or not a QMessageBox, and the lambda
    // schedules itself again with its own copy of act.
    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
      act(box);
    else
      WhenBoxIsUp(act);
  });
}

// One case holds the request (icon, buttons), what the Qt box must show for it, the button to
// press, and the value Message must return.
struct BoxCase {
  MessageIcon icon;
  MessageButtons buttons;
  QMessageBox::Icon shownIcon;
  QMessageBox::StandardButtons shownButtons;
  QMessageBox::StandardButton press;  // NoButton: close the box with Escape
  // The Escape cases show how a dismissed box maps: Ok for an OK box, No for Yes/No and for the
  // single No, Cancel for Save/Discard/Cancel.
  MessageButton result;
};

TEST(QtDialogsMessage, ShowsTheIconAndExactlyTheButtonsAndReturnsThePressedOne) {
  const BoxCase cases[] = {
      {MessageIcon::Information, MessageButtons::Ok, QMessageBox::Information, QMessageBox::Ok,
       QMessageBox::Ok, MessageButton::Ok},
      {MessageIcon::Warning, MessageButtons::Ok, QMessageBox::Warning, QMessageBox::Ok,
       QMessageBox::NoButton, MessageButton::Ok},
      {MessageIcon::Question, MessageButtons::YesNo, QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, MessageButton::Yes},
      {MessageIcon::Question, MessageButtons::YesNo, QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No, QMessageBox::No, MessageButton::No},
      {MessageIcon::Question, MessageButtons::YesNo, QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton, MessageButton::No},
      {MessageIcon::Error, MessageButtons::No, QMessageBox::Critical, QMessageBox::No,
       QMessageBox::No, MessageButton::No},
      {MessageIcon::Error, MessageButtons::No, QMessageBox::Critical, QMessageBox::No,
       QMessageBox::NoButton, MessageButton::No},
      {MessageIcon::Question, MessageButtons::SaveDiscardCancel, QMessageBox::Question,
       QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save,
       MessageButton::Save},
      {MessageIcon::Question, MessageButtons::SaveDiscardCancel, QMessageBox::Question,
       QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Discard,
       MessageButton::Discard},
      {MessageIcon::Question, MessageButtons::SaveDiscardCancel, QMessageBox::Question,
       QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::NoButton,
       MessageButton::Cancel},
  };
  // Sets the program name that the box must use as its title when no caption is given, as checked
  // after the loop.
  QApplication::setApplicationName(u"Murel"_s);
  for (const BoxCase &c : cases) {
    // Labels any failure with a number built from the case's buttons and press.
    SCOPED_TRACE(int(c.buttons) * 10 + int(c.press));
    // The callback writes these by reference while the box is up; they are read only after Message
    // returns.
    QMessageBox::Icon icon{};
    QMessageBox::StandardButtons buttons{};
    QString title, text;
    WhenBoxIsUp([&](QMessageBox *box) {
      icon = box->icon();
      buttons = box->standardButtons();
      title = box->windowTitle();
      text = box->text();
      // NoButton means the box is dismissed with Escape, so the box's own escape handling decides
      // the returned button.
      if (c.press == QMessageBox::NoButton)
        QTest::keyClick(box, Qt::Key_Escape);
      else
        box->button(c.press)->click();
    });
    // A new QtDialogs is made for each case, so nothing carries over between boxes.
    murel::platform::QtDialogs dialogs;
    const MessageButton pressed =
        dialogs.Message(nullptr, c.icon, c.buttons, u"Caption"_s, u"Value field is empty!"_s);
    EXPECT_EQ(pressed, c.result);
    EXPECT_EQ(icon, c.shownIcon);
    EXPECT_EQ(buttons, c.shownButtons);
    EXPECT_EQ(title, u"Caption"_s);
    EXPECT_EQ(text, u"Value field is empty!"_s);
  }

  // Without a caption the box is titled with the program's name.
  QString title;
  // The caption passed below is empty ({}), so the title must fall back to the program name.
  WhenBoxIsUp([&](QMessageBox *box) {
    title = box->windowTitle();
    box->button(QMessageBox::Ok)->click();
  });
  murel::platform::QtDialogs().Message(nullptr, MessageIcon::Information, MessageButtons::Ok,
                                       {}, u"Saved."_s);
  EXPECT_EQ(title, u"Murel"_s);
}

TEST(ScriptedDialogs, RecordsEveryRequestAndAnswersFromItsQueues) {
  ScriptedDialogs d;
  // One queued answer, used by the first Message; the three after it find the queue empty and get
  // the defaults named below.
  d.buttons = {MessageButton::Yes};
  d.fileNames = {u"/tmp/a.cfg"_s};
  EXPECT_EQ(d.Message(nullptr, MessageIcon::Question, MessageButtons::YesNo, u"Save"_s,
                      u"Save changes?"_s),
            MessageButton::Yes);
  // Empty queues: No for a question or the single No, OK for an OK box, cancel, No.
  EXPECT_EQ(d.Message(nullptr, MessageIcon::Question, MessageButtons::YesNo, {}, u"Again?"_s),
            MessageButton::No);
  EXPECT_EQ(d.Message(nullptr, MessageIcon::Error, MessageButtons::No, {}, u"Empty!"_s),
            MessageButton::No);
  EXPECT_EQ(d.Message(nullptr, MessageIcon::Information, MessageButtons::Ok, {}, u"Done"_s),
            MessageButton::Ok);
  // The queued file name answers OpenFileName; SaveFileName then finds the queue empty and returns
  // an empty QString.
  EXPECT_EQ(d.OpenFileName(nullptr, u"Open"_s, u"/data"_s, u"Layout (*.cfg)"_s), u"/tmp/a.cfg"_s);
  EXPECT_EQ(d.SaveFileName(nullptr, u"Save As"_s, u"/out"_s, u"*.cfg"_s), QString());
  // With no queued answer, AskYesNo returns false.
  EXPECT_FALSE(d.AskYesNo(nullptr, u"Close Murel?"_s));
  d.Beep();
  d.ShowMessage(nullptr, u"Notice"_s);

  using K = ScriptedDialogs::Kind;
  // Nine calls in all: four Message, then OpenFileName, SaveFileName, AskYesNo, Beep and
  // ShowMessage, recorded in call order, so the open request is at index 4 and the save request at
  // index 5.
  ASSERT_EQ(d.requests.size(), 9u);
  const ScriptedDialogs::Request &first = d.requests[0];
  EXPECT_EQ(first.kind, K::Message);
  EXPECT_EQ(first.icon, MessageIcon::Question);
  EXPECT_EQ(first.buttons, MessageButtons::YesNo);
  EXPECT_EQ(first.caption, u"Save"_s);
  EXPECT_EQ(first.text, u"Save changes?"_s);
  EXPECT_EQ(d.requests[2].buttons, MessageButtons::No);
  const ScriptedDialogs::Request &open = d.requests[4];
  EXPECT_EQ(open.kind, K::OpenFile);
  EXPECT_EQ(open.caption, u"Open"_s);
  EXPECT_EQ(open.dir, u"/data"_s);
  EXPECT_EQ(open.filter, u"Layout (*.cfg)"_s);
  EXPECT_EQ(d.requests[5].kind, K::SaveFile);
  // Questions lists only AskYesNo texts and Messages only ShowMessage texts; the four Message
  // boxes appear in neither list.
  EXPECT_EQ(d.Questions(), std::vector<QString>{u"Close Murel?"_s});
  EXPECT_EQ(d.Count(K::Beep), 1u);
  EXPECT_EQ(d.Messages(), std::vector<QString>{u"Notice"_s});
}

// A queued Yes given to a box that offers only No must end the process with a message containing
// "not offered".
TEST(ScriptedDialogsDeathTest, AButtonTheBoxDoesNotOfferIsAFaultOfTheScript) {
  ScriptedDialogs d;
  d.buttons = {MessageButton::Yes};
  EXPECT_DEATH(
      d.Message(nullptr, MessageIcon::Error, MessageButtons::No, {}, u"Value field is empty!"_s),
      "not offered");
}

}  // namespace
