#pragma once
// The design surface: the layout model drawn on the panel MainPanel as card controls,
// with the context menu PopupMenu1, the current object and its outline, dragging,
// snapping, keyboard nudging, test pictures, Cut, Paste and Delete. The layout belongs to
// the project document; every change is an undo command on the project's undo stack,
// which changes the document, and the controls follow the document's announcements.
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "editor/editor_document.h"
#include "editor/entries/entries.h"
#include "editor/surface/layout_model.h"
#include "editor/surface/surface_rules.h"

class QAction;
class QDialog;
class QUndoCommand;
class QMenu;
class QWidget;

namespace murel::platform {
class Dialogs;
}

namespace murel::editor {

class ObjectOutline;
class SurfaceGrid;
class ProjectUndoStack;

// What the surface needs from the main window.
class SurfaceHost {
 public:
  virtual ~SurfaceHost() = default;
  virtual platform::Dialogs &Dialogs() = 0;
  // Writes the status line; the status timer is switched on or off with it.
  virtual void ShowStatus(const QString &text, bool timerOn) = 0;
  // The grid size text of the settings dialog.
  virtual QString GridSizeText() const = 0;
  // Whether "Snap to Grid" carries its check mark.
  virtual bool SnapToGrid() const = 0;
  // The built-in default picture of image objects.
  virtual QPixmap DefaultPicture() const = 0;
  // What to say of an image whose picture name finds no file; nothing when it finds one.
  virtual std::optional<QString> MissingPicture(const FieldDef &) const { return std::nullopt; }
  // Opens the object properties dialog for the current object.
  virtual void ShowProperties() = 0;
};

class DesignSurface : public QObject {
  Q_OBJECT

 public:
  // Draws the document's layout on mainPanel, which keeps its name and owner; both
  // mainPanel and the document outlive the surface. The layout measures its labels in the
  // surface's font. Changes go on undo (which outlives the surface), or on a stack of the
  // surface's own.
  DesignSurface(QWidget *mainPanel, EditorDocument &document, SurfaceHost &host,
                ProjectUndoStack *undo = nullptr);
  ~DesignSurface() override;

  const LayoutModel &Model() const { return model_; }
  EditorDocument &Document() const { return document_; }
  ProjectUndoStack &Undo() const { return *undo_; }
  QWidget *MainPanel() const { return panel_; }
  QMenu *PopupMenu1() const { return menu_; }

  // Draws the model anew after it was replaced (New, Open); the current and the cut
  // object are cleared, since the objects they named are gone.
  void Rebuild();

  // The object the commands act on: an object id, 0 for the design surface, nothing
  // before the first press or after the object was removed.
  std::optional<int32_t> Current() const { return current_; }
  std::optional<int32_t> CutObject() const { return cut_; }
  // Makes an object current, as a press on it does (the properties dialog moves from a
  // tab group to its shown page this way).
  void SetCurrent(int32_t id);
  // The shown page of a tab group.
  int32_t ShownPage(int32_t tabGroup) const;
  // The selected objects: two or more siblings chosen by Ctrl+click or a rubber band, else
  // the object the current one moves (none while the surface is current).
  std::vector<int32_t> Selection() const;
  // Selects siblings; the first becomes the current object and the reference of Align.
  void SelectObjects(const std::vector<int32_t> &ids);
  // Aligns the selected objects to the first as one undo step.
  void AlignSelection(AlignKind kind);
  // The control of an object (0: MainPanel).
  QWidget *WidgetOf(int32_t id) const;
  // Shows the tab pages an object lies on and scrolls it into view.
  void Reveal(int32_t id);
  // Moves objects (siblings, the first leading) into a container as Paste moves a cut
  // object, as one undo step: the first to `at`, the others at their places relative to
  // it. Refused with Paste's message when the container lies inside one of them, and
  // with the layout's bounds' message past them; nothing happens for a target that is no
  // container. Returns whether they moved.
  bool MoveInto(const std::vector<int32_t> &ids, int32_t container, Point at);

  // Changes from elsewhere (the properties dialog), each an undo command; a change that
  // changes nothing pushes none.
  void MoveObject(int32_t id, int32_t left, int32_t top);
  void ResizeObject(int32_t id, int32_t width, int32_t height);
  void SetSurfaceSize(int32_t width, int32_t height);
  void SetObjectProperties(int32_t id, const ObjectProperties &properties);
  // Removes an object and everything inside it; references to removed objects are cleared.
  void RemoveObject(int32_t id);

  // Context menu commands.
  void PopupMenu1Popup();
  // The context menu opened from the keyboard (the Menu key, Shift+F10) at the current
  // object; what it adds goes to a free place of the current container.
  void ShowMenuAtCurrent();
  void AddGrpClick() { AddObject(ObjectKind::Group); }
  void AddTabGroup1Click() { AddObject(ObjectKind::Page); }
  void AddTab1Click();
  void AddPanel1Click() { AddObject(ObjectKind::Panel); }
  void AddLabel1Click() { AddObject(ObjectKind::Label); }
  void AddField1Click() { AddObject(ObjectKind::Edit); }
  void AddImage1Click() { AddObject(ObjectKind::Image); }
  void AddMailbutton1Click() { AddObject(ObjectKind::MailButton); }
  void TestImage1Click();
  void Cut1Click();
  // Copy keeps a copy of the selected objects with everything inside them; Paste puts them
  // into the current container at the pointer under new ids and names (a cut object is
  // moved instead, as before). Duplicate puts copies beside the originals at once.
  void Copy1Click();
  void Duplicate1Click();
  void Paste1Click();
  void DeleteObject1Click();
  void Properties1Click();

  // Shows the grid's dots at the grid size while "Snap to Grid" is on, else hides them.
  void ShowGrid();
  // Whether a copy is kept for Paste.
  bool HasCopy() const { return !copied_.empty(); }

  // Shows in every object what the card shows for an entry (View > Show Entry), or, given
  // nothing, the field numbers again. The layout is not touched: editing goes on as
  // before, and objects added or changed show the entry too.
  void ShowEntry(std::optional<ShownEntry> entry);
  const std::optional<ShownEntry> &Entry() const { return entry_; }

  // The preview window of "&Preview detailform", not yet shown; with entry, the card of that
  // entry with the walk through the entries beneath it.
  std::unique_ptr<QDialog> MakePreview(const std::optional<ShownEntry> &entry = std::nullopt) const;

 signals:
  // Objects were added, removed, moved into another container or given another text, or
  // the whole layout was drawn anew; moves and resizes inside a container do not count.
  void ObjectsChanged();
  // The current object or the selection changed.
  void SelectionChanged();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  struct Watched {
    int32_t id = 0;             // the object the events belong to (0: MainPanel)
    QWidget *object = nullptr;  // its control, whose coordinates the events use
  };

  void AddObject(ObjectKind kind);
  void AddAlignMenu();
  void ShowError(const QString &text);
  void BuildAll();
  void BuildChildren(int32_t container);
  // Builds the control of an object and of everything inside it. An object added alone is
  // raised among its siblings; a whole container is built in its creation order instead.
  QWidget *BuildObject(int32_t id, bool inCreationOrder = false);
  QWidget *ContainerWidget(int32_t id) const;
  void Watch(QObject *watched, int32_t id, QWidget *object);
  void SyncGeometry(int32_t id);
  void SyncText(int32_t id);
  void ForgetRemoved();
  void UpdateOutline();
  void DrawOutline();
  void ShowMenu(const QPoint &globalPos);
  QPoint PointIn(const Watched &w, QObject *watched, const QPoint &pos) const;
  void MousePress(const Watched &w, const QPoint &pos);
  void MouseMove(const Watched &w, const QPoint &pos, bool leftHeld);
  void MouseRelease(const Watched &w);
  bool ObjectKey(int32_t id, int key, Qt::KeyboardModifiers modifiers);
  void TabTo(bool forward);
  int32_t GridStepNow() const;
  // The object the handles resize (a tab page's tab group) and its handles.
  std::optional<int32_t> HandleTarget() const;
  std::optional<Handle> HandleAt(const QPoint &onPanel) const;
  bool HandleMouse(QObject *watched, QEvent *event);
  void PutCopies(const std::vector<LayoutSubtree> &originals, int32_t container, Point at,
                 const char *action);
  void ToggleSelected(int32_t id);
  // The rubber band: started by a press on a container, drawn to the pointer, and
  // selecting what it touches on release.
  void StartBand(int32_t container, const QPoint &onPanel);
  void DrawBand(const QPoint &onPanel);
  void FinishBand(const QPoint &onPanel);
  void NudgeOne(int32_t id, NudgeKey nudge, const Modifiers &m, bool merge);
  void Push(QUndoCommand *command);
  // The controls following the document's announcements.
  void ObjectAdded(int32_t id);
  void ObjectReparented(int32_t id);
  void ObjectRemoved(int32_t id, const std::vector<int32_t> &gone);
  void PropertiesChanged(int32_t id);
  void SurfaceSizeChanged();

  QWidget *panel_;
  EditorDocument &document_;
  const LayoutModel &model_;
  SurfaceHost &host_;
  QMenu *menu_ = nullptr;
  ObjectOutline *outline_ = nullptr;
  SurfaceGrid *grid_ = nullptr;
  std::unordered_map<int32_t, QWidget *> widgets_;
  std::unordered_map<QObject *, Watched> watched_;
  std::optional<int32_t> current_;
  std::optional<int32_t> cut_;
  Point lastPointer_;
  Point pressOffset_;
  // The object a press may drag and where it stood: a drag is one undo step.
  std::optional<std::pair<int32_t, Point>> dragStart_;
  ProjectUndoStack *undo_;
  // A handle being dragged: the object, the handle, its bounds at the press and the press
  // on the surface. The object follows at once; the release makes it one undo step.
  struct HandleDrag {
    int32_t id = 0;
    Handle handle = Handle::BottomRight;
    Rect start;
    QPoint press;
  };
  std::optional<HandleDrag> handleDrag_;
  // Two or more selected siblings (empty: the current object alone), where the others
  // stood when a drag began, and the others Cut took along.
  std::vector<int32_t> selected_;
  std::vector<std::pair<int32_t, Point>> groupStart_;
  std::vector<int32_t> cutOthers_;
  Qt::KeyboardModifiers pressModifiers_;
  // A rubber band being drawn from a point of the surface over a container's empty space.
  struct Band {
    int32_t container = 0;
    QPoint origin;
  };
  std::optional<Band> band_;
  bool outlinePending_ = false;
  // The entry the objects show in place of their field numbers.
  std::optional<ShownEntry> entry_;
  // What Copy kept: the selected objects with everything inside them.
  std::vector<LayoutSubtree> copied_;
  // Snaps by the pointer merge into one undo step while nothing else changes: any other
  // change of the undo stack starts a new run.
  uint64_t snapRun_ = 0;
  bool snapping_ = false;
};

}  // namespace murel::editor
