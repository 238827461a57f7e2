// Rules of the design surface; see surface_rules.h.
#include "editor/surface/surface_rules.h"

#include <algorithm>
#include <limits>

#include "formats/text.h"

namespace murel::editor {

namespace {

constexpr int32_t kDefaultGrid = 8;
constexpr int32_t kGroupSnapDrop = 3;

// The kind word of the menu captions; a tab page and nothing give none.
std::string_view KindWord(std::optional<ObjectKind> kind, bool isSurface) {
  if (isSurface) return " Panel";
  if (!kind) return "";
  switch (*kind) {
    case ObjectKind::Page:
      return " Tab GroupBox";
    case ObjectKind::Label:
      return " Label";
    case ObjectKind::Edit:
      return " Field";
    case ObjectKind::Image:
      return " Image";
    case ObjectKind::Panel:
      return " Panel";
    case ObjectKind::Group:
      return " GroupBox";
    case ObjectKind::MailButton:
      return " Mailbutton";
    case ObjectKind::TabSheet:
      return "";
  }
  return "";
}

bool IsLeaf(std::optional<ObjectKind> kind) { return kind && !IsContainerKind(*kind); }

// a + b, held at the ends of the 32-bit range: a grid size near 2^31 cannot wrap around.
int32_t AddClamped(int32_t a, int64_t b) {
  return int32_t(std::clamp<int64_t>(int64_t(a) + b, std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max()));
}

}  // namespace

std::string_view KindName(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::Group:
      return "GroupBox";
    case ObjectKind::Page:
      return "Tab Group";
    case ObjectKind::TabSheet:
      return "Tab";
    case ObjectKind::Panel:
      return "Panel";
    case ObjectKind::Label:
      return "Label";
    case ObjectKind::Edit:
      return "Field";
    case ObjectKind::Image:
      return "Image";
    case ObjectKind::MailButton:
      return "Mailbutton";
  }
  return "Object";
}

int32_t GridStep(std::string_view gridSizeText) {
  const std::optional<int32_t> value = ParseInteger(gridSizeText);
  return value && *value >= 1 ? *value : kDefaultGrid;
}

Point SnapPosition(ObjectKind kind, Point position, int32_t step) {
  // Integer division truncates toward zero, as the grid does for negative positions.
  Point snapped = {step * (position.x / step), step * (position.y / step)};
  if (kind == ObjectKind::Group) snapped.y += kGroupSnapDrop;
  return snapped;
}

Point PullInside(const Rect &bounds, int32_t parentWidth, int32_t parentHeight) {
  Point p = {std::max(0, bounds.left), std::max(0, bounds.top)};
  if (int64_t(p.x) + bounds.width > parentWidth) p.x = parentWidth - bounds.width;
  if (int64_t(p.y) + bounds.height > parentHeight) p.y = parentHeight - bounds.height;
  return p;
}

std::string ObjectPositionText(Point position) {
  return std::string(kObjectPositionPrefix) + IntToStr(position.x) + "," + IntToStr(position.y);
}

Rect Nudge(const Rect &bounds, NudgeKey key, Modifiers m, int32_t step) {
  const bool shiftOnly = m.shift && !m.ctrl && !m.other;
  const bool ctrlShift = m.shift && m.ctrl && !m.other;
  const bool ctrlOnly = m.ctrl && !m.shift && !m.other;
  const int32_t by = (shiftOnly || ctrlShift) ? step : 1;
  Rect r = bounds;
  if (ctrlOnly || ctrlShift) {
    if (key == NudgeKey::Right) r.width = AddClamped(r.width, by);
    if (key == NudgeKey::Left) r.width = std::max(0, AddClamped(r.width, -int64_t(by)));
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

PopupMenuState PopupMenuFor(std::optional<ObjectKind> current, std::optional<ObjectKind> cut) {
  PopupMenuState s;
  const bool onSurface = !current;
  const std::string word(KindWord(current, onSurface));
  if (current == ObjectKind::TabSheet) {
    s.cutCaption = "Cut Tab Groupbox";
    s.propertiesCaption = "Properties Tab Groupbox";
  } else {
    s.cutCaption = "Cut" + word;
    s.propertiesCaption = "Properties of" + word;
  }
  s.pasteCaption = "Paste" + std::string(KindWord(cut, false));
  s.deleteCaption = "Delete" + word;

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
  return model.KindOf(id) == ObjectKind::TabSheet ? model.Parent(id) : id;
}

bool CanPasteInto(const LayoutModel &model, int32_t cut, int32_t current) {
  return !model.IsInside(current, cut);
}

DeletePlan PlanDelete(const LayoutModel &model, int32_t current) {
  if (model.KindOf(current) != ObjectKind::TabSheet) return {DeletePlan::Action::Remove, current};
  const int32_t tabGroup = model.Parent(current);
  const std::vector<int32_t> pages = model.Pages(tabGroup);
  if (pages.size() == 1) return {DeletePlan::Action::Remove, tabGroup};
  if (pages.front() != current) return {DeletePlan::Action::Remove, current};
  return {DeletePlan::Action::AskThenRemove, tabGroup};
}

}  // namespace murel::editor
