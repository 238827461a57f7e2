#include "viewer/shell/program_icon.h"

#include <QString>

// The resources are compiled into the static library murel_viewer: register them
// explicitly, since nothing else pulls their object file into the program.
static void InitResources() { Q_INIT_RESOURCE(resources); }

namespace murel::viewer {

QIcon ProgramIcon() {
  InitResources();
  QIcon icon;
  icon.addFile(QStringLiteral(":/murel-16.png"));
  icon.addFile(QStringLiteral(":/murel.png"));
  icon.addFile(QStringLiteral(":/murel-64.png"));
  return icon;
}

}  // namespace murel::viewer
