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
#include <QPainter>
#include <QRegion>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>
#include <array>
#include <memory>

#include "editor/surface/object_widgets.h"
#include "editor/surface/preview.h"
#include "editor/undo/add_object_command.h"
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
#include "platform/widgets/card_widgets.h"
#include "platform/widgets/stacking.h"

namespace murel::editor {

using namespace Qt::StringLiterals;

namespace {

constexpr char kTestPictureFilter[] =
    "All Compatible types (*.jpg *.bmp *.gif);;Bitmap Image(*.BMP) (*.bmp);;"
    "JPeg Image(*.JPG) (*.jpg);;Gif Image (*.GIF) (*.gif)";

QString Q(std::string_view text) { return platform::ToQString(text); }

}  // namespace

// A thin outline around the current object, drawn over the whole surface. It is no layout
// object and never takes the mouse.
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
  void SetBox(const std::optional<QRect> &box) {
    if (box == box_) return;
    // Only the old and the new ring are repainted: the outline lies over the whole surface,
    // and repainting all of it would repaint every object.
    if (box_) update(Ring(*box_));
    box_ = box;
    if (box_) update(Ring(*box_));
  }
  std::optional<QRect> Box() const { return box_; }

 protected:
  void paintEvent(QPaintEvent *) override {
    if (!box_) return;
    QPainter p(this);
    QPen pen(palette().color(QPalette::Highlight));
    pen.setStyle(Qt::DashLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(box_->adjusted(-2, -2, 1, 1));
  }

 private:
  static QRegion Ring(const QRect &box) {
    return QRegion(box.adjusted(-3, -3, 3, 3)) - QRegion(box.adjusted(1, 1, -1, -1));
  }

  std::optional<QRect> box_;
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
      {u"AddGrp"_s, u"Add Groupbox"_s, &DesignSurface::AddGrpClick},
      {u"AddTabGroup1"_s, u"Add Tab Group"_s, &DesignSurface::AddTabGroup1Click},
      {u"AddTab1"_s, u"Add Tab"_s, &DesignSurface::AddTab1Click},
      {u"AddPanel1"_s, u"Add Panel"_s, &DesignSurface::AddPanel1Click},
      {u"AddLabel1"_s, u"Add Label"_s, &DesignSurface::AddLabel1Click},
      {u"AddField1"_s, u"Add Field"_s, &DesignSurface::AddField1Click},
      {u"AddImage1"_s, u"Add Image"_s, &DesignSurface::AddImage1Click},
      {u"AddMailbutton1"_s, u"Add Mailbutton"_s, &DesignSurface::AddMailbutton1Click},
      {u"N6"_s, {}, nullptr},
      {u"TestImage1"_s, u"Load test Image"_s, &DesignSurface::TestImage1Click},
      {u"N2"_s, {}, nullptr},
      {u"Cut1"_s, u"&Cut object"_s, &DesignSurface::Cut1Click},
      {u"Paste1"_s, u"&Paste object"_s, &DesignSurface::Paste1Click},
      {u"DeleteObject1"_s, u"Delete Object"_s, &DesignSurface::DeleteObject1Click},
      {u"N3"_s, {}, nullptr},
      {u"Properties1"_s, u"Properties"_s, &DesignSurface::Properties1Click},
  };
  for (const Item &item : items) {
    QAction *action = item.handler ? menu_->addAction(item.caption) : menu_->addSeparator();
    action->setObjectName(item.name);
    if (item.handler) connect(action, &QAction::triggered, this, item.handler);
  }
  connect(menu_, &QMenu::aboutToShow, this, &DesignSurface::PopupMenu1Popup);
  BuildAll();
}

DesignSurface::~DesignSurface() { delete menu_; }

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
  BuildAll();
  panel_->setUpdatesEnabled(true);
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
  return id;
}

int32_t DesignSurface::ApplyAddTab(int32_t pageOrTabGroup) {
  const int32_t id = model_.AddTab(pageOrTabGroup);
  BuildObject(id);
  UpdateOutline();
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
  UpdateOutline();
}

void DesignSurface::ApplyRemove(int32_t id) {
  QWidget *widget = widgets_.at(id);
  for (int32_t gone : model_.Remove(id)) widgets_.erase(gone);
  delete widget;  // with every control inside it; a tab group drops a deleted page
  ForgetRemoved();
  UpdateOutline();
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
}

void DesignSurface::ApplyNextObjectId(int32_t next) { model_.SetNextObjectId(next); }

void DesignSurface::ForgetRemoved() {
  const auto gone = [this](const std::optional<int32_t> &id) {
    return id && *id != LayoutModel::kSurface && !model_.Exists(*id);
  };
  if (gone(current_)) current_.reset();
  if (gone(cut_)) cut_.reset();
}

void DesignSurface::SetCurrent(int32_t id) {
  current_ = id;
  UpdateOutline();
}

void DesignSurface::UpdateOutline() {
  if (outline_->geometry() != panel_->rect()) outline_->setGeometry(panel_->rect());
  outline_->raise();
  std::optional<QRect> box;
  if (current_ && *current_ != LayoutModel::kSurface) {
    if (QWidget *widget = WidgetOf(*current_))
      box = QRect(widget->mapTo(panel_, QPoint(0, 0)), widget->size());
  }
  outline_->SetBox(box);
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
    case QEvent::MouseButtonDblClick: {
      const auto *mouse = static_cast<QMouseEvent *>(event);
      MousePress(w, PointIn(w, watched, mouse->position().toPoint()));
      if (model_.KindOf(w.id) == ObjectKind::Edit) w.object->setFocus(Qt::MouseFocusReason);
      return !tabStrip;
    }
    case QEvent::MouseMove: {
      const auto *mouse = static_cast<QMouseEvent *>(event);
      MouseMove(w, PointIn(w, watched, mouse->position().toPoint()),
                mouse->buttons() & Qt::LeftButton);
      return !tabStrip;
    }
    case QEvent::MouseButtonRelease: {
      const auto *mouse = static_cast<QMouseEvent *>(event);
      if (w.id != LayoutModel::kSurface) MouseRelease(w);
      if (mouse->button() == Qt::RightButton) ShowMenu(mouse->globalPosition().toPoint());
      return !tabStrip;
    }
    case QEvent::ShortcutOverride:
      // A field on the surface is no text box to edit: the window's keys (Delete, Undo,
      // Cut, Paste) act on the design, not on the field's text.
      return model_.KindOf(w.id) == ObjectKind::Edit;
    case QEvent::KeyPress: {
      if (model_.KindOf(w.id) != ObjectKind::Edit) return false;
      const auto *key = static_cast<QKeyEvent *>(event);
      return FieldKey(w.id, key->key(), key->modifiers());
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
  pressOffset_ = {pos.x(), pos.y()};
  dragStart_.reset();
  if (w.id != LayoutModel::kSurface) {
    const int32_t moved = MovedObject(model_, w.id);
    const Rect bounds = model_.Bounds(moved);
    dragStart_ = {moved, Point{bounds.left, bounds.top}};
  }
  SetCurrent(w.id);
}

void DesignSurface::MouseMove(const Watched &w, const QPoint &pos, bool leftHeld) {
  lastPointer_ = {pos.x(), pos.y()};
  if (w.id == LayoutModel::kSurface) return;
  const int32_t moved = MovedObject(model_, w.id);
  const Rect bounds = model_.Bounds(moved);
  if (leftHeld) {
    // The object follows the pointer at the press offset; nothing snaps or clamps yet.
    const Point to = {bounds.left + lastPointer_.x - pressOffset_.x,
                      bounds.top + lastPointer_.y - pressOffset_.y};
    // The object follows at once; the release makes the whole drag one undo step.
    if (to != Point{bounds.left, bounds.top}) ApplyMove(moved, to.x, to.y);
    host_.ShowStatus(Q(ObjectPositionText(to)), false);
    return;
  }
  if (!host_.SnapToGrid()) return;
  const Point snapped = SnapPosition(*model_.KindOf(moved), {bounds.left, bounds.top},
                                     GridStep(platform::FromQString(host_.GridSizeText())));
  if (snapped != Point{bounds.left, bounds.top}) MoveObject(moved, snapped.x, snapped.y);
}

void DesignSurface::MouseRelease(const Watched &w) {
  const int32_t moved = MovedObject(model_, w.id);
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

bool DesignSurface::FieldKey(int32_t id, int key, Qt::KeyboardModifiers modifiers) {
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
  modifiers &= ~Qt::KeypadModifier;  // arrows of the number block count the same
  const Modifiers m = {bool(modifiers & Qt::ShiftModifier), bool(modifiers & Qt::ControlModifier),
                       bool(modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier))};
  const Rect before = model_.Bounds(id);
  const Rect after = Nudge(before, nudge, m, GridStep(platform::FromQString(host_.GridSizeText())));
  // Presses on the same field merge into one undo step.
  if (after.left != before.left || after.top != before.top)
    Push(new MoveObjectCommand(*this, id, Point{after.left, after.top}, true));
  if (after.width != before.width)
    Push(new ResizeObjectCommand(*this, id, Size{after.width, after.height}, true));
  return true;
}

// --- Context menu -----------------------------------------------------------------------

void DesignSurface::ShowMenu(const QPoint &globalPos) { menu_->popup(globalPos); }

void DesignSurface::PopupMenu1Popup() {
  const int32_t current = current_.value_or(LayoutModel::kSurface);
  const PopupMenuState s =
      PopupMenuFor(model_.KindOf(current), cut_ ? model_.KindOf(*cut_) : std::nullopt);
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
  item(u"Cut1"_s)->setText(Q(s.cutCaption));
  item(u"Paste1"_s)->setText(Q(s.pasteCaption));
  item(u"DeleteObject1"_s)->setText(Q(s.deleteCaption));
  item(u"Properties1"_s)->setText(Q(s.propertiesCaption));
}

void DesignSurface::ShowError(std::string_view text) {
  host_.Dialogs().Message(panel_, platform::MessageIcon::Error, platform::MessageButtons::Ok, {},
                          Q(text));
}

void DesignSurface::AddObject(ObjectKind kind) {
  const int32_t container = current_.value_or(LayoutModel::kSurface);
  if (!model_.IsContainer(container)) return;
  // A tab group takes two ids, one for its first page, and two levels: without them, or
  // past the layout's bounds, nothing is added.
  const bool tabGroup = kind == ObjectKind::Page;
  try {
    if (!model_.HasIdsLeft(tabGroup ? 2 : 1)) throw Error(kNoIdsLeft);
    model_.CheckRoom(container, tabGroup ? 2 : 1, tabGroup ? 2 : 1, "added");
    Push(new AddObjectCommand(*this, kind, container, lastPointer_.x, lastPointer_.y));
  } catch (const Error &e) {
    ShowError(e.what());
  }
  cut_.reset();
  UpdateOutline();
}

void DesignSurface::AddTab1Click() {
  if (!current_ || model_.KindOf(*current_) != ObjectKind::TabSheet) return;
  try {
    if (!model_.HasIdsLeft(1)) throw Error(kNoIdsLeft);
    model_.CheckRoom(model_.Parent(*current_), 1, 1, "added");
    Push(AddObjectCommand::Tab(*this, *current_));
  } catch (const Error &e) {
    ShowError(e.what());
  }
  cut_.reset();
}

void DesignSurface::TestImage1Click() {
  cut_.reset();
  if (!current_ || model_.KindOf(*current_) != ObjectKind::Image) return;
  const int32_t id = *current_;
  const QString file =
      host_.Dialogs().OpenFileName(panel_, {}, {}, QString::fromLatin1(kTestPictureFilter));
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
      if (picture.isNull()) throw Error("GIF image is not valid");
    } else {
      return;
    }
  } catch (const Error &e) {
    ShowError(e.what());
    return;
  }
  static_cast<QLabel *>(widgets_.at(id))->setPixmap(QPixmap::fromImage(picture));
  const Rect bounds = model_.Bounds(id);
  if (picture.width() != bounds.width && picture.height() != bounds.height &&
      host_.Dialogs().Message(panel_, platform::MessageIcon::Question,
                              platform::MessageButtons::YesNo, {},
                              Q(kResizeToPicture)) == platform::MessageButton::Yes) {
    ResizeObject(id, picture.width(), picture.height());
  }
}

void DesignSurface::Cut1Click() {
  if (!current_ || *current_ == LayoutModel::kSurface) return;
  cut_ = MovedObject(model_, *current_);
}

void DesignSurface::Paste1Click() {
  if (!cut_ || !current_) return;
  const int32_t cut = *cut_;
  const int32_t target = *current_;
  cut_.reset();
  if (!model_.IsContainer(target)) return;
  if (!CanPasteInto(model_, cut, target)) {
    ShowError(kMovedInsideItself);
    return;
  }
  // Pasting past the layout's bounds says so and moves nothing.
  try {
    model_.CheckRoom(target, model_.Levels(cut), 0, "pasted");
  } catch (const Error &e) {
    ShowError(e.what());
    return;
  }
  Push(new ReparentObjectCommand(*this, cut, target, lastPointer_));
}

void DesignSurface::DeleteObject1Click() {
  if (!current_ || *current_ == LayoutModel::kSurface) return;
  const DeletePlan plan = PlanDelete(model_, *current_);
  if (plan.action == DeletePlan::Action::AskThenRemove &&
      host_.Dialogs().Message(panel_, platform::MessageIcon::Warning,
                              platform::MessageButtons::YesNo, {},
                              Q(kDeleteFirstTab)) != platform::MessageButton::Yes) {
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
  return BuildPreview(model_, panel_->window(), panel_->font(), host_.DefaultPicture());
}

}  // namespace murel::editor
