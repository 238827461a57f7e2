#pragma once
// The layout the editor designs, without widgets: the object attribute table, the next
// object id, the size of the design surface and the tree of layout objects. The design
// surface draws it and sends every change back as one call per kind of change (add, move,
// resize, reparent, remove, set properties). It writes itself as layout records and
// rebuilds itself from them.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formats/error.h"
#include "formats/layout_records.h"

namespace murel::editor {

using murel::ObjectKind;

// The message when an addition needs more object ids than are left.
inline constexpr Message::Source kNoIdsLeft =
    MUREL_TEXT("murel::editor::LayoutModel", "No object ids are left in this layout.");

// The editor's attribute record, one per object id; entry 0 belongs to the design surface.
struct FieldDef {
  std::string ObjectName;  // "OBJECT" + id; empty for entry 0
  std::string Value;
  std::string DefaultImageName;
  int32_t PageIndex = 0;
  bool Frame = false;
  bool DataField = false;
  bool FrameAllowed = false;  // whether the properties dialog offers Frame; never saved

  bool operator==(const FieldDef &) const = default;
};

// What the properties dialog writes into an entry.
struct ObjectProperties {
  std::string Value;
  std::string DefaultImageName;
  bool DataField = false;
  bool Frame = false;
};

struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const Rect &) const = default;
};

struct Size {
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const Size &) const = default;
};

// One layout object. Its parent is 0 when it lies on the design surface.
struct LayoutObject {
  ObjectKind kind = ObjectKind::Panel;
  int32_t id = 0;
  int32_t parent = 0;
  Rect bounds;
  // What it displays: the caption of a group box, label or tab page, the text of a field.
  std::string text;
  std::vector<int32_t> children;  // in the order they were added
};

// An object with everything inside it and their table entries, and where it stood in its
// container: what putting a removed object back needs.
struct LayoutSubtree {
  int32_t parent = 0;
  size_t position = 0;  // among the parent's children
  std::vector<LayoutObject> objects;  // the object first, then everything inside it
  std::vector<FieldDef> entries;      // the table entries of objects, in the same order
};

class LayoutModel {
 public:
  static constexpr int32_t kSurface = 0;  // the id of the design surface, the root
  static constexpr int32_t kSurfaceWidth = 669;
  static constexpr int32_t kSurfaceHeight = 246;
  static constexpr int32_t kFieldHeight = 21;       // a field's natural height
  static constexpr int32_t kMailButtonHeight = 21;  // a mail button's fixed height
  // The page area of a tab group: where its tab pages lie inside it.
  static constexpr int32_t kPageLeft = 4;
  static constexpr int32_t kPageTop = 24;
  static constexpr int32_t kPageRight = 4;
  static constexpr int32_t kPageBottom = 4;

  // The size of a label showing a text. The surface installs one that measures with the
  // card font; the default estimates it, which is enough for widget-free use.
  using LabelSizer = std::function<Size(std::string_view text)>;

  LayoutModel();

  // The layout of a new project: entry 0 alone ("Detail View", frame allowed, no frame),
  // next object id 1, a surface of 669 x 246, no objects.
  void Reset();

  void SetLabelSizer(LabelSizer sizer);

  // --- Surface and table -------------------------------------------------------------
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  void SetSurfaceSize(int32_t width, int32_t height);

  int32_t NextObjectId() const { return nextObjectId_; }
  // Whether count more ids can be handed out.
  bool HasIdsLeft(int32_t count) const;
  // Gives back ids: undoing an addition lowers the next object id to what it was. It
  // never goes below an id an object holds.
  void SetNextObjectId(int32_t next);
  // The entry of an id; ids below the next object id that no object took read as an
  // empty entry. Entries of removed objects stay.
  const FieldDef &Entry(int32_t id) const;
  // Value, DefaultImageName, DataField and Frame of an entry (id 0: the design surface).
  // The display text of a label, group box, tab page or field follows the value, or is
  // text when given (undo puts back a display text that differed from the value).
  void SetProperties(int32_t id, const ObjectProperties &properties,
                     const std::optional<std::string> &text = std::nullopt);

  // --- Objects -----------------------------------------------------------------------
  bool Exists(int32_t id) const { return objects_.contains(id); }
  // The object with this id; it must exist.
  const LayoutObject &Object(int32_t id) const;
  // The kind of an object; nothing for the design surface or an id no object has.
  std::optional<ObjectKind> KindOf(int32_t id) const;
  // Objects inside a container (0: the design surface), in the order they were added.
  const std::vector<int32_t> &Children(int32_t container) const;
  // The tab pages of a tab group in page order.
  std::vector<int32_t> Pages(int32_t tabGroup) const;
  // Bounds relative to the parent; the design surface reports 0, 0, width, height.
  Rect Bounds(int32_t id) const;
  int32_t Parent(int32_t id) const { return Object(id).parent; }
  size_t ObjectCount() const { return objects_.size(); }
  // Whether id is ancestor itself or lies inside it at any depth.
  bool IsInside(int32_t id, int32_t ancestor) const;
  // How deep an object lies: 1 directly on the design surface, 0 for the surface itself.
  int Depth(int32_t id) const;
  // The levels an object spans with everything inside it: 1 for an object holding none.
  int Levels(int32_t id) const;
  // Whether objects can be added to or pasted into id: the design surface, a group box,
  // a panel, a tab group or a tab page.
  bool IsContainer(int32_t id) const;
  // Throws murel::Error when adding `objects` objects spanning `levels` levels inside
  // container would break a bound; verb names the change in the message ("added").
  void CheckRoom(int32_t container, int levels, size_t objects, std::string_view verb) const;

  // --- Changes -----------------------------------------------------------------------
  // Adds an object of a kind inside a container at left, top with the kind's size, name,
  // display text and table entry, and returns its id. A tab group comes with its first
  // page and so takes two ids. Tab pages are added with AddTab. Add, AddTab and Reparent
  // keep the bounds of the layout readers (formats/layout_limits.h): a change that would
  // put an object deeper than kMaxLayoutDepth levels or the layout past kMaxLayoutObjects
  // objects throws murel::Error with the message to show and changes nothing.
  int32_t Add(ObjectKind kind, int32_t container, int32_t left, int32_t top);
  // Appends a tab page to the tab group of a page (or to a tab group) and returns its id.
  int32_t AddTab(int32_t pageOrTabGroup);
  void Move(int32_t id, int32_t left, int32_t top);
  // Resizes an object; a tab group lays its pages out again. Fields and mail buttons keep
  // their height, labels follow their text.
  void Resize(int32_t id, int32_t width, int32_t height);
  // The size Resize would give an object.
  Size ResizedSize(int32_t id, int32_t width, int32_t height) const;
  // Makes an object, with everything inside it, a child of another container at left,
  // top: the last one, or the one at position (undo puts an object back where it was).
  // Refused (std::invalid_argument) for a tab page and when the container lies inside
  // the object.
  void Reparent(int32_t id, int32_t container, int32_t left, int32_t top,
                std::optional<size_t> position = std::nullopt);
  // The position of an object among its container's children.
  size_t Position(int32_t id) const;
  // Removes an object and everything inside it and returns the removed ids. Removing a
  // tab page lowers the PageIndex of every later page of its tab group by one.
  std::vector<int32_t> Remove(int32_t id);
  // A copy of an object with everything inside it, as Insert puts it back.
  LayoutSubtree Subtree(int32_t id) const;
  // Puts a removed object back where it was, with its contents and table entries; a tab
  // page raises the PageIndex of every later page again. Refused (std::invalid_argument)
  // when an id is in use or the container is gone.
  void Insert(const LayoutSubtree &subtree);

  // --- Records -----------------------------------------------------------------------
  std::string HeadRecord() const;
  // The head record, then every object depth-first, each object after everything inside
  // it, the children of a container from the last added to the first (FromRecords, like
  // the viewer, builds from the last record up, so it gets them back in the order added).
  std::vector<std::string> Records() const;

  // Builds a layout from records in file order (element 0 the head record; none at all
  // gives the layout of a new project). Throws murel::Error for a number that cannot be
  // read, before anything is returned. Records from elsewhere are mended, each mending
  // described in problems: an object id at or beyond the next object id raises the next
  // object id above it; an object id below 1, a tab outside a tab group and a second
  // object with a name (or id) already built are skipped; tab positions that are not
  // 0..n-1 are put in order and renumbered; records deeper than kMaxLayoutDepth levels
  // are left out with everything inside them, named in one problem. Records with an
  // unknown kind or a parent that is never built are skipped silently. A layout that
  // would build more than kMaxLayoutObjects objects throws murel::Error.
  static LayoutModel FromRecords(const std::vector<std::string> &records,
                                 std::vector<std::string> *problems, LabelSizer sizer = {});

 private:
  LayoutObject &Mutable(int32_t id);
  std::vector<int32_t> &MutableChildren(int32_t container);
  int32_t TakeId();
  FieldDef &MutableEntry(int32_t id);
  int32_t AppendPage(int32_t tabGroup);
  void LayOutPages(int32_t tabGroup);
  Size LabelSize(std::string_view text) const;

  int32_t width_ = kSurfaceWidth;
  int32_t height_ = kSurfaceHeight;
  int32_t nextObjectId_ = 1;
  // The attribute table. Stored by id rather than as a dense array, so a file naming a
  // huge id costs nothing; every id below the next object id reads as an entry.
  std::unordered_map<int32_t, FieldDef> table_;
  std::unordered_map<int32_t, LayoutObject> objects_;
  std::vector<int32_t> surfaceChildren_;
  LabelSizer sizer_;
};

// The text of the one message box that lists what FromRecords mended.
std::string LayoutProblemsMessage(const std::vector<std::string> &problems);

}  // namespace murel::editor
