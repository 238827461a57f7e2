// The editor for screen-reader and keyboard users: the surface's objects and the field
// list's rows say what they are, every input of every window has a name (its label's,
// in the user's language), and the keyboard alone designs a card.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <QTreeWidget>

#include "editor/dialogs/about_box.h"
#include "editor/dialogs/datafield_values.h"
#include "editor/dialogs/field_properties.h"
#include "editor/dialogs/fields_wizard.h"
#include "editor/dialogs/global_settings.h"
#include "editor/main_panel.h"
#include "editor/surface/surface_accessibility.h"
#include "platform/accessible_text.h"
#include "platform/translations.h"
#include "tests/editor/demo_copy.h"
#include "tests/editor/editor_fixture.h"

using namespace Qt::StringLiterals;

namespace murel::test {
namespace {

QAccessibleInterface *Accessible(QObject *object) {
  return QAccessible::queryAccessibleInterface(object);
}

QString Name(QObject *object) { return Accessible(object)->text(QAccessible::Name); }

// The input controls of a window a user fills in, and the names a screen reader says for
// them: "objectName: name" for each one without a name.
QStringList Unnamed(QWidget *window) {
  QStringList unnamed;
  for (QWidget *w : window->findChildren<QWidget *>()) {
    const bool input = qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) ||
                       qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QAbstractItemView *>(w);
    // The parts of a composite control (the text box of a combo box) are named by it.
    const bool part = qobject_cast<QComboBox *>(w->parentWidget()) ||
                      qobject_cast<QAbstractItemView *>(w->parentWidget()) ||
                      qobject_cast<QAbstractSpinBox *>(w->parentWidget()) || w->isWindow() ||
                      w->window() != window;
    if (!input || part) continue;
    if (Name(w).trimmed().isEmpty())
      unnamed.append(
          u"%1 (%2)"_s.arg(w->objectName(), QLatin1StringView(w->metaObject()->className())));
  }
  return unnamed;
}

class EditorAccessibility : public EditorFixture {};

TEST_F(EditorAccessibility, SurfaceObjectsSayKindCaptionAndPlace) {
  ASSERT_TRUE(form_.OpenFile(QString::fromStdString(murel::test::DemoConfig())));
  QAccessibleInterface *label = Accessible(Surface().WidgetOf(3));
  EXPECT_EQ(label->text(QAccessible::Name), u"Label Navn: at 124, 20"_s);
  EXPECT_EQ(label->role(), QAccessible::StaticText);
  EXPECT_EQ(Name(Surface().WidgetOf(1)), u"GroupBox Person at 8, 8"_s);
  EXPECT_EQ(Name(Surface().WidgetOf(11)), u"Tab Group at 316, 8"_s);
  EXPECT_EQ(Accessible(Surface().WidgetOf(4))->role(), QAccessible::EditableText);
  EXPECT_TRUE(Accessible(Surface().WidgetOf(4))->text(QAccessible::Value).isEmpty());

  // The current object is marked; a move is heard at once.
  Surface().SetCurrent(3);
  EXPECT_TRUE(label->state().active);
  EXPECT_TRUE(label->state().selected);
  EXPECT_FALSE(Accessible(Surface().WidgetOf(4))->state().active);
  Surface().MoveObject(3, 130, 22);
  EXPECT_EQ(label->text(QAccessible::Name), u"Label Navn: at 130, 22"_s);

  // Each row of the field list reads as its cells under their captions.
  const QString row = form_.ListView1->topLevelItem(0)->data(0, Qt::AccessibleTextRole).toString();
  EXPECT_TRUE(row.contains(u"Index: 1"_s)) << row.toStdString();
  EXPECT_TRUE(row.contains(u"Caption: Fornavn"_s)) << row.toStdString();
}

TEST_F(EditorAccessibility, EveryInputOfEveryWindowIsNamedByItsLabel) {
  const EditorDialogs &w = program_.windows;
  for (QWidget *window :
       std::initializer_list<QWidget *>{&form_, w.properties, w.settings, w.datafieldValues,
                                        w.about, w.fieldProperties, w.fieldsWizard}) {
    const QStringList unnamed = Unnamed(window);
    EXPECT_TRUE(unnamed.isEmpty())
        << window->objectName().toStdString() << ": " << unnamed.join(u", "_s).toStdString();
  }
  // A label is the buddy of its edit, which it names without its colon.
  auto *delimiter = w.settings->FieldSeperator;
  EXPECT_EQ(Name(delimiter), u"Field delimiter"_s);
  bool buddy = false;
  for (QLabel *label : w.settings->findChildren<QLabel *>()) buddy |= label->buddy() == delimiter;
  EXPECT_TRUE(buddy);
  EXPECT_EQ(Name(w.settings->SpeedButton1), u"Browse for filename"_s);
  EXPECT_EQ(Name(form_.SpeedButton3), u"Move field up"_s);
  EXPECT_EQ(Name(form_.MainPanel), u"Design surface"_s);
}

// Builds a small card with the keyboard alone: the context menu from the Menu key and
// Shift+F10, a group box and a field in it, the field moved and widened with the arrows,
// then out of the surface with Ctrl+Tab and a field's properties opened with Enter.
TEST_F(EditorAccessibility, TheKeyboardAloneDesignsACard) {
  form_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  QApplication::setActiveWindow(&form_);
  QWidget *panel = form_.MainPanel;
  panel->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(panel->hasFocus());

  // Chooses an item of the context menu, opened by key, with the arrow keys and Enter.
  const auto choose = [&](int key, Qt::KeyboardModifiers modifiers, const QString &item) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    QMenu *menu = Surface().PopupMenu1();
    ASSERT_TRUE(menu->isVisible());
    auto *action = menu->findChild<QAction *>(item);
    for (int i = 0; i < 30 && menu->activeAction() != action; ++i)
      QTest::keyClick(menu, Qt::Key_Down);
    ASSERT_EQ(menu->activeAction(), action);
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_FALSE(menu->isVisible());
  };
  const int32_t group = Model().NextObjectId();
  choose(Qt::Key_Menu, Qt::NoModifier, u"AddGrp"_s);
  ASSERT_TRUE(Model().Exists(group));
  Surface().SetCurrent(group);
  const int32_t field = Model().NextObjectId();
  choose(Qt::Key_F10, Qt::ShiftModifier, u"AddField1"_s);
  ASSERT_TRUE(Model().Exists(field));
  EXPECT_EQ(Model().Parent(field), group);
  const Rect added = Model().Bounds(field);
  EXPECT_EQ(added.left, 8);
  EXPECT_EQ(added.top, 16);  // below the group box's caption

  Surface().SetCurrent(field);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::ControlModifier);
  const Rect moved = Model().Bounds(field);
  EXPECT_EQ(moved.left, added.left + 1);
  EXPECT_EQ(moved.top, added.top + 1);
  EXPECT_EQ(moved.width, added.width + 1);

  // A second field goes below the first.
  Surface().SetCurrent(group);
  choose(Qt::Key_Menu, Qt::NoModifier, u"AddField1"_s);
  EXPECT_GT(Model().Bounds(field + 1).top, moved.top + moved.height);

  // Ctrl+Tab leaves the surface, whose Tab goes from object to object.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_FALSE(panel->isAncestorOf(QApplication::focusWidget()) ||
               QApplication::focusWidget() == panel);

  // Enter on a row of the field list opens its properties.
  form_.Fields().Append(FieldRow{"1", "Navn", "100", "True", "False", "Left"});
  form_.ListView1->setFocus();
  form_.ListView1->setCurrentItem(form_.ListView1->topLevelItem(0));
  shown_.clear();
  QTest::keyClick(form_.ListView1, Qt::Key_Return);
  EXPECT_EQ(shown_, (std::vector<QString>{u"TForm6"_s}));
}

TEST(FreePlace, GoesBelowTheObjectsOfAContainerOrToItsTopWhenFull) {
  LayoutModel model;
  model.SetSurfaceSize(200, 100);
  EXPECT_EQ(editor::FreePlaceIn(model, LayoutModel::kSurface), (Point{8, 8}));
  const int32_t panel = model.Add(ObjectKind::Panel, LayoutModel::kSurface, 10, 20);
  model.Resize(panel, 50, 16);
  EXPECT_EQ(editor::FreePlaceIn(model, LayoutModel::kSurface), (Point{8, 44}));
  model.Move(panel, 10, 70);
  EXPECT_EQ(editor::FreePlaceIn(model, LayoutModel::kSurface), (Point{8, 8}));
}

// Danish installed before the windows are created.
class DanishEditorAccessibility : public ::testing::Test {
 protected:
  DanishEditorAccessibility()
      : translators_(platform::InstallTranslations(*qApp, QStringLiteral("murel_editor"),
                                                   QLocale(QLocale::Danish, QLocale::Denmark),
                                                   QStringLiteral(MUREL_EDITOR_QM_DIR))),
        program_(CreateEditorWindows(dialogs_, [](const QString &path) { return path; })) {}
  ~DanishEditorAccessibility() override {
    program_.form1.reset();
    for (QTranslator *translator : translators_) {
      QCoreApplication::removeTranslator(translator);
      delete translator;
    }
  }
  QList<QTranslator *> translators_;
  ScriptedDialogs dialogs_;
  EditorProgram program_;
};

TEST_F(DanishEditorAccessibility, NamesEveryInputInDanish) {
  TForm1 &form = *program_.form1;
  EXPECT_EQ(Name(form.MainPanel), u"Designflade"_s);
  EXPECT_EQ(Name(form.ListView1), u"Felter"_s);
  EXPECT_EQ(Name(form.SpeedButton4), u"Flyt feltet ned"_s);
  const EditorDialogs &w = program_.windows;
  for (QWidget *window : std::initializer_list<QWidget *>{
           &form, w.properties, w.settings, w.datafieldValues, w.fieldProperties, w.fieldsWizard})
    EXPECT_TRUE(Unnamed(window).isEmpty()) << window->objectName().toStdString();
  // The label's Danish text names the delimiter box.
  for (QLabel *label : w.settings->findChildren<QLabel *>()) {
    if (label->buddy() == w.settings->FieldSeperator) {
      EXPECT_EQ(Name(w.settings->FieldSeperator).trimmed(),
                platform::SpokenCaption(label->text()).trimmed());
    }
  }
  EXPECT_NE(Name(w.settings->FieldSeperator), u"Field delimiter"_s);
}

}  // namespace
}  // namespace murel::test
