// Rules of the design surface; see surface_rules.h.
#include "editor/surface/surface_rules.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "editor/rule_text.h"
#include "formats/text.h"

namespace murel::editor {

namespace {

// Used by GridStep whenever the grid size text does not parse or gives a value below 1.
constexpr int32_t kDefaultGrid = 8;
// Added to the snapped top of a Group only, so a Group's snapped y lies this many pixels below the
// grid line.
constexpr int32_t kGroupSnapDrop = 3;

// The kind word of the menu captions; a tab page and nothing give none.
std::string KindWord(std::optional<ObjectKind> kind, bool isSurface) {
  // The surface itself takes the Panel word whatever kind is passed.
  if (isSurface) return Translated(MUREL_TEXT("murel::editor::SurfaceRules", "Panel"));
  if (!kind) return {};
  switch (*kind) {
    case ObjectKind::Page:
      return Translated(MUREL_TEXT("murel::editor::SurfaceRules", "Tab GroupBox"));
    case ObjectKind::Label:
      return Translated(MUREL_TEXT("murel::editor::SurfaceRules", "Label"));
    case ObjectKind::Edit:
      return Translated(MUREL_TEXT("murel::editor::SurfaceRules", "Field"));
    case ObjectKind::Image:
      return Translated(MUREL_TEXT("murel::editor::SurfaceRules", "Image"));
    case ObjectKind::Panel:
      return Translated(MUREL_TEXT("murel::editor::SurfaceRules", "Panel"));
    case ObjectKind::Group:
      return Translated(MUREL_TEXT("murel::editor::SurfaceRules", "GroupBox"));
    case ObjectKind::MailButton:
      return Translated(MUREL_TEXT("murel::editor::SurfaceRules", "Mailbutton"));
    case ObjectKind::TabSheet:
      return {};
  }
  return {};
}

// A menu caption: the bare command, or the command with the kind word.
std::string MenuCaption(Message::Source bare, Message::Source withKind, const std::string &word) {
  // An empty word picks the bare caption; for example, a cut tab page gives the word "", so the
  // paste caption reads just "Paste".
  return word.empty() ? Translated(bare) : Translated(withKind, {word});
}

// No kind, which stands for the surface, counts as no leaf, so the surface accepts pastes and
// additions like a container.
bool IsLeaf(std::optional<ObjectKind> kind) { return kind && !IsContainerKind(*kind); }

// a + b, held at the ends of the 32-bit range: a grid size near 2^31 cannot wrap around.
int32_t AddClamped(int32_t a, int64_t b) {
  // The sum is taken in 64 bits and then clamped; for example, a = 2147483000 and b = 1000 give
  // 2147484000, which is held at 2147483647.
  return int32_t(std::clamp<int64_t>(int64_t(a) + b, std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max()));
}

}  // namespace

// "12" gives 12, while text that does not parse, "0" or "-5" all give 8; the result is never below
// 1, which SnapPosition needs as a divisor.
int32_t GridStep(std::string_view gridSizeText) {
  const std::optional<int32_t> value = ParseInteger(gridSizeText);
  return value && *value >= 1 ? *value : kDefaultGrid;
}

// The step must not be zero. With step 8, x = 13 gives 8 and x = -13 gives -8 (13/8 and -13/8 both
// truncate to magnitude 1); a Group with y = 13 ends at 8 + 3 = 11.
Point SnapPosition(ObjectKind kind, Point position, int32_t step) {
  // Integer division truncates toward zero, as the grid does for negative positions.
  Point snapped = {step * (position.x / step), step * (position.y / step)};
  if (kind == ObjectKind::Group) snapped.y += kGroupSnapDrop;
  return snapped;
}

// Left and top are first raised to 0 and then pulled back from the far edge, so the far edge wins:
// width 100 in a parent 80 wide at left 10 gives x = -20. The sums are taken in 64 bits so a huge
// width cannot wrap.
Point PullInside(const Rect &bounds, int32_t parentWidth, int32_t parentHeight) {
  Point p = {std::max(0, bounds.left), std::max(0, bounds.top)};
  if (int64_t(p.x) + bounds.width > parentWidth) p.x = parentWidth - bounds.width;
  if (int64_t(p.y) + bounds.height > parentHeight) p.y = parentHeight - bounds.height;
  return p;
}

std::string ObjectPositionText(Point position) {
  return Translated(MUREL_TEXT("murel::editor::SurfaceRules", "Object position: %1,%2"),
                    {IntToStr(position.x), IntToStr(position.y)});
}

// Ctrl with or without Shift resizes and every other combination moves; Shift alone or Ctrl+Shift
// steps by the grid and the rest step by 1. Any third modifier falls through to a 1-pixel move, so
// Alt+Shift+Right moves one pixel. Without heightToo, Ctrl+Up and Ctrl+Down return the bounds
// unchanged, and a shrinking width or height stops at 0.
Rect Nudge(const Rect &bounds, NudgeKey key, Modifiers m, int32_t step, bool heightToo) {
  const bool shiftOnly = m.shift && !m.ctrl && !m.other;
  const bool ctrlShift = m.shift && m.ctrl && !m.other;
  const bool ctrlOnly = m.ctrl && !m.shift && !m.other;
  const int32_t by = (shiftOnly || ctrlShift) ? step : 1;
  Rect r = bounds;
  if (ctrlOnly || ctrlShift) {
    if (key == NudgeKey::Right) r.width = AddClamped(r.width, by);
    if (key == NudgeKey::Left) r.width = std::max(0, AddClamped(r.width, -int64_t(by)));
    if (heightToo && key == NudgeKey::Down) r.height = AddClamped(r.height, by);
    if (heightToo && key == NudgeKey::Up) r.height = std::max(0, AddClamped(r.height, -int64_t(by)));
    return r;
  }
  switch (key) {
    case NudgeKey::Down:
      r.top = AddClamped(r.top, by);
      break;
    case NudgeKey::Up:
      r.top = AddClamped(r.top, -int64_t(by));
      break;
    case NudgeKey::Right:
      r.left = AddClamped(r.left, by);
      break;
    case NudgeKey::Left:
      r.left = AddClamped(r.left, -int64_t(by));
      break;
  }
  return r;
}

// Fields and mail buttons resize only in width, labels not at all, and every other kind on all
// handles.
HandleSet HandlesOf(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::Edit:
    case ObjectKind::MailButton:
      return HandleSet::WidthOnly;
    case ObjectKind::Label:
      return HandleSet::None;
    default:
      return HandleSet::All;
  }
}

namespace {

struct HandleEdges {
  bool left = false, top = false, right = false, bottom = false;
};

// A corner handle sets two edges and a side handle sets one.
HandleEdges EdgesOf(Handle handle) {
  HandleEdges e;
  e.left = handle == Handle::TopLeft || handle == Handle::Left || handle == Handle::BottomLeft;
  e.right = handle == Handle::TopRight || handle == Handle::Right || handle == Handle::BottomRight;
  e.top = handle == Handle::TopLeft || handle == Handle::Top || handle == Handle::TopRight;
  e.bottom =
      handle == Handle::BottomLeft || handle == Handle::Bottom || handle == Handle::BottomRight;
  return e;
}

// v rounded to the nearest multiple of step (no rounding for step 0).
int64_t SnapEdge(int64_t v, int32_t step) {
  if (step <= 0) return v;
  // down is v rounded toward minus infinity: v = -5, step 8 gives -8, and since -5 - (-8) = 3 is
  // below (8+1)/2 = 4, the result stays -8. Halfway rounds up: v = 4 gives 8.
  const int64_t down = v >= 0 ? v / step * step : -((-v + step - 1) / step * step);
  return v - down >= (step + 1) / 2 ? down + step : down;
}

int32_t Clamp32(int64_t v) {
  return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max()));
}

// Edges are turned back into left, top, width and height, each clamped to the 32-bit range.
Rect FromEdges(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  return {Clamp32(left), Clamp32(top), Clamp32(right - left), Clamp32(bottom - top)};
}

}  // namespace

// The set is applied after the edges are found, so a corner handle on a field moves only its left
// or right edge. Each moving edge is snapped and then kept at least kMinObjectSize from the
// opposite edge. For example, left 10 and width 50 dragged by the Right handle 7 pixels with step
// 8 gives 67, which snaps to 64, so the width becomes 54.
Rect ResizeByHandle(const Rect &start, Handle handle, Point delta, int32_t step, HandleSet set) {
  HandleEdges e = EdgesOf(handle);
  if (set == HandleSet::None) return start;
  if (set == HandleSet::WidthOnly) e.top = e.bottom = false;
  int64_t left = start.left, top = start.top;
  int64_t right = left + start.width, bottom = top + start.height;
  if (e.left) left = std::min(SnapEdge(left + delta.x, step), right - kMinObjectSize);
  if (e.right) right = std::max(SnapEdge(right + delta.x, step), left + kMinObjectSize);
  if (e.top) top = std::min(SnapEdge(top + delta.y, step), bottom - kMinObjectSize);
  if (e.bottom) bottom = std::max(SnapEdge(bottom + delta.y, step), top + kMinObjectSize);
  return FromEdges(left, top, right, bottom);
}

// Only the edges of the dragged handle are held within 0 and the parent's size. The minimum size
// wins over the container edge, and right and bottom are checked against the already corrected
// left and top.
Rect FitHandleInside(const Rect &bounds, Handle handle, int32_t parentWidth,
                     int32_t parentHeight) {
  const HandleEdges e = EdgesOf(handle);
  int64_t left = bounds.left, top = bounds.top;
  int64_t right = left + bounds.width, bottom = top + bounds.height;
  if (e.left) left = std::min<int64_t>(std::max<int64_t>(0, left), right - kMinObjectSize);
  if (e.top) top = std::min<int64_t>(std::max<int64_t>(0, top), bottom - kMinObjectSize);
  if (e.right) right = std::max<int64_t>(std::min<int64_t>(parentWidth, right), left + kMinObjectSize);
  if (e.bottom)
    bottom = std::max<int64_t>(std::min<int64_t>(parentHeight, bottom), top + kMinObjectSize);
  return FromEdges(left, top, right, bottom);
}

std::string ObjectSizeText(Size size) {
  return Translated(MUREL_TEXT("murel::editor::SurfaceRules", "Object size: %1,%2"),
                    {IntToStr(size.width), IntToStr(size.height)});
}

std::vector<int32_t> WriterOrder(const LayoutModel &model) {
  // Read back from the records themselves, so Tab follows the writer whatever order it
  // chooses: every object record begins with its name, "OBJECT" + id.
  std::vector<int32_t> order;
  const std::vector<std::string> records = model.Records();
  order.reserve(records.size());
  constexpr std::string_view kPrefix = "OBJECT";
  // The first record is never read as an object.
  for (size_t i = 1; i < records.size(); ++i) {
    std::string_view name(records[i]);
    // Without a section sign, find gives npos and the whole record is the name; names whose number
    // does not parse or whose object no longer exists are skipped.
    name = name.substr(0, name.find(kSectionSign));
    if (!name.starts_with(kPrefix)) continue;
    const std::optional<int32_t> id = ParseInteger(name.substr(kPrefix.size()));
    if (id && model.Exists(*id)) order.push_back(*id);
  }
  return order;
}

std::vector<Rect> Align(std::vector<Rect> bounds, AlignKind kind, size_t reference) {
  // The bounds come back as a copy, and they are unchanged when empty or when the reference index
  // is out of range, SpaceEvenly included.
  if (bounds.empty() || reference >= bounds.size()) return bounds;
  const Rect ref = bounds[reference];
  const auto right = [](const Rect &r) { return int64_t(r.left) + r.width; };
  const auto bottom = [](const Rect &r) { return int64_t(r.top) + r.height; };
  if (kind == AlignKind::SpaceEvenly) {
    if (bounds.size() < 3) return bounds;
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    int64_t minX = kMax, maxX = -kMax, minY = kMax, maxY = -kMax;
    for (const Rect &r : bounds) {
      minX = std::min<int64_t>(minX, r.left), maxX = std::max(maxX, right(r));
      minY = std::min<int64_t>(minY, r.top), maxY = std::max(maxY, bottom(r));
    }
    // Objects are spread horizontally when the horizontal extent is at least the vertical one, so
    // ties spread across.
    const bool across = maxX - minX >= maxY - minY;
    std::vector<size_t> order(bounds.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      return across ? bounds[a].left < bounds[b].left : bounds[a].top < bounds[b].top;
    });
    int64_t sizes = 0;
    for (const Rect &r : bounds) sizes += across ? r.width : r.height;
    const Rect &first = bounds[order.front()];
    const Rect &last = bounds[order.back()];
    const int64_t span = across ? right(last) - first.left : bottom(last) - first.top;
    // gaps is negative when the sizes add up to more than the span, and the objects then overlap
    // by even amounts.
    const int64_t gaps = span - sizes;
    int64_t at = across ? first.left : first.top;
    for (size_t i = 0; i < order.size(); ++i) {
      Rect &r = bounds[order[i]];
      // Each gap rounded from the running total, so the last object keeps its place.
      const int64_t gapBefore = i == 0 ? 0 : gaps * int64_t(i) / int64_t(order.size() - 1) -
                                                 gaps * int64_t(i - 1) / int64_t(order.size() - 1);
      at += gapBefore;
      (across ? r.left : r.top) = Clamp32(at);
      at += across ? r.width : r.height;
    }
    return bounds;
  }
  for (Rect &r : bounds) {
    switch (kind) {
      case AlignKind::Left:
        r.left = ref.left;
        break;
      case AlignKind::Right:
        // The far edges are aligned in 64 bits; the reference itself is rewritten to the same
        // values.
        r.left = Clamp32(right(ref) - r.width);
        break;
      case AlignKind::Top:
        r.top = ref.top;
        break;
      case AlignKind::Bottom:
        r.top = Clamp32(bottom(ref) - r.height);
        break;
      case AlignKind::SameWidth:
        r.width = ref.width;
        break;
      case AlignKind::SameHeight:
        r.height = ref.height;
        break;
      case AlignKind::SpaceEvenly:
        break;
    }
  }
  return bounds;
}

LayoutSubtree RenumberedCopy(const LayoutSubtree &original, int32_t firstId, int32_t parent,
                             Point at) {
  LayoutSubtree copy = original;
  std::unordered_map<int32_t, int32_t> newId;
  for (size_t i = 0; i < copy.objects.size(); ++i)
    newId[copy.objects[i].id] = firstId + int32_t(i);
  for (size_t i = 0; i < copy.objects.size(); ++i) {
    LayoutObject &object = copy.objects[i];
    object.id = newId.at(object.id);
    object.parent = i == 0 ? parent : newId.at(object.parent);
    for (int32_t &child : object.children) child = newId.at(child);
    copy.entries[i].ObjectName = "OBJECT" + IntToStr(object.id);
  }
  copy.parent = parent;
  copy.position = std::numeric_limits<size_t>::max();  // after the container's children
  // Only the root is placed at the given point; the other objects keep their bounds.
  copy.objects.front().bounds.left = at.x;
  copy.objects.front().bounds.top = at.y;
  return copy;
}

PopupMenuState PopupMenuFor(std::optional<ObjectKind> current, std::optional<ObjectKind> cut) {
  PopupMenuState s;
  const bool onSurface = !current;
  const std::string word = KindWord(current, onSurface);
  // An empty optional never equals TabSheet, so the surface takes the else branch.
  if (current == ObjectKind::TabSheet) {
    s.cutCaption = Translated(MUREL_TEXT("murel::editor::SurfaceRules", "Cut Tab Groupbox"));
    s.propertiesCaption =
        Translated(MUREL_TEXT("murel::editor::SurfaceRules", "Properties Tab Groupbox"));
  } else {
    s.cutCaption = MenuCaption(MUREL_TEXT("murel::editor::SurfaceRules", "Cut"),
                               MUREL_TEXT("murel::editor::SurfaceRules", "Cut %1"), word);
    s.propertiesCaption =
        MenuCaption(MUREL_TEXT("murel::editor::SurfaceRules", "Properties of"),
                    MUREL_TEXT("murel::editor::SurfaceRules", "Properties of %1"), word);
  }
  s.pasteCaption =
      MenuCaption(MUREL_TEXT("murel::editor::SurfaceRules", "Paste"),
                  MUREL_TEXT("murel::editor::SurfaceRules", "Paste %1"), KindWord(cut, false));
  s.deleteCaption = MenuCaption(MUREL_TEXT("murel::editor::SurfaceRules", "Delete"),
                                MUREL_TEXT("murel::editor::SurfaceRules", "Delete %1"), word);

  // Paste needs a cut object and a current place that is the surface or a container; flags not set
  // here keep PopupMenuState's defaults.
  s.paste = cut.has_value() && !IsLeaf(current);
  s.addTab = current == ObjectKind::TabSheet;
  s.testImage = current == ObjectKind::Image;
  if (onSurface) s.cut = s.deleteObject = false;
  if (IsLeaf(current)) {
    s.addGroup = s.addTabGroup = s.addPanel = s.addLabel = s.addField = s.addImage =
        s.addMailButton = false;
  }
  return s;
}

int32_t MovedObject(const LayoutModel &model, int32_t id) {
  // A tab page moves as its tab group, and any other object moves itself.
  return model.KindOf(id) == ObjectKind::TabSheet ? model.Parent(id) : id;
}

bool CanPasteInto(const LayoutModel &model, int32_t cut, int32_t current) {
  // Pasting is refused exactly when the model reports current inside cut.
  return !model.IsInside(current, cut);
}

DeletePlan PlanDelete(const LayoutModel &model, int32_t current) {
  // A tab group's only page removes the whole group, a later page removes just that page, and the
  // first of several pages asks before removing the whole group.
  if (model.KindOf(current) != ObjectKind::TabSheet) return {DeletePlan::Action::Remove, current};
  const int32_t tabGroup = model.Parent(current);
  const std::vector<int32_t> pages = model.Pages(tabGroup);
  if (pages.size() == 1) return {DeletePlan::Action::Remove, tabGroup};
  if (pages.front() != current) return {DeletePlan::Action::Remove, current};
  return {DeletePlan::Action::AskThenRemove, tabGroup};
}

}  // namespace murel::editor
