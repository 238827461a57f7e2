#pragma once
// The stacking rule of the controls of a card: graphic controls (labels, images, mail
// buttons, bevels) lie beneath the windowed controls (fields, panels, group boxes, tab
// groups) of the same container; within each class the control placed last is on top.
class QWidget;

namespace murel::platform {

// The dynamic property that marks a control as graphic.
inline constexpr char kGraphicProperty[] = "murelGraphic";

// Puts a newly placed control on top of its class within its container. It looks for the
// lowest windowed sibling, so it costs time in the number of siblings.
void BringToFront(QWidget *control, bool graphic);

// Marks the class of a control created where the rule puts it, without moving it: a
// builder that creates a container's graphic controls first and its windowed ones after,
// each class in placing order, gets the stacking of BringToFront in no time per control.
void MarkStacked(QWidget *control, bool graphic);

}  // namespace murel::platform
