// The design surface's controls: one for every object of the document's layout, built
// when the layout is drawn anew and following every announced change; the grid beneath
// them.
#include "editor/surface/design_surface.h"

#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "editor/surface/object_widgets.h"
#include "editor/surface/surface_marks.h"
#include "platform/qt_text.h"

namespace murel::editor {

void DesignSurface::Rebuild() {
  panel_->setUpdatesEnabled(false);
  // Deleted from the bottom of the stack up: each is then the first of the surface's
  // children, which a container drops at no cost (any other place costs a search).
  std::vector<QWidget *> onSurface;
  for (QObject *child : panel_->children()) {
    auto *widget = qobject_cast<QWidget *>(child);
    if (widget && widget->property("objectId").isValid()) onSurface.push_back(widget);
  }
  widgets_.clear();
  for (QWidget *widget : onSurface) delete widget;  // with everything inside it
  current_.reset();
  cut_.reset();
  dragStart_.reset();
  handleDrag_.reset();
  selected_.clear();
  groupStart_.clear();
  cutOthers_.clear();
  band_.reset();
  BuildAll();
  panel_->setUpdatesEnabled(true);
  emit ObjectsChanged();
  emit SelectionChanged();
}

void DesignSurface::BuildAll() {
  panel_->resize(model_.Width(), model_.Height());
  BuildChildren(LayoutModel::kSurface);
  UpdateOutline();
}

void DesignSurface::BuildChildren(int32_t container) {
  for (int32_t child : CreationOrder(model_, container)) BuildObject(child, true);
  if (model_.KindOf(container) == ObjectKind::Page)
    static_cast<QTabWidget *>(widgets_.at(container))->setCurrentIndex(0);
}

QWidget *DesignSurface::BuildObject(int32_t id, bool inCreationOrder) {
  const ObjectKind kind = *model_.KindOf(id);
  // Only an image shows the default picture: the others are built without converting it.
  const QPixmap picture = kind == ObjectKind::Image ? host_.DefaultPicture() : QPixmap();
  QWidget *widget = CreateObjectWidget(model_, id, ContainerWidget(model_.Parent(id)),
                                       BuildMode::Design, picture, entry_ ? &*entry_ : nullptr);
  widgets_[id] = widget;
  Watch(widget, id, widget);
  if (kind == ObjectKind::Page) Watch(static_cast<QTabWidget *>(widget)->tabBar(), id, widget);
  if (kind != ObjectKind::TabSheet) {
    if (inCreationOrder) MarkObjectWidget(widget, kind);
    else RaiseObjectWidget(widget, kind);
    widget->show();  // a tab group shows its pages itself, one at a time
    // The surface's repaint for shown controls (below) does not reach a control inside
    // another: one added alone asks for its own.
    if (!inCreationOrder) widget->update();
  }
  if (IsContainerKind(kind)) BuildChildren(id);
  return widget;
}

QWidget *DesignSurface::ContainerWidget(int32_t id) const {
  return id == LayoutModel::kSurface ? panel_ : widgets_.at(id);
}

QWidget *DesignSurface::WidgetOf(int32_t id) const {
  if (id == LayoutModel::kSurface) return panel_;
  const auto found = widgets_.find(id);
  return found == widgets_.end() ? nullptr : found->second;
}

void DesignSurface::Watch(QObject *watched, int32_t id, QWidget *object) {
  auto *widget = static_cast<QWidget *>(watched);
  widget->setMouseTracking(true);
  widget->setContextMenuPolicy(Qt::PreventContextMenu);
  widget->installEventFilter(this);
  watched_[watched] = {id, object};
  connect(watched, &QObject::destroyed, this, [this](QObject *gone) { watched_.erase(gone); });
}

int32_t DesignSurface::ShownPage(int32_t tabGroup) const {
  const auto *widget = qobject_cast<const QTabWidget *>(WidgetOf(tabGroup));
  if (!widget || !widget->currentWidget()) return LayoutModel::kSurface;
  return widget->currentWidget()->property("objectId").toInt();
}

void DesignSurface::SyncGeometry(int32_t id) {
  if (QWidget *widget = WidgetOf(id); widget && id != LayoutModel::kSurface)
    PlaceObjectWidget(model_, id, widget);
  UpdateOutline();
}

void DesignSurface::SyncText(int32_t id) {
  if (QWidget *widget = WidgetOf(id); widget && id != LayoutModel::kSurface) {
    const ShownEntry *entry = entry_ ? &*entry_ : nullptr;
    ShowObjectText(model_, id, widget, entry);
    PlaceObjectWidget(model_, id, widget);  // a label follows its text
    if (entry && model_.KindOf(id) == ObjectKind::Image)
      ShowObjectPicture(model_, id, widget, BuildMode::Design, host_.DefaultPicture(), entry);
  }
  UpdateOutline();
}

void DesignSurface::ShowEntry(std::optional<ShownEntry> entry) {
  if (!entry && !entry_) return;
  entry_ = std::move(entry);
  const ShownEntry *shown = entry_ ? &*entry_ : nullptr;
  const QPixmap picture = host_.DefaultPicture();
  // Each control asks for its own repaint: the surface's controls are painted once, after
  // the switch, and only those that changed.
  for (const auto &[id, widget] : widgets_) {
    const ObjectKind kind = *model_.KindOf(id);
    if (kind == ObjectKind::Image)
      ShowObjectPicture(model_, id, widget, BuildMode::Design, picture, shown);
    // Only data fields and mail buttons show anything of the entry.
    else if (model_.Entry(id).DataField || kind == ObjectKind::MailButton)
      ShowObjectText(model_, id, widget, shown);
  }
  UpdateOutline();
}

void DesignSurface::ObjectAdded(int32_t id) {
  QWidget *widget = BuildObject(id);
  if (model_.KindOf(id) == ObjectKind::TabSheet) {
    // A page is appended to its tab group's control: move its tab to the page's place.
    const int32_t tabGroup = model_.Parent(id);
    auto *tabs = static_cast<QTabWidget *>(widgets_.at(tabGroup));
    const std::vector<int32_t> pages = model_.Pages(tabGroup);
    const auto at = std::find(pages.begin(), pages.end(), id) - pages.begin();
    tabs->tabBar()->moveTab(tabs->indexOf(widget), int(at));
  }
  UpdateOutline();
  emit ObjectsChanged();
}

void DesignSurface::SurfaceSizeChanged() { panel_->resize(model_.Width(), model_.Height()); }

void DesignSurface::PropertiesChanged(int32_t id) {
  SyncText(id);
  emit ObjectsChanged();
}

void DesignSurface::ObjectReparented(int32_t id) {
  QWidget *widget = widgets_.at(id);
  widget->setParent(ContainerWidget(model_.Parent(id)));
  PlaceObjectWidget(model_, id, widget);
  // A control that changes its container joins it last, as the platform places it: on top
  // of its class, and a graphic control still beneath the windowed ones.
  RaiseObjectWidget(widget, *model_.KindOf(id));
  widget->show();
  widget->update();
  UpdateOutline();
  emit ObjectsChanged();
}

void DesignSurface::ObjectRemoved(int32_t id, const std::vector<int32_t> &gone) {
  QWidget *widget = widgets_.at(id);
  for (int32_t each : gone) widgets_.erase(each);
  delete widget;  // with every control inside it; a tab group drops a deleted page
  ForgetRemoved();
  UpdateOutline();
  emit ObjectsChanged();
}

int32_t DesignSurface::GridStepNow() const {
  return GridStep(platform::FromQString(host_.GridSizeText()));
}

void DesignSurface::ShowGrid() {
  grid_->SetStep(GridStepNow());
  grid_->setVisible(host_.SnapToGrid());
  grid_->lower();
}

}  // namespace murel::editor
