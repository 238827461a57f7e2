// The object properties dialog's rules: opening by kind, the checks and plan of Apply,
// the clamp into the parent and the target of Delete.
#include "editor/dialogs/properties_rules.h"

#include <charconv>

#include "editor/rule_text.h"

namespace murel::editor {

namespace {

// KindOf gives no kind for the design surface, and an empty optional never equals a kind, so the
// surface never matches.
bool IsKind(const LayoutModel &model, int32_t id, ObjectKind kind) {
  return model.KindOf(id) == kind;
}

// The number of a size or position text: an optional sign and decimal digits that fit
// 32 bits; nothing for any other text.
std::optional<int32_t> WholeNumber(std::string_view text) {
  // from_chars takes a minus sign but not a plus, so one leading plus is dropped here; for
  // example, "+7" gives 7 and "-3" gives -3.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // A lone "+" or a second plus, as in "++7", is refused.
  if (text.empty() || text.front() == '+') return std::nullopt;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Overflow ("2147483648"), leading spaces and anything left over ("12a") all give nothing.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string NotWholeNumberMessage(std::string_view field, std::string_view text) {
  return Translated(MUREL_TEXT("murel::editor::PropertiesRules",
                               "%1: '%2' is not a whole number. Nothing was applied."),
                    {std::string(field), std::string(text)});
}

}  // namespace

// A tab page's own table entry supplies the value, default image and datafield flag, but the size,
// position and frame box come from its tab group.
PropertiesView ViewFor(const LayoutModel &model, int32_t edited) {
  PropertiesView view;
  const bool isPage = IsKind(model, edited, ObjectKind::TabSheet);
  view.target = isPage ? model.Parent(edited) : edited;
  view.bounds = model.Bounds(view.target);

  const FieldDef &entry = model.Entry(edited);
  view.value = entry.Value;
  view.defaultImage = entry.DefaultImageName;
  view.dataField = entry.DataField;
  view.frameEnabled = entry.FrameAllowed;
  // The frame box is ticked only where the entry allows a frame, whatever Frame holds.
  view.frame = entry.FrameAllowed && entry.Frame;
  view.frameCaption = Translated(MUREL_TEXT("murel::editor::PropertiesRules", "Frame Object"));
  view.defaultImageLabel = Translated(MUREL_TEXT("murel::editor::PropertiesRules", "N/A"));

  const std::optional<ObjectKind> kind = model.KindOf(edited);
  // The design surface keeps its size editable but can be neither moved nor deleted.
  if (!kind) {  // the design surface
    view.deleteVisible = false;
    view.leftEnabled = false;
    view.topEnabled = false;
    return view;
  }
  switch (*kind) {
    // Here the box switches the group's Frame, read from the group's entry, and is enabled even
    // where the page's entry allows no frame.
    case ObjectKind::TabSheet:
      view.frameCaption =
          Translated(MUREL_TEXT("murel::editor::PropertiesRules", "Flat tab display"));
      view.frameEnabled = true;
      view.frame = model.Entry(view.target).Frame;
      break;
    case ObjectKind::Label:
    // Labels and mail buttons keep their size; only their start can change.
    case ObjectKind::MailButton:
      view.sizeEnabled = false;
      break;
    case ObjectKind::Edit:
      // An edit keeps X-Start fixed; its size and Y-Start stay editable.
      view.leftEnabled = false;
      break;
    case ObjectKind::Panel:
      view.objectDataVisible = false;
      break;
    case ObjectKind::Image:
      view.defaultImageEnabled = true;
      view.defaultImageLabel =
          Translated(MUREL_TEXT("murel::editor::PropertiesRules", "Default image"));
      break;
    case ObjectKind::Group:
    case ObjectKind::Page:
      break;
  }
  return view;
}

std::optional<std::string> RefusedCharacterMessage(std::string_view text, std::string_view field) {
  // The first refused byte decides the message and the others go unnamed; every other byte passes
  // through the default branch.
  for (char c : text) {
    std::string what;
    switch (c) {
      case '\xA7':
        what = Translated(MUREL_TEXT("murel::editor::PropertiesRules", "the section sign \"§\""));
        break;
      case '=':
        what = Translated(MUREL_TEXT("murel::editor::PropertiesRules", "the equals sign \"=\""));
        break;
      case '\r':
      case '\n':
        what = Translated(MUREL_TEXT("murel::editor::PropertiesRules", "a line break"));
        break;
      case '\0':
        what = Translated(MUREL_TEXT("murel::editor::PropertiesRules", "a zero byte"));
        break;
      default:
        continue;
    }
    return Translated(
        MUREL_TEXT("murel::editor::PropertiesRules",
                   "The %1 cannot hold %2: the layout is saved as text in which it has "
                   "a meaning of its own. Nothing was applied."),
        {std::string(field), what});
  }
  return std::nullopt;
}

std::variant<ApplyRefusal, ApplyPlan> PlanApply(const LayoutModel &model, int32_t edited,
                                                const PropertiesInput &input) {
  // The empty check runs before the character check, so an empty Value gets its own warning. Each
  // check returns at its first failure, so the user sees one message.
  if (input.value.empty())
    return ApplyRefusal{
        ApplyRefusal::Kind::EmptyValue,
        Translated(MUREL_TEXT("murel::editor::PropertiesRules", "Value field is empty!"))};
  const std::pair<const std::string *, std::string> texts[] = {
      {&input.value, Translated(MUREL_TEXT("murel::editor::PropertiesRules", "Value"))},
      {&input.defaultImage,
       Translated(MUREL_TEXT("murel::editor::PropertiesRules", "Default image"))}};
  for (const auto &[text, field] : texts) {
    if (auto message = RefusedCharacterMessage(*text, field))
      return ApplyRefusal{ApplyRefusal::Kind::RefusedCharacter, std::move(*message)};
  }

  ApplyPlan plan;
  // Empty edits are replaced before parsing, so leaving one blank never causes a NotWholeNumber
  // refusal; for example, a blank width and left become 10 and 0.
  plan.widthText = input.width.empty() ? "10" : input.width;
  plan.heightText = input.height.empty() ? "10" : input.height;
  plan.leftText = input.left.empty() ? "0" : input.left;
  plan.topText = input.top.empty() ? "0" : input.top;
  const std::pair<std::string *, std::string> numbers[] = {
      {&plan.widthText, Translated(MUREL_TEXT("murel::editor::PropertiesRules", "X-Width"))},
      {&plan.heightText, Translated(MUREL_TEXT("murel::editor::PropertiesRules", "Y-Height"))},
      {&plan.leftText, Translated(MUREL_TEXT("murel::editor::PropertiesRules", "X-Start"))},
      {&plan.topText, Translated(MUREL_TEXT("murel::editor::PropertiesRules", "Y-Start"))}};
  // values holds the destination of each entry in numbers at the same index.
  int32_t *values[] = {&plan.width, &plan.height, &plan.left, &plan.top};
  for (size_t i = 0; i < std::size(numbers); ++i) {
    const std::optional<int32_t> number = WholeNumber(*numbers[i].first);
    if (!number)
      return ApplyRefusal{ApplyRefusal::Kind::NotWholeNumber,
                          NotWholeNumberMessage(numbers[i].second, *numbers[i].first)};
    *values[i] = *number;
  }
  // Only the sizes have a minimum: a width of 4 or -5 becomes 10 with the text "10", while a start
  // of -5 is kept.
  for (auto [text, value] :
       {std::pair{&plan.widthText, &plan.width}, std::pair{&plan.heightText, &plan.height}}) {
    if (*value < kMinimumSize) {
      *value = kMinimumSize;
      *text = std::to_string(kMinimumSize);
    }
  }

  const bool isPage = IsKind(model, edited, ObjectKind::TabSheet);
  plan.target = isPage ? model.Parent(edited) : edited;
  // Frame set on a tab page belongs to its group. The page keeps its own Frame, and the group
  // keeps its value, image and datafield flag, taking only the new Frame.
  if (isPage) {
    plan.entries.emplace_back(edited, ObjectProperties{input.value, input.defaultImage,
                                                       input.dataField, model.Entry(edited).Frame});
    const FieldDef &group = model.Entry(plan.target);
    plan.entries.emplace_back(plan.target, ObjectProperties{group.Value, group.DefaultImageName,
                                                            group.DataField, input.frame});
  } else {
    plan.entries.emplace_back(
        edited, ObjectProperties{input.value, input.defaultImage, input.dataField, input.frame});
  }
  return plan;
}

Point StartInsideParent(const Rect &bounds, int32_t parentWidth, int32_t parentHeight) {
  Point start{bounds.left, bounds.top};
  // The sum is taken in 64 bits so a start and size near the int32 limit cannot overflow. For
  // example, left 180, width 50 and parent 200 give 150, and width 250 gives -50.
  if (int64_t(start.x) + bounds.width > parentWidth) start.x = parentWidth - bounds.width;
  if (int64_t(start.y) + bounds.height > parentHeight) start.y = parentHeight - bounds.height;
  return start;
}

int32_t PropertiesDeleteTarget(const LayoutModel &model, int32_t edited) {
  if (IsKind(model, edited, ObjectKind::TabSheet)) {
    const int32_t group = model.Parent(edited);
    // A group with exactly one page means this page is its only one, so the whole group is removed
    // instead.
    if (model.Pages(group).size() == 1) return group;
  }
  return edited;
}

}  // namespace murel::editor
