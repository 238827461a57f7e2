#pragma once
// Names the input controls of a window of fixed layout for screen readers: each label
// becomes the buddy of the input control it captions (by the caption rule), which a
// screen reader then names by the label's text (without its access-key mark), and the
// label's access key reaches; a button showing no word ("...") is named by its tooltip.
class QWidget;

namespace murel::platform {

// Runs over the window's controls as they are placed now; a label that already has a
// buddy keeps it. Call it once the window's controls exist.
void NameControls(QWidget *window);

}  // namespace murel::platform
