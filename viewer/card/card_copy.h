#pragma once
// Copying a card field's value: the field takes the focus with Tab, Ctrl+C copies its
// value (the selected part when part of it is selected), and its right-click menu offers
// Copy. Each copy is told in the status bar of the window that owns the card.
class QLineEdit;
class QString;
class QWidget;

namespace murel::viewer {

void MakeFieldCopyable(QLineEdit *field);

// The text the status bar shows after a copy: the value, shortened when it is long.
QString CopiedText(const QString &value);

}  // namespace murel::viewer
