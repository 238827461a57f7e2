// The editor's layout model: table, object tree, layout writer and rebuild from records.
#include "editor/surface/layout_model.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "editor/rule_text.h"
#include "formats/error.h"
#include "formats/layout_index.h"
#include "formats/layout_limits.h"
#include "formats/text.h"

namespace murel::editor {

namespace {

// The Value that Reset gives to the surface's own table entry.
constexpr std::string_view kDetailView = "Detail View";

// Size and initial value of each kind added from the context menu.
struct KindDefaults {
  // Starting width and height; Add ignores it for labels, whose size always comes from LabelSize.
  Size size;
  std::string_view text;  // what it displays
  // Add copies this into both Value and DefaultImageName of the new object's entry.
  std::string_view value;
  // Copied into the entry's DataField; among the listed kinds only MailButton sets it.
  bool dataField = false;
  // Copied into the entry's FrameAllowed; among the listed kinds only Image sets it, matching what
  // FromRecords gives images.
  bool frameAllowed = false;
};

// Kinds whose initializer names only size, text and value keep both flags false.
KindDefaults DefaultsOf(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::Group:
      return {{135, 185}, "GroupBox", "GroupBox"};
    case ObjectKind::Panel:
      return {{135, 180}, "", "FIELD"};
    case ObjectKind::Label:
      return {{0, 0}, "Textlabel", "Textlabel"};
    case ObjectKind::Edit:
      return {{100, 21}, "Field", "FIELD"};
    case ObjectKind::Image:
      return {{99, 128}, "", "FIELD1", false, true};
    case ObjectKind::MailButton:
      return {{24, 21}, "", "", true, false};
    case ObjectKind::Page:
      return {{240, 185}, "", ""};
    case ObjectKind::TabSheet:
      return {{0, 0}, "", ""};
  }
  // Reached only for a value outside the listed kinds: zero size, empty strings, both flags false.
  return {};
}

// Kinds whose display text is their Value.
bool ShowsValue(ObjectKind kind) {
  // For these kinds the object's shown text follows the entry's Value in SetProperties and
  // FromRecords; Panel, Image, MailButton and Page keep their own text.
  return kind == ObjectKind::Label || kind == ObjectKind::Group || kind == ObjectKind::TabSheet ||
         kind == ObjectKind::Edit;
}

// Copies the five fields the record composers take; ObjectName is passed to them separately and
// FrameAllowed is not copied.
murel::FieldDef ToRecordFields(const FieldDef &entry) {
  murel::FieldDef fields;
  fields.Value = entry.Value;
  fields.DefaultImageName = entry.DefaultImageName;
  fields.PageIndex = entry.PageIndex;
  fields.Frame = entry.Frame;
  fields.DataField = entry.DataField;
  return fields;
}

// A function-local static, so Entry can hand back a reference for an unknown id without inserting
// anything into the table.
const FieldDef &EmptyEntry() {
  static const FieldDef empty;
  return empty;
}

}  // namespace

LayoutModel::LayoutModel() { Reset(); }

// Afterwards the table holds only the surface's entry, and the first Add hands out id 1.
void LayoutModel::Reset() {
  width_ = kSurfaceWidth;
  height_ = kSurfaceHeight;
  nextObjectId_ = 1;
  table_.clear();
  // operator[] creates the surface's entry here.
  FieldDef &root = table_[kSurface];
  root.FrameAllowed = true;
  root.Value = std::string(kDetailView);
  objects_.clear();
  surfaceChildren_.clear();
}

// A label's size always follows its text, so every existing label is measured again with the new
// sizer.
void LayoutModel::SetLabelSizer(LabelSizer sizer) {
  sizer_ = std::move(sizer);
  for (auto &[id, object] : objects_) {
    if (object.kind != ObjectKind::Label) continue;
    const Size size = LabelSize(object.text);
    object.bounds.width = size.width;
    object.bounds.height = size.height;
  }
}

// With no sizer, "Textlabel" (9 characters) gives 54 by 13; the length cap of 100000 keeps the
// product, at most 600000, within int32_t.
Size LayoutModel::LabelSize(std::string_view text) const {
  if (sizer_) return sizer_(text);
  // About the average character of the card font.
  return {int32_t(std::min<size_t>(text.size(), 100000)) * 6, 13};
}

// Negative sizes are stored as 0.
void LayoutModel::SetSurfaceSize(int32_t width, int32_t height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
}

// Never inserts: an id with no entry yields the shared empty entry.
const FieldDef &LayoutModel::Entry(int32_t id) const {
  const auto found = table_.find(id);
  return found == table_.end() ? EmptyEntry() : found->second;
}

// operator[] creates a default entry for a new id; Add, AppendPage and FromRecords fill such fresh
// entries.
FieldDef &LayoutModel::MutableEntry(int32_t id) { return table_[id]; }

// The surface is accepted although it has no LayoutObject; the existence check comes before
// MutableEntry so an unknown id does not leave an empty entry behind.
void LayoutModel::SetProperties(int32_t id, const ObjectProperties &properties,
                                const std::optional<std::string> &text) {
  if (id != kSurface && !Exists(id)) throw std::invalid_argument("no such layout object");
  FieldDef &entry = MutableEntry(id);
  entry.Value = properties.Value;
  entry.DefaultImageName = properties.DefaultImageName;
  entry.DataField = properties.DataField;
  entry.Frame = properties.Frame;
  if (id == kSurface) return;
  LayoutObject &object = Mutable(id);
  // Only kinds that show their Value take new display text; text, when given, is shown instead of
  // the Value, and a label is then measured again.
  if (!ShowsValue(object.kind)) return;
  object.text = text.value_or(properties.Value);
  if (object.kind == ObjectKind::Label) {
    const Size size = LabelSize(object.text);
    object.bounds.width = size.width;
    object.bounds.height = size.height;
  }
}

// Throws for ids not in objects_, the surface included unless an object was stored under its id.
const LayoutObject &LayoutModel::Object(int32_t id) const {
  const auto found = objects_.find(id);
  if (found == objects_.end()) throw std::invalid_argument("no such layout object");
  return found->second;
}

LayoutObject &LayoutModel::Mutable(int32_t id) {
  const auto found = objects_.find(id);
  if (found == objects_.end()) throw std::invalid_argument("no such layout object");
  return found->second;
}

// Empty for ids not in objects_, so comparing the result with a kind is false for them.
std::optional<ObjectKind> LayoutModel::KindOf(int32_t id) const {
  const auto found = objects_.find(id);
  if (found == objects_.end()) return std::nullopt;
  return found->second.kind;
}

// The surface has no LayoutObject, so its child list is held in surfaceChildren_.
const std::vector<int32_t> &LayoutModel::Children(int32_t container) const {
  if (container == kSurface) return surfaceChildren_;
  return Object(container).children;
}

std::vector<int32_t> &LayoutModel::MutableChildren(int32_t container) {
  if (container == kSurface) return surfaceChildren_;
  return Mutable(container).children;
}

// Only TabSheet children count, in child-list order; other children of the group are skipped.
std::vector<int32_t> LayoutModel::Pages(int32_t tabGroup) const {
  std::vector<int32_t> pages;
  for (int32_t child : Children(tabGroup))
    if (KindOf(child) == ObjectKind::TabSheet) pages.push_back(child);
  return pages;
}

// The surface's rectangle is at the origin with the surface size.
Rect LayoutModel::Bounds(int32_t id) const {
  if (id == kSurface) return {0, 0, width_, height_};
  return Object(id).bounds;
}

// Walks parent links upward: any id counts as inside the surface and inside itself, and the walk
// answers false if it reaches an id with no object. Reparent uses it to refuse moving a container
// into its own subtree.
bool LayoutModel::IsInside(int32_t id, int32_t ancestor) const {
  if (ancestor == kSurface) return true;
  while (id != kSurface) {
    if (id == ancestor) return true;
    const auto found = objects_.find(id);
    if (found == objects_.end()) return false;
    id = found->second.parent;
  }
  return false;
}

bool LayoutModel::IsContainer(int32_t id) const {
  if (id == kSurface) return true;
  const std::optional<ObjectKind> kind = KindOf(id);
  return kind && IsContainerKind(*kind);
}

// Summed in int64_t so the test itself cannot overflow: with nextObjectId_ at INT32_MAX - 1, a
// count of 1 passes and a count of 2 fails, so INT32_MAX itself is never handed out.
bool LayoutModel::HasIdsLeft(int32_t count) const {
  return int64_t(nextObjectId_) + count <= std::numeric_limits<int32_t>::max();
}

// Refuses any value not above every existing id, so TakeId cannot hand out an id already in use;
// values below 1 become 1.
void LayoutModel::SetNextObjectId(int32_t next) {
  for (const auto &[id, object] : objects_)
    if (id >= next) throw std::invalid_argument("the object id is in use");
  nextObjectId_ = std::max(1, next);
}

// Counts parent steps up to the surface: the surface is at depth 0, an object directly on it at
// depth 1. Throws if the chain reaches an id with no object.
int LayoutModel::Depth(int32_t id) const {
  int depth = 0;
  for (; id != kSurface; id = Object(id).parent) ++depth;
  return depth;
}

// Height of the subtree counting id itself: a lone object gives 1, a group holding one label gives
// 2.
int LayoutModel::Levels(int32_t id) const {
  int levels = 0;
  // Depth-first without recursion; each entry an object and its depth below id.
  std::vector<std::pair<int32_t, int>> stack = {{id, 1}};
  while (!stack.empty()) {
    const auto [object, level] = stack.back();
    stack.pop_back();
    levels = std::max(levels, level);
    for (int32_t child : Children(object)) stack.emplace_back(child, level + 1);
  }
  return levels;
}

// levels is how far the new objects reach below container and objects how many are added. For
// example, adding a label to a top-level group gives Depth 1 plus 1 level, which must not pass
// kMaxLayoutDepth. Both checks run before any change, so a refusal leaves the model as it was.
void LayoutModel::CheckRoom(int32_t container, int levels, size_t objects,
                            std::string_view verb) const {
  // One whole sentence for each change, so a translation need not fit a verb into it.
  struct Texts {
    std::string_view verb;
    Message::Source tooDeep, tooMany;
  };
  static const Texts kTexts[] = {
      {"pasted",
       MUREL_TEXT("murel::editor::LayoutModel",
                  "Here objects would lie more than %1 levels deep; nothing is pasted."),
       MUREL_TEXT("murel::editor::LayoutModel",
                  "The layout holds %1 objects and can hold no more than %2; nothing is pasted.")},
      {"duplicated",
       MUREL_TEXT("murel::editor::LayoutModel",
                  "Here objects would lie more than %1 levels deep; nothing is duplicated."),
       MUREL_TEXT("murel::editor::LayoutModel",
                  "The layout holds %1 objects and can hold no more than %2; nothing is "
                  "duplicated.")},
      {"added",
       MUREL_TEXT("murel::editor::LayoutModel",
                  "Here objects would lie more than %1 levels deep; nothing is added."),
       MUREL_TEXT("murel::editor::LayoutModel",
                  "The layout holds %1 objects and can hold no more than %2; nothing is added.")},
  };
  // An unmatched verb falls back to the last set of texts, the one for "added".
  const Texts *texts = &kTexts[std::size(kTexts) - 1];
  for (const Texts &t : kTexts)
    if (t.verb == verb) texts = &t;
  if (Depth(container) + levels > kMaxLayoutDepth)
    throw Error(Message(texts->tooDeep, {IntToStr(kMaxLayoutDepth)}));
  if (objects_.size() + objects > kMaxLayoutObjects) {
    throw Error(Message(texts->tooMany, {IntToStr(int64_t(objects_.size())),
                                         IntToStr(int64_t(kMaxLayoutObjects))}));
  }
}

// Returns the current value and then advances it, so ids are handed out in rising order.
int32_t LayoutModel::TakeId() {
  if (!HasIdsLeft(1)) throw Error(Message(kNoIdsLeft));
  return nextObjectId_++;
}

int32_t LayoutModel::Add(ObjectKind kind, int32_t container, int32_t left, int32_t top) {
  if (kind == ObjectKind::TabSheet || !IsContainer(container))
    throw std::invalid_argument("objects are added to containers; tab pages with AddTab");
  // A tab group takes a second id for its first page, one level further in: both are
  // there, or nothing is added.
  const bool tabGroup = kind == ObjectKind::Page;
  // Checked for both ids before anything changes, so a tab group is never left without its first
  // page.
  if (!HasIdsLeft(tabGroup ? 2 : 1)) throw Error(Message(kNoIdsLeft));
  // A tab group reaches two levels and counts two objects because its first page lies inside it.
  CheckRoom(container, tabGroup ? 2 : 1, tabGroup ? 2 : 1, "added");
  const KindDefaults defaults = DefaultsOf(kind);
  const int32_t id = TakeId();
  LayoutObject object;
  object.kind = kind;
  object.id = id;
  object.parent = container;
  object.text = std::string(defaults.text);
  // Labels are measured from their text; the other kinds take their default size.
  const Size size = kind == ObjectKind::Label ? LabelSize(object.text) : defaults.size;
  object.bounds = {left, top, size.width, size.height};
  objects_.emplace(id, std::move(object));
  // Appended last, so the new object follows all its siblings in the child list.
  MutableChildren(container).push_back(id);

  FieldDef &entry = MutableEntry(id);
  entry.ObjectName = ObjectName(id);
  entry.Value = std::string(defaults.value);
  // A new object starts with DefaultImageName equal to its Value.
  entry.DefaultImageName = entry.Value;
  entry.DataField = defaults.dataField;
  entry.FrameAllowed = defaults.frameAllowed;
  // Runs after the group's bounds are set, since AppendPage lays the page out from them.
  if (kind == ObjectKind::Page) AppendPage(id);
  return id;
}

// Accepts a tab page as well as a tab group; a page stands for the group it lies in.
int32_t LayoutModel::AddTab(int32_t pageOrTabGroup) {
  int32_t tabGroup = pageOrTabGroup;
  if (KindOf(tabGroup) == ObjectKind::TabSheet) tabGroup = Parent(tabGroup);
  if (KindOf(tabGroup) != ObjectKind::Page)
    throw std::invalid_argument("tabs are added to tab groups");
  // The new page lies one level below the group and adds one object.
  CheckRoom(tabGroup, 1, 1, "added");
  return AppendPage(tabGroup);
}

// The page's position is the number of pages already there: with two pages, the new one gets
// PageIndex 2 and the caption "TAB3".
int32_t LayoutModel::AppendPage(int32_t tabGroup) {
  const int32_t position = int32_t(Pages(tabGroup).size());
  const std::string caption = "TAB" + IntToStr(position + 1);
  const int32_t id = TakeId();
  LayoutObject page;
  page.kind = ObjectKind::TabSheet;
  page.id = id;
  page.parent = tabGroup;
  page.text = caption;
  objects_.emplace(id, std::move(page));
  MutableChildren(tabGroup).push_back(id);
  // Lays out every page of the group, the new one included.
  LayOutPages(tabGroup);

  FieldDef &entry = MutableEntry(id);
  entry.ObjectName = ObjectName(id);
  entry.Value = caption;
  entry.DefaultImageName = caption;
  entry.PageIndex = position;
  return id;
}

// Every page gets the same inner area of the group, in the group's coordinates, shrunk by the page
// margins; a group smaller than the margins gives a width or height of 0.
void LayoutModel::LayOutPages(int32_t tabGroup) {
  const Rect group = Object(tabGroup).bounds;
  const Rect area = {kPageLeft, kPageTop, std::max(0, group.width - kPageLeft - kPageRight),
                     std::max(0, group.height - kPageTop - kPageBottom)};
  for (int32_t child : Object(tabGroup).children) {
    LayoutObject &object = Mutable(child);
    if (object.kind == ObjectKind::TabSheet) object.bounds = area;
  }
}

void LayoutModel::Move(int32_t id, int32_t left, int32_t top) {
  LayoutObject &object = Mutable(id);
  if (object.kind == ObjectKind::TabSheet)
    throw std::invalid_argument("a tab page moves with its tab group");
  object.bounds.left = left;
  object.bounds.top = top;
}

// Labels keep their measured size whatever is asked; edit fields and mail buttons keep their fixed
// height; negative values become 0. Throws for an unknown id or a tab page.
Size LayoutModel::ResizedSize(int32_t id, int32_t width, int32_t height) const {
  const LayoutObject &object = Object(id);
  switch (object.kind) {
    case ObjectKind::TabSheet:
      throw std::invalid_argument("a tab page has its tab group's size");
    case ObjectKind::Label:
      return {object.bounds.width, object.bounds.height};  // follows its text
    case ObjectKind::Edit:
      height = kFieldHeight;
      break;
    case ObjectKind::MailButton:
      height = kMailButtonHeight;
      break;
    default:
      break;
  }
  return {std::max(0, width), std::max(0, height)};
}

void LayoutModel::Resize(int32_t id, int32_t width, int32_t height) {
  const Size size = ResizedSize(id, width, height);
  LayoutObject &object = Mutable(id);
  object.bounds.width = size.width;
  object.bounds.height = size.height;
  // Resizing a tab group resizes all its pages with it.
  if (object.kind == ObjectKind::Page) LayOutPages(id);
}

// Every check happens before the first change, so a refused move leaves the tree as it was.
void LayoutModel::Reparent(int32_t id, int32_t container, int32_t left, int32_t top,
                           std::optional<size_t> position) {
  const LayoutObject &object = Object(id);
  if (object.kind == ObjectKind::TabSheet)
    throw std::invalid_argument("a tab page moves with its tab group");
  if (!IsContainer(container) || IsInside(container, id))
    throw std::invalid_argument("an object can not be moved inside itself");
  // No object is added, so only the depth is checked, with the height of the moved subtree.
  CheckRoom(container, Levels(id), 0, "pasted");
  std::vector<int32_t> &from = MutableChildren(object.parent);
  // The id is taken out of its old list first: when moving within one container, position counts
  // among the siblings without it.
  from.erase(std::find(from.begin(), from.end(), id));
  std::vector<int32_t> &to = MutableChildren(container);
  // position is clamped to the end of the list; without one, the object is appended.
  to.insert(to.begin() + std::ptrdiff_t(std::min(position.value_or(to.size()), to.size())), id);
  LayoutObject &moved = Mutable(id);
  moved.parent = container;
  moved.bounds.left = left;
  moved.bounds.top = top;
}

// Returns the removed id followed by everything inside it, level by level.
std::vector<int32_t> LayoutModel::Remove(int32_t id) {
  const LayoutObject &object = Object(id);
  std::vector<int32_t> &siblings = MutableChildren(object.parent);
  const auto at = std::find(siblings.begin(), siblings.end(), id);
  // Later pages move up one place: with pages 0, 1 and 2, removing page 1 leaves the former page 2
  // as PageIndex 1.
  if (object.kind == ObjectKind::TabSheet) {
    for (auto later = at + 1; later != siblings.end(); ++later)
      if (KindOf(*later) == ObjectKind::TabSheet) --MutableEntry(*later).PageIndex;
  }
  siblings.erase(at);

  std::vector<int32_t> removed = {id};
  // Indexed rather than iterated, since the vector grows while it is read.
  for (size_t i = 0; i < removed.size(); ++i) {
    const std::vector<int32_t> &inside = Object(removed[i]).children;
    removed.insert(removed.end(), inside.begin(), inside.end());
  }
  // Objects are erased only after all ids are collected, because the loop above reads their child
  // lists.
  for (int32_t gone : removed) objects_.erase(gone);
  return removed;
}

// Index of id among its parent's children; equals the list size if id is not in the list.
size_t LayoutModel::Position(int32_t id) const {
  const std::vector<int32_t> &siblings = Children(Parent(id));
  return size_t(std::find(siblings.begin(), siblings.end(), id) - siblings.begin());
}

// Objects are gathered level by level with id first, and entries match them one to one; Insert
// relies on the first object being the top.
LayoutSubtree LayoutModel::Subtree(int32_t id) const {
  LayoutSubtree subtree;
  subtree.parent = Parent(id);
  subtree.position = Position(id);
  subtree.objects.push_back(Object(id));
  for (size_t i = 0; i < subtree.objects.size(); ++i) {
    // Copied by value first: push_back may move the element the loop reads.
    const std::vector<int32_t> inside = subtree.objects[i].children;
    for (int32_t child : inside) subtree.objects.push_back(Object(child));
  }
  for (const LayoutObject &object : subtree.objects) subtree.entries.push_back(Entry(object.id));
  return subtree;
}

// Undoes Remove with a subtree from Subtree: its ids must be free and below nextObjectId_, so they
// were handed out before. All checks run before the first change.
void LayoutModel::Insert(const LayoutSubtree &subtree) {
  if (subtree.objects.empty() || subtree.objects.size() != subtree.entries.size())
    throw std::invalid_argument("an empty subtree");
  if (subtree.parent != kSurface && !Exists(subtree.parent))
    throw std::invalid_argument("the container is gone");
  for (const LayoutObject &object : subtree.objects)
    if (Exists(object.id) || object.id >= nextObjectId_)
      throw std::invalid_argument("the object id is in use");
  std::vector<int32_t> &siblings = MutableChildren(subtree.parent);
  const auto at = siblings.begin() + std::ptrdiff_t(std::min(subtree.position, siblings.size()));
  const LayoutObject &top = subtree.objects.front();
  // The reverse of Remove: pages from the insert position on move down one place, while the
  // inserted page keeps the PageIndex stored in its entry.
  if (top.kind == ObjectKind::TabSheet) {
    for (auto later = at; later != siblings.end(); ++later)
      if (KindOf(*later) == ObjectKind::TabSheet) ++MutableEntry(*later).PageIndex;
  }
  // Only the top goes into a child list here; the lists of the objects below travel inside their
  // copied objects.
  siblings.insert(at, top.id);
  for (size_t i = 0; i < subtree.objects.size(); ++i) {
    objects_[subtree.objects[i].id] = subtree.objects[i];
    table_[subtree.objects[i].id] = subtree.entries[i];
  }
}

// The head record carries the surface size, the next object id and the surface's own entry.
std::string LayoutModel::HeadRecord() const {
  return ComposeHeadRecord(width_, height_, nextObjectId_, ToRecordFields(Entry(kSurface)));
}

std::vector<std::string> LayoutModel::Records() const {
  std::vector<std::string> records;
  records.reserve(objects_.size() + 1);
  records.push_back(HeadRecord());
  // Depth-first without recursion, so deep nesting cannot exhaust the stack: a container
  // is written when all its children are done. Its children go from the last added to the
  // first: readers build from the last record up, so they build them in the order added,
  // stacked as on the design surface, and a saved file opens to the same layout.
  std::vector<std::pair<int32_t, size_t>> stack = {{kSurface, 0}};
  while (!stack.empty()) {
    const int32_t container = stack.back().first;
    const std::vector<int32_t> &children = Children(container);
    if (stack.back().second < children.size()) {
      // The second member counts children from the end, so the last added is visited first.
      const int32_t child = children[children.size() - 1 - stack.back().second++];
      stack.emplace_back(child, 0);
      continue;
    }
    stack.pop_back();
    if (container == kSurface) continue;
    const LayoutObject &object = Object(container);
    const Rect &b = object.bounds;
    const std::string_view parentName =
        object.parent == kSurface ? kRootName : std::string_view(Entry(object.parent).ObjectName);
    records.push_back(ComposeObjectRecord(Entry(container).ObjectName, parentName, object.kind,
                                          b.top, b.left, b.width, b.height,
                                          ToRecordFields(Entry(container))));
  }
  return records;
}

// Reads the head from records[0] and builds the rest through a LayoutIndex of children by parent
// name, mending what it can and reporting each change in problems when given. The sizer is set
// before any label is measured.
LayoutModel LayoutModel::FromRecords(const std::vector<std::string> &records,
                                     std::vector<std::string> *problems, LabelSizer sizer) {
  LayoutModel model;
  model.sizer_ = std::move(sizer);
  // No records give a model equal to a freshly reset one, apart from the sizer.
  if (records.empty()) return model;
  // Reports are dropped when no problems list is given.
  const auto report = [problems](std::string text) {
    if (problems) problems->push_back(std::move(text));
  };

  const murel::HeadRecord head(records[0]);
  const int32_t width = head.Width();
  const int32_t height = head.Height();
  const int32_t next = head.NextObjectId();
  model.SetSurfaceSize(width, height);
  if (next < 1) {
    report(Translated(MUREL_TEXT("murel::editor::LayoutModel",
                                 "The head record gives the next object id %1; it is now 1."),
                      {IntToStr(next)}));
  }
  // A next object id below 1 becomes 1, after the report above.
  model.nextObjectId_ = std::max(1, next);
  FieldDef &root = model.MutableEntry(kSurface);
  root.Value = std::string(head.Value());
  root.DataField = head.DataField();
  root.Frame = head.Frame();
  root.DefaultImageName = std::string(head.DefaultImage());

  const LayoutIndex index(records);
  // Seeded with the root name, so a record that uses it as its own name is left out as a
  // duplicate.
  std::unordered_set<std::string_view> built = {kRootName};
  std::vector<int32_t> tabGroups;  // in the order they were built

  std::vector<std::string_view> tooDeep;  // records left out for their depth

  // records holds positions in records of the container's children, and next is the next of them
  // to read.
  struct Frame {
    int32_t container;
    std::span<const size_t> records;
    int depth;  // of the container's children
    size_t next = 0;
  };
  std::vector<Frame> stack = {{kSurface, index.Children(kRootName), 1}};
  while (!stack.empty()) {
    Frame &frame = stack.back();
    // A container is done when all its child records are read.
    if (frame.next == frame.records.size()) {
      stack.pop_back();
      continue;
    }
    const int32_t container = frame.container;
    const int depth = frame.depth;
    const ObjectRecord record(records[frame.records[frame.next++]]);
    const std::optional<ObjectKind> kind = record.Kind();
    // A record of unknown kind is skipped without a report, and nothing inside it is visited,
    // since it is never pushed.
    if (!kind) continue;
    // Bounded as the viewer bounds its card: what lies deeper is left out with everything
    // inside it, and a layout of too many objects is refused as a whole.
    if (depth > kMaxLayoutDepth) {
      tooDeep.push_back(record.Name());
      continue;
    }
    const std::string_view name = record.Name();
    const std::string shown(name);
    if (built.contains(name)) {
      report(Translated(MUREL_TEXT("murel::editor::LayoutModel",
                                   "%1: a second object with the name %1; left out."),
                        {shown}));
      continue;
    }
    if (*kind == ObjectKind::TabSheet && model.KindOf(container) != ObjectKind::Page) {
      report(Translated(MUREL_TEXT("murel::editor::LayoutModel",
                                   "%1: a tab that does not lie in a tab group; left out."),
                        {shown}));
      continue;
    }
    // Each check from here on leaves the record out without building it, so names, ids and child
    // lists stay unique.
    const int32_t id = record.Id();
    const int32_t top = record.Top();
    const int32_t left = record.Left();
    const int32_t objectWidth = record.Width();
    const int32_t objectHeight = record.Height();
    const int32_t pageIndex = *kind == ObjectKind::TabSheet ? record.PageIndex() : 0;
    if (model.Exists(id)) {
      report(Translated(MUREL_TEXT("murel::editor::LayoutModel",
                                   "%1: a second object with the object id %2; left out."),
                        {shown, IntToStr(id)}));
      continue;
    }
    // INT32_MAX is refused because it would need a next object id of INT32_MAX + 1.
    if (id < 1 || id == std::numeric_limits<int32_t>::max()) {
      report(Translated(
          MUREL_TEXT("murel::editor::LayoutModel", "%1: the object id %2 is not usable; left out."),
          {shown, IntToStr(id)}));
      continue;
    }
    // Raising the next id keeps later ids from TakeId above every id built so far.
    if (id >= model.nextObjectId_) {
      report(Translated(MUREL_TEXT("murel::editor::LayoutModel",
                                   "%1: the object id %2 is not below the next object id %3, which "
                                   "is now %4."),
                        {shown, IntToStr(id), IntToStr(model.nextObjectId_), IntToStr(id + 1)}));
      model.nextObjectId_ = id + 1;
    }

    // Too many objects refuse the whole layout rather than leaving objects out.
    if (model.objects_.size() == kMaxLayoutObjects) throw Error(TooManyObjectsMessage());
    LayoutObject object;
    object.kind = *kind;
    object.id = id;
    object.parent = container;
    if (ShowsValue(*kind)) object.text = std::string(record.Value());
    // Negative sizes from the record become 0; labels and fixed-height kinds are then sized as
    // ResizedSize sizes them.
    object.bounds = {left, top, std::max(0, objectWidth), std::max(0, objectHeight)};
    if (*kind == ObjectKind::Label) {
      const Size size = model.LabelSize(object.text);
      object.bounds.width = size.width;
      object.bounds.height = size.height;
    }
    if (*kind == ObjectKind::Edit) object.bounds.height = kFieldHeight;
    if (*kind == ObjectKind::MailButton) object.bounds.height = kMailButtonHeight;
    model.objects_.emplace(id, std::move(object));
    model.MutableChildren(container).push_back(id);
    // The name counts as taken only once the object is built.
    built.insert(name);

    FieldDef &entry = model.MutableEntry(id);
    entry.ObjectName = shown;
    entry.Value = std::string(record.Value());
    entry.DefaultImageName = std::string(record.DefaultImage());
    entry.DataField = record.DataField();
    entry.Frame = record.Frame();
    // Only images allow a frame, as in DefaultsOf.
    entry.FrameAllowed = *kind == ObjectKind::Image;
    entry.PageIndex = pageIndex;

    // Each new page is laid out from its group's bounds, which were set when the group was built.
    if (*kind == ObjectKind::TabSheet) model.LayOutPages(container);
    if (*kind == ObjectKind::Page) tabGroups.push_back(id);
    // `frame` may dangle after this push; it is not used again in this turn.
    if (IsContainerKind(*kind)) stack.push_back({id, index.Children(name), depth + 1});
  }
  if (!tooDeep.empty()) report(TooDeepMessage(kMaxLayoutDepth, tooDeep));

  // The pages' PageIndex values decide their order: the pages are sorted and written back into the
  // slots pages held among the group's other children. Indexes 2, 0 and 5 are reported as "2, 0,
  // 5" and become 0, 1 and 2 in that order.
  for (int32_t tabGroup : tabGroups) {
    std::vector<int32_t> &children = model.Mutable(tabGroup).children;
    std::vector<int32_t> pages;
    std::vector<size_t> slots;
    for (size_t i = 0; i < children.size(); ++i) {
      if (model.KindOf(children[i]) == ObjectKind::TabSheet) {
        pages.push_back(children[i]);
        slots.push_back(i);
      }
    }
    std::vector<int32_t> positions;
    for (int32_t page : pages) positions.push_back(model.Entry(page).PageIndex);
    std::vector<int32_t> sorted = positions;
    std::sort(sorted.begin(), sorted.end());
    bool numbered = true;
    // Numbered means the sorted indexes run 0, 1, 2 and so on without gaps or repeats.
    for (size_t i = 0; i < sorted.size(); ++i) numbered = numbered && sorted[i] == int32_t(i);
    if (!numbered) {
      std::string list;
      for (int32_t position : positions) list += (list.empty() ? "" : ", ") + IntToStr(position);
      report(
          Translated(MUREL_TEXT("murel::editor::LayoutModel",
                                "%1: the tab positions %2 are put in order and numbered from 0."),
                     {model.Entry(tabGroup).ObjectName, list}));
    }
    // Stable, so pages with equal indexes keep their record order.
    std::stable_sort(pages.begin(), pages.end(), [&model](int32_t a, int32_t b) {
      return model.Entry(a).PageIndex < model.Entry(b).PageIndex;
    });
    for (size_t i = 0; i < pages.size(); ++i) {
      children[slots[i]] = pages[i];
      model.MutableEntry(pages[i]).PageIndex = int32_t(i);
    }
  }
  return model;
}

// The heading comes first and then each problem on its own line; an empty list gives the heading
// alone.
std::string LayoutProblemsMessage(const std::vector<std::string> &problems) {
  std::string text =
      Translated(MUREL_TEXT("murel::editor::LayoutModel",
                            "The layout of this file was mended where it could not be used "
                            "as it is:"));
  for (const std::string &problem : problems) text += "\n" + problem;
  return text;
}

}  // namespace murel::editor
