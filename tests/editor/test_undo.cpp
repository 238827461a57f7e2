// Undo and redo over the editor's project: a seeded random run of every kind of change on
// a sample project, undone to the start and redone to the end, and the steps a user sees
// (their names, one drag or one Apply as one step, nudges merged, deletes with contents).
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <random>

#include "editor/dialogs/field_properties.h"
#include "editor/dialogs/global_settings.h"
#include "editor/main_panel.h"
#include "editor/undo/project_undo_stack.h"
#include "tests/common/test_support.h"
#include "tests/editor/editor_fixture.h"
#include "tests/editor/sample_project.h"

namespace murel::editor {
namespace {

using namespace Qt::StringLiterals;
using platform::MessageButton;

// What a save would write.
struct Saved {
  ProjectSettings settings;
  std::vector<FieldRow> rows;
  std::vector<std::string> records;
  bool operator==(const Saved &) const = default;
};

class Undo : public test::EditorFixture {
 protected:
  Undo() {
    test::WriteFile(dir_.File("sample.cfg"), test::HandWritten());
    EXPECT_TRUE(form_.OpenFile(QString::fromStdString(dir_.File("sample.cfg"))));
  }

  Saved Now() { return {form_.Settings(), form_.Fields().Rows(), Model().Records()}; }
  QString UndoText() const { return form_.Undo1->text().remove(u'&'); }
  QString RedoText() const { return form_.Redo1->text().remove(u'&'); }

  // Every object of the model has its control where the model puts it.
  void ExpectControlsFollowTheModel() {
    std::vector<int32_t> ids;
    for (int32_t id = 1; id < Model().NextObjectId(); ++id)
      if (Model().Exists(id)) ids.push_back(id);
    for (int32_t id : ids) {
      QWidget *widget = Surface().WidgetOf(id);
      ASSERT_NE(widget, nullptr) << id;
      EXPECT_EQ(widget->objectName().toStdString(), Model().Entry(id).ObjectName);
      if (Model().KindOf(id) == ObjectKind::TabSheet) continue;
      const Rect b = Model().Bounds(id);
      EXPECT_EQ(widget->geometry(), QRect(b.left, b.top, b.width, b.height)) << id;
    }
    EXPECT_EQ(form_.MainPanel->findChildren<QWidget *>(QRegularExpression(u"^OBJECT\\d+$"_s)).size(),
              qsizetype(ids.size()));
  }

  test::TempDir dir_;
};

// One random change of any kind, made as a user makes it.
class RandomEditor {
 public:
  RandomEditor(Undo &test, TForm1 &form, test::ScriptedDialogs &dialogs,
               std::map<QString, std::function<void(QDialog *)>> &scripts, unsigned seed)
      : form_(form), dialogs_(dialogs), scripts_(scripts), random_(seed) {
    (void)test;
  }

  void Step() {
    const LayoutModel &model = form_.Surface().Model();
    DesignSurface &surface = form_.Surface();
    switch (Pick(12)) {
      case 0: {  // add an object of a kind into a container
        const int32_t container = Container();
        surface.SetCurrent(container);
        static constexpr void (DesignSurface::*kAdd[])() = {
            &DesignSurface::AddGrpClick,   &DesignSurface::AddTabGroup1Click,
            &DesignSurface::AddPanel1Click, &DesignSurface::AddLabel1Click,
            &DesignSurface::AddField1Click, &DesignSurface::AddImage1Click,
            &DesignSurface::AddMailbutton1Click};
        (surface.*kAdd[Pick(7)])();
        break;
      }
      case 1: {  // add a tab to a tab group
        if (const auto page = Any(ObjectKind::TabSheet)) {
          surface.SetCurrent(*page);
          surface.AddTab1Click();
        }
        break;
      }
      case 2:
        if (const auto id = Movable()) surface.MoveObject(*id, Pick(300) - 20, Pick(200) - 20);
        break;
      case 3:
        if (const auto id = Movable()) surface.ResizeObject(*id, Pick(300), Pick(200));
        break;
      case 4: {  // nudges by the keyboard, merged while the same field is nudged
        if (const auto id = Any(ObjectKind::Edit)) {
          static constexpr Qt::Key kKeys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
          static constexpr Qt::KeyboardModifiers kMods[] = {
              Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier};
          for (int n = Pick(3) + 1; n > 0; --n)
            QTest::keyClick(surface.WidgetOf(*id), kKeys[Pick(4)], kMods[Pick(3)]);
        }
        break;
      }
      case 5: {  // cut and paste into a container
        const auto id = Object();
        if (!id) break;
        surface.SetCurrent(*id);
        surface.Cut1Click();
        surface.SetCurrent(Container());
        surface.Paste1Click();  // into itself: refused with a message
        break;
      }
      case 6: {  // delete, with the question on the first of several tabs answered Yes
        const auto id = Object();
        if (!id || Pick(3) != 0) break;  // deletes less often, so the layout grows
        if (PlanDelete(model, *id).action == DeletePlan::Action::AskThenRemove)
          dialogs_.buttons.push_back(MessageButton::Yes);
        surface.SetCurrent(*id);
        surface.DeleteObject1Click();
        break;
      }
      case 7: {  // the properties dialog: size, position, value, frame; Apply or Ok
        const int32_t id = Pick(4) == 0 ? LayoutModel::kSurface : Object().value_or(0);
        surface.SetCurrent(id);
        TForm2 &dialog = *form_.Windows().properties;
        dialog.FormShow();
        for (QLineEdit *edit : {dialog.Edit1, dialog.Edit2, dialog.Edit3, dialog.Edit4})
          if (edit->isEnabled() && Pick(2) == 0) edit->setText(QString::number(Pick(400)));
        if (dialog.Edit5->isEnabled()) dialog.Edit5->setText(u"Text & %1"_s.arg(Pick(100)));
        if (dialog.CheckBox2->isEnabled()) dialog.CheckBox2->setChecked(Pick(2) == 0);
        if (Pick(2) == 0)
          dialog.SpeedButton3Click();
        else
          dialog.SpeedButton4Click();
        break;
      }
      case 8: {  // a new field row, or a row edited
        const bool edit = form_.Fields().Count() > 0 && Pick(2) == 0;
        const QString caption = u"Column %1"_s.arg(Pick(1000));
        scripts_[u"TForm6"_s] = [caption](QDialog *d) {
          auto *dialog = static_cast<TForm6 *>(d);
          dialog->SimpleCaption->setText(caption);
          dialog->SimpleVisible->setChecked(!dialog->SimpleVisible->isChecked());
          dialog->SpeedButton2Click();
        };
        if (edit) {
          form_.Fields().Select(Pick(form_.Fields().Count()));
          form_.ListView1DblClick();
        } else {
          form_.SpeedButton1Click();
        }
        break;
      }
      case 9: {  // a row up, down or deleted
        if (form_.Fields().Count() == 0) break;
        form_.Fields().Select(Pick(form_.Fields().Count()));
        switch (Pick(3)) {
          case 0:
            form_.SpeedButton3Click();
            break;
          case 1:
            form_.SpeedButton4Click();
            break;
          default:
            dialogs_.buttons.push_back(MessageButton::Yes);
            form_.SpeedButton2Click();
        }
        break;
      }
      case 10: {  // the data settings dialog
        const int n = Pick(1000);
        scripts_[u"TForm3"_s] = [n](QDialog *d) {
          auto *dialog = static_cast<TForm3 *>(d);
          dialog->FieldMailDomain->setText(u"@mail%1.dk"_s.arg(n));
          dialog->FieldMinimize->setChecked(n % 2 == 0);
          dialog->GridSize->setText(QString::number(n % 20 + 1));
        };
        form_.DataSettings1Click();
        break;
      }
      default: {  // the pointer drags an object
        const auto id = Movable();
        if (!id) break;
        QWidget *widget = surface.WidgetOf(*id);
        QTest::mousePress(widget, Qt::LeftButton, {}, {1, 1});
        const QPoint to(1 + Pick(60) - 30, 1 + Pick(60) - 30);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(widget->mapToGlobal(to)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
        break;
      }
    }
  }

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  std::vector<int32_t> Objects(std::function<bool(ObjectKind)> keep) const {
    const LayoutModel &model = form_.Surface().Model();
    std::vector<int32_t> ids;
    for (int32_t id = 1; id < model.NextObjectId(); ++id)
      if (const auto kind = model.KindOf(id); kind && keep(*kind)) ids.push_back(id);
    return ids;
  }
  std::optional<int32_t> PickOf(const std::vector<int32_t> &ids) {
    if (ids.empty()) return std::nullopt;
    return ids[size_t(Pick(int(ids.size())))];
  }
  std::optional<int32_t> Object() {
    return PickOf(Objects([](ObjectKind) { return true; }));
  }
  std::optional<int32_t> Any(ObjectKind kind) {
    return PickOf(Objects([kind](ObjectKind k) { return k == kind; }));
  }
  std::optional<int32_t> Movable() {
    return PickOf(Objects([](ObjectKind k) { return k != ObjectKind::TabSheet; }));
  }
  int32_t Container() {
    if (Pick(3) == 0) return LayoutModel::kSurface;
    return PickOf(Objects([](ObjectKind k) { return IsContainerKind(k); })).value_or(0);
  }

  TForm1 &form_;
  test::ScriptedDialogs &dialogs_;
  std::map<QString, std::function<void(QDialog *)>> &scripts_;
  std::mt19937 random_;
};

TEST_F(Undo, EveryChangeUndoesToTheStartAndRedoesToTheEnd) {
  const Saved start = Now();
  for (const unsigned seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    RandomEditor editor(*this, form_, dialogs_, scripts_, seed);
    for (int step = 0; step < 300; ++step) editor.Step();
    const Saved end = Now();
    ASSERT_NE(end, start);
    ASSERT_TRUE(form_.Modified());
    ExpectControlsFollowTheModel();

    while (form_.Undo().canUndo()) form_.Undo1->trigger();
    EXPECT_EQ(Now(), start);
    EXPECT_FALSE(form_.Modified());  // back at the state of the file
    ExpectControlsFollowTheModel();

    while (form_.Undo().canRedo()) form_.Redo1->trigger();
    EXPECT_EQ(Now(), end);
    ExpectControlsFollowTheModel();

    while (form_.Undo().canUndo()) form_.Undo1->trigger();
    ASSERT_EQ(Now(), start);
  }
}

TEST_F(Undo, StepsAreNamedAfterTheChangeAndTheObject) {
  const int32_t group = Add(ObjectKind::Group);
  EXPECT_EQ(UndoText(), u"Undo Add GroupBox"_s);
  const int32_t label = Add(ObjectKind::Label, group, 10, 20);
  Surface().SetCurrent(group);
  Surface().DeleteObject1Click();
  EXPECT_FALSE(Model().Exists(label));
  EXPECT_EQ(UndoText(), u"Undo Delete GroupBox"_s);

  // A delete takes everything inside with it and the undo puts all of it back.
  form_.Undo1->trigger();
  EXPECT_TRUE(Model().Exists(label));
  EXPECT_EQ(Model().Parent(label), group);
  EXPECT_EQ(RedoText(), u"Redo Delete GroupBox"_s);
  EXPECT_EQ(form_.Redo1->shortcuts(),
            (QList<QKeySequence>{QKeySequence(u"Ctrl+Shift+Z"_s), QKeySequence(u"Ctrl+Y"_s)}));
  form_.Redo1->trigger();
  EXPECT_FALSE(Model().Exists(group));
  EXPECT_FALSE(Model().Exists(label));
}

TEST_F(Undo, TheUserSeesOneStepPerAction) {
  // One drag is one step.
  const int32_t field = Add(ObjectKind::Edit, LayoutModel::kSurface, 40, 40);
  const int before = form_.Undo().index();
  QWidget *widget = Surface().WidgetOf(field);
  QTest::mousePress(widget, Qt::LeftButton, {}, {2, 2});
  for (const QPoint to : {QPoint(5, 4), QPoint(9, 8), QPoint(14, 12)}) {
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(widget->mapToGlobal(to)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
  }
  QTest::mouseRelease(widget, Qt::LeftButton, {}, {14, 12});
  EXPECT_EQ(form_.Undo().index(), before + 1);
  EXPECT_EQ(UndoText(), u"Undo Move Field"_s);
  form_.Undo1->trigger();
  EXPECT_EQ(Model().Bounds(field).left, 40);
  EXPECT_EQ(Model().Bounds(field).top, 40);

  // Nudges of the same field merge; another field starts a new step.
  const int32_t other = Add(ObjectKind::Edit, LayoutModel::kSurface, 0, 100);
  const int nudgeStart = form_.Undo().index();
  for (int i = 0; i < 3; ++i) QTest::keyClick(Surface().WidgetOf(field), Qt::Key_Right);
  QTest::keyClick(Surface().WidgetOf(field), Qt::Key_Down);
  EXPECT_EQ(form_.Undo().index(), nudgeStart + 1);
  QTest::keyClick(Surface().WidgetOf(other), Qt::Key_Right);
  EXPECT_EQ(form_.Undo().index(), nudgeStart + 2);
  form_.Undo1->trigger();
  form_.Undo1->trigger();
  EXPECT_EQ(Model().Bounds(field).left, 40);
  EXPECT_EQ(Model().Bounds(field).top, 40);

  // One Apply of the properties dialog is one step, and an Apply that changes nothing
  // leaves none.
  OpenProperties(field);
  Properties().Edit1->setText(u"150"_s);
  Properties().Edit3->setText(u"7"_s);
  Properties().Edit5->setText(u"Name"_s);
  const int applyStart = form_.Undo().index();
  ASSERT_TRUE(Properties().SpeedButton3Click());
  EXPECT_EQ(form_.Undo().index(), applyStart + 1);
  EXPECT_EQ(UndoText(), u"Undo Properties of Field"_s);
  ASSERT_TRUE(Properties().SpeedButton3Click());
  EXPECT_EQ(form_.Undo().index(), applyStart + 1);
  form_.Undo1->trigger();
  EXPECT_EQ(Model().Bounds(field).width, 100);
  EXPECT_EQ(Model().Entry(field).Value, "FIELD");
  // The field shows again what it showed before the Apply.
  EXPECT_EQ(static_cast<QLineEdit *>(Surface().WidgetOf(field))->text(), u"Field"_s);
}

TEST_F(Undo, ATabComesBackToItsPlace) {
  // The sample's tab group OBJECT4 has the pages OBJECT5 (position 0) and OBJECT6 (1).
  const int32_t tab = Add(ObjectKind::TabSheet, 5);
  ASSERT_EQ(Model().Pages(4), (std::vector<int32_t>{5, 6, tab}));
  const std::vector<std::string> records = Model().Records();
  Surface().SetCurrent(6);
  Surface().DeleteObject1Click();
  EXPECT_EQ(Model().Entry(tab).PageIndex, 1);
  form_.Undo1->trigger();
  EXPECT_EQ(Model().Records(), records);
  auto *tabs = static_cast<QTabWidget *>(Surface().WidgetOf(4));
  EXPECT_EQ(tabs->tabText(1), u"3,1"_s);
  EXPECT_EQ(tabs->widget(1), Surface().WidgetOf(6));
}

TEST_F(Undo, FieldRowsAndSettings) {
  const std::vector<FieldRow> rows = form_.Fields().Rows();
  ASSERT_EQ(rows.size(), 3u);
  form_.Fields().Select(0);
  form_.SpeedButton4Click();
  EXPECT_EQ(UndoText(), u"Undo Move Field Down"_s);
  EXPECT_EQ(form_.Fields().Row(1), rows[0]);
  form_.Undo1->trigger();
  EXPECT_EQ(form_.Fields().Rows(), rows);
  EXPECT_EQ(form_.Fields().Selected(), 0);

  form_.Fields().Select(1);
  dialogs_.buttons.push_back(MessageButton::Yes);
  form_.SpeedButton2Click();
  EXPECT_EQ(form_.Fields().Count(), 2);
  form_.Undo1->trigger();
  EXPECT_EQ(form_.Fields().Rows(), rows);
  EXPECT_EQ(form_.Fields().RowName(2), u"FIELD3"_s);

  // The settings dialog: what it changed is one step; a showing without changes none.
  TForm3 &settings = *program_.windows.settings;
  const int before = form_.Undo().index();
  form_.DataSettings1Click();
  EXPECT_EQ(form_.Undo().index(), before);
  scripts_[u"TForm3"_s] = [](QDialog *d) {
    auto *dialog = static_cast<TForm3 *>(d);
    dialog->FieldMailDomain->setText(u"@Łódź.pl"_s);  // kept as typed, refused at save
    dialog->FieldSeperator->setText(u"9"_s);
  };
  form_.DataSettings1Click();
  EXPECT_EQ(UndoText(), u"Undo Data Settings"_s);
  form_.Undo1->trigger();
  EXPECT_EQ(settings.FieldMailDomain->text(), u"@firma.dk"_s);
  form_.Redo1->trigger();
  EXPECT_EQ(settings.FieldMailDomain->text(), u"@Łódź.pl"_s);
}

TEST_F(Undo, SavingMarksTheCleanState) {
  EXPECT_FALSE(form_.Modified());
  EXPECT_FALSE(form_.isWindowModified());
  Add(ObjectKind::Panel);
  EXPECT_TRUE(form_.isWindowModified());
  form_.Undo1->trigger();
  form_.Undo1->trigger();
  EXPECT_FALSE(form_.isWindowModified());  // undone to what the file holds
  form_.Redo1->trigger();
  ASSERT_TRUE(form_.Save1Click());
  EXPECT_FALSE(form_.isWindowModified());
  form_.Undo1->trigger();
  EXPECT_TRUE(form_.isWindowModified());  // the saved file holds the panel

  // New and Open start with nothing to undo.
  dialogs_.buttons.push_back(MessageButton::Discard);
  form_.New1->trigger();
  EXPECT_FALSE(form_.Undo().canUndo());
  EXPECT_FALSE(form_.Undo().canRedo());
}

}  // namespace
}  // namespace murel::editor
