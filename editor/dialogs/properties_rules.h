#pragma once
// The rules of the object properties dialog without widgets: what it shows for an object
// when it opens, the checks of Apply and their order, the refused characters, the size
// minimum, the clamp into the parent and the table entries Apply writes, and what Delete
// removes. The dialog only copies controls in and out and hands the plan to the surface.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "editor/surface/layout_model.h"
#include "editor/surface/surface_rules.h"

namespace murel::editor {

constexpr int32_t kMinimumSize = 10;

// What the dialog shows when it opens on an object (the design surface: 0). A tab group
// is edited through its shown page, which the caller passes instead of the group.
struct PropertiesView {
  int32_t target = 0;  // whose size and position the edits show: a tab page's tab group
  Rect bounds;         // of the target
  std::string value;
  std::string defaultImage;
  bool dataField = false;
  bool frame = false;
  bool frameEnabled = false;
  std::string frameCaption;       // "Frame Object" or "Flat tab display"
  std::string defaultImageLabel;  // "N/A" or "Default image"
  bool defaultImageEnabled = false;
  bool sizeEnabled = true;  // X-Width and Y-Height
  bool leftEnabled = true;  // X-Start
  bool topEnabled = true;   // Y-Start
  bool objectDataVisible = true;
  bool deleteVisible = true;
};
PropertiesView ViewFor(const LayoutModel &model, int32_t edited);

// The dialog's controls as they stand when Apply is pressed.
struct PropertiesInput {
  std::string width;
  std::string height;
  std::string left;
  std::string top;
  std::string value;
  std::string defaultImage;
  bool dataField = false;
  bool frame = false;
};

// Apply refused: the message to show, in the user's language; nothing was changed.
struct ApplyRefusal {
  enum class Kind { EmptyValue, RefusedCharacter, NotWholeNumber } kind;
  std::string message;
};

// Apply accepted: what to change, in this order.
struct ApplyPlan {
  int32_t target = 0;  // the object sized and placed (a tab page's tab group)
  // The four edits after the replacements (empty sizes "10", empty starts "0", sizes
  // below 10 "10"); the numbers they hold.
  std::string widthText, heightText, leftText, topText;
  int32_t width = 0, height = 0, left = 0, top = 0;
  // Table entries to write: for a tab page the page's own entry and its tab group's
  // Frame; for any other object its own entry.
  std::vector<std::pair<int32_t, ObjectProperties>> entries;
};

// Every check of Apply, before anything changes, in this order: an empty value; a
// "§", "=", line break or zero byte in the value or the default image (the layout record
// has no escaping); a size or position that is not a whole number.
std::variant<ApplyRefusal, ApplyPlan> PlanApply(const LayoutModel &model, int32_t edited,
                                                const PropertiesInput &input);

// The message for a character a layout record cannot hold in the text of a field, or
// nothing. field names the edit as the user reads it ("Value", "Default image").
std::optional<std::string> RefusedCharacterMessage(std::string_view text, std::string_view field);

// The start of an object kept inside its parent: its right and bottom edges pulled back
// to the parent's size, with no lower bound (an object larger than its parent gets a
// negative start).
Point StartInsideParent(const Rect &bounds, int32_t parentWidth, int32_t parentHeight);

// What the dialog's Delete removes: the edited object, or for the only page of a tab
// group the whole tab group, so no tab group is left without pages.
int32_t PropertiesDeleteTarget(const LayoutModel &model, int32_t edited);

}  // namespace murel::editor
