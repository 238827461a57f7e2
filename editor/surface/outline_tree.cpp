// The outline of the card: a tree over the layout model that follows the project document.
#include "editor/surface/outline_tree.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QItemSelection>
#include <QMetaObject>
#include <algorithm>
#include <map>
#include <unordered_set>
#include <vector>

#include "editor/editor_document.h"
#include "editor/surface/design_surface.h"
#include "editor/surface/surface_rules.h"
#include "platform/qt_text.h"

namespace murel::editor {

namespace {

constexpr int kIdRole = Qt::UserRole;

}  // namespace

OutlineTree::OutlineTree(DesignSurface &surface, QWidget *parent)
    : QTreeWidget(parent), surface_(surface) {
  setObjectName(QStringLiteral("OutlineTree"));
  setColumnCount(2);
  setHeaderLabels({tr("Object"), tr("Value")});
  header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  setUniformRowHeights(true);  // many objects lay out without measuring every row
  setSelectionMode(ExtendedSelection);
  setDragDropMode(InternalMove);
  setDefaultDropAction(Qt::MoveAction);
  setDropIndicatorShown(true);
  // The tree follows the project document itself: every object added, removed, moved into
  // another container or given another value, and a layout drawn anew.
  const EditorDocument &document = surface_.Document();
  connect(&document, &EditorDocument::ObjectAdded, this, &OutlineTree::ObjectsChanged);
  connect(&document, &EditorDocument::ObjectRemoved, this, &OutlineTree::ObjectsChanged);
  connect(&document, &EditorDocument::Reparented, this, &OutlineTree::ObjectsChanged);
  connect(&document, &EditorDocument::PropertiesChanged, this, &OutlineTree::ObjectsChanged);
  connect(&document, &EditorDocument::LayoutReplaced, this, &OutlineTree::ObjectsChanged);
  connect(&surface_, &DesignSurface::SelectionChanged, this, &OutlineTree::SelectionChanged);
  connect(this, &QTreeWidget::itemSelectionChanged, this, &OutlineTree::TakeSelection);
}

// The items go with the base classes after this: their selection, emptied then, must not
// reach the surface, which the main window may have deleted first.
OutlineTree::~OutlineTree() { blockSignals(true); }

QTreeWidgetItem *OutlineTree::ItemOf(int32_t id) const {
  const auto found = items_.find(id);
  return found == items_.end() ? nullptr : found->second;
}

int32_t OutlineTree::IdOf(const QTreeWidgetItem *item) {
  return item ? item->data(0, kIdRole).toInt() : LayoutModel::kSurface;
}

void OutlineTree::ObjectsChanged() {
  dirty_ = true;
  Schedule();
}

void OutlineTree::SelectionChanged() {
  selectionDirty_ = true;
  Schedule();
}

// A step may change many objects: the tree follows once, after it, and not at all while
// it is hidden (it catches up when shown).
void OutlineTree::Schedule() {
  if (pending_ || !isVisible()) return;
  pending_ = true;
  QMetaObject::invokeMethod(this, &OutlineTree::Sync, Qt::QueuedConnection);
}

void OutlineTree::showEvent(QShowEvent *event) {
  QTreeWidget::showEvent(event);
  Refresh();
}

void OutlineTree::Refresh() {
  if (dirty_) Rebuild();
  if (selectionDirty_) ShowSelection();
}

void OutlineTree::Sync() {
  pending_ = false;
  if (isVisible()) Refresh();
}

QString OutlineTree::ItemText(int32_t id) const {
  const LayoutModel &model = surface_.Model();
  QString kind;
  switch (*model.KindOf(id)) {
    case ObjectKind::Group:
      kind = tr("Groupbox");
      break;
    case ObjectKind::Page:
      kind = tr("Tab Group");
      break;
    case ObjectKind::TabSheet:
      kind = tr("Tab");
      break;
    case ObjectKind::Panel:
      kind = tr("Panel");
      break;
    case ObjectKind::Label:
      kind = tr("Label");
      break;
    case ObjectKind::Edit:
      kind = tr("Field");
      break;
    case ObjectKind::Image:
      kind = tr("Image");
      break;
    case ObjectKind::MailButton:
      kind = tr("Mailbutton");
      break;
  }
  return kind + u' ' + platform::ToQString(model.Entry(id).ObjectName);
}

void OutlineTree::Rebuild() {
  dirty_ = false;
  selectionDirty_ = true;  // the items are new
  const LayoutModel &model = surface_.Model();
  // Containers the user folded stay folded.
  std::unordered_set<int32_t> folded;
  for (const auto &[id, item] : items_)
    if (item->childCount() > 0 && !item->isExpanded()) folded.insert(id);
  const QSignalBlocker blocker(this);
  clear();
  items_.clear();

  auto *root = new QTreeWidgetItem({tr("Design surface"),
                                    platform::ToQString(model.Entry(LayoutModel::kSurface).Value)});
  root->setData(0, kIdRole, LayoutModel::kSurface);
  root->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled);
  items_[LayoutModel::kSurface] = root;
  // The writer writes every container after its children, so each object's children are
  // complete when the object itself comes; they are handed over in one call per container.
  std::unordered_map<int32_t, QList<QTreeWidgetItem *>> children;
  for (int32_t id : WriterOrder(model)) {
    auto *item = new QTreeWidgetItem({ItemText(id), platform::ToQString(model.Entry(id).Value)});
    item->setData(0, kIdRole, id);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (model.IsContainer(id)) flags |= Qt::ItemIsDropEnabled;
    item->setFlags(flags);
    if (const auto inside = children.find(id); inside != children.end()) {
      item->addChildren(inside->second);
      children.erase(inside);
    }
    items_[id] = item;
    children[model.Parent(id)].append(item);
  }
  root->addChildren(children[LayoutModel::kSurface]);
  addTopLevelItem(root);
  expandAll();
  for (int32_t id : folded)
    if (QTreeWidgetItem *item = ItemOf(id)) item->setExpanded(false);
}

// The surface's current object, or its selected objects, selected here and scrolled to.
void OutlineTree::ShowSelection() {
  selectionDirty_ = false;
  const std::optional<int32_t> current = surface_.Current();
  std::vector<int32_t> wanted = surface_.Selection();
  // One object: the current one itself (a tab page rather than the tab group it moves).
  if (wanted.size() < 2) wanted.assign(current ? 1 : 0, current.value_or(0));
  std::unordered_set<int32_t> shown;
  for (const QModelIndex &index : selectionModel()->selectedRows())
    shown.insert(index.data(kIdRole).toInt());
  const std::unordered_set<int32_t> want(wanted.begin(), wanted.end());
  QTreeWidgetItem *focus = current ? ItemOf(*current) : nullptr;
  if (shown == want && (!focus || currentItem() == focus)) return;
  showing_ = true;
  // Siblings side by side become one range: the view repaints and the model stores each
  // range apart, which would cost a pass over all of them for each of thousands.
  std::map<QTreeWidgetItem *, std::vector<int>> rows;  // by parent item
  for (int32_t id : wanted) {
    QTreeWidgetItem *item = ItemOf(id);
    if (!item) continue;
    QTreeWidgetItem *parent = item->parent() ? item->parent() : invisibleRootItem();
    rows[parent].push_back(parent->indexOfChild(item));
  }
  QItemSelection selection;
  for (auto &[parent, at] : rows) {
    std::sort(at.begin(), at.end());
    const QModelIndex under =
        parent == invisibleRootItem() ? QModelIndex() : indexFromItem(parent);
    for (size_t first = 0, last = 0; first < at.size(); first = ++last) {
      while (last + 1 < at.size() && at[last + 1] == at[last] + 1) ++last;
      selection.append(QItemSelectionRange(model()->index(at[first], 0, under),
                                           model()->index(at[last], columnCount() - 1, under)));
    }
  }
  selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  if (focus) {
    selectionModel()->setCurrentIndex(indexFromItem(focus), QItemSelectionModel::NoUpdate);
    scrollToItem(focus);
  }
  showing_ = false;
}

// What the user selected here becomes the surface's selection: the current item with the
// selected items beside it in its container (only siblings are selected together).
void OutlineTree::TakeSelection() {
  if (showing_) return;
  const QList<QTreeWidgetItem *> picked = selectedItems();
  if (picked.isEmpty()) return;
  QTreeWidgetItem *lead = currentItem();
  if (!lead || !lead->isSelected()) lead = picked.front();
  const int32_t leadId = IdOf(lead);
  const LayoutModel &model = surface_.Model();
  if (leadId == LayoutModel::kSurface || !model.Exists(leadId)) {
    surface_.SetCurrent(LayoutModel::kSurface);
    return;
  }
  const int32_t leadMoved = MovedObject(model, leadId);
  const int32_t container = model.Parent(leadMoved);
  std::unordered_set<int32_t> chosen;
  for (const QTreeWidgetItem *item : picked) {
    const int32_t id = IdOf(item);
    if (id == LayoutModel::kSurface || !model.Exists(id)) continue;
    const int32_t moved = MovedObject(model, id);
    if (model.Parent(moved) == container) chosen.insert(moved);
  }
  // Objects selected before keep their order, so the first stays the one Align follows.
  std::vector<int32_t> group;
  for (int32_t id : surface_.Selection())
    if (chosen.erase(id)) group.push_back(id);
  if (group.empty()) {
    group.push_back(leadMoved);
    chosen.erase(leadMoved);
  }
  for (const QTreeWidgetItem *item : picked)
    if (const int32_t moved = MovedObject(model, IdOf(item)); chosen.erase(moved))
      group.push_back(moved);
  if (group.size() == 1) {
    surface_.SelectObjects({leadId});  // a tab page stays the page, as a click on it
    surface_.Reveal(leadId);
  } else {
    surface_.SelectObjects(group);
    surface_.Reveal(group.front());
  }
}

std::optional<int32_t> OutlineTree::DropTarget(const QTreeWidgetItem *item,
                                               DropIndicatorPosition where) const {
  if (!item) return {};
  const int32_t id = IdOf(item);
  const LayoutModel &model = surface_.Model();
  if (where == OnItem) {
    if (id != LayoutModel::kSurface && !model.IsContainer(id)) return {};
    return id;
  }
  if (where == OnViewport || id == LayoutModel::kSurface) return {};
  return model.Parent(id);
}

bool OutlineTree::DropInto(int32_t container) {
  const LayoutModel &model = surface_.Model();
  const std::vector<int32_t> moved = surface_.Selection();
  if (moved.empty() || model.Parent(moved.front()) == container) return false;
  // The objects keep their places, pulled into the container they join.
  const Rect first = model.Bounds(moved.front());
  const Rect room = model.Bounds(container);
  return surface_.MoveInto(moved, container, PullInside(first, room.width, room.height));
}

void OutlineTree::dragMoveEvent(QDragMoveEvent *event) {
  QTreeWidget::dragMoveEvent(event);  // scrolls near the edges, places the drop mark
  if (event->isAccepted() &&
      !DropTarget(itemAt(event->position().toPoint()), dropIndicatorPosition()))
    event->ignore();
}

// The tree is not rearranged by the drop itself: the surface moves the objects, and the
// tree follows the model.
void OutlineTree::dropEvent(QDropEvent *event) {
  const std::optional<int32_t> target =
      event->source() == this
          ? DropTarget(itemAt(event->position().toPoint()), dropIndicatorPosition())
          : std::nullopt;
  stopAutoScroll();
  setState(NoState);
  viewport()->update();
  event->setDropAction(Qt::IgnoreAction);
  event->accept();
  if (target) DropInto(*target);
}

}  // namespace murel::editor
