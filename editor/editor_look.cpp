// Font, fixed inner sizes and centring of the editor's windows.
#include "editor/editor_look.h"

#include <QGuiApplication>
#include <QScreen>
#include <QToolButton>
#include <QWidget>

namespace murel::editor {

QFont EditorFont() {
  QFont font;
  // A narrow sans serif where the designed font is missing, so the fixed layouts fit.
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed"),
                    QStringLiteral("Liberation Sans Narrow")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

void SetFixedClient(QWidget *window, int width, int height) {
  window->setFont(EditorFont());
  window->setFixedSize(width, height);
}

QToolButton *NewFlatButton(QWidget *parent, const QString &name, const QString &text, QRect at) {
  auto *b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(text);
  b->setAutoRaise(true);
  b->setGeometry(at);
  return b;
}

void CentreOnScreen(QWidget *window) {
  QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = window->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

}  // namespace murel::editor
