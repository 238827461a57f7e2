#pragma once
// The design surface and the field list for screen-reader and keyboard users: every
// layout object says its kind, its caption and its place ("Label Navn: at 124, 20"),
// whether it is the current or a selected object, and its size; every row of the field
// list reads as its cells with their column captions; the surface's context menu opens
// from the keyboard, and Ctrl+Tab leaves the surface (where Tab goes from object to
// object).
#include <QString>
#include <cstdint>

#include "editor/surface/surface_rules.h"

class QKeyEvent;
class QTreeWidget;

namespace murel::editor {

class DesignSurface;
class LayoutModel;

// The keys of the surface for keyboard users: the Menu key and Shift+F10 open the context
// menu at the current object; Ctrl+Tab and Ctrl+Shift+Tab go to the next and previous
// control of the window outside the surface. True when the key was one of them.
bool SurfaceKeyboardKey(DesignSurface &surface, const QKeyEvent &key);

// Where an object added from the keyboard goes in a container: at its left, below the
// objects already in it (at the top when there is no room left below them).
Point FreePlaceIn(const LayoutModel &model, int32_t container);

// The accessible name of a layout object: kind, caption (without access-key marks) and
// place in its container, left then top.
QString SurfaceObjectName(const LayoutModel &model, int32_t id);

// Installs the accessible interfaces of the design surface's objects (once per program).
void InstallSurfaceAccessibility();

// Keeps the accessible text of every row of the field list: its cells with the captions
// of their columns ("Caption: Navn, Index: 1, ..."), following every change of the rows.
void DescribeFieldRows(QTreeWidget *list);

}  // namespace murel::editor
