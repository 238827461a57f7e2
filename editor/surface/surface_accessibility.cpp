// Accessible interfaces of the design surface's objects and the rows of the field list.
#include "editor/surface/surface_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QTreeWidget>
#include <algorithm>
#include <optional>

#include "editor/surface/design_surface.h"
#include "editor/undo/layout_command_text.h"
#include "platform/accessible_text.h"
#include "platform/qt_text.h"

namespace murel::editor {

using namespace Qt::StringLiterals;

namespace {

QAccessible::Role RoleOf(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::Group:
      return QAccessible::Grouping;
    case ObjectKind::Page:
      return QAccessible::PageTabList;
    case ObjectKind::TabSheet:
    case ObjectKind::Panel:
      return QAccessible::Pane;
    case ObjectKind::Label:
      return QAccessible::StaticText;
    case ObjectKind::Edit:
      return QAccessible::EditableText;
    case ObjectKind::Image:
      return QAccessible::Graphic;
    case ObjectKind::MailButton:
      return QAccessible::Button;
  }
  return QAccessible::Client;
}

// The design surface a control lies on, if any.
DesignSurface *SurfaceOf(const QWidget *widget) {
  for (QWidget *at = widget->parentWidget(); at; at = at->parentWidget())
    if (at->objectName() == u"MainPanel"_s)
      return at->findChild<DesignSurface *>(QString(), Qt::FindDirectChildrenOnly);
  return nullptr;
}

// Whether a control may be a layout object's: one of the controls objects are drawn with,
// lying on the surface itself, in a container object, or in a tab group's page stack. A
// control announces itself while it is made, before it has its name, so this is decided
// by its place alone; its object is looked up whenever it is asked about.
bool MayBeObject(const QString &className, const QWidget *widget) {
  static const QStringList kinds = {u"QLabel"_s,  u"QFrame"_s,    u"QGroupBox"_s,  u"QTabWidget"_s,
                                    u"QWidget"_s, u"QLineEdit"_s, u"QToolButton"_s};
  const QWidget *parent = widget->parentWidget();
  if (!parent || !kinds.contains(className)) return false;
  if (parent->objectName() == u"MainPanel"_s || parent->objectName().startsWith(u"OBJECT"_s))
    return true;
  const QWidget *tabGroup =
      qobject_cast<const QStackedWidget *>(parent) ? parent->parentWidget() : nullptr;
  return tabGroup && tabGroup->objectName().startsWith(u"OBJECT"_s);
}

// A layout object on the surface: read by what the model says of it, which the control
// only draws.
class SurfaceObjectAccessible : public QAccessibleWidget {
 public:
  SurfaceObjectAccessible(QWidget *widget, DesignSurface *surface)
      : QAccessibleWidget(widget), surface_(surface) {}

  QAccessible::Role role() const override {
    const std::optional<int32_t> id = Id();
    if (!id) return QAccessible::Client;
    return RoleOf(surface_->Model().KindOf(*id).value_or(ObjectKind::Panel));
  }

  QString text(QAccessible::Text t) const override {
    const std::optional<int32_t> id = Id();
    if (!id) return QAccessibleWidget::text(t);
    const LayoutModel &model = surface_->Model();
    switch (t) {
      case QAccessible::Name:
        return SurfaceObjectName(model, *id);
      case QAccessible::Description: {
        const Rect bounds = model.Bounds(*id);
        return DesignSurface::tr("%1 by %2 pixels, %3")
            .arg(bounds.width)
            .arg(bounds.height)
            .arg(platform::ToQString(model.Entry(*id).ObjectName));
      }
      case QAccessible::Value:
        return {};
      default:
        return QAccessibleWidget::text(t);
    }
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    const std::optional<int32_t> id = Id();
    if (!id) return s;
    s.selectable = true;
    const std::vector<int32_t> selection = surface_->Selection();
    s.selected = std::find(selection.begin(), selection.end(), *id) != selection.end();
    // The current object is the one the keys act on.
    s.active = surface_->Current() == *id;
    s.readOnly = true;
    s.editable = false;
    return s;
  }

 private:
  // The object the control draws now, if it draws one.
  std::optional<int32_t> Id() const {
    const QString name = object()->objectName();
    if (!name.startsWith(u"OBJECT"_s)) return std::nullopt;
    bool number = false;
    const int32_t id = name.mid(6).toInt(&number);
    if (!number || !surface_->Model().Exists(id) || surface_->WidgetOf(id) != object())
      return std::nullopt;
    return id;
  }

  DesignSurface *surface_;
};

QAccessibleInterface *SurfaceAccessibleFactory(const QString &className, QObject *object) {
  auto *widget = qobject_cast<QWidget *>(object);
  if (!widget || !MayBeObject(className, widget)) return nullptr;
  DesignSurface *surface = SurfaceOf(widget);
  return surface ? new SurfaceObjectAccessible(widget, surface) : nullptr;
}

// The accessible text of one row: each cell after its column's caption.
QString RowText(const QTreeWidget *list, const QTreeWidgetItem *item) {
  QStringList cells;
  const QTreeWidgetItem *header = list->headerItem();
  for (int c = 0; c < list->columnCount(); ++c) {
    const QString caption = header ? platform::CaptionName(header->text(c)) : QString();
    const QString text = item->text(c);
    cells.append(caption.isEmpty() ? text : u"%1: %2"_s.arg(caption, text));
  }
  return cells.join(u", "_s);
}

void DescribeRows(QTreeWidget *list) {
  for (int r = 0; r < list->topLevelItemCount(); ++r) {
    QTreeWidgetItem *item = list->topLevelItem(r);
    const QString text = RowText(list, item);
    // Set only when changed: each setData announces a change of the row.
    if (item->data(0, Qt::AccessibleTextRole).toString() != text)
      item->setData(0, Qt::AccessibleTextRole, text);
  }
}

}  // namespace

QString SurfaceObjectName(const LayoutModel &model, int32_t id) {
  const ObjectKind kind = model.KindOf(id).value_or(ObjectKind::Panel);
  const Rect bounds = model.Bounds(id);
  QString caption = platform::ToQString(model.Entry(id).Value);
  if (kind == ObjectKind::Label || kind == ObjectKind::Group || kind == ObjectKind::TabSheet)
    caption = platform::SpokenCaption(caption);
  caption = caption.trimmed();
  // Panels and tab groups show no text.
  if (kind == ObjectKind::Panel || kind == ObjectKind::Page) caption.clear();
  const QString place = DesignSurface::tr("at %1, %2").arg(bounds.left).arg(bounds.top);
  return caption.isEmpty() ? u"%1 %2"_s.arg(KindText(kind), place)
                           : u"%1 %2 %3"_s.arg(KindText(kind), caption, place);
}

bool SurfaceKeyboardKey(DesignSurface &surface, const QKeyEvent &key) {
  const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
  if (key.key() == Qt::Key_Menu || (key.key() == Qt::Key_F10 && mods == Qt::ShiftModifier)) {
    surface.ShowMenuAtCurrent();
    return true;
  }
  const bool tab = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
  if (!tab || !(mods & Qt::ControlModifier)) return false;
  const bool forward = key.key() == Qt::Key_Tab && !(mods & Qt::ShiftModifier);
  QWidget *panel = surface.MainPanel();
  for (QWidget *w = forward ? panel->nextInFocusChain() : panel->previousInFocusChain();
       w && w != panel; w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
    if (panel->isAncestorOf(w) || !w->isVisible() || !w->isEnabled() ||
        !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
      continue;
    w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    break;
  }
  return true;
}

Point FreePlaceIn(const LayoutModel &model, int32_t container) {
  constexpr int32_t kMargin = 8;
  // Below the caption of a group box.
  const int32_t first = model.KindOf(container) == ObjectKind::Group ? 2 * kMargin : kMargin;
  if (!model.IsContainer(container)) return {kMargin, first};
  int32_t bottom = first - kMargin;
  for (int32_t child : model.Children(container)) {
    const Rect b = model.Bounds(child);
    bottom =
        std::max<int32_t>(bottom, int32_t(std::min<int64_t>(int64_t(b.top) + b.height, 1 << 20)));
  }
  const int32_t top = bottom + kMargin;
  const int32_t room = model.Bounds(container).height;
  return {kMargin, top + 2 * kMargin <= room ? top : first};
}

void InstallSurfaceAccessibility() { QAccessible::installFactory(SurfaceAccessibleFactory); }

void DescribeFieldRows(QTreeWidget *list) {
  QAbstractItemModel *model = list->model();
  // The rows announce changes while the list is taken down too: by then it is no
  // QTreeWidget any more, and nothing is described.
  const QObject *context = list;
  const auto update = [context] {
    if (auto *tree = qobject_cast<QTreeWidget *>(const_cast<QObject *>(context)))
      DescribeRows(tree);
  };
  QObject::connect(model, &QAbstractItemModel::rowsInserted, list, update);
  QObject::connect(model, &QAbstractItemModel::rowsMoved, list, update);
  QObject::connect(model, &QAbstractItemModel::modelReset, list, update);
  QObject::connect(model, &QAbstractItemModel::dataChanged, list,
                   [update](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                     if (roles.isEmpty() || roles.contains(Qt::DisplayRole)) update();
                   });
  DescribeRows(list);
}

}  // namespace murel::editor
