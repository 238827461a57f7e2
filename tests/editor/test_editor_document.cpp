// The project document without any window: its announcements, the rows and settings it
// holds, and the undo commands run on it alone, undone to the start and redone to the end.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor_document.h"
#include "editor/undo/add_object_command.h"
#include "editor/undo/copy_object_command.h"
#include "editor/undo/field_row_commands.h"
#include "editor/undo/move_object_command.h"
#include "editor/undo/project_undo_stack.h"
#include "editor/undo/remove_object_command.h"
#include "editor/undo/reparent_object_command.h"
#include "editor/undo/resize_object_command.h"
#include "editor/undo/set_properties_command.h"
#include "editor/undo/settings_command.h"
#include "editor/undo/snap_command.h"
#include "editor/undo/surface_size_command.h"

namespace murel::editor {
namespace {

using namespace Qt::StringLiterals;

// Parent id for objects placed straight on the surface rather than inside another object, as in
// the first two AddObject calls below.
constexpr int32_t S = LayoutModel::kSurface;

// Everything a save writes.
struct Saved {
  ProjectSettings settings;
  std::vector<FieldRow> rows;
  std::vector<std::string> records;
  // The defaulted comparison checks settings, rows and records member by member, so two snapshots
  // are equal only if all three match.
  bool operator==(const Saved &) const = default;
};

// Takes a snapshot of the document's stored state, used to compare it before and after a run of
// changes.
Saved Now(const EditorDocument &d) { return {d.StoredSettings(), d.Rows(), d.Layout().Records()}; }

TEST(EditorDocument, EveryLayoutChangeIsAnnouncedOnceWithItsObject) {
  EditorDocument d;
  QSignalSpy added(&d, &EditorDocument::ObjectAdded);
  QSignalSpy geometry(&d, &EditorDocument::GeometryChanged);
  QSignalSpy properties(&d, &EditorDocument::PropertiesChanged);
  QSignalSpy reparented(&d, &EditorDocument::Reparented);
  QSignalSpy removed(&d, &EditorDocument::ObjectRemoved);
  QSignalSpy replaced(&d, &EditorDocument::LayoutReplaced);

  const int32_t group = d.AddObject(ObjectKind::Group, S, 10, 10);
  const int32_t label = d.AddObject(ObjectKind::Label, S, 200, 10);
  // The move and the resize give one GeometryChanged each, the label's first and then the group's;
  // the reparent below adds none.
  d.MoveObject(label, 20, 30);
  d.ResizeObject(group, 300, 200);
  d.SetProperties(label, {"Name", "", false, false});
  d.Reparent(label, group, 5, 16);
  // Once the label has been reparented, removing the group also takes its child. The parent comes
  // first in the returned ids, yet only one ObjectRemoved is sent, carrying the group.
  const std::vector<int32_t> gone = d.RemoveObject(group);
  EXPECT_EQ(gone, (std::vector<int32_t>{group, label}));

  ASSERT_EQ(added.size(), 2);
  EXPECT_EQ(added[1][0].toInt(), label);
  ASSERT_EQ(geometry.size(), 2);
  EXPECT_EQ(geometry[0][0].toInt(), label);
  EXPECT_EQ(geometry[1][0].toInt(), group);
  ASSERT_EQ(properties.size(), 1);
  ASSERT_EQ(reparented.size(), 1);
  ASSERT_EQ(removed.size(), 1);
  EXPECT_EQ(removed[0][0].toInt(), group);

  // A change the layout refuses throws and announces nothing.
  EXPECT_THROW(d.AddObject(ObjectKind::Label, 99, 0, 0), std::exception);
  // Parent 99 does not exist, so the count stays at the two earlier additions.
  EXPECT_EQ(added.size(), 2);

  // A reset is one LayoutReplaced rather than a removal per object, and it leaves the layout
  // empty.
  d.ResetLayout();
  EXPECT_EQ(replaced.size(), 1);
  EXPECT_EQ(d.Layout().ObjectCount(), 0u);
}

TEST(EditorDocument, RowsKeepTheirOrderAndAreAnnouncedByPosition) {
  EditorDocument d;
  QSignalSpy appended(&d, &EditorDocument::RowAppended);
  QSignalSpy inserted(&d, &EditorDocument::RowInserted);
  QSignalSpy removed(&d, &EditorDocument::RowRemoved);
  QSignalSpy swapped(&d, &EditorDocument::RowsSwapped);
  const FieldRow a{"1", "Navn", "100", "True", "False", "Left"};
  const FieldRow b{"2", "By", "80", "True", "True", "Left"};
  const FieldRow c{"3", "Tlf", "60", "False", "False", "Right"};
  d.AppendRow(a);
  d.AppendRow(b);
  // Inserting at position 1 in [a, b] gives [a, c, b]. The swap then gives [c, a, b], and removing
  // position 2 drops b.
  d.InsertRow(1, c);
  EXPECT_EQ(d.Rows(), (std::vector<FieldRow>{a, c, b}));
  d.SwapRows(0, 1);
  d.RemoveRow(2);
  d.RemoveRow(7);  // no such row: nothing
  EXPECT_EQ(d.Rows(), (std::vector<FieldRow>{c, a}));
  EXPECT_EQ(appended.size(), 2);
  ASSERT_EQ(inserted.size(), 1);
  EXPECT_EQ(inserted[0][0].toInt(), 1);
  ASSERT_EQ(swapped.size(), 1);
  ASSERT_EQ(removed.size(), 1);
  // The out-of-range removal of row 7 sent nothing, so the single announcement is for position 2.
  EXPECT_EQ(removed[0][0].toInt(), 2);
}

TEST(EditorDocument, SettingsKeepWhatWasTypedAndStoreAsTheFileDoes) {
  EditorDocument d;
  EXPECT_EQ(d.StoredSettings(), StartSettings());
  QSignalSpy changed(&d, &EditorDocument::SettingsChanged);
  SettingsTexts typed = d.Settings();
  typed.texts[SettingsTexts::kMailDomain] = u"@Łódź.pl"_s;  // no character of the file
  d.SetSettings(typed);
  // SetSettings announces only when the texts differ from those already held.
  d.SetSettings(typed);  // the same again: no announcement
  EXPECT_EQ(changed.size(), 1);
  EXPECT_EQ(d.Settings().texts[SettingsTexts::kMailDomain], u"@Łódź.pl"_s);

  // A qualifier that is none of the entries is "{none}"; the others go back and forth.
  const struct {
    std::string qualifier;
    std::string stored;
  } cases[] = {{"\"", "\""}, {"'", "'"}, {"{none}", "{none}"}, {"#", "{none}"}};
  for (const auto &c : cases) {
    // Each case starts from ResetSettings and round-trips through TextsOf and SettingsOf. "#" is
    // not one of the entries, so it comes back as "{none}".
    ProjectSettings s = ResetSettings();
    s.qualifier = c.qualifier;
    // A UNC path full of backslashes must come back unchanged through the texts.
    s.dataFile = "\\\\host\\share\\people.txt";
    const ProjectSettings back = SettingsOf(TextsOf(s));
    EXPECT_EQ(back.qualifier, c.stored) << c.qualifier;
    EXPECT_EQ(back.dataFile, s.dataFile);
  }
}

// Every undo command run on a document with no view at all: a run of changes undone to
// the start and redone to the end gives back exactly what a save would write.
TEST(EditorDocument, UndoCommandsChangeTheDocumentAlone) {
  EditorDocument d;
  ProjectUndoStack undo;
  const Saved start = Now(d);
  const auto push = [&](QUndoCommand *command) { undo.Push(command); };

  push(new AddObjectCommand(d, ObjectKind::Group, S, 10, 10));
  // Ids are handed out in order from 1, so the group gets 1 and the page gets 2. The Tab command
  // takes 3 and 4, which leaves 5 for the label.
  const int32_t group = 1;
  push(new AddObjectCommand(d, ObjectKind::Page, group, 4, 16));
  const int32_t tabs = 2;
  push(AddObjectCommand::Tab(d, tabs));
  push(new AddObjectCommand(d, ObjectKind::Label, S, 300, 20));
  const int32_t label = 5;
  push(new MoveObjectCommand(d, label, Point{310, 40}));
  push(new ResizeObjectCommand(d, group, Size{260, 220}));
  push(new SetPropertiesCommand(d, label, {"Navn", "", false, false}));
  push(new ReparentObjectCommand(d, label, group, Point{8, 180}));
  // Copies the group's whole subtree at that moment: group, page, the two tab ids and the
  // reparented label. Those five copies take ids 6 to 10, which is why NextObjectId is 11
  // afterwards.
  push(new CopyObjectCommand(d, d.Layout().Subtree(group), S, Point{300, 0}, u"Paste"_s));
  push(new SnapCommand(d, label, Point{8, 176}, 1));
  push(new SurfaceSizeCommand(d, Size{700, 400}));
  push(new RemoveObjectCommand(d, tabs));
  push(new AddFieldRowCommand(d, {"1", "Navn", "100", "True", "False", "Left"}));
  push(new AddFieldRowCommand(d, {"2", "By", "80", "True", "False", "Left"}));
  // Moving row 0 down by one leaves the "2" row first. The edit then changes the "1" row at index
  // 1, and removing row 0 drops the "2" row, so one row is left.
  push(new MoveFieldRowCommand(d, 0, +1));
  push(new EditFieldRowCommand(d, 1, {"1", "Fornavn", "90", "True", "False", "Left"}));
  push(new RemoveFieldRowCommand(d, 0));
  SettingsTexts settings = d.Settings();
  settings.texts[SettingsTexts::kSeparator] = u"9"_s;
  // The old texts are read from the document before the command runs, so undo can restore exactly
  // what was there.
  push(new SettingsCommand(u"Data Settings"_s, d, d.Settings(), settings));
  const Saved end = Now(d);
  // Without a real difference, the equality after undoing everything would prove nothing.
  ASSERT_NE(end, start);
  EXPECT_EQ(d.Layout().NextObjectId(), 11);
  EXPECT_EQ(d.RowCount(), 1);

  while (undo.canUndo()) undo.undo();
  EXPECT_EQ(Now(d), start);
  // Undo also winds the id counter back, so a later addition would reuse id 1.
  EXPECT_EQ(d.Layout().NextObjectId(), 1);
  while (undo.canRedo()) undo.redo();
  // Redo must rebuild the same ids and rows, since the records and rows are compared exactly.
  EXPECT_EQ(Now(d), end);
}

}  // namespace
}  // namespace murel::editor
