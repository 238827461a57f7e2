// The design surface: its context menu and the commands of the menu, and the changes the
// properties dialog asks for. The other jobs of the surface have files of their own:
// surface_widgets.cpp (the objects' controls following the document), surface_selection.cpp
// (the current object, the selection and the handles), surface_band.cpp (the rubber band),
// surface_pointer.cpp (pressing, dragging and snapping), surface_keys.cpp (the keyboard) and
// surface_clipboard.cpp (Cut, Copy, Paste and Duplicate).
#include "editor/surface/design_surface.h"

#include <QAction>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QWidget>
#include <array>
#include <memory>
#include <utility>

#include "editor/surface/object_widgets.h"
#include "editor/surface/preview.h"
#include "editor/surface/surface_accessibility.h"
#include "editor/surface/surface_marks.h"
#include "editor/undo/add_object_command.h"
#include "editor/undo/project_undo_stack.h"
#include "editor/undo/remove_object_command.h"
#include "editor/undo/resize_object_command.h"
#include "editor/undo/move_object_command.h"
#include "editor/undo/set_properties_command.h"
#include "editor/undo/surface_size_command.h"
#include "formats/error.h"
#include "platform/dialogs.h"
#include "platform/pictures/picture_decoders.h"
#include "platform/qt_text.h"
#include "platform/translations.h"
#include "platform/widgets/card_widgets.h"

namespace murel::editor {

using namespace Qt::StringLiterals;

// Sets up the panel, builds the context menu from a table, links the document's announcements to
// the controls, and builds every control last. Without a given undo stack it makes one parented to
// the surface, so that stack dies with the surface.
DesignSurface::DesignSurface(QWidget *mainPanel, EditorDocument &document, SurfaceHost &host,
                             ProjectUndoStack *undo)
    : QObject(mainPanel),
      panel_(mainPanel),
      document_(document),
      model_(document.Layout()),
      host_(host),
      undo_(undo ? undo : new ProjectUndoStack(this)) {
  // The font is set before the label sizer is made from it, so the layout measures its labels in
  // the same font the controls draw with.
  panel_->setFont(platform::CardFont());
  panel_->setMouseTracking(true);
  // A click on the surface takes the focus from the field list, so the Delete key then
  // acts on the surface's current object.
  panel_->setFocusPolicy(Qt::StrongFocus);  // Tab reaches it too
  // The panel's own context-menu event is suppressed; the menu is opened by calling ShowMenu
  // instead.
  panel_->setContextMenuPolicy(Qt::PreventContextMenu);
  panel_->installEventFilter(this);
  // Events on the panel itself resolve to id 0, the surface, with the panel's own coordinates.
  watched_[panel_] = {LayoutModel::kSurface, panel_};
  document_.SetLabelSizer(LabelSizerFor(panel_->font()));
  // The grid and the outline are children of the panel, so the panel deletes them.
  grid_ = new SurfaceGrid(panel_);
  outline_ = new ObjectOutline(panel_);

  // A window of its own, not a child control of the surface among the objects.
  menu_ = new QMenu;
  menu_->setObjectName(u"PopupMenu1"_s);
  // The name becomes the action's objectName, which PopupMenu1Popup later finds with findChild; a
  // null handler makes a separator.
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
  // The table order is the menu order; the AlignMenu1 entry is no action but the spot where the
  // Align submenu is inserted.
  for (const Item &item : items) {
    if (item.name == u"AlignMenu1"_s) {
      AddAlignMenu();
      continue;
    }
    QAction *action = item.handler ? menu_->addAction(item.caption) : menu_->addSeparator();
    action->setObjectName(item.name);
    if (item.handler) connect(action, &QAction::triggered, this, item.handler);
  }
  // Visibility and captions are worked out anew each time the menu is about to show.
  connect(menu_, &QMenu::aboutToShow, this, &DesignSurface::PopupMenu1Popup);
  connect(&document_, &EditorDocument::LayoutReplaced, this, &DesignSurface::Rebuild);
  connect(&document_, &EditorDocument::ObjectAdded, this, &DesignSurface::ObjectAdded);
  connect(&document_, &EditorDocument::GeometryChanged, this, &DesignSurface::SyncGeometry);
  connect(&document_, &EditorDocument::SurfaceSizeChanged, this,
          &DesignSurface::SurfaceSizeChanged);
  connect(&document_, &EditorDocument::PropertiesChanged, this,
          &DesignSurface::PropertiesChanged);
  connect(&document_, &EditorDocument::Reparented, this, &DesignSurface::ObjectReparented);
  connect(&document_, &EditorDocument::ObjectRemoved, this, &DesignSurface::ObjectRemoved);
  // Whatever else changes the project ends a run of snaps.
  connect(undo_, &QUndoStack::indexChanged, this, [this] {
    if (!snapping_) ++snapRun_;
  });
  // Built after the connections so that announcements during the build already reach the surface.
  BuildAll();
}

DesignSurface::~DesignSurface() { delete menu_; }

// The align commands for several selected objects, as in the Edit menu.
void DesignSurface::AddAlignMenu() {
  // The submenu's action is named Align1, the name PopupMenu1Popup hides it by; addMenu makes the
  // submenu a child of the menu, so findChild on the menu also reaches its actions.
  QMenu *align = menu_->addMenu(tr("&Align"));
  align->setObjectName(u"AlignMenu1"_s);
  align->menuAction()->setObjectName(u"Align1"_s);
  const std::pair<QString, AlignKind> aligns[] = {
      {tr("&Left Edges"), AlignKind::Left},       {tr("&Right Edges"), AlignKind::Right},
      {tr("&Top Edges"), AlignKind::Top},         {tr("&Bottom Edges"), AlignKind::Bottom},
      {tr("Same &Width"), AlignKind::SameWidth},  {tr("Same &Height"), AlignKind::SameHeight},
      {tr("Space &Evenly"), AlignKind::SpaceEvenly},
  };
  // Numbers the actions PopupAlign1 to PopupAlign7 in table order, so PopupAlign7 is Space Evenly,
  // which needs three objects.
  int index = 0;
  for (const auto &[text, alignKind] : aligns) {
    const AlignKind kind = alignKind;  // clang 14 cannot capture a structured binding
    QAction *action = align->addAction(text, this, [this, kind] { AlignSelection(kind); });
    action->setObjectName(u"PopupAlign%1"_s.arg(++index));
  }
}

void DesignSurface::Push(QUndoCommand *command) { undo_->Push(command); }

// An unchanged place pushes nothing: with bounds at left 10, top 20, a call with 10 and 20 returns
// at once.
void DesignSurface::MoveObject(int32_t id, int32_t left, int32_t top) {
  const Rect bounds = model_.Bounds(id);
  if (bounds.left == left && bounds.top == top) return;
  Push(new MoveObjectCommand(document_, id, Point{left, top}));
}

void DesignSurface::ResizeObject(int32_t id, int32_t width, int32_t height) {
  const Rect bounds = model_.Bounds(id);
  // Compares the size the model would give for the request, not the request itself, so a request
  // that comes out at the current size pushes nothing.
  if (model_.ResizedSize(id, width, height) == Size{bounds.width, bounds.height}) return;
  Push(new ResizeObjectCommand(document_, id, Size{width, height}));
}

void DesignSurface::SetSurfaceSize(int32_t width, int32_t height) {
  // Negative sizes become 0: a request of -5 by 300 is taken as 0 by 300 before the comparison.
  const Size to = {std::max(0, width), std::max(0, height)};
  if (to == Size{model_.Width(), model_.Height()}) return;
  Push(new SurfaceSizeCommand(document_, to));
}

void DesignSurface::SetObjectProperties(int32_t id, const ObjectProperties &properties) {
  // Held in a unique_ptr so an unchanged command is freed here; release hands it to the stack only
  // when it changes something.
  auto command = std::make_unique<SetPropertiesCommand>(document_, id, properties);
  if (!command->Unchanged()) Push(command.release());
}

void DesignSurface::RemoveObject(int32_t id) { Push(new RemoveObjectCommand(document_, id)); }

void DesignSurface::ShowMenu(const QPoint &globalPos) { menu_->popup(globalPos); }

void DesignSurface::ShowMenuAtCurrent() {
  // With no current object the surface stands in as the container.
  const int32_t current = current_.value_or(LayoutModel::kSurface);
  // What the menu adds or pastes goes to a free place of the current container.
  const Point free = FreePlaceIn(model_, current);
  // AddObject and Paste place at lastPointer_, so setting it here sends what the menu adds to the
  // free place.
  lastPointer_ = free;
  QWidget *at = WidgetOf(current);
  // A container gets the menu at the free place inside it, any other object at 4,4 of its control.
  ShowMenu(at->mapToGlobal(model_.IsContainer(current) ? QPoint(free.x, free.y) : QPoint(4, 4)));
}

void DesignSurface::PopupMenu1Popup() {
  const int32_t current = current_.value_or(LayoutModel::kSurface);
  // A kept copy offers Paste as a cut object does.
  std::optional<ObjectKind> pasted;
  // A cut object wins over a kept copy; a copy's kind is that of the first object of the first
  // kept subtree.
  if (cut_)
    pasted = model_.KindOf(*cut_);
  else if (!copied_.empty())
    pasted = copied_.front().objects.front().kind;
  const PopupMenuState s = PopupMenuFor(model_.KindOf(current), pasted);
  const auto item = [this](const QString &name) { return menu_->findChild<QAction *>(name); };
  // The count of 13 must match the entries listed, each pairing an action's objectName with its
  // visibility.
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
  // The align submenu and Space Evenly follow the selection's size, not the menu state.
  const size_t selected = Selection().size();
  item(u"Align1"_s)->setVisible(selected >= 2);
  item(u"PopupAlign7"_s)->setEnabled(selected >= 3);
  item(u"Cut1"_s)->setText(platform::ToQString(s.cutCaption));
  item(u"Paste1"_s)->setText(platform::ToQString(s.pasteCaption));
  item(u"DeleteObject1"_s)->setText(platform::ToQString(s.deleteCaption));
  item(u"Properties1"_s)->setText(platform::ToQString(s.propertiesCaption));
}

void DesignSurface::ShowError(const QString &text) {
  host_.Dialogs().Message(panel_, platform::MessageIcon::Error, platform::MessageButtons::Ok, {},
                          text);
}

// Adds into the current object when it is a container, at lastPointer_; any other current object
// adds nothing.
void DesignSurface::AddObject(ObjectKind kind) {
  const int32_t container = current_.value_or(LayoutModel::kSurface);
  if (!model_.IsContainer(container)) return;
  // A tab group takes two ids, one for its first page, and two levels: without them, or
  // past the layout's bounds, nothing is added.
  const bool tabGroup = kind == ObjectKind::Page;
  try {
    if (!model_.HasIdsLeft(tabGroup ? 2 : 1)) throw Error(Message(kNoIdsLeft));
    model_.CheckRoom(container, tabGroup ? 2 : 1, tabGroup ? 2 : 1, "added");
    Push(new AddObjectCommand(document_, kind, container, lastPointer_.x, lastPointer_.y));
  } catch (const Error &e) {
    // A refusal is shown as a translated message and nothing is pushed.
    ShowError(platform::TranslatedText(e.Text()));
  }
  // Adding ends a pending cut even when the add was refused.
  cut_.reset();
  UpdateOutline();
}

// Adds one more page to the current tab group; the room is checked in that group's parent.
void DesignSurface::AddTab1Click() {
  if (!current_ || model_.KindOf(*current_) != ObjectKind::TabSheet) return;
  try {
    if (!model_.HasIdsLeft(1)) throw Error(Message(kNoIdsLeft));
    model_.CheckRoom(model_.Parent(*current_), 1, 1, "added");
    Push(AddObjectCommand::Tab(document_, *current_));
  } catch (const Error &e) {
    ShowError(platform::TranslatedText(e.Text()));
  }
  cut_.reset();
}

// Shows a picture in the current image's control only for testing; the layout changes only if the
// user accepts the resize below.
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
  // The suffix is uppercased and matched exactly, so photo.jpg gives .JPG and is decoded, while
  // photo.jpeg gives .JPEG and leaves the picture unchanged.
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
  // The control of an image object is used as a QLabel.
  static_cast<QLabel *>(widgets_.at(id))->setPixmap(QPixmap::fromImage(picture));
  const Rect bounds = model_.Bounds(id);
  // Asks only when both width and height differ: a 100 by 50 picture on a 100 by 80 object has
  // equal widths, so no question is asked.
  if (picture.width() != bounds.width && picture.height() != bounds.height &&
      host_.Dialogs().Message(
          panel_, platform::MessageIcon::Question, platform::MessageButtons::YesNo, {},
          tr("Resize object to to picturesize?")) == platform::MessageButton::Yes) {
    ResizeObject(id, picture.width(), picture.height());
  }
}

void DesignSurface::DeleteObject1Click() {
  if (!current_ || *current_ == LayoutModel::kSurface) return;
  // The selection is copied first, since each removal can clear removed objects from selected_;
  // the step groups the removals under one text.
  if (selected_.size() >= 2) {
    const std::vector<int32_t> selection = selected_;
    const UndoStep step(*undo_, tr("Delete %n objects", nullptr, int(selection.size())));
    for (int32_t id : selection) RemoveObject(id);
    return;
  }
  // The plan may name another object than the current one as the target, and asks first when it
  // would remove more.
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

// The preview belongs to the panel's window and asks the host about image pictures that find no
// file.
std::unique_ptr<QDialog> DesignSurface::MakePreview(const std::optional<ShownEntry> &entry) const {
  return BuildPreview(model_, panel_->window(), panel_->font(), host_.DefaultPicture(),
                      [this](const FieldDef &image) { return host_.MissingPicture(image); },
                      entry);
}

}  // namespace murel::editor
