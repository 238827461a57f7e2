#pragma once
// The rules of the design surface without widgets: the grid step, snapping, pulling an
// object back into its parent, keyboard nudging, the context menu's items and captions,
// and which object Cut, Paste, Delete and dragging act on.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/surface/layout_model.h"

namespace murel::editor {

// The grid step from the grid size text: a whole number of at least 1, else 8.
int32_t GridStep(std::string_view gridSizeText);

struct Point {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const Point &) const = default;
};

// The position of an object snapped to the grid: each coordinate rounded toward zero to a
// multiple of the step; a group box then 3 lower.
Point SnapPosition(ObjectKind kind, Point position, int32_t step);

// An object pulled back into its parent after a drag: left and top at least 0, then the
// right and bottom edges inside the parent's size (an object larger than its parent ends
// with a negative left or top).
Point PullInside(const Rect &bounds, int32_t parentWidth, int32_t parentHeight);

// "Object position: " + left + "," + top, in the user's language.
std::string ObjectPositionText(Point position);

enum class NudgeKey { Left, Right, Up, Down };
struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool other = false;  // Alt or any other modifier
};

// The bounds of a field after an arrow key: with exactly Ctrl (or Ctrl and Shift) Left and
// Right change the width; otherwise the arrows move it. The step is the grid step with
// exactly Shift or exactly Shift and Ctrl, else 1. Nothing is snapped or clamped; only a
// width below 0 stays 0, and a result beyond the 32-bit range stays at its end.
// With heightToo, Ctrl (or Ctrl and Shift) Up and Down change the height the same way.
Rect Nudge(const Rect &bounds, NudgeKey key, Modifiers modifiers, int32_t step,
           bool heightToo = false);

// The smallest width and height the mouse and the keys give an object, as the properties
// dialog's.
constexpr int32_t kMinObjectSize = 10;

// The eight resize handles around the current object.
enum class Handle { TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };
// Which handles an object shows: all eight; the two side ones for objects that keep their
// height (fields, mail buttons); none for labels, which size themselves to their text.
enum class HandleSet { All, WidthOnly, None };
HandleSet HandlesOf(ObjectKind kind);

// The bounds after dragging a handle by delta from start: the edges the handle holds
// follow the pointer, snapped to multiples of step (0: no snapping), never closer than
// kMinObjectSize to the opposite edge. With WidthOnly the top and height stay.
Rect ResizeByHandle(const Rect &start, Handle handle, Point delta, int32_t step, HandleSet set);

// The bounds at the release of a handle: the edges the handle moved pulled back inside the
// parent's size, keeping kMinObjectSize; the other edges stay.
Rect FitHandleInside(const Rect &bounds, Handle handle, int32_t parentWidth,
                     int32_t parentHeight);

// "Object size: " + width + "," + height, in the user's language.
std::string ObjectSizeText(Size size);

// The objects of a layout in the order the layout writer writes them: the order Tab walks.
std::vector<int32_t> WriterOrder(const LayoutModel &model);

// The align commands for several objects.
enum class AlignKind { Left, Right, Top, Bottom, SameWidth, SameHeight, SpaceEvenly };
// The bounds after aligning: edges and sizes follow the reference object's (index into
// bounds); Space evenly keeps the outermost objects and spaces the others with equal gaps
// along the axis over which they spread most.
std::vector<Rect> Align(std::vector<Rect> bounds, AlignKind kind, size_t reference);

// A copy of an object (a subtree as LayoutModel::Subtree gives it) with new ids counted
// from firstId in the subtree's order, the names "OBJECT" + id, placed at `at` as the last
// child of parent. Tab pages keep their positions inside the copied tab group.
LayoutSubtree RenumberedCopy(const LayoutSubtree &original, int32_t firstId, int32_t parent,
                             Point at);

// Items, visibility and captions of the context menu for the current object (nothing: the
// design surface) and the cut object (nothing: none), the captions in the user's language.
// The separators always show.
struct PopupMenuState {
  bool addGroup = true;
  bool addTabGroup = true;
  bool addTab = false;
  bool addPanel = true;
  bool addLabel = true;
  bool addField = true;
  bool addImage = true;
  bool addMailButton = true;
  bool testImage = false;
  bool cut = true;
  bool paste = true;
  bool deleteObject = true;
  bool properties = true;
  std::string cutCaption;
  std::string pasteCaption;
  std::string deleteCaption;
  std::string propertiesCaption;
};
PopupMenuState PopupMenuFor(std::optional<ObjectKind> current, std::optional<ObjectKind> cut);

// The object that dragging and Cut move: a tab page's tab group, else the object itself.
int32_t MovedObject(const LayoutModel &model, int32_t id);

// Whether the cut object may be pasted into the current object: not into itself and not
// into anything inside it.
bool CanPasteInto(const LayoutModel &model, int32_t cut, int32_t current);

// What Delete does with the current object.
struct DeletePlan {
  enum class Action { Remove, AskThenRemove } action = Action::Remove;
  int32_t target = 0;  // the object removed
};
DeletePlan PlanDelete(const LayoutModel &model, int32_t current);

}  // namespace murel::editor
