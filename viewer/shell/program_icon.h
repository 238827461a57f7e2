#pragma once
// The program's icon: the main window, the tray icon and the About box show it.
#include <QIcon>

namespace murel::viewer {

QIcon ProgramIcon();

}  // namespace murel::viewer
