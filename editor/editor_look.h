#pragma once
// The look shared by the editor's windows: the dialog font and fixed inner sizes.
#include <QFont>
#include <QRect>
#include <QString>

class QToolButton;
class QWidget;

namespace murel::editor {

// "MS Sans Serif", 11 pixels high (or a narrow sans serif where it is missing).
QFont EditorFont();

// Gives a window its font and a fixed inner area of width x height.
void SetFixedClient(QWidget *window, int width, int height);

// A flat button (raised only under the mouse) with a name, a caption and a place.
QToolButton *NewFlatButton(QWidget *parent, const QString &name, const QString &text, QRect at);

// Moves a top-level window to the centre of the screen it is on.
void CentreOnScreen(QWidget *window);

}  // namespace murel::editor
