// What a screen reader finds on the detail card: every field named by its caption, every
// picture named, the objects read in the card's tab order, and the whole value of a field
// too narrow for it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>

#include "formats/config.h"
#include "platform/qt_text.h"
#include "tests/common/test_support.h"
#include "tests/viewer/card_test_layout.h"
#include "viewer/card/card_accessibility.h"
#include "viewer/card/card_window.h"
#include "viewer/startup/viewer_config.h"

using namespace Qt::StringLiterals;

namespace murel::test {
namespace {

// The card's objects in reading order, as "name role: accessible name = value".
std::vector<std::string> Read(QWidget *card) {
  std::vector<std::string> read;
  std::vector<QAccessibleInterface *> pending = {QAccessible::queryAccessibleInterface(card)};
  while (!pending.empty()) {
    QAccessibleInterface *i = pending.back();
    pending.pop_back();
    const QString object = i->object() ? i->object()->objectName() : QString();
    if (object.startsWith(u"OBJECT"_s)) {
      QString line = object + u' ' + QString::number(int(i->role()), 16) + u": "_s +
                     i->text(QAccessible::Name);
      if (!i->text(QAccessible::Value).isEmpty()) line += u" = "_s + i->text(QAccessible::Value);
      read.push_back(line.toStdString());
    }
    for (int c = i->childCount() - 1; c >= 0; --c)
      if (QAccessibleInterface *child = i->child(c)) pending.push_back(child);
  }
  return read;
}

std::string Role(QAccessible::Role role) { return QString::number(int(role), 16).toStdString(); }

// The demo project's card, read as a screen reader reads it, in the card's tab order: the
// objects in the order they were built (the last record of a container first).
class DemoCard : public ::testing::Test {
 protected:
  DemoCard() {
    const std::string dir = MUREL_DEMO_DIR "/";
    config = viewer::ReadViewerConfig(IniFile(dir + "Murel.cfg"), dir);
    lines = viewer::LoadViewerLines(dir + "people.txt", config);
    world.layout = config.layout;
  }
  viewer::CardEnvironment Environment() {
    viewer::CardEnvironment env = world.Environment();
    env.lines = &lines;
    env.separator = config.separator;
    env.mailDomain = config.mailDomain;
    env.columns = &config.columns;
    return env;
  }
  viewer::ViewerConfig config;
  LineList lines;
  CardWorld world;
};

TEST_F(DemoCard, NamesEveryFieldByItsCaptionAndEveryPicture) {
  auto card = viewer::BuildCard(nullptr, Environment(), 0);  // Niels Larsen
  card->show();
  const std::string edit = Role(QAccessible::EditableText), graphic = Role(QAccessible::Graphic);
  const std::string text = Role(QAccessible::StaticText), group = Role(QAccessible::Grouping);
  const std::string button = Role(QAccessible::Button), pane = Role(QAccessible::Pane);
  const std::vector<std::string> expected = {
      "OBJECT26 " + graphic + ": logo",
      // The tab group shows its tabs in their order, each tab's objects in the card's.
      "OBJECT11 " + Role(QAccessible::Client) + ": ",
      "OBJECT12 " + pane + ": Kontakt",
      "OBJECT18 " + edit + ": Mail = nila0",
      "OBJECT17 " + text + ": Mail:",
      "OBJECT16 " + edit + ": Telefon = +45 67 15 33 61",
      "OBJECT15 " + text + ": Telefon:",
      "OBJECT13 " + pane + ": Adresse",
      "OBJECT22 " + edit + ": By = Randers",
      "OBJECT21 " + text + ": By:",
      "OBJECT20 " + edit + ": Adresse = Torvet 6620",
      "OBJECT19 " + text + ": Adresse:",
      "OBJECT14 " + pane + ": Om",
      "OBJECT25 " + text + ": Murel demo: genererede personer",
      "OBJECT27 " + graphic + ": frame",
      "OBJECT24 " + edit + ": Afdeling og titel = Forskning og Udvikling Forretningsanalytiker",
      "OBJECT23 " + text + ": Afdeling og titel:",
      "OBJECT1 " + group + ": Person",
      "OBJECT10 " + text + ": Skriv en mail",
      "OBJECT9 " + button + ": Send mail to nila0@example.dk",
      "OBJECT8 " + edit + ": Titel = Forretningsanalytiker",
      "OBJECT7 " + text + ": Titel:",
      "OBJECT6 " + edit + ": Afdeling = Forskning og Udvikling",
      "OBJECT5 " + text + ": Afdeling:",
      "OBJECT4 " + edit + ": Navn = Niels Larsen",
      "OBJECT3 " + text + ": Navn:",
      "OBJECT2 " + graphic + ": nila0",
  };
  EXPECT_EQ(Read(card.get()), expected);

  // A field and its caption point at each other.
  QAccessibleInterface *field =
      QAccessible::queryAccessibleInterface(card->findChild<QLineEdit *>(u"OBJECT16"_s));
  QAccessibleInterface *label =
      QAccessible::queryAccessibleInterface(card->findChild<QLabel *>(u"OBJECT15"_s));
  bool labelled = false;
  for (const auto &[other, relation] : field->relations(QAccessible::Label))
    labelled |= other->object() == label->object();
  EXPECT_TRUE(labelled);
  ASSERT_EQ(label->relations(QAccessible::Labelled).size(), 1);
  EXPECT_EQ(label->relations(QAccessible::Labelled).front().first->object(), field->object());
}

TEST_F(DemoCard, SpeaksDanishWhereTheCardHasNoTextOfItsOwn) {
  ScopedTranslation danish{u"murel"_s, QLocale(u"da_DK"_s), QStringLiteral(MUREL_VIEWER_QM_DIR)};
  // The photo of an entry without one, named by its caption; a field without caption or
  // column: the viewer's own words.
  world.layout = {Head("300", "200"),
                  Object("OBJECT1", "DETAILVIEW", "*IMAGE", "10", "10", "50", "50", "9", "TRUE"),
                  Object("OBJECT2", "DETAILVIEW", "*EDIT", "80", "10", "100", "0", "9", "TRUE")};
  auto card = viewer::BuildCard(nullptr, Environment(), 0);
  EXPECT_EQ(Read(card.get()),
            (std::vector<std::string>{"OBJECT2 " + Role(QAccessible::EditableText) + ": Felt",
                                      "OBJECT1 " + Role(QAccessible::Graphic) + ": Billede"}));
}

// An odd layout: captions beside and above fields in a group box, a field named after its
// column, a picture named by its caption, and values too long for their fields.
TEST(CardAccessibility, NamesFieldsByCaptionsBesideAndAboveAndShowsCutOffValues) {
  CardWorld w;
  w.lines =
      LineList::FromText("Ann;Berg;Sales and Marketing of Northern Europe;ann\nBo;Holm;R&D;\n");
  const std::vector<FieldDef> columns = [] {
    FieldDef column;
    column.Index = 3;
    column.Caption = "Afdeling";
    return std::vector<FieldDef>{column};
  }();
  w.layout = {
      Head("400", "300"),
      Object("OBJECT1", "DETAILVIEW", "*GROUP", "8", "8", "380", "280", "&Person"),
      Object("OBJECT2", "OBJECT1", "*LABEL", "20", "10", "0", "0", "&Fornavn:"),
      Object("OBJECT3", "OBJECT1", "*EDIT", "18", "80", "100", "0", "1", "TRUE"),
      Object("OBJECT4", "OBJECT1", "*LABEL", "50", "10", "0", "0", "Efternavn"),
      Object("OBJECT5", "OBJECT1", "*EDIT", "66", "10", "100", "0", "2", "TRUE"),
      Object("OBJECT6", "OBJECT1", "*EDIT", "100", "10", "60", "0", "3", "TRUE"),
      Object("OBJECT7", "OBJECT1", "*LABEL", "140", "10", "0", "0", "Foto"),
      Object("OBJECT8", "OBJECT1", "*IMAGE", "156", "10", "60", "60", "9", "TRUE"),
      Object("OBJECT9", "OBJECT1", "*LABEL", "200", "200", "0", "0", "4", "TRUE"),
      Object("OBJECT10", "OBJECT1", "*EDIT", "220", "200", "100", "0", "4", "TRUE"),
  };
  viewer::CardEnvironment env = w.Environment();
  env.columns = &columns;
  auto card = viewer::BuildCard(nullptr, env, 0);
  const auto name = [&](const char *object) {
    auto *widget = card->findChild<QWidget *>(QString::fromLatin1(object));
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name).toStdString();
  };
  EXPECT_EQ(name("OBJECT1"), "Person");
  EXPECT_EQ(name("OBJECT3"), "Fornavn");    // beside, its access key not spoken
  EXPECT_EQ(name("OBJECT5"), "Efternavn");  // above
  EXPECT_EQ(name("OBJECT6"), "Afdeling");   // the column showing its field
  EXPECT_EQ(name("OBJECT8"), "Foto");       // a picture of no file name: its caption
  // A label showing the entry's text (OBJECT9) names nothing: the field below it has none.
  EXPECT_EQ(name("OBJECT10"), "Field");

  // The department does not fit 60 pixels: its whole value is the tooltip and the value.
  auto *department = card->findChild<QLineEdit *>(u"OBJECT6"_s);
  EXPECT_EQ(department->toolTip(), u"Sales and Marketing of Northern Europe"_s);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(department)->text(QAccessible::Value),
            u"Sales and Marketing of Northern Europe"_s);
  EXPECT_TRUE(card->findChild<QLineEdit *>(u"OBJECT3"_s)->toolTip().isEmpty());

  // The next entry's department fits.
  card->Refresh(1);
  EXPECT_TRUE(department->toolTip().isEmpty());
  EXPECT_EQ(name("OBJECT3"), "Fornavn");
}

}  // namespace
}  // namespace murel::test
