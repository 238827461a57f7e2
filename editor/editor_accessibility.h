#pragma once
// The editor for screen-reader and keyboard users: names and descriptions of the main
// window's controls, each dialog's labels as the buddies of their edits, the accessible
// design surface and field list, and Enter on a row of the field list for its properties.
namespace murel::editor {

struct EditorProgram;

// Called once the main window and the dialogs exist.
void MakeEditorAccessible(EditorProgram &program);

}  // namespace murel::editor
