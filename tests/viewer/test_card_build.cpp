// Building the detail card from layout records: controls, geometry, names, attributes,
// stacking, tab order and the build errors.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QImage>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "formats/error.h"
#include "tests/viewer/card_test_layout.h"
#include "tests/common/find_control.h"

namespace murel::test {
namespace {

using viewer::CardWindow;

// Gives a std::string so that gtest compares and prints the value as text.
std::string Text(const QString &text) { return text.toStdString(); }

// Every kind once, with geometry tokens that some kinds ignore.
CardWorld EveryKind() {
  CardWorld w;
  // The records are out of creation order, with a child before its container, and carry sizes that
  // some kinds ignore; the head's third token, 50, is the next object id, above every id used
  // here.
  w.layout = {
      Head("400", "300", "50", "1,2", "TRUE", "TRUE"),
      Object("OBJECT2", "OBJECT1", "*LABEL", "16", "8", "999", "999", "1,2", "TRUE"),
      Object("OBJECT3", "OBJECT1", "*EDIT", "40", "8", "120", "55", "3", "TRUE"),
      Object("OBJECT1", "DETAILVIEW", "*GROUP", "10", "20", "200", "150", "Person"),
      Object("OBJECT4", "DETAILVIEW", "*IMAGE", "10", "240", "99", "128", "4", "TRUE", "TRUE",
             "0", "nophoto.jpg"),
      Object("OBJECT5", "DETAILVIEW", "*SBUTTON", "150", "240", "30", "99", "4", "TRUE"),
      Object("OBJECT8", "OBJECT7", "*TABSHEET", "0", "0", "10", "10", "Kontakt", "FALSE",
             "FALSE", "0"),
      Object("OBJECT7", "OBJECT6", "*PAGE", "5", "5", "180", "80", "", "FALSE", "TRUE"),
      Object("OBJECT6", "DETAILVIEW", "*PANEL", "170", "20", "200", "100"),
  };
  return w;
}

TEST(CardBuild, CreatesEachKindWithItsGeometryNameAndObjectId) {
  CardWorld w = EveryKind();
  // Build() shows record 0 of the lines, "Ann;Berg;Sales;ann", whose fields are counted from 1:
  // field 3 is Sales, and fields 1,2 give the title Ann Berg.
  std::unique_ptr<CardWindow> card = w.Build();

  EXPECT_EQ(Text(card->objectName()), "DETAILVIEW");
  // Equal minimum and maximum sizes fix the card at the head's width and height.
  EXPECT_EQ(card->minimumSize(), QSize(400, 300));
  EXPECT_EQ(card->maximumSize(), QSize(400, 300));
  EXPECT_EQ(Text(card->windowTitle()), "Ann Berg");
  EXPECT_FALSE(card->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(card->windowFlags() & Qt::WindowMinimizeButtonHint);

  struct Expected {
    const char *name;
    const char *className;
    const char *parent;
    QRect geometry;  // empty: not checked
    int objectId;
  };
  // A layout record gives top then left, but a QRect takes left then top, so OBJECT1's 10, 20
  // becomes {20, 10, ...}. Fields and buttons keep a height of 21 whatever the record says, and
  // the image's bevel lies 2 pixels outside the image on every side.
  const Expected expected[] = {
      {"OBJECT1", "QGroupBox", "DETAILVIEW", {20, 10, 200, 150}, 1},
      {"OBJECT2", "QLabel", "OBJECT1", {}, 2},
      {"OBJECT3", "QLineEdit", "OBJECT1", {8, 40, 120, 21}, 3},
      {"OBJECT4", "QLabel", "DETAILVIEW", {240, 10, 99, 128}, 4},
      {"BVL_OBJECT4", "QFrame", "DETAILVIEW", {238, 8, 103, 132}, -1},
      {"OBJECT5", "QToolButton", "DETAILVIEW", {240, 150, 30, 21}, 5},
      {"OBJECT6", "QFrame", "DETAILVIEW", {20, 170, 200, 100}, 6},
      {"OBJECT7", "QTabWidget", "OBJECT6", {5, 5, 180, 80}, 7},
      {"OBJECT8", "QWidget", "", {}, 8},
      {"CardFrame", "QFrame", "DETAILVIEW", {0, 0, 400, 300}, -1},
  };
  for (const Expected &e : expected) {
    QWidget *control = Find(*card, e.name);
    if (!control) continue;
    EXPECT_STREQ(control->metaObject()->className(), e.className) << e.name;
    // The tab page is given no parent to check, because the tab widget moves its pages into a page
    // stack of its own.
    if (*e.parent) {
      EXPECT_EQ(Text(control->parentWidget()->objectName()), e.parent) << e.name;
    }
    if (!e.geometry.isEmpty()) {
      EXPECT_EQ(control->geometry(), e.geometry) << e.name;
    }
    // Controls that the build adds by itself, the bevel and CardFrame, carry no objectId, which is
    // read here as -1.
    EXPECT_EQ(control->property("objectId").isValid() ? control->property("objectId").toInt()
                                                      : -1,
              e.objectId)
        << e.name;
  }

  // A label sits at its top and left and takes the size of its text.
  auto *label = static_cast<QLabel *>(Find(*card, "OBJECT2"));
  EXPECT_EQ(Text(label->text()), "Ann Berg");
  // QPoint is left then top, so the record's top 16 and left 8 give (8, 16); the 999 sizes are
  // dropped in favour of the text's own size.
  EXPECT_EQ(label->pos(), QPoint(8, 16));
  EXPECT_EQ(label->size(), label->sizeHint());
  EXPECT_FALSE(label->autoFillBackground());

  auto *field = static_cast<QLineEdit *>(Find(*card, "OBJECT3"));
  EXPECT_EQ(Text(field->text()), "Sales");
  EXPECT_TRUE(field->isReadOnly());
  EXPECT_TRUE(field->isEnabled());
  EXPECT_TRUE(field->focusPolicy() & Qt::TabFocus);  // reached with Tab, to be copied

  EXPECT_EQ(Text(static_cast<QGroupBox *>(Find(*card, "OBJECT1"))->title()), "Person");

  auto *button = static_cast<QToolButton *>(Find(*card, "OBJECT5"));
  EXPECT_TRUE(button->text().isEmpty());
  EXPECT_TRUE(button->autoRaise());
  EXPECT_EQ(button->iconSize(), QSize(16, 16));
  EXPECT_FALSE(button->icon().isNull());

  auto *tabs = static_cast<QTabWidget *>(Find(*card, "OBJECT7"));
  ASSERT_EQ(tabs->count(), 1);
  EXPECT_EQ(Text(tabs->tabText(0)), "Kontakt");
  EXPECT_TRUE(tabs->documentMode());  // flat tabs: its Frame flag is set

  // The attribute table holds what the records carry and what the build computed.
  EXPECT_EQ(w.attributes[0].Value, "1,2");
  EXPECT_TRUE(w.attributes[0].DataField);
  EXPECT_TRUE(w.attributes[0].Frame);
  EXPECT_EQ(w.attributes[4].Value, "4");
  EXPECT_EQ(w.attributes[4].DefaultImageName, "nophoto.jpg");
  EXPECT_TRUE(w.attributes[4].Frame);
  EXPECT_EQ(w.attributes[5].MailAddress, "ann@example.dk");
  EXPECT_EQ(w.attributes[8].Value, "Kontakt");
  EXPECT_EQ(w.attributes[1].DefaultImageName, "");  // images only
}

// Record 1 has R&D in field 3. The title takes it as it is, while the group and tab captions
// double the ampersand so that Qt shows it rather than taking it as an access key; the label is
// plain text, so its markup shows as characters.
TEST(CardBuild, TextsFromTheEntryAreShownAsTheyAre) {
  CardWorld w;
  w.layout = {
      Head("300", "200", "50", "3", "TRUE"),
      Object("OBJECT3", "OBJECT2", "*TABSHEET", "0", "0", "0", "0", "3", "TRUE"),
      Object("OBJECT2", "DETAILVIEW", "*PAGE", "0", "0", "100", "100"),
      Object("OBJECT1", "DETAILVIEW", "*GROUP", "0", "0", "100", "100", "3", "TRUE"),
      Object("OBJECT4", "DETAILVIEW", "*LABEL", "0", "0", "0", "0", "<b>x</b>"),
  };
  std::unique_ptr<CardWindow> card = w.Build(1);  // Bo;Holm;R&D;...
  EXPECT_EQ(Text(card->windowTitle()), "R&D");
  EXPECT_EQ(Text(static_cast<QGroupBox *>(Find(*card, "OBJECT1"))->title()), "R&&D");
  EXPECT_EQ(Text(static_cast<QTabWidget *>(Find(*card, "OBJECT2"))->tabText(0)), "R&&D");
  EXPECT_EQ(static_cast<QLabel *>(Find(*card, "OBJECT4"))->textFormat(), Qt::PlainText);
}

TEST(CardBuild, GraphicObjectsLieBeneathWindowedOnesAndTheFirstRecordOnTop) {
  CardWorld w;
  w.layout = {
      Head("300", "200", "50", "Card", "FALSE", "TRUE"),
      Object("OBJECT1", "DETAILVIEW", "*LABEL", "0", "0", "0", "0", "a"),
      Object("OBJECT2", "DETAILVIEW", "*EDIT", "0", "0", "50", "0"),
      Object("OBJECT3", "DETAILVIEW", "*SBUTTON", "0", "0", "20", "0"),
      Object("OBJECT4", "DETAILVIEW", "*GROUP", "0", "0", "50", "50"),
      Object("OBJECT5", "DETAILVIEW", "*IMAGE", "0", "0", "50", "50", "", "FALSE", "TRUE"),
      Object("OBJECT6", "DETAILVIEW", "*PAGE", "0", "0", "50", "50"),
      Object("OBJECT7", "DETAILVIEW", "*PANEL", "0", "0", "50", "50"),
  };
  std::unique_ptr<CardWindow> card = w.Build();
  std::vector<std::string> bottomToTop;
  // For widgets, the order of children() is their stacking order, bottom first.
  for (QObject *child : card->children())
    if (child->isWidgetType()) bottomToTop.push_back(Text(child->objectName()));
  // Within each group the last record lies lowest and the first lies on top; buttons count as
  // graphic, and the image's bevel lies just above its image.
  const std::vector<std::string> expected = {
      "OBJECT5", "BVL_OBJECT5", "OBJECT3", "OBJECT1", "CardFrame",  // graphic
      "OBJECT7", "OBJECT6",     "OBJECT4", "OBJECT2",               // windowed
  };
  EXPECT_EQ(bottomToTop, expected);
}

TEST(CardBuild, CaptionsTakeAnAmpersandAsAccessKeyAndEntryTextsShowItAsWritten) {
  CardWorld w;
  w.layout = {
      Head("300", "200"),
      Object("OBJECT1", "DETAILVIEW", "*LABEL", "0", "0", "0", "0", "R&&D &Sales"),
      Object("OBJECT2", "DETAILVIEW", "*LABEL", "30", "0", "0", "0", "3", "TRUE"),
      Object("OBJECT3", "DETAILVIEW", "*GROUP", "60", "0", "100", "50", "R&&D &Sales"),
  };
  std::unique_ptr<CardWindow> card = w.Build(1);  // field 3 is R&D
  // What a plain label shows for the same text, as the width it takes.
  const auto widthOf = [&](const QString &shown) {
    // The label is parented to the card so that it measures with the card's font, and it is
    // destroyed when the lambda returns.
    QLabel plain(card.get());
    plain.setTextFormat(Qt::PlainText);
    plain.setText(shown);
    return plain.sizeHint().width();
  };
  auto *caption = static_cast<QLabel *>(Find(*card, "OBJECT1"));
  auto *entry = static_cast<QLabel *>(Find(*card, "OBJECT2"));
  EXPECT_EQ(caption->width(), widthOf(u"R&D Sales"_qs));  // the "&" of "&Sales" is hidden
  EXPECT_EQ(entry->width(), widthOf(u"R&D"_qs));
  // The group box takes its caption by the same rule.
  EXPECT_EQ(Text(static_cast<QGroupBox *>(Find(*card, "OBJECT3"))->title()), "R&&D &Sales");
}

TEST(CardBuild, GroupBoxFrameRunsThroughTheMiddleOfItsIndentedCaption) {
  CardWorld w;
  w.layout = {
      Head("300", "200"),
      Object("OBJECT1", "DETAILVIEW", "*GROUP", "10", "10", "200", "120", "Person"),
  };
  std::unique_ptr<CardWindow> card = w.Build();
  auto *group = static_cast<QGroupBox *>(Find(*card, "OBJECT1"));
  // Renders the group into an image, and takes the pixel at (100, 60) as the background because it
  // lies well inside the frame and below the caption.
  const QImage image = group->grab().toImage();
  const QRgb background = image.pixel(100, 60);
  const int lineHeight = group->fontMetrics().height();
  // Rows from the top down to the first drawn pixel of a column.
  const auto firstDrawn = [&](int x) {
    for (int y = 0; y < image.height(); ++y)
      if (image.pixel(x, y) != background) return y;
    return -1;
  };
  // The frame's top line, right of the caption: in the middle of the caption's line, so
  // that a photo bevel placed 8 pixels below the group's top lies inside the frame.
  const int frameTop = firstDrawn(190);
  // With a line height of 16, for example, the line must lie in rows 2 to 8; the same row at x 3
  // shows that the line also runs on left of the caption.
  EXPECT_GE(frameTop, 2);
  EXPECT_LE(frameTop, lineHeight / 2);
  EXPECT_EQ(firstDrawn(3), frameTop);  // the same line left of the caption
  // The caption starts 8 pixels in: nothing is drawn above the frame line before it.
  int captionLeft = -1;
  // Scans columns from left to right for the first one with anything drawn above the frame line,
  // which can only be the top of the caption.
  for (int x = 0; x < image.width() && captionLeft < 0; ++x)
    for (int y = 0; y < frameTop; ++y)
      if (image.pixel(x, y) != background) captionLeft = x;
  EXPECT_GE(captionLeft, 8);
  EXPECT_LE(captionLeft, 10);
  // The caption blanks the frame line behind it: the line has gaps between the letters.
  int gaps = 0;
  // Counts the background pixels on the frame row across the caption's width, starting at x 8.
  for (int x = 8; x < 8 + group->fontMetrics().horizontalAdvance(u"Person"_qs); ++x)
    gaps += image.pixel(x, frameTop) == background;
  EXPECT_GT(gaps, 0);
}

// pageIndexes is three long in every case, as the label built from it assumes.
struct TabCase {
  std::vector<const char *> pageIndexes;  // of OBJECT2, OBJECT3, ... in record order
  std::vector<const char *> tabsShown;    // tab order after the build
  const char *current;
  const char *error;  // empty: the build succeeds
};

// The expected orders follow from creating the tabs in reverse record order (OBJECT4, OBJECT3,
// OBJECT2) and then moving each one, in that order, to its index. For 1, 2, 0: [4 3 2] stays as it
// is when OBJECT4 goes to 0, becomes [4 2 3] when OBJECT3 goes to 2, and stays as it is when
// OBJECT2 goes to 1. The first tab is the current one in every case.
TEST(CardBuild, PutsTabsAtTheirPageIndex) {
  const TabCase cases[] = {
      {{"0", "1", "2"}, {"OBJECT2", "OBJECT3", "OBJECT4"}, "OBJECT2", ""},
      {{"2", "1", "0"}, {"OBJECT4", "OBJECT3", "OBJECT2"}, "OBJECT4", ""},
      {{"1", "2", "0"}, {"OBJECT4", "OBJECT2", "OBJECT3"}, "OBJECT4", ""},
      {{"2", "0", "1"}, {"OBJECT3", "OBJECT4", "OBJECT2"}, "OBJECT3", ""},
      // Moved one after the other in creation order: two tabs at 1 end with the later
      // created (the first record) there.
      {{"1", "1", "0"}, {"OBJECT4", "OBJECT2", "OBJECT3"}, "OBJECT4", ""},
      {{"0", "3", "1"}, {}, "",
       "3 is an invalid PageIndex value.  PageIndex must be between 0 and 2"},
      {{"0", "-1", "1"}, {}, "", "List index out of bounds (-1)"},
      {{"0", "one", "1"}, {}, "", "'one' is not a valid integer value"},
  };
  for (const TabCase &c : cases) {
    CardWorld w;
    w.layout = {Head("300", "200")};
    for (size_t i = 0; i < c.pageIndexes.size(); ++i) {
      const std::string name = "OBJECT" + std::to_string(i + 2);
      // Each tab's caption is its own name, so the check below shows that captions move with their
      // pages.
      w.layout.push_back(Object(name, "OBJECT1", "*TABSHEET", "0", "0", "0", "0", name,
                                "FALSE", "FALSE", c.pageIndexes[i]));
    }
    w.layout.push_back(Object("OBJECT1", "DETAILVIEW", "*PAGE", "0", "0", "200", "100"));
    const std::string label = std::string(c.pageIndexes[0]) + c.pageIndexes[1] + c.pageIndexes[2];
    // Error cases must throw an Error with exactly this message; a PageIndex above the last
    // position (2 for three tabs), a negative one and a non-number each have their own wording.
    if (*c.error) {
      try {
        w.Build();
        ADD_FAILURE() << "no error for " << label;
      } catch (const Error &e) {
        EXPECT_STREQ(e.what(), c.error) << label;
      }
      continue;
    }
    std::unique_ptr<CardWindow> card = w.Build();
    auto *tabs = static_cast<QTabWidget *>(Find(*card, "OBJECT1"));
    std::vector<std::string> shown;
    for (int i = 0; i < tabs->count(); ++i) {
      EXPECT_EQ(tabs->tabText(i), tabs->widget(i)->objectName()) << label;  // captions moved along
      shown.push_back(Text(tabs->widget(i)->objectName()));
    }
    EXPECT_EQ(shown, std::vector<std::string>(c.tabsShown.begin(), c.tabsShown.end())) << label;
    EXPECT_EQ(Text(tabs->currentWidget()->objectName()), c.current) << label;
    // No page record here sets the flag that makes the tabs flat.
    EXPECT_FALSE(tabs->documentMode()) << label;
  }
}

struct ErrorCase {
  const char *what;
  std::vector<std::string> records;  // after the head record
  const char *error;                 // empty: builds without error
};

// Each case follows a head whose next object id is 9. Sizes that a kind ignores are never parsed,
// and records of an unknown kind (compared case-sensitively) or with a parent that is never built
// are skipped whole, so their bad numbers raise nothing.
TEST(CardBuild, StopsWithTheMessageOfTheFirstError) {
  const ErrorCase cases[] = {
      {"label size ignored", {Object("OBJECT1", "DETAILVIEW", "*LABEL", "1", "2", "w", "")}, ""},
      {"field height ignored", {Object("OBJECT1", "DETAILVIEW", "*EDIT", "1", "2", "3", "h")}, ""},
      {"button height ignored",
       {Object("OBJECT1", "DETAILVIEW", "*SBUTTON", "1", "2", "3", "h")}, ""},
      {"unknown kind skipped", {Object("OBJECTx", "DETAILVIEW", "*BUTTON", "a", "b", "c", "d")}, ""},
      {"kind compared exactly", {Object("OBJECTx", "DETAILVIEW", "*label", "a", "b", "c", "d")}, ""},
      {"parent never built", {Object("OBJECTx", "OBJECT9", "*LABEL", "a", "b", "c", "d")}, ""},
      {"empty top", {Object("OBJECT1", "DETAILVIEW", "*LABEL", "", "2", "3", "4")},
       "'' is not a valid integer value"},
      {"group height", {Object("OBJECT1", "DETAILVIEW", "*GROUP", "1", "2", "3", "4x")},
       "'4x' is not a valid integer value"},
      {"field width", {Object("OBJECT1", "DETAILVIEW", "*EDIT", "1", "2", "wide", "4")},
       "'wide' is not a valid integer value"},
      {"image left", {Object("OBJECT1", "DETAILVIEW", "*IMAGE", "1", "1.5", "3", "4")},
       "'1.5' is not a valid integer value"},
      {"name without id", {Object("OBJECTx", "DETAILVIEW", "*PANEL", "1", "2", "3", "4")},
       "'x' is not a valid integer value"},
      {"name without OBJECT", {Object("BOX1", "DETAILVIEW", "*PANEL", "1", "2", "3", "4")},
       "'BOX1' is not a valid integer value"},
      {"tab outside a tab group",
       {Object("OBJECT2", "OBJECT1", "*TABSHEET", "0", "0", "0", "0"),
        Object("OBJECT1", "DETAILVIEW", "*GROUP", "0", "0", "9", "9")},
       "Invalid class typecast"},
      {"tab on the card", {Object("OBJECT1", "DETAILVIEW", "*TABSHEET", "0", "0", "0", "0")},
       "Invalid class typecast"},
      {"id at the next object id", {Object("OBJECT9", "DETAILVIEW", "*PANEL", "1", "2", "3", "4")},
       "The layout record 'OBJECT9' has the object id 9, which is not below the next object "
       "id 9."},
      {"negative id", {Object("OBJECT-2", "DETAILVIEW", "*LABEL", "1", "2", "3", "4")},
       "The layout record 'OBJECT-2' has the object id -2, which is not below the next "
       "object id 9."},
      {"huge id", {Object("OBJECT2147483647", "DETAILVIEW", "*LABEL", "1", "2", "3", "4")},
       "The layout record 'OBJECT2147483647' has the object id 2147483647, which is not "
       "below the next object id 9."},
      {"container inside itself",
       {Object("OBJECT1", "DETAILVIEW", "*GROUP", "0", "0", "9", "9"),
        Object("OBJECT2", "OBJECT1", "*PANEL", "0", "0", "9", "9"),
        Object("OBJECT1", "OBJECT2", "*GROUP", "0", "0", "9", "9")},
       "The layout record 'OBJECT2' is placed inside itself."},
      {"same name twice, no cycle",
       {Object("OBJECT1", "DETAILVIEW", "*GROUP", "0", "0", "9", "9"),
        Object("OBJECT1", "DETAILVIEW", "*PANEL", "0", "0", "9", "9"),
        Object("OBJECT2", "OBJECT1", "*LABEL", "0", "0", "9", "9")},
       ""},
      {"records after the first error are not built",
       {Object("OBJECT1", "DETAILVIEW", "*LABEL", "x", "2", "3", "4"),
        Object("OBJECT2", "DETAILVIEW", "*LABEL", "y", "2", "3", "4")},
       "'y' is not a valid integer value"},
  };
  // In the last case the second record's 'y' is reported, not the first record's 'x', because the
  // later record is built first and the build stops at its error. The object id is the number
  // after OBJECT and must be below 9. A record that reaches itself through its parents is refused,
  // while a name used twice without a cycle builds.
  for (const ErrorCase &c : cases) {
    CardWorld w;
    w.layout = {Head("300", "200", "9")};
    w.layout.insert(w.layout.end(), c.records.begin(), c.records.end());
    try {
      std::unique_ptr<CardWindow> card = w.Build();
      // Reached only when the build succeeds, so it passes only where no error is expected.
      EXPECT_STREQ("", c.error) << c.what;
    } catch (const Error &e) {
      EXPECT_STREQ(e.what(), c.error) << c.what;
    }
  }
}

// The id must be strictly below the next object id, so id 3 fails when the next object id is also
// 3.
TEST(CardBuild, ObjectIdsStayBelowTheNextObjectId) {
  CardWorld w;
  w.layout = {Head("300", "200", "3"),
              Object("OBJECT3", "DETAILVIEW", "*LABEL", "1", "2", "3", "4", "x")};
  try {
    w.Build();
    ADD_FAILURE() << "object id 3 built with the next object id 3";
  } catch (const Error &e) {
    EXPECT_STREQ(e.what(),
                 "The layout record 'OBJECT3' has the object id 3, which is not below the "
                 "next object id 3.");
  }
  // Head errors come first.
  for (const auto &[head, error] :
       {std::pair{Head("3OO", "200"), "'3OO' is not a valid integer value"},
        std::pair{Head("300", ""), "'' is not a valid integer value"},
        std::pair{Head("300", "200", "many"), "'many' is not a valid integer value"}}) {
    // Only the head is left, so the error must come from its width, height or next object id.
    w.layout = {head};
    try {
      w.Build();
      ADD_FAILURE() << error;
    } catch (const Error &e) {
      EXPECT_STREQ(e.what(), error);
    }
  }
}

// OBJECT1 builds its address from fields 1,2 of record 0 and the mail domain, and the space is
// sent encoded as %20; OBJECT2's fixed address is sent as written. The opener refuses the third
// click, and that refusal alone brings up the one message.
TEST(CardBuild, MailButtonSendsItsAddress) {
  CardWorld w;
  w.layout = {Head("300", "200"),
              Object("OBJECT1", "DETAILVIEW", "*SBUTTON", "0", "0", "30", "0", "1,2", "TRUE"),
              Object("OBJECT2", "DETAILVIEW", "*SBUTTON", "0", "40", "30", "0", "boss@x.dk")};
  std::unique_ptr<CardWindow> card = w.Build(0);
  static_cast<QToolButton *>(Find(*card, "OBJECT1"))->click();
  static_cast<QToolButton *>(Find(*card, "OBJECT2"))->click();
  w.opener.result = false;
  static_cast<QToolButton *>(Find(*card, "OBJECT2"))->click();
  ASSERT_EQ(w.opener.opened.size(), 3u);
  EXPECT_EQ(w.opener.opened[0].toEncoded().toStdString(), "mailto:Ann%20Berg@example.dk");
  EXPECT_EQ(w.opener.opened[1].toEncoded().toStdString(), "mailto:boss@x.dk");
  ASSERT_EQ(w.dialogs.Messages().size(), 1u);
  EXPECT_EQ(Text(w.dialogs.Messages()[0]), "Unable to launch mail client!");
}

}  // namespace
}  // namespace murel::test

namespace murel::test {
namespace {

TEST(CardBuild, DeepLayoutsStopAtTheDepthBoundWithOneMessage) {
  // 20 000 panels, each inside the one before.
  CardWorld w;
  // The next object id 20001 keeps every id from 1 to 20000 valid, so only the depth can stop a
  // record.
  w.layout = {Head("300", "200", "20001"), Object("OBJECT1", "DETAILVIEW", "*PANEL", "0", "0", "9", "9")};
  for (int id = 2; id <= 20000; ++id) {
    w.layout.push_back(Object("OBJECT" + std::to_string(id), "OBJECT" + std::to_string(id - 1),
                              "*PANEL", "0", "0", "9", "9"));
  }
  std::unique_ptr<CardWindow> card = w.Build();
  // OBJECT100 sits at the hundredth level and is still built, but OBJECT101 is not.
  EXPECT_NE(Find(*card, "OBJECT100"), nullptr);
  EXPECT_EQ(card->findChild<QWidget *>(QStringLiteral("OBJECT101")), nullptr);
  // One message covers the whole layout and names only OBJECT101; the records below it have no
  // built container and are not listed.
  ASSERT_EQ(w.dialogs.Messages().size(), 1u);
  EXPECT_EQ(Text(w.dialogs.Messages()[0]),
            "The layout nests objects deeper than 100 levels; these records are left out: "
            "OBJECT101.");
}

}  // namespace
}  // namespace murel::test
