#pragma once
// The editor's windows, created as the program starts: the main window first (its reset
// finds no dialog yet), then the object properties, global settings, datafield values,
// About, field properties and fields wizard dialogs, each created once and kept for the
// whole run.
#include <QString>
#include <functional>
#include <memory>

#include "editor/main_window.h"

namespace murel::platform {
class Dialogs;
}

namespace murel::editor {

struct EditorProgram {
  std::unique_ptr<TForm1> form1;  // owns the dialogs
  EditorDialogs windows;
};

// universalPath gives the universal form of a path chosen in the settings dialog.
EditorProgram CreateEditorWindows(platform::Dialogs &dialogs,
                                  std::function<QString(const QString &)> universalPath);

}  // namespace murel::editor
