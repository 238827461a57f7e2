#pragma once
// The editor as the program creates it, for tests of its dialogs: scripted boxes and file
// dialogs, modal dialogs run by a script instead of a user, and helpers to add objects
// to the design surface and open the properties dialog on one.
#include <gtest/gtest.h>

#include <QDialog>
#include <functional>
#include <map>

#include "editor/dialogs/global_settings.h"
#include "editor/dialogs/object_properties.h"
#include "editor/editor_program.h"
#include "editor/surface/design_surface.h"
#include "tests/common/scripted_dialogs.h"

namespace murel::test {

using namespace murel::editor;

class EditorFixture : public ::testing::Test {
 protected:
  EditorFixture()
      : program_(CreateEditorWindows(dialogs_,
                                     [](const QString &path) {
                                       return QStringLiteral("\\\\host\\share\\") +
                                              path.section(u'/', -1);
                                     })),
        form_(*program_.form1) {
    form_.SetModalRunner([this](QDialog *dialog) {
      shown_.push_back(dialog->objectName());
      if (const auto script = scripts_.find(dialog->objectName()); script != scripts_.end())
        script->second(dialog);
    });
  }

  DesignSurface &Surface() { return form_.Surface(); }
  const LayoutModel &Model() { return form_.Surface().Model(); }
  TForm2 &Properties() { return *program_.windows.properties; }

  // Adds an object of a kind inside a container at left, top through the context menu's
  // command; returns its id (a tab group's id, its first page is id + 1).
  int32_t Add(ObjectKind kind, int32_t container = LayoutModel::kSurface, int32_t left = 0,
              int32_t top = 0) {
    const int32_t id = Model().NextObjectId();
    Surface().SetCurrent(container);
    switch (kind) {
      case ObjectKind::Group:
        Surface().AddGrpClick();
        break;
      case ObjectKind::Page:
        Surface().AddTabGroup1Click();
        break;
      case ObjectKind::TabSheet:
        Surface().AddTab1Click();
        return Model().NextObjectId() - 1;
      case ObjectKind::Panel:
        Surface().AddPanel1Click();
        break;
      case ObjectKind::Label:
        Surface().AddLabel1Click();
        break;
      case ObjectKind::Edit:
        Surface().AddField1Click();
        break;
      case ObjectKind::Image:
        Surface().AddImage1Click();
        break;
      case ObjectKind::MailButton:
        Surface().AddMailbutton1Click();
        break;
    }
    Surface().MoveObject(id, left, top);
    return id;
  }

  // "Properties" from the context menu with id as the current object; the dialog is
  // filled and left open for the test to act on.
  void OpenProperties(int32_t id) {
    Surface().SetCurrent(id);
    Surface().Properties1Click();
  }

  // Data Settings with a user changing the dialog's controls; the change is one step.
  void EditSettings(const std::function<void(TForm3 &)> &edit) {
    scripts_[QStringLiteral("TForm3")] = [edit](QDialog *d) { edit(*static_cast<TForm3 *>(d)); };
    form_.DataSettings1Click();
    scripts_.erase(QStringLiteral("TForm3"));
  }

  std::vector<QString> Boxes() const { return dialogs_.Texts(ScriptedDialogs::Kind::Message); }

  ScriptedDialogs dialogs_;
  EditorProgram program_;
  TForm1 &form_;
  std::vector<QString> shown_;                                 // the modal dialogs run, by name
  std::map<QString, std::function<void(QDialog *)>> scripts_;  // what a user does in each
};

}  // namespace murel::test
