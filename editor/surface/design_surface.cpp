// The design surface: controls of the layout objects on MainPanel, the mouse and keyboard,
// the context menu and its commands.
#include "editor/surface/design_surface.h"

#include <QAction>
#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <memory>
#include <utility>

#include "editor/surface/object_widgets.h"
#include "editor/surface/preview.h"
#include "editor/undo/add_object_command.h"
#include "editor/undo/copy_object_command.h"
#include "editor/undo/layout_command_text.h"
#include "editor/undo/move_object_command.h"
#include "editor/undo/project_undo_stack.h"
#include "editor/undo/remove_object_command.h"
#include "editor/undo/reparent_object_command.h"
#include "editor/undo/resize_object_command.h"
#include "editor/undo/set_properties_command.h"
#include "editor/undo/surface_size_command.h"
#include "formats/error.h"
#include "platform/dialogs.h"
#include "platform/pictures/picture_decoders.h"
#include "platform/qt_text.h"
#include "platform/translations.h"
#include "platform/widgets/card_widgets.h"
#include "platform/widgets/stacking.h"

namespace murel::editor {

using namespace Qt::StringLiterals;

namespace {

// The handles shown for a set, in the order HandleRects gives their squares.
std::vector<Handle> HandlesShown(HandleSet set) {
  switch (set) {
    case HandleSet::All:
      return {Handle::TopLeft,    Handle::Top,    Handle::TopRight,   Handle::Right,
              Handle::BottomRight, Handle::Bottom, Handle::BottomLeft, Handle::Left};
    case HandleSet::WidthOnly:
      return {Handle::Left, Handle::Right};
    case HandleSet::None:
      return {};
  }
  return {};
}

// The 7 x 7 squares of the handles around box (surface coordinates).
std::vector<QRect> HandleRects(const QRect &box, HandleSet set) {
  constexpr int kHalf = 3;
  const int left = box.left() - 2, right = box.left() + box.width() + 1;
  const int top = box.top() - 2, bottom = box.top() + box.height() + 1;
  const int midX = (left + right) / 2, midY = (top + bottom) / 2;
  std::vector<QRect> rects;
  for (Handle handle : HandlesShown(set)) {
    int x = midX, y = midY;
    if (handle == Handle::TopLeft || handle == Handle::Left || handle == Handle::BottomLeft)
      x = left;
    if (handle == Handle::TopRight || handle == Handle::Right || handle == Handle::BottomRight)
      x = right;
    if (handle == Handle::TopLeft || handle == Handle::Top || handle == Handle::TopRight)
      y = top;
    if (handle == Handle::BottomLeft || handle == Handle::Bottom || handle == Handle::BottomRight)
      y = bottom;
    rects.emplace_back(x - kHalf, y - kHalf, 2 * kHalf + 1, 2 * kHalf + 1);
  }
  return rects;
}

Qt::CursorShape HandleCursor(Handle handle) {
  switch (handle) {
    case Handle::TopLeft:
    case Handle::BottomRight:
      return Qt::SizeFDiagCursor;
    case Handle::TopRight:
    case Handle::BottomLeft:
      return Qt::SizeBDiagCursor;
    case Handle::Top:
    case Handle::Bottom:
      return Qt::SizeVerCursor;
    case Handle::Left:
    case Handle::Right:
      return Qt::SizeHorCursor;
  }
  return Qt::ArrowCursor;
}

QString Q(std::string_view text) { return platform::ToQString(text); }

// The levels a copied object spans with everything inside it: 1 for an object holding none.
int SubtreeLevels(const LayoutSubtree &subtree) {
  std::map<int32_t, int> level;  // id -> level below the copied object
  int levels = 0;
  for (const LayoutObject &object : subtree.objects) {
    const auto parent = level.find(object.parent);
    const int own = parent == level.end() ? 1 : parent->second + 1;
    level[object.id] = own;
    levels = std::max(levels, own);
  }
  return levels;
}

}  // namespace

// A thin outline around the current object, with the resize handles of the object it
// resizes, drawn over the whole surface. It is no layout object and never takes the mouse:
// presses on a handle reach the control beneath and are told apart by their position.
class ObjectOutline : public QWidget {
 public:
  explicit ObjectOutline(QWidget *panel) : QWidget(panel) {
    setObjectName(u"CurrentObjectOutline"_s);
    // Counted with the graphic controls, so the stacking of objects never uses it.
    setProperty(platform::kGraphicProperty, true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(panel->rect());
  }
  // The current object's box, its handles and the boxes of the other selected objects.
  void SetBox(const std::optional<QRect> &box, const std::vector<QRect> &handles,
              const std::vector<QRect> &others = {}) {
    if (box == box_ && handles == handles_ && others == others_) return;
    // Only the old and the new rings are repainted: the outline lies over the whole
    // surface, and repainting all of it would repaint every object.
    RepaintMarks();
    box_ = box;
    handles_ = handles;
    others_ = others;
    RepaintMarks();
  }
  std::optional<QRect> Box() const { return box_; }
  // The rubber band being drawn, a dotted frame; only its edges are repainted as it
  // changes, never the objects inside it.
  void SetBand(const std::optional<QRect> &band) {
    if (band == band_) return;
    if (band_) update(Ring(band_->adjusted(2, 2, -1, -1)));
    band_ = band;
    if (band_) update(Ring(band_->adjusted(2, 2, -1, -1)));
  }
  std::optional<QRect> Band() const { return band_; }

 protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    const QColor highlight = palette().color(QPalette::Highlight);
    QPen pen(highlight);
    pen.setStyle(Qt::DashLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (box_) p.drawRect(box_->adjusted(-2, -2, 1, 1));
    for (const QRect &other : others_) p.drawRect(other.adjusted(-2, -2, 1, 1));
    if (band_) {
      pen.setStyle(Qt::DotLine);
      p.setPen(pen);
      p.drawRect(band_->adjusted(0, 0, -1, -1));
    }
    p.setPen(highlight);
    p.setBrush(palette().color(QPalette::Base));
    for (const QRect &handle : handles_) p.drawRect(handle.adjusted(0, 0, -1, -1));
  }

 private:
  static QRegion Ring(const QRect &box) {
    return QRegion(box.adjusted(-3, -3, 3, 3)) - QRegion(box.adjusted(1, 1, -1, -1));
  }

  void RepaintMarks() {
    if (box_) update(Ring(*box_));
    for (const QRect &handle : handles_) update(handle.adjusted(-1, -1, 1, 1));
    // Many rings make a region whose every addition costs a pass over it (and so does
    // painting it): past a few dozen their bounding box is repainted instead.
    constexpr size_t kManyRings = 32;
    if (others_.size() > kManyRings) {
      QRect bounds;
      for (const QRect &other : others_) bounds |= other;
      update(bounds.adjusted(-3, -3, 3, 3));
      return;
    }
    for (const QRect &other : others_) update(Ring(other));
  }

  std::optional<QRect> box_;
  std::vector<QRect> handles_;
  std::vector<QRect> others_;
  std::optional<QRect> band_;
};

// The dots of the grid while "Snap to Grid" is on: beneath every object, never taking the
// mouse, and never part of the card (the preview builds its own controls).
class SurfaceGrid : public QWidget {
 public:
  explicit SurfaceGrid(QWidget *panel) : QWidget(panel) {
    setObjectName(u"SurfaceGrid"_s);
    setProperty(platform::kGraphicProperty, true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(panel->rect());
    hide();
  }
  void SetStep(int32_t step) {
    if (step == step_) return;
    step_ = step;
    update();
  }
  int32_t Step() const { return step_; }

 protected:
  void paintEvent(QPaintEvent *event) override {
    // Dots closer than 4 pixels would fill the surface: then every few grid points show.
    int64_t spacing = std::max(1, step_);
    while (spacing < 4) spacing *= 2;
    const QRect area = event->rect();
    QPainter p(this);
    p.setPen(palette().color(QPalette::Dark));
    for (int64_t y = area.top() / spacing * spacing; y <= area.bottom(); y += spacing)
      for (int64_t x = area.left() / spacing * spacing; x <= area.right(); x += spacing)
        p.drawPoint(int(x), int(y));
  }

 private:
  int32_t step_ = 8;
};

DesignSurface::DesignSurface(QWidget *mainPanel, LayoutModel &model, SurfaceHost &host,
                             ProjectUndoStack *undo)
    : QObject(mainPanel),
      panel_(mainPanel),
      model_(model),
      host_(host),
      undo_(undo ? undo : new ProjectUndoStack(this)) {
  panel_->setFont(platform::CardFont());
  panel_->setMouseTracking(true);
  // A click on the surface takes the focus from the field list, so the Delete key then
  // acts on the surface's current object.
  panel_->setFocusPolicy(Qt::ClickFocus);
  panel_->setContextMenuPolicy(Qt::PreventContextMenu);
  panel_->installEventFilter(this);
  watched_[panel_] = {LayoutModel::kSurface, panel_};
  model_.SetLabelSizer(LabelSizerFor(panel_->font()));
  grid_ = new SurfaceGrid(panel_);
  outline_ = new ObjectOutline(panel_);

  // A window of its own, not a child control of the surface among the objects.
  menu_ = new QMenu;
  menu_->setObjectName(u"PopupMenu1"_s);
  struct Item {
    QString name;
    QString caption;
    void (DesignSurface::*handler)();
  };
  const Item items[] = {
      {u"AddGrp"_s, tr("Add Groupbox"), &DesignSurface::AddGrpClick},
      {u"AddTabGroup1"_s, tr("Add Tab Group"), &DesignSurface::AddTabGroup1Click},
      {u"AddTab1"_s, tr("Add Tab"), &DesignSurface::AddTab1Click},
      {u"AddPanel1"_s, tr("Add Panel"), &DesignSurface::AddPanel1Click},
      {u"AddLabel1"_s, tr("Add Label"), &DesignSurface::AddLabel1Click},
      {u"AddField1"_s, tr("Add Field"), &DesignSurface::AddField1Click},
      {u"AddImage1"_s, tr("Add Image"), &DesignSurface::AddImage1Click},
      {u"AddMailbutton1"_s, tr("Add Mailbutton"), &DesignSurface::AddMailbutton1Click},
      {u"N6"_s, {}, nullptr},
      {u"TestImage1"_s, tr("Load test Image"), &DesignSurface::TestImage1Click},
      {u"N2"_s, {}, nullptr},
      {u"Cut1"_s, tr("&Cut object"), &DesignSurface::Cut1Click},
      {u"Copy1"_s, tr("C&opy object"), &DesignSurface::Copy1Click},
      {u"Paste1"_s, tr("&Paste object"), &DesignSurface::Paste1Click},
      {u"Duplicate1"_s, tr("D&uplicate object"), &DesignSurface::Duplicate1Click},
      {u"DeleteObject1"_s, tr("Delete Object"), &DesignSurface::DeleteObject1Click},
      {u"AlignMenu1"_s, {}, nullptr},
      {u"N3"_s, {}, nullptr},
      {u"Properties1"_s, tr("Properties"), &DesignSurface::Properties1Click},
  };
  for (const Item &item : items) {
    if (item.name == u"AlignMenu1"_s) {
      AddAlignMenu();
      continue;
    }
    QAction *action = item.handler ? menu_->addAction(item.caption) : menu_->addSeparator();
    action->setObjectName(item.name);
    if (item.handler) connect(action, &QAction::triggered, this, item.handler);
  }
  connect(menu_, &QMenu::aboutToShow, this, &DesignSurface::PopupMenu1Popup);
  BuildAll();
}

DesignSurface::~DesignSurface() { delete menu_; }

// The align commands for several selected objects, as in the Edit menu.
void DesignSurface::AddAlignMenu() {
  QMenu *align = menu_->addMenu(tr("&Align"));
  align->setObjectName(u"AlignMenu1"_s);
  align->menuAction()->setObjectName(u"Align1"_s);
  const std::pair<QString, AlignKind> aligns[] = {
      {tr("&Left Edges"), AlignKind::Left},       {tr("&Right Edges"), AlignKind::Right},
      {tr("&Top Edges"), AlignKind::Top},         {tr("&Bottom Edges"), AlignKind::Bottom},
      {tr("Same &Width"), AlignKind::SameWidth},  {tr("Same &Height"), AlignKind::SameHeight},
      {tr("Space &Evenly"), AlignKind::SpaceEvenly},
  };
  int index = 0;
  for (const auto &[text, alignKind] : aligns) {
    const AlignKind kind = alignKind;  // clang 14 cannot capture a structured binding
    QAction *action = align->addAction(text, this, [this, kind] { AlignSelection(kind); });
    action->setObjectName(u"PopupAlign%1"_s.arg(++index));
  }
}

// --- Building controls ------------------------------------------------------------------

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
                                       BuildMode::Design, picture);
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

// --- Changes ----------------------------------------------------------------------------

void DesignSurface::SyncGeometry(int32_t id) {
  if (QWidget *widget = WidgetOf(id); widget && id != LayoutModel::kSurface)
    PlaceObjectWidget(model_, id, widget);
  UpdateOutline();
}

void DesignSurface::SyncText(int32_t id) {
  if (QWidget *widget = WidgetOf(id); widget && id != LayoutModel::kSurface) {
    ShowObjectText(model_, id, widget);
    PlaceObjectWidget(model_, id, widget);  // a label follows its text
  }
  UpdateOutline();
}

void DesignSurface::Push(QUndoCommand *command) { undo_->Push(command); }

void DesignSurface::MoveObject(int32_t id, int32_t left, int32_t top) {
  const Rect bounds = model_.Bounds(id);
  if (bounds.left == left && bounds.top == top) return;
  Push(new MoveObjectCommand(*this, id, Point{left, top}));
}

void DesignSurface::ResizeObject(int32_t id, int32_t width, int32_t height) {
  const Rect bounds = model_.Bounds(id);
  if (model_.ResizedSize(id, width, height) == Size{bounds.width, bounds.height}) return;
  Push(new ResizeObjectCommand(*this, id, Size{width, height}));
}

void DesignSurface::SetSurfaceSize(int32_t width, int32_t height) {
  const Size to = {std::max(0, width), std::max(0, height)};
  if (to == Size{model_.Width(), model_.Height()}) return;
  Push(new SurfaceSizeCommand(*this, to));
}

void DesignSurface::SetObjectProperties(int32_t id, const ObjectProperties &properties) {
  auto command = std::make_unique<SetPropertiesCommand>(*this, id, properties);
  if (!command->Unchanged()) Push(command.release());
}

void DesignSurface::RemoveObject(int32_t id) { Push(new RemoveObjectCommand(*this, id)); }

int32_t DesignSurface::ApplyAdd(ObjectKind kind, int32_t container, int32_t left, int32_t top) {
  const int32_t id = model_.Add(kind, container, left, top);
  BuildObject(id);
  UpdateOutline();
  emit ObjectsChanged();
  return id;
}

int32_t DesignSurface::ApplyAddTab(int32_t pageOrTabGroup) {
  const int32_t id = model_.AddTab(pageOrTabGroup);
  BuildObject(id);
  UpdateOutline();
  emit ObjectsChanged();
  return id;
}

void DesignSurface::ApplyMove(int32_t id, int32_t left, int32_t top) {
  model_.Move(id, left, top);
  SyncGeometry(id);
}

void DesignSurface::ApplyResize(int32_t id, int32_t width, int32_t height) {
  model_.Resize(id, width, height);
  SyncGeometry(id);
}

void DesignSurface::ApplySurfaceSize(int32_t width, int32_t height) {
  model_.SetSurfaceSize(width, height);
  panel_->resize(model_.Width(), model_.Height());
}

void DesignSurface::ApplyProperties(int32_t id, const ObjectProperties &properties,
                                    const std::optional<std::string> &text) {
  model_.SetProperties(id, properties, text);
  SyncText(id);
  emit ObjectsChanged();
}

void DesignSurface::ApplyReparent(int32_t id, int32_t container, Point at,
                                  std::optional<size_t> position) {
  model_.Reparent(id, container, at.x, at.y, position);
  QWidget *widget = widgets_.at(id);
  widget->setParent(ContainerWidget(container));
  PlaceObjectWidget(model_, id, widget);
  // A control that changes its container joins it last, as the platform places it: on top
  // of its class, and a graphic control still beneath the windowed ones.
  RaiseObjectWidget(widget, *model_.KindOf(id));
  widget->show();
  widget->update();
  UpdateOutline();
  emit ObjectsChanged();
}

void DesignSurface::ApplyRemove(int32_t id) {
  QWidget *widget = widgets_.at(id);
  for (int32_t gone : model_.Remove(id)) widgets_.erase(gone);
  delete widget;  // with every control inside it; a tab group drops a deleted page
  ForgetRemoved();
  UpdateOutline();
  emit ObjectsChanged();
}

void DesignSurface::ApplyInsert(const LayoutSubtree &subtree) {
  model_.Insert(subtree);
  const LayoutObject &top = subtree.objects.front();
  QWidget *widget = BuildObject(top.id);
  if (top.kind == ObjectKind::TabSheet) {
    // A page is appended to its tab group's control: move its tab to the page's place.
    auto *tabGroup = static_cast<QTabWidget *>(widgets_.at(subtree.parent));
    const std::vector<int32_t> pages = model_.Pages(subtree.parent);
    const auto at = std::find(pages.begin(), pages.end(), top.id) - pages.begin();
    tabGroup->tabBar()->moveTab(tabGroup->indexOf(widget), int(at));
  }
  UpdateOutline();
  emit ObjectsChanged();
}

void DesignSurface::ApplyNextObjectId(int32_t next) { model_.SetNextObjectId(next); }

void DesignSurface::ForgetRemoved() {
  const auto gone = [this](const std::optional<int32_t> &id) {
    return id && *id != LayoutModel::kSurface && !model_.Exists(*id);
  };
  const bool wasCurrent = gone(current_);
  if (wasCurrent) current_.reset();
  if (gone(cut_)) cut_.reset();
  const auto removed = [this](int32_t id) { return !model_.Exists(id); };
  const size_t selected = selected_.size();
  std::erase_if(selected_, removed);
  std::erase_if(cutOthers_, removed);
  if (selected_.size() < 2) selected_.clear();
  if (wasCurrent || selected_.size() != selected) emit SelectionChanged();
}

void DesignSurface::SetCurrent(int32_t id) {
  // An object outside the selection ends it.
  if (id == LayoutModel::kSurface || !model_.Exists(id) ||
      std::find(selected_.begin(), selected_.end(), MovedObject(model_, id)) == selected_.end())
    selected_.clear();
  current_ = id;
  UpdateOutline();
  emit SelectionChanged();
}

std::vector<int32_t> DesignSurface::Selection() const {
  if (selected_.size() >= 2) return selected_;
  if (!current_ || *current_ == LayoutModel::kSurface || !model_.Exists(*current_)) return {};
  return {MovedObject(model_, *current_)};
}

void DesignSurface::SelectObjects(const std::vector<int32_t> &ids) {
  if (ids.empty()) return;
  selected_ = ids.size() >= 2 ? ids : std::vector<int32_t>{};
  current_ = ids.front();
  UpdateOutline();
  emit SelectionChanged();
}

void DesignSurface::ToggleSelected(int32_t id) {
  std::vector<int32_t> selection = Selection();
  // Only siblings are selected together: an object of another container starts anew.
  if (selection.empty() || model_.Parent(selection.front()) != model_.Parent(id)) {
    SelectObjects({id});
    return;
  }
  if (const auto at = std::find(selection.begin(), selection.end(), id); at != selection.end()) {
    if (selection.size() == 1) return;
    selection.erase(at);
  } else {
    selection.push_back(id);
  }
  SelectObjects(selection);
}

void DesignSurface::FinishBand(const QPoint &onPanel) {
  const Band band = *band_;
  band_.reset();
  outline_->SetBand({});
  const QRect area = QRect(band.origin, onPanel).normalized();
  if (area.width() < 3 && area.height() < 3) return;  // a click, not a band
  std::vector<int32_t> chosen;
  for (int32_t child : model_.Children(band.container)) {
    if (model_.KindOf(child) == ObjectKind::TabSheet) continue;
    QWidget *widget = WidgetOf(child);
    if (widget && area.intersects(QRect(widget->mapTo(panel_, QPoint(0, 0)), widget->size())))
      chosen.push_back(child);
  }
  SelectObjects(chosen);
  if (!chosen.empty())
    host_.ShowStatus(tr("%n objects selected", nullptr, int(chosen.size())), true);
}

void DesignSurface::AlignSelection(AlignKind kind) {
  const std::vector<int32_t> selection = Selection();
  if (selection.size() < 2) return;
  std::vector<Rect> bounds;
  for (int32_t id : selection) bounds.push_back(model_.Bounds(id));
  const std::vector<Rect> aligned = Align(bounds, kind, 0);
  const UndoStep step(*undo_, tr("Align %n objects", nullptr, int(selection.size())));
  for (size_t i = 0; i < selection.size(); ++i) {
    MoveObject(selection[i], aligned[i].left, aligned[i].top);
    ResizeObject(selection[i], aligned[i].width, aligned[i].height);
  }
}

void DesignSurface::UpdateOutline() {
  // With several objects selected, a step changes many of them: their outlines are drawn
  // once, after the step, rather than once for every object it moves.
  if (!selected_.empty()) {
    if (!outlinePending_) {
      outlinePending_ = true;
      QMetaObject::invokeMethod(this, [this] { DrawOutline(); }, Qt::QueuedConnection);
    }
    return;
  }
  DrawOutline();
}

void DesignSurface::DrawOutline() {
  outlinePending_ = false;
  if (outline_->geometry() != panel_->rect()) outline_->setGeometry(panel_->rect());
  if (grid_->geometry() != panel_->rect()) grid_->setGeometry(panel_->rect());
  outline_->raise();
  std::optional<QRect> box;
  if (current_ && *current_ != LayoutModel::kSurface) {
    if (QWidget *widget = WidgetOf(*current_))
      box = QRect(widget->mapTo(panel_, QPoint(0, 0)), widget->size());
  }
  std::vector<QRect> handles;
  if (const std::optional<int32_t> target = HandleTarget()) {
    QWidget *widget = WidgetOf(*target);
    handles = HandleRects(QRect(widget->mapTo(panel_, QPoint(0, 0)), widget->size()),
                          HandlesOf(*model_.KindOf(*target)));
  }
  std::vector<QRect> others;
  for (int32_t id : selected_) {
    QWidget *widget = WidgetOf(id);
    if (widget && id != current_) others.emplace_back(widget->mapTo(panel_, QPoint(0, 0)), widget->size());
  }
  outline_->SetBox(box, handles, others);
}

std::optional<int32_t> DesignSurface::HandleTarget() const {
  if (!current_ || *current_ == LayoutModel::kSurface || !model_.Exists(*current_)) return {};
  if (!selected_.empty()) return {};  // several objects have no handles
  const int32_t target = MovedObject(model_, *current_);
  if (HandlesOf(*model_.KindOf(target)) == HandleSet::None || !WidgetOf(target)) return {};
  return target;
}

std::optional<Handle> DesignSurface::HandleAt(const QPoint &onPanel) const {
  const std::optional<int32_t> target = HandleTarget();
  if (!target) return {};
  QWidget *widget = WidgetOf(*target);
  const std::vector<QRect> rects =
      HandleRects(QRect(widget->mapTo(panel_, QPoint(0, 0)), widget->size()),
                  HandlesOf(*model_.KindOf(*target)));
  const std::vector<Handle> handles = HandlesShown(HandlesOf(*model_.KindOf(*target)));
  for (size_t i = 0; i < rects.size(); ++i)
    if (rects[i].adjusted(-1, -1, 1, 1).contains(onPanel)) return handles[i];
  return {};
}

int32_t DesignSurface::GridStepNow() const {
  return GridStep(platform::FromQString(host_.GridSizeText()));
}

void DesignSurface::ShowGrid() {
  grid_->SetStep(GridStepNow());
  grid_->setVisible(host_.SnapToGrid());
  grid_->lower();
}

// Presses, moves and releases on a handle of the current object, and the cursor over the
// handles; true when the event was a handle's.
bool DesignSurface::HandleMouse(QObject *watched, QEvent *event) {
  const auto *mouse = static_cast<QMouseEvent *>(event);
  auto *widget = static_cast<QWidget *>(watched);
  const QPoint onPanel = widget->mapTo(panel_, mouse->position().toPoint());
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      if (mouse->button() != Qt::LeftButton) return false;
      const std::optional<Handle> handle = HandleAt(onPanel);
      if (!handle) return false;
      const int32_t target = *HandleTarget();
      handleDrag_ = HandleDrag{target, *handle, model_.Bounds(target), onPanel};
      dragStart_.reset();
      panel_->setFocus(Qt::MouseFocusReason);
      return true;
    }
    case QEvent::MouseMove: {
      if (!handleDrag_) {
        const std::optional<Handle> handle = HandleAt(onPanel);
        if (handle)
          widget->setCursor(HandleCursor(*handle));
        else if (widget->testAttribute(Qt::WA_SetCursor))
          widget->unsetCursor();
        return false;
      }
      const HandleDrag &drag = *handleDrag_;
      const QPoint by = onPanel - drag.press;
      const Rect to =
          ResizeByHandle(drag.start, drag.handle, Point{by.x(), by.y()},
                         host_.SnapToGrid() ? GridStepNow() : 0, HandlesOf(*model_.KindOf(drag.id)));
      ApplyMove(drag.id, to.left, to.top);
      ApplyResize(drag.id, to.width, to.height);
      const Rect now = model_.Bounds(drag.id);
      host_.ShowStatus(Q(ObjectSizeText(Size{now.width, now.height})), false);
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (!handleDrag_) return false;
      const HandleDrag drag = *handleDrag_;
      handleDrag_.reset();
      const Rect parent = model_.Bounds(model_.Parent(drag.id));
      const Rect end =
          FitHandleInside(model_.Bounds(drag.id), drag.handle, parent.width, parent.height);
      // Back to where the press found it, then the whole drag as one step.
      ApplyMove(drag.id, drag.start.left, drag.start.top);
      ApplyResize(drag.id, drag.start.width, drag.start.height);
      if (end != drag.start) {
        const UndoStep step(*undo_, LayoutCommandText(kResizeStep, model_, drag.id));
        if (end.left != drag.start.left || end.top != drag.start.top)
          Push(new MoveObjectCommand(*this, drag.id, Point{end.left, end.top}));
        ResizeObject(drag.id, end.width, end.height);
      }
      const Rect now = model_.Bounds(drag.id);
      host_.ShowStatus(Q(ObjectSizeText(Size{now.width, now.height})), true);
      return true;
    }
    default:
      return false;
  }
}

// --- Mouse and keys ---------------------------------------------------------------------

bool DesignSurface::eventFilter(QObject *watched, QEvent *event) {
  const auto found = watched_.find(watched);
  if (found == watched_.end()) return false;
  const Watched w = found->second;
  // Presses on the tab strip still switch tabs; everything else belongs to the surface.
  const bool tabStrip = watched != w.object;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
      if (HandleMouse(watched, event)) return true;
      break;
    default:
      break;
  }
  if (event->type() == QEvent::MouseButtonDblClick && !tabStrip &&
      static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
    // The press before it chose the object: a double click opens its properties, once the
    // click is over (no drag starts from it).
    band_.reset();
    dragStart_.reset();
    SetCurrent(w.id);
    QTimer::singleShot(0, this, [this] { Properties1Click(); });
    return true;
  }
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      const auto *mouse = static_cast<QMouseEvent *>(event);
      pressModifiers_ = mouse->modifiers();
      band_.reset();
      const QPoint onPanel = static_cast<QWidget *>(watched)->mapTo(panel_, mouse->position().toPoint());
      // A rubber band: on the surface's empty space, or with Shift on another container's
      // (a plain drag there moves the container).
      if (mouse->button() == Qt::LeftButton && !tabStrip && model_.IsContainer(w.id) &&
          (w.id == LayoutModel::kSurface || (pressModifiers_ & Qt::ShiftModifier)))
        band_ = Band{w.id, onPanel};
      MousePress(w, PointIn(w, watched, mouse->position().toPoint()));
      if (model_.KindOf(w.id) == ObjectKind::Edit) w.object->setFocus(Qt::MouseFocusReason);
      return !tabStrip;
    }
    case QEvent::MouseMove: {
      const auto *mouse = static_cast<QMouseEvent *>(event);
      if (band_ && (mouse->buttons() & Qt::LeftButton)) {
        const QPoint onPanel =
            static_cast<QWidget *>(watched)->mapTo(panel_, mouse->position().toPoint());
        outline_->SetBand(QRect(band_->origin, onPanel).normalized());
        return true;
      }
      MouseMove(w, PointIn(w, watched, mouse->position().toPoint()),
                mouse->buttons() & Qt::LeftButton);
      return !tabStrip;
    }
    case QEvent::MouseButtonRelease: {
      const auto *mouse = static_cast<QMouseEvent *>(event);
      if (band_ && mouse->button() == Qt::LeftButton) {
        FinishBand(static_cast<QWidget *>(watched)->mapTo(panel_, mouse->position().toPoint()));
        return true;
      }
      if (w.id != LayoutModel::kSurface) MouseRelease(w);
      if (mouse->button() == Qt::RightButton) ShowMenu(mouse->globalPosition().toPoint());
      return !tabStrip;
    }
    case QEvent::ShortcutOverride:
      // A field on the surface is no text box to edit: the window's keys (Delete, Undo,
      // Cut, Paste) act on the design, not on the field's text.
      return model_.KindOf(w.id) == ObjectKind::Edit;
    case QEvent::KeyPress: {
      // The surface holds the focus for every kind but fields, which take it themselves.
      if (watched != panel_ && model_.KindOf(w.id) != ObjectKind::Edit) return false;
      const auto *key = static_cast<QKeyEvent *>(event);
      if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        TabTo(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
        return true;
      }
      // The keys act on the current object, also when a field holds the focus after
      // another object became current (the copies Duplicate selects); a field's keys act
      // on that field while no object is current.
      if (watched != panel_ && (!current_ || *current_ == LayoutModel::kSurface))
        return ObjectKey(w.id, key->key(), key->modifiers());
      if (!current_) return false;
      return ObjectKey(*current_, key->key(), key->modifiers());
    }
    case QEvent::Resize:
      if (watched == panel_) UpdateOutline();
      return false;
    case QEvent::UpdateLater:
      // A control that was shown asks to be painted. Painted one by one, each costs a pass
      // over its siblings, so showing a surface of many objects would be quadratic; the
      // surface is painted once with everything on it instead.
      if (watched == panel_) return false;
      panel_->update();
      return true;
    default:
      return false;
  }
}

QPoint DesignSurface::PointIn(const Watched &w, QObject *watched, const QPoint &pos) const {
  if (watched == w.object) return pos;
  return static_cast<QWidget *>(watched)->mapTo(w.object, pos);
}

void DesignSurface::MousePress(const Watched &w, const QPoint &pos) {
  ShowGrid();  // the grid size may have changed in the settings
  pressOffset_ = {pos.x(), pos.y()};
  dragStart_.reset();
  groupStart_.clear();
  if (w.id != LayoutModel::kSurface && (pressModifiers_ & Qt::ControlModifier)) {
    ToggleSelected(MovedObject(model_, w.id));  // Ctrl+click: no drag
    return;
  }
  SetCurrent(w.id);
  if (w.id != LayoutModel::kSurface && !band_) {
    const int32_t moved = MovedObject(model_, w.id);
    const Rect bounds = model_.Bounds(moved);
    dragStart_ = {moved, Point{bounds.left, bounds.top}};
    // The other selected objects follow the drag.
    for (int32_t other : selected_) {
      const Rect b = model_.Bounds(other);
      if (other != moved) groupStart_.emplace_back(other, Point{b.left, b.top});
    }
  }
}

void DesignSurface::MouseMove(const Watched &w, const QPoint &pos, bool leftHeld) {
  lastPointer_ = {pos.x(), pos.y()};
  if (w.id == LayoutModel::kSurface) return;
  const int32_t moved = MovedObject(model_, w.id);
  const Rect bounds = model_.Bounds(moved);
  if (leftHeld && !dragStart_) return;  // a press that drags nothing (Ctrl+click, band)
  if (leftHeld) {
    // The object follows the pointer at the press offset; nothing snaps or clamps yet.
    const Point to = {bounds.left + lastPointer_.x - pressOffset_.x,
                      bounds.top + lastPointer_.y - pressOffset_.y};
    // The object follows at once; the release makes the whole drag one undo step.
    if (to != Point{bounds.left, bounds.top}) ApplyMove(moved, to.x, to.y);
    if (dragStart_->first == moved) {
      const Point by = {to.x - dragStart_->second.x, to.y - dragStart_->second.y};
      for (const auto &[other, from] : groupStart_) ApplyMove(other, from.x + by.x, from.y + by.y);
    }
    host_.ShowStatus(Q(ObjectPositionText(to)), false);
    return;
  }
  if (!host_.SnapToGrid()) return;
  const Point snapped = SnapPosition(*model_.KindOf(moved), {bounds.left, bounds.top},
                                     GridStep(platform::FromQString(host_.GridSizeText())));
  if (snapped != Point{bounds.left, bounds.top}) MoveObject(moved, snapped.x, snapped.y);
}

void DesignSurface::MouseRelease(const Watched &w) {
  if (!dragStart_) return;  // the press dragged nothing
  const int32_t moved = MovedObject(model_, w.id);
  // Several objects: every one is pulled back into the container, all in one step.
  std::optional<UndoStep> step;
  if (!groupStart_.empty() && dragStart_->first == moved) {
    step.emplace(*undo_, tr("Move %n objects", nullptr, int(groupStart_.size() + 1)));
    for (const auto &[other, from] : groupStart_) {
      const Rect parent = model_.Bounds(model_.Parent(other));
      const Point to = PullInside(model_.Bounds(other), parent.width, parent.height);
      if (from != to)
        Push(new MoveObjectCommand(*this, other, from, to));
      else
        ApplyMove(other, to.x, to.y);
    }
  }
  groupStart_.clear();
  const Rect parent = model_.Bounds(model_.Parent(moved));
  const Rect bounds = model_.Bounds(moved);
  const Point to = PullInside(bounds, parent.width, parent.height);
  Point from = {bounds.left, bounds.top};
  if (dragStart_ && dragStart_->first == moved) from = dragStart_->second;
  dragStart_.reset();
  if (from != to)
    Push(new MoveObjectCommand(*this, moved, from, to));
  else
    ApplyMove(moved, to.x, to.y);
  host_.ShowStatus(Q(ObjectPositionText(to)), true);
}

bool DesignSurface::ObjectKey(int32_t current, int key, Qt::KeyboardModifiers modifiers) {
  NudgeKey nudge;
  switch (key) {
    case Qt::Key_Left:
      nudge = NudgeKey::Left;
      break;
    case Qt::Key_Right:
      nudge = NudgeKey::Right;
      break;
    case Qt::Key_Up:
      nudge = NudgeKey::Up;
      break;
    case Qt::Key_Down:
      nudge = NudgeKey::Down;
      break;
    default:
      return false;
  }
  if (current == LayoutModel::kSurface || !model_.Exists(current)) return false;
  modifiers &= ~Qt::KeypadModifier;  // arrows of the number block count the same
  const Modifiers m = {bool(modifiers & Qt::ShiftModifier), bool(modifiers & Qt::ControlModifier),
                       bool(modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier))};
  const int32_t id = MovedObject(model_, current);
  if (selected_.size() >= 2 &&
      std::find(selected_.begin(), selected_.end(), id) != selected_.end()) {
    // Several objects: one step per key.
    const std::vector<int32_t> selection = selected_;
    const UndoStep step(*undo_, tr("Move %n objects", nullptr, int(selection.size())));
    for (int32_t each : selection) NudgeOne(each, nudge, m, false);
    return true;
  }
  NudgeOne(id, nudge, m, true);
  const Rect now = model_.Bounds(id);
  host_.ShowStatus(Q(m.ctrl ? ObjectSizeText(Size{now.width, now.height})
                            : ObjectPositionText(Point{now.left, now.top})),
                   true);
  return true;
}

// One object moved or sized by an arrow key; merge: presses on the same object merge
// into one undo step.
void DesignSurface::NudgeOne(int32_t id, NudgeKey nudge, const Modifiers &m, bool merge) {
  const ObjectKind kind = *model_.KindOf(id);
  const Rect before = model_.Bounds(id);
  Rect after = Nudge(before, nudge, m, GridStepNow(), HandlesOf(kind) == HandleSet::All);
  // The clamps of the mouse: a size shrinks to no less than the minimum, and a move stays
  // inside the container.
  if (after.width < before.width) after.width = std::max(after.width, std::min(before.width, kMinObjectSize));
  if (after.height < before.height)
    after.height = std::max(after.height, std::min(before.height, kMinObjectSize));
  // An object that lies inside its container along an axis stays inside it; one already
  // beyond an edge moves freely.
  const Rect parent = model_.Bounds(model_.Parent(id));
  const auto keepInside = [](int32_t from, int32_t to, int32_t size, int32_t room) {
    if (to == from || from < 0 || int64_t(from) + size > room) return to;
    return std::clamp(to, 0, room - size);
  };
  after.left = keepInside(before.left, after.left, after.width, parent.width);
  after.top = keepInside(before.top, after.top, after.height, parent.height);
  if (after.left != before.left || after.top != before.top)
    Push(new MoveObjectCommand(*this, id, Point{after.left, after.top}, merge));
  if (model_.ResizedSize(id, after.width, after.height) != Size{before.width, before.height})
    Push(new ResizeObjectCommand(*this, id, Size{after.width, after.height}, merge));
}


void DesignSurface::TabTo(bool forward) {
  const std::vector<int32_t> order = WriterOrder(model_);
  if (order.empty()) return;
  const auto at = current_ ? std::find(order.begin(), order.end(), *current_) : order.end();
  size_t next;
  if (at == order.end())
    next = forward ? 0 : order.size() - 1;
  else if (forward)
    next = (size_t(at - order.begin()) + 1) % order.size();
  else
    next = (size_t(at - order.begin()) + order.size() - 1) % order.size();
  Reveal(order[next]);
  SetCurrent(order[next]);
  host_.ShowStatus(KindText(*model_.KindOf(order[next])) + u" "_s +
                       Q(model_.Entry(order[next]).ObjectName),
                   true);
}

// Shows the tab pages an object lies on and scrolls it into view.
void DesignSurface::Reveal(int32_t id) {
  for (int32_t at = id; at != LayoutModel::kSurface; at = model_.Parent(at)) {
    if (model_.KindOf(at) != ObjectKind::TabSheet) continue;
    if (auto *tabs = qobject_cast<QTabWidget *>(WidgetOf(model_.Parent(at))))
      tabs->setCurrentWidget(WidgetOf(at));
  }
  QWidget *viewport = panel_->parentWidget();
  if (auto *area = qobject_cast<QScrollArea *>(viewport ? viewport->parentWidget() : nullptr))
    area->ensureWidgetVisible(WidgetOf(id), 8, 8);
}

// --- Context menu -----------------------------------------------------------------------

void DesignSurface::ShowMenu(const QPoint &globalPos) { menu_->popup(globalPos); }

void DesignSurface::PopupMenu1Popup() {
  const int32_t current = current_.value_or(LayoutModel::kSurface);
  // A kept copy offers Paste as a cut object does.
  std::optional<ObjectKind> pasted;
  if (cut_)
    pasted = model_.KindOf(*cut_);
  else if (!copied_.empty())
    pasted = copied_.front().objects.front().kind;
  const PopupMenuState s = PopupMenuFor(model_.KindOf(current), pasted);
  const auto item = [this](const QString &name) { return menu_->findChild<QAction *>(name); };
  const std::array<std::pair<const char16_t *, bool>, 13> visible = {{
      {u"AddGrp", s.addGroup},
      {u"AddTabGroup1", s.addTabGroup},
      {u"AddTab1", s.addTab},
      {u"AddPanel1", s.addPanel},
      {u"AddLabel1", s.addLabel},
      {u"AddField1", s.addField},
      {u"AddImage1", s.addImage},
      {u"AddMailbutton1", s.addMailButton},
      {u"TestImage1", s.testImage},
      {u"Cut1", s.cut},
      {u"Paste1", s.paste},
      {u"DeleteObject1", s.deleteObject},
      {u"Properties1", s.properties},
  }};
  for (const auto &[name, shown] : visible) item(QString::fromUtf16(name))->setVisible(shown);
  // Copy and Duplicate go with Cut; the align commands need several objects, and Space
  // evenly three.
  item(u"Copy1"_s)->setVisible(s.cut);
  item(u"Duplicate1"_s)->setVisible(s.cut);
  const size_t selected = Selection().size();
  item(u"Align1"_s)->setVisible(selected >= 2);
  item(u"PopupAlign7"_s)->setEnabled(selected >= 3);
  item(u"Cut1"_s)->setText(Q(s.cutCaption));
  item(u"Paste1"_s)->setText(Q(s.pasteCaption));
  item(u"DeleteObject1"_s)->setText(Q(s.deleteCaption));
  item(u"Properties1"_s)->setText(Q(s.propertiesCaption));
}

void DesignSurface::ShowError(const QString &text) {
  host_.Dialogs().Message(panel_, platform::MessageIcon::Error, platform::MessageButtons::Ok, {},
                          text);
}

void DesignSurface::AddObject(ObjectKind kind) {
  const int32_t container = current_.value_or(LayoutModel::kSurface);
  if (!model_.IsContainer(container)) return;
  // A tab group takes two ids, one for its first page, and two levels: without them, or
  // past the layout's bounds, nothing is added.
  const bool tabGroup = kind == ObjectKind::Page;
  try {
    if (!model_.HasIdsLeft(tabGroup ? 2 : 1)) throw Error(Message(kNoIdsLeft));
    model_.CheckRoom(container, tabGroup ? 2 : 1, tabGroup ? 2 : 1, "added");
    Push(new AddObjectCommand(*this, kind, container, lastPointer_.x, lastPointer_.y));
  } catch (const Error &e) {
    ShowError(platform::TranslatedText(e.Text()));
  }
  cut_.reset();
  UpdateOutline();
}

void DesignSurface::AddTab1Click() {
  if (!current_ || model_.KindOf(*current_) != ObjectKind::TabSheet) return;
  try {
    if (!model_.HasIdsLeft(1)) throw Error(Message(kNoIdsLeft));
    model_.CheckRoom(model_.Parent(*current_), 1, 1, "added");
    Push(AddObjectCommand::Tab(*this, *current_));
  } catch (const Error &e) {
    ShowError(platform::TranslatedText(e.Text()));
  }
  cut_.reset();
}

void DesignSurface::TestImage1Click() {
  cut_.reset();
  if (!current_ || model_.KindOf(*current_) != ObjectKind::Image) return;
  const int32_t id = *current_;
  const QString file =
      host_.Dialogs().OpenFileName(
      panel_, {}, {},
      tr("All Compatible types (*.jpg *.bmp *.gif);;Bitmap Image(*.BMP) (*.bmp);;"
         "JPeg Image(*.JPG) (*.jpg);;Gif Image (*.GIF) (*.gif)"));
  if (file.isEmpty()) return;
  const QString extension = u"."_s + QFileInfo(file).suffix().toUpper();
  QImage picture;
  try {
    if (extension == u".BMP"_s) {
      picture = platform::DecodeBitmap(file);
    } else if (extension == u".JPG"_s) {
      picture = platform::DecodeJpeg(file);
    } else if (extension == u".GIF"_s) {
      picture = platform::DecodeGif(file);
      if (picture.isNull())
        throw Error(Message(MUREL_TEXT("murel::editor::DesignSurface", "GIF image is not valid")));
    } else {
      return;
    }
  } catch (const Error &e) {
    ShowError(platform::TranslatedText(e.Text()));
    return;
  }
  static_cast<QLabel *>(widgets_.at(id))->setPixmap(QPixmap::fromImage(picture));
  const Rect bounds = model_.Bounds(id);
  if (picture.width() != bounds.width && picture.height() != bounds.height &&
      host_.Dialogs().Message(
          panel_, platform::MessageIcon::Question, platform::MessageButtons::YesNo, {},
          tr("Resize object to to picturesize?")) == platform::MessageButton::Yes) {
    ResizeObject(id, picture.width(), picture.height());
  }
}

void DesignSurface::Cut1Click() {
  if (!current_ || *current_ == LayoutModel::kSurface) return;
  const std::vector<int32_t> selection = Selection();
  cut_ = selection.front();
  cutOthers_.assign(selection.begin() + 1, selection.end());
}

void DesignSurface::Copy1Click() {
  if (!current_ || *current_ == LayoutModel::kSurface) return;
  cut_.reset();  // Paste now copies rather than moves
  copied_.clear();
  for (int32_t id : Selection()) copied_.push_back(model_.Subtree(id));
}

// Copies of subtrees into a container as one undo step, the first at `at` and the others
// at their places relative to it; the copies become the selection.
void DesignSurface::PutCopies(const std::vector<LayoutSubtree> &originals, int32_t container,
                              Point at, const char *action) {
  size_t objects = 0;
  for (const LayoutSubtree &original : originals) objects += original.objects.size();
  // Copies take new ids and must stay within the layout's bounds: else nothing is added.
  int levels = 0;
  for (const LayoutSubtree &original : originals) levels = std::max(levels, SubtreeLevels(original));
  try {
    if (!model_.HasIdsLeft(int32_t(std::min<size_t>(objects, size_t(std::numeric_limits<int32_t>::max())))))
      throw Error(Message(kNoIdsLeft));
    model_.CheckRoom(container, levels, objects,
                     std::string_view(action) == "Duplicate" ? "duplicated" : "pasted");
  } catch (const Error &e) {
    ShowError(platform::TranslatedText(e.Text()));
    return;
  }
  const bool duplicate = std::string_view(action) == "Duplicate";
  const int count = int(originals.size());
  const QString text =
      count == 1 ? LayoutCommandText(duplicate ? kDuplicateStep : kPasteStep,
                                     originals.front().objects.front().kind)
                 : duplicate ? tr("Duplicate %n objects", nullptr, count)
                             : tr("Paste %n objects", nullptr, count);
  const UndoStep step(*undo_, text);
  const Rect &first = originals.front().objects.front().bounds;
  std::vector<int32_t> copies;
  for (const LayoutSubtree &original : originals) {
    const Rect &b = original.objects.front().bounds;
    const auto offset = [](int32_t base, int64_t by) {
      return int32_t(std::clamp<int64_t>(base + by, std::numeric_limits<int32_t>::min(),
                                         std::numeric_limits<int32_t>::max()));
    };
    auto *command = new CopyObjectCommand(
        *this, original, container,
        Point{offset(at.x, int64_t(b.left) - first.left), offset(at.y, int64_t(b.top) - first.top)},
        text);
    Push(command);
    copies.push_back(command->CopyId());
  }
  SelectObjects(copies);
}

void DesignSurface::Duplicate1Click() {
  if (!current_ || *current_ == LayoutModel::kSurface) return;
  const std::vector<int32_t> selection = Selection();
  const int32_t original = selection.front();
  const Rect bounds = model_.Bounds(original);
  const Rect parent = model_.Bounds(model_.Parent(original));
  // One grid step right of and below the original, inside its container.
  const int32_t step = GridStepNow();
  const auto beside = [step](int32_t v) {
    return int32_t(std::min<int64_t>(int64_t(v) + step, std::numeric_limits<int32_t>::max()));
  };
  const Point at = PullInside(Rect{beside(bounds.left), beside(bounds.top), bounds.width,
                                   bounds.height},
                              parent.width, parent.height);
  std::vector<LayoutSubtree> originals;
  for (int32_t id : selection) originals.push_back(model_.Subtree(id));
  PutCopies(originals, model_.Parent(original), at, "Duplicate");
}

void DesignSurface::Paste1Click() {
  if (!cut_ && !copied_.empty() && current_ && model_.IsContainer(*current_)) {
    PutCopies(copied_, *current_, lastPointer_, "Paste");
    return;
  }
  if (!cut_ || !current_) return;
  const int32_t cut = *cut_;
  const int32_t target = *current_;
  cut_.reset();
  if (!model_.IsContainer(target)) return;
  if (!CanPasteInto(model_, cut, target)) {
    ShowError(tr("Error. Object can not be moved inside itself!"));
    return;
  }
  std::vector<int32_t> ids = {cut};
  for (int32_t other : std::exchange(cutOthers_, {}))
    if (model_.Exists(other)) ids.push_back(other);
  // Others that the target lies inside stay where they are.
  std::erase_if(ids, [&](int32_t id) { return !CanPasteInto(model_, id, target); });
  MoveInto(ids, target, lastPointer_);
}

bool DesignSurface::MoveInto(const std::vector<int32_t> &ids, int32_t container, Point at) {
  if (ids.empty() || !model_.IsContainer(container)) return false;
  for (int32_t id : ids) {
    if (!CanPasteInto(model_, id, container)) {
      ShowError(tr("Error. Object can not be moved inside itself!"));
      return false;
    }
  }
  // Moving past the layout's bounds says so and moves nothing.
  try {
    for (int32_t id : ids) model_.CheckRoom(container, model_.Levels(id), 0, "pasted");
  } catch (const Error &e) {
    ShowError(platform::TranslatedText(e.Text()));
    return false;
  }
  if (ids.size() == 1) {
    Push(new ReparentObjectCommand(*this, ids.front(), container, at));
    return true;
  }
  // Several objects keep their places relative to the first.
  const UndoStep step(*undo_, tr("Paste %n objects", nullptr, int(ids.size())));
  const Rect first = model_.Bounds(ids.front());
  for (int32_t id : ids) {
    const Rect b = model_.Bounds(id);
    Push(new ReparentObjectCommand(*this, id, container,
                                   Point{at.x + b.left - first.left, at.y + b.top - first.top}));
  }
  return true;
}

void DesignSurface::DeleteObject1Click() {
  if (!current_ || *current_ == LayoutModel::kSurface) return;
  if (selected_.size() >= 2) {
    const std::vector<int32_t> selection = selected_;
    const UndoStep step(*undo_, tr("Delete %n objects", nullptr, int(selection.size())));
    for (int32_t id : selection) RemoveObject(id);
    return;
  }
  const DeletePlan plan = PlanDelete(model_, *current_);
  if (plan.action == DeletePlan::Action::AskThenRemove &&
      host_.Dialogs().Message(panel_, platform::MessageIcon::Warning,
                              platform::MessageButtons::YesNo, {},
                              tr("Deleting this Tab, will remove entire sheet, delete it?")) !=
          platform::MessageButton::Yes) {
    return;
  }
  RemoveObject(plan.target);
}

void DesignSurface::Properties1Click() {
  cut_.reset();
  if (current_) host_.ShowProperties();
}

}  // namespace murel::editor

namespace murel::editor {

std::unique_ptr<QDialog> DesignSurface::MakePreview() const {
  return BuildPreview(model_, panel_->window(), panel_->font(), host_.DefaultPicture(),
                      [this](const FieldDef &image) { return host_.MissingPicture(image); });
}

}  // namespace murel::editor
