// Placeholder program entry until the main window lands.
#include <QApplication>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Murel"));
  return 0;
}
