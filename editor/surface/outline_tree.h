#pragma once
// The outline of the card: the design surface and its objects as a tree, each container
// holding its children in the order the layout writer writes them, each object shown by
// its kind, name and value. It follows the project document: objects added, removed,
// moved into another container or retitled (the tree is built anew once the event loop
// runs, and only while it is shown); and the surface's current object and selection, both
// ways. Dragging
// objects onto a container moves them into it as Cut and Paste do.
#include <QTreeWidget>
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace murel::editor {

class DesignSurface;

class OutlineTree : public QTreeWidget {
  Q_OBJECT

 public:
  using QAbstractItemView::AboveItem;
  using QAbstractItemView::BelowItem;
  using QAbstractItemView::DropIndicatorPosition;
  using QAbstractItemView::OnItem;
  using QAbstractItemView::OnViewport;

  explicit OutlineTree(DesignSurface &surface, QWidget *parent = nullptr);
  ~OutlineTree() override;

  // The item of an object (0: the design surface); nullptr when the tree does not show it.
  QTreeWidgetItem *ItemOf(int32_t id) const;
  // The object an item stands for (0: the design surface).
  static int32_t IdOf(const QTreeWidgetItem *item);
  // Brings the tree in step with the surface now rather than when the event loop runs.
  void Refresh();

  // The container a drop at `where` of item moves the dragged objects into: the item when
  // it is dropped on, the item's container when dropped between items; nothing where the
  // drop is refused (on an object that holds none, beside the design surface).
  std::optional<int32_t> DropTarget(const QTreeWidgetItem *item,
                                    DropIndicatorPosition where) const;
  // Moves the selected objects into a container (a drop); false when nothing moved.
  bool DropInto(int32_t container);

 protected:
  void showEvent(QShowEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;

 private:
  void ObjectsChanged();
  void SelectionChanged();
  void Schedule();
  void Sync();
  void Rebuild();
  void ShowSelection();
  void TakeSelection();
  QString ItemText(int32_t id) const;

  DesignSurface &surface_;
  std::unordered_map<int32_t, QTreeWidgetItem *> items_;
  bool dirty_ = true;           // the objects changed since the tree was built
  bool selectionDirty_ = true;  // the surface's selection changed since it was shown
  bool pending_ = false;        // a Sync waits for the event loop
  bool showing_ = false;        // the tree is being set from the surface
};

}  // namespace murel::editor
