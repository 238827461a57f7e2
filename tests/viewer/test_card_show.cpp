// The detail card while it is open: modal showing, the key handler moving the selection
// of the result list, the refresh after every key, and closing.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <map>

#include "formats/error.h"
#include "viewer/card/card_copy.h"
#include "platform/pictures/picture_files.h"
#include "tests/viewer/card_test_layout.h"
#include "tests/common/test_support.h"

using namespace Qt::StringLiterals;

namespace murel::test {
namespace {

// The result list as the card sees it: rows holding record numbers, one selected; with the
// card open the selection stops at the first and the last row.
class FakeHost : public viewer::CardHost {
 public:
  std::vector<int32_t> rows;
  size_t selected = 0;
  int moves = 0;

  void MoveSelection(bool down) override {
    ++moves;
    if (down && selected + 1 < rows.size()) ++selected;
    if (!down && selected > 0) --selected;
  }
  int32_t SelectedRecord() const override { return rows.empty() ? -1 : rows[selected]; }
};

QWidget *OpenCard() {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->objectName() == u"DETAILVIEW" && w->isVisible()) return w;
  return nullptr;
}

std::string Text(const QString &text) { return text.toStdString(); }

// Entry-dependent and fixed content side by side.
CardWorld PersonCard() {
  CardWorld w;
  w.layout = {
      Head("300", "200", "50", "1,2", "TRUE"),
      Object("OBJECT1", "DETAILVIEW", "*LABEL", "4", "4", "0", "0", "Name:"),
      Object("OBJECT2", "DETAILVIEW", "*LABEL", "4", "60", "0", "0", "2", "TRUE"),
      Object("OBJECT3", "DETAILVIEW", "*EDIT", "30", "4", "100", "0", "3", "TRUE"),
      Object("OBJECT4", "DETAILVIEW", "*SBUTTON", "30", "120", "30", "0", "4", "TRUE"),
      Object("OBJECT5", "DETAILVIEW", "*SBUTTON", "30", "160", "30", "0", "info@x.dk"),
      Object("OBJECT7", "OBJECT6", "*TABSHEET", "0", "0", "0", "0", "1", "TRUE"),
      Object("OBJECT6", "DETAILVIEW", "*PAGE", "60", "4", "200", "100"),
  };
  return w;
}

std::string Shown(QWidget &card, const viewer::AttributeTable &attributes) {
  const auto text = [&](const char *name) {
    QWidget *w = card.findChild<QWidget *>(QString::fromLatin1(name));
    if (auto *label = qobject_cast<QLabel *>(w)) return Text(label->text());
    if (auto *field = qobject_cast<QLineEdit *>(w)) return Text(field->text());
    return std::string("?");
  };
  auto *tabs = card.findChild<QTabWidget *>(u"OBJECT6"_qs);
  return Text(card.windowTitle()) + "|" + text("OBJECT1") + "|" + text("OBJECT2") + "|" +
         text("OBJECT3") + "|" + Text(tabs->tabText(0)) + "|" + attributes.at(4).MailAddress +
         "|" + attributes.at(5).MailAddress;
}

TEST(CardShow, KeysMoveTheSelectionAndRefreshTheOpenCard) {
  CardWorld w = PersonCard();
  FakeHost host;
  host.rows = {2, 0, 1};  // record numbers of the result rows
  host.selected = 1;

  std::vector<std::string> seen;
  bool sawCard = false;
  QTimer keys;
  keys.setSingleShot(true);
  QObject::connect(&keys, &QTimer::timeout, [&] {
    QWidget *card = OpenCard();
    if (!card) return;
    sawCard = true;
    // A focused field does not keep keys from the card's handler.
    card->findChild<QLineEdit *>(u"OBJECT3"_qs)->setFocus();
    seen.push_back(Shown(*card, w.attributes));
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up,
                              Qt::Key_A, Qt::Key_Escape}) {
      QTest::keyClick(card->windowHandle(), key);
      seen.push_back(Shown(*card, w.attributes));
    }
  });
  keys.start(0);
  QTimer watchdog;  // never leave a modal card open when something went wrong
  QObject::connect(&watchdog, &QTimer::timeout, [] {
    if (QWidget *card = OpenCard()) card->close();
  });
  watchdog.start(10000);

  EXPECT_TRUE(viewer::ShowCard(nullptr, host, w.Environment(), 0));
  ASSERT_TRUE(sawCard);
  const std::vector<std::string> expected = {
      "Ann Berg|Name:|Berg|Sales|Ann|ann@example.dk|info@x.dk",           // row 1, record 0
      "Bo Holm|Name:|Holm|R&D|Bo|bo@else.dk|info@x.dk",                   // Down: record 1
      "Bo Holm|Name:|Holm|R&D|Bo|bo@else.dk|info@x.dk",                   // Down on the last row
      "Ann Berg|Name:|Berg|Sales|Ann|ann@example.dk|info@x.dk",           // Up
      "Cy |Name:|||Cy|@example.dk|info@x.dk",                               // Up: record 2
      "Cy |Name:|||Cy|@example.dk|info@x.dk",                               // Up on the first row
      "Cy |Name:|||Cy|@example.dk|info@x.dk",                               // a letter
      "Cy |Name:|||Cy|@example.dk|info@x.dk",                               // Escape
  };
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(host.moves, 5);  // each Up and Down handled once
  EXPECT_EQ(OpenCard(), nullptr);
  EXPECT_TRUE(w.dialogs.Messages().empty());
}

// A field takes the focus with Tab; Ctrl+C and the Copy of its right-click menu copy its
// value, and the owner's status bar says what was copied.
TEST(CardShow, FieldsAreReachedWithTabAndCopiedWithCtrlCOrTheirMenu) {
  CardWorld w = PersonCard();
  FakeHost host;
  host.rows = {0};
  QMainWindow owner;
  owner.show();
  QString byKey, byMenu, status;
  bool tabReached = false;
  QTimer act;
  act.setSingleShot(true);
  QObject::connect(&act, &QTimer::timeout, [&] {
    QWidget *card = OpenCard();
    if (!card) return;
    auto *field = card->findChild<QLineEdit *>(u"OBJECT3"_qs);
    for (QWidget *w2 = card->nextInFocusChain(); w2 != card; w2 = w2->nextInFocusChain())
      if (w2 == field && (w2->focusPolicy() & Qt::TabFocus)) tabReached = true;
    field->setFocus(Qt::TabFocusReason);
    QApplication::clipboard()->clear();
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    byKey = QApplication::clipboard()->text();
    status = owner.statusBar()->currentMessage();

    QApplication::clipboard()->clear();
    owner.statusBar()->clearMessage();
    // The menu is modal: its Copy is chosen once it shows.
    QTimer::singleShot(0, [] {
      if (QWidget *menu = QApplication::activePopupWidget())
        if (auto *copy = menu->findChild<QAction *>(u"CopyField"_s)) copy->trigger();
      if (QWidget *menu = QApplication::activePopupWidget()) menu->close();
    });
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(field, &menu);
    byMenu = QApplication::clipboard()->text();
    card->close();
  });
  act.start(0);
  EXPECT_TRUE(viewer::ShowCard(&owner, host, w.Environment(), 0));
  EXPECT_TRUE(tabReached);
  EXPECT_EQ(byKey, u"Sales"_s);
  EXPECT_EQ(status, u"Copied \"Sales\""_s);
  EXPECT_EQ(byMenu, u"Sales"_s);
  EXPECT_EQ(owner.statusBar()->currentMessage(), u"Copied \"Sales\""_s);
  EXPECT_EQ(viewer::CopiedText(QString(100, u'x')).size(), QString(u"Copied \"\""_s).size() + 60);
}

TEST(CardShow, ABuildErrorIsShownAndNoCardOpens) {
  CardWorld w = PersonCard();
  w.layout.push_back(Object("OBJECT9", "DETAILVIEW", "*GROUP", "0", "0", "wide", "9"));
  FakeHost host;
  host.rows = {0};
  bool opened = false;
  QTimer probe;
  QObject::connect(&probe, &QTimer::timeout, [&] {
    if (QWidget *card = OpenCard()) {
      opened = true;
      card->close();
    }
  });
  probe.start(0);
  EXPECT_FALSE(viewer::ShowCard(nullptr, host, w.Environment(), 0));
  EXPECT_FALSE(opened);
  ASSERT_EQ(w.dialogs.Messages().size(), 1u);
  EXPECT_EQ(Text(w.dialogs.Messages()[0]), "'wide' is not a valid integer value");

  // Without a layout there is nothing to open and nothing to say.
  w.layout.clear();
  EXPECT_FALSE(viewer::ShowCard(nullptr, host, w.Environment(), 0));
  EXPECT_EQ(w.dialogs.Messages().size(), 1u);
}

// Photos that cannot be decoded: a 0-byte and a cut-off JPEG and a damaged bitmap.
TEST(CardShow, ABrokenPictureLeavesItsImageEmptyAndTheRestOfTheCardFollows) {
  TempDir dir;
  QImage photo(40, 40, QImage::Format_RGB32);
  photo.fill(Qt::darkCyan);
  ASSERT_TRUE(photo.save(dir.QPath() + u"/Di.jpg"_qs, "JPG"));
  const std::string jpeg = ReadFile(dir.File("Di.jpg"));
  WriteFile(dir.File("Ann.jpg"), jpeg.substr(0, 100));  // ends inside the header
  WriteFile(dir.File("Bo.bmp"), "BM this is no bitmap");
  WriteFile(dir.File("Cy.jpg"), "");
  for (const char *name : {"Ann.jpg", "Bo.bmp", "Cy.jpg"})
    EXPECT_THROW(platform::LoadPicture(QString::fromStdString(dir.File(name))), Error) << name;

  CardWorld w;
  w.lines = LineList::FromText("Ann\nBo\nCy\nDi\n");
  // The image is built and refreshed before the label and the caption created after it.
  w.layout = {
      Head("300", "200", "50", "1", "TRUE"),
      Object("OBJECT1", "DETAILVIEW", "*LABEL", "4", "4", "0", "0", "1", "TRUE"),
      Object("OBJECT2", "DETAILVIEW", "*IMAGE", "4", "60", "40", "40", "1", "TRUE"),
  };
  viewer::CardEnvironment env = w.Environment();
  env.pictureDir = dir.QPath() + u'/';
  env.pictureDirExists = true;

  for (int32_t record : {0, 1, 2}) {
    SCOPED_TRACE(record);
    std::unique_ptr<viewer::CardWindow> card = viewer::BuildCard(nullptr, env, record);
    EXPECT_TRUE(card->findChild<QLabel *>(u"OBJECT2"_qs)->pixmap().isNull());
  }

  // Walking from a good photo over the broken ones and back: every field follows.
  FakeHost host;
  host.rows = {3, 0, 1, 2, 3};
  std::vector<std::string> seen;
  bool photoAfterEscape = false;
  QTimer keys;
  keys.setSingleShot(true);
  QObject::connect(&keys, &QTimer::timeout, [&] {
    QWidget *card = OpenCard();
    if (!card) return;
    auto *label = card->findChild<QLabel *>(u"OBJECT1"_qs);
    auto *image = card->findChild<QLabel *>(u"OBJECT2"_qs);
    const auto shown = [&] {
      return Text(card->windowTitle()) + "|" + Text(label->text()) + "|" +
             (image->pixmap().isNull() ? "-" : "photo");
    };
    seen.push_back(shown());
    for (int i = 0; i < 4; ++i) {
      QTest::keyClick(card->windowHandle(), Qt::Key_Down);
      seen.push_back(shown());
    }
    // Closing the card reloads nothing: the photo, gone from the folder meanwhile, stays.
    QFile::remove(dir.QPath() + u"/Di.jpg"_qs);
    QTest::keyClick(card->windowHandle(), Qt::Key_Escape);
    photoAfterEscape = !image->pixmap().isNull();
  });
  keys.start(0);
  QTimer watchdog;
  QObject::connect(&watchdog, &QTimer::timeout, [] {
    if (QWidget *card = OpenCard()) card->close();
  });
  watchdog.start(10000);

  EXPECT_TRUE(viewer::ShowCard(nullptr, host, env, 3));
  const std::vector<std::string> expected = {"Di|Di|photo", "Ann|Ann|-", "Bo|Bo|-", "Cy|Cy|-",
                                             "Di|Di|photo"};
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(photoAfterEscape);
  EXPECT_TRUE(w.dialogs.Messages().empty());
}

TEST(CardShow, AnOversizedImageIsBoundedAndItsPictureScaledOnceToItsSize) {
  TempDir dir;
  QImage photo(64, 48, QImage::Format_RGB32);
  photo.fill(Qt::blue);
  ASSERT_TRUE(photo.save(QString::fromStdString(dir.File("Ann.bmp")), "BMP"));
  CardWorld w;
  w.layout = {Head("400", "300"),
              Object("OBJECT1", "DETAILVIEW", "*IMAGE", "-90000", "2", "30000", "30000", "1", "TRUE")};
  viewer::CardEnvironment env = w.Environment();
  env.pictureDir = dir.QPath() + u'/';
  env.pictureDirExists = true;
  std::unique_ptr<viewer::CardWindow> card = viewer::BuildCard(nullptr, env, 0);
  auto *image = card->findChild<QLabel *>(u"OBJECT1"_qs);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->geometry(), QRect(2, -4096, 4096, 4096));
  EXPECT_EQ(image->pixmap().size(), image->size());
  EXPECT_EQ(image->pixmap().toImage().pixelColor(100, 4000), QColor(Qt::blue));
  EXPECT_FALSE(image->hasScaledContents());
}

// A card given no dialog seam or no link opener stops the program at once, in place of a
// real box that would hang the test run.
// What a screen reader finds on the card: the mail buttons by their addresses, reached
// with Tab, following the entry shown.
TEST(CardShow, MailButtonsAreNamedByTheirAddressAndReachedWithTab) {
  CardWorld w = PersonCard();
  auto card = w.Build(0);
  card->show();
  // The names of the mail buttons (OBJECTn tool buttons), in object-name order.
  auto spoken = [&] {
    std::map<QString, std::string> names;
    std::vector<QAccessibleInterface *> pending = {QAccessible::queryAccessibleInterface(card.get())};
    while (!pending.empty()) {
      QAccessibleInterface *i = pending.back();
      pending.pop_back();
      if (qobject_cast<QToolButton *>(i->object()) && i->object()->objectName().startsWith(u"OBJECT"_s))
        names[i->object()->objectName()] = Text(i->text(QAccessible::Name));
      for (int c = 0; c < i->childCount(); ++c)
        if (QAccessibleInterface *child = i->child(c)) pending.push_back(child);
    }
    std::vector<std::string> out;
    for (const auto &[object, name] : names) out.push_back(name);
    return out;
  };
  EXPECT_EQ(spoken(), (std::vector<std::string>{"Send mail to ann@example.dk", "Send mail to info@x.dk"}));
  auto *button = card->findChild<QToolButton *>(u"OBJECT4"_s);
  EXPECT_EQ(button->toolTip(), u"ann@example.dk"_s);

  // Tab walks through both mail buttons.
  std::vector<QString> tabStops;
  for (QWidget *w2 = card->nextInFocusChain(); w2 != card.get(); w2 = w2->nextInFocusChain())
    if (w2->isVisible() && (w2->focusPolicy() & Qt::TabFocus)) tabStops.push_back(w2->objectName());
  EXPECT_NE(std::find(tabStops.begin(), tabStops.end(), u"OBJECT4"_s), tabStops.end());
  EXPECT_NE(std::find(tabStops.begin(), tabStops.end(), u"OBJECT5"_s), tabStops.end());

  card->Refresh(1);
  EXPECT_EQ(button->toolTip(), u"bo@else.dk"_s);
  EXPECT_EQ(spoken().front(), "Send mail to bo@else.dk");
}

TEST(CardShowDeathTest, ACardWithoutItsSeamsIsAProgrammingError) {
  CardWorld w = PersonCard();
  FakeHost host;
  host.rows = {0};
  viewer::CardEnvironment noDialogs = w.Environment();
  noDialogs.dialogs = nullptr;
  EXPECT_DEATH(viewer::ShowCard(nullptr, host, noDialogs, 0), "no dialog seam");
  viewer::CardEnvironment noOpener = w.Environment();
  noOpener.urlOpener = nullptr;
  EXPECT_DEATH(viewer::BuildCard(nullptr, noOpener, 0), "no link opener");
}

}  // namespace
}  // namespace murel::test
