// Accessible names, relations and reading order of a detail card.
#include "viewer/card/card_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <algorithm>
#include <unordered_map>

#include "formats/text.h"
#include "platform/accessible_text.h"
#include "platform/qt_text.h"
#include "platform/widgets/caption_rule.h"
#include "platform/widgets/card_widgets.h"
#include "viewer/card/card_window.h"

namespace murel::viewer {

using namespace Qt::StringLiterals;

namespace {

using platform::PlacedObject;
using Kind = PlacedObject::Kind;

// Marks a control as part of the card's decoration, which a screen reader skips.
bool IsDecoration(const QWidget *widget) {
  const QString name = widget->objectName();
  return name.startsWith(u"BVL_"_s) || name == u"CardFrame"_s;
}

// The window of a card, when widget lies on one.
CardWindow *CardOf(QWidget *widget) { return qobject_cast<CardWindow *>(widget->window()); }

// A container of a card (the card, a group box, a panel, a tab): its objects are read in
// the card's tab order, which is the order they were created in, whatever their stacking.
// The frames of pictures and of the card are decoration and not read.
class CardContainerAccessible : public QAccessibleWidget {
 public:
  CardContainerAccessible(QWidget *widget, QAccessible::Role role)
      : QAccessibleWidget(widget, role) {}

  int childCount() const override { return int(Children().size()); }

  QAccessibleInterface *child(int index) const override {
    const std::vector<QWidget *> children = Children();
    if (index < 0 || size_t(index) >= children.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(children[size_t(index)]);
  }

  int indexOfChild(const QAccessibleInterface *child) const override {
    if (!child) return -1;
    const std::vector<QWidget *> children = Children();
    const auto at = std::find(children.begin(), children.end(), child->object());
    return at == children.end() ? -1 : int(at - children.begin());
  }

  QString text(QAccessible::Text t) const override {
    QString text = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && text.isEmpty()) {
      if (auto *group = qobject_cast<QGroupBox *>(widget()))
        text = platform::SpokenCaption(group->title());
    }
    return text;
  }

 private:
  std::vector<QWidget *> Children() const {
    QWidget *container = widget();
    // Positions in the focus chain of the window, which lists every control once.
    std::unordered_map<const QWidget *, int> order;
    int position = 0;
    QWidget *top = container->window();
    for (QWidget *w = top->nextInFocusChain(); w && w != top; w = w->nextInFocusChain())
      order.emplace(w, position++);
    std::vector<QWidget *> children;
    for (QObject *object : container->children()) {
      auto *w = qobject_cast<QWidget *>(object);
      if (w && !w->isWindow() && !IsDecoration(w)) children.push_back(w);
    }
    std::stable_sort(children.begin(), children.end(), [&](QWidget *a, QWidget *b) {
      const auto pa = order.find(a), pb = order.find(b);
      return (pa == order.end() ? position : pa->second) <
             (pb == order.end() ? position : pb->second);
    });
    return children;
  }
};

// The accessible interfaces of the card's containers and pictures. A later factory is
// asked before Qt's own, so the card's group boxes and pictures are described here.
QAccessibleInterface *CardAccessibleFactory(const QString &className, QObject *object) {
  auto *widget = qobject_cast<QWidget *>(object);
  if (!widget) return nullptr;
  if (auto *card = qobject_cast<CardWindow *>(widget)) {
    if (className == QLatin1StringView(card->metaObject()->className()))
      return new CardContainerAccessible(widget, QAccessible::Dialog);
    return nullptr;
  }
  if (!CardOf(widget)) return nullptr;
  if (className == u"QGroupBox"_s)
    return new CardContainerAccessible(widget, QAccessible::Grouping);
  if (className == u"QFrame"_s) return new CardContainerAccessible(widget, QAccessible::Pane);
  if (className == u"QWidget"_s && qobject_cast<QStackedWidget *>(widget->parentWidget()))
    return new CardContainerAccessible(widget, QAccessible::Pane);
  // A picture is a graphic even while it shows nothing (its file is missing).
  if (className == u"QLabel"_s && !dynamic_cast<platform::CardLabel *>(widget))
    return new QAccessibleWidget(widget, QAccessible::Graphic);
  return nullptr;
}

// Walks the built objects, each container's objects together.
template <typename Visit>
void ForEachContainer(const std::vector<std::unique_ptr<CardObject>> &objects, const Visit &visit) {
  visit(objects);
  for (const auto &object : objects) ForEachContainer(object->children, visit);
}

template <typename Visit>
void ForEachObject(const std::vector<std::unique_ptr<CardObject>> &objects, const Visit &visit) {
  for (const auto &object : objects) {
    visit(*object);
    ForEachObject(object->children, visit);
  }
}

// The caption a field gets from the column table: that of the column showing the first
// field of its field-number list.
QString ColumnCaption(const CardWindow &card, const FieldDef &attributes) {
  const std::vector<FieldDef> *columns = card.Environment().columns;
  if (!columns || !attributes.DataField) return {};
  const std::string_view value = attributes.Value;
  const int32_t first = LeadingInteger(value.substr(0, value.find(',')));
  for (const FieldDef &column : *columns)
    if (column.Index == first && !column.Caption.empty())
      return platform::CaptionName(platform::ToQString(column.Caption));
  return {};
}

// Names a control; a name that stays the same is not announced again at every refresh.
void SetName(QWidget *widget, const QString &name) {
  if (widget->accessibleName() != name) widget->setAccessibleName(name);
}

// A picture box's caption, found by the caption rule, kept for the refresh.
constexpr char kCaptionProperty[] = "murelCaption";

}  // namespace

void InstallCardAccessibility() { QAccessible::installFactory(CardAccessibleFactory); }

void DescribeCard(CardWindow &card) {
  ForEachContainer(card.Objects(), [&](const std::vector<std::unique_ptr<CardObject>> &objects) {
    std::vector<PlacedObject> placed(objects.size());
    for (size_t i = 0; i < objects.size(); ++i) {
      const CardObject &object = *objects[i];
      placed[i].box = object.widget->geometry();
      const bool literal = !card.Attributes(object.id).DataField;
      if (object.kind == ObjectKind::Label && literal &&
          !static_cast<QLabel *>(object.widget)->text().trimmed().isEmpty())
        placed[i].kind = Kind::Caption;
      else if (object.kind == ObjectKind::Edit || object.kind == ObjectKind::Image)
        placed[i].kind = Kind::Target;
    }
    const std::vector<int> captions = CaptionsOf(placed);
    for (size_t i = 0; i < objects.size(); ++i) {
      const CardObject &object = *objects[i];
      auto *label =
          captions[i] >= 0 ? static_cast<QLabel *>(objects[size_t(captions[i])]->widget) : nullptr;
      const QString caption = label ? platform::CaptionName(label->text()) : QString();
      if (object.kind == ObjectKind::Edit) {
        QString name = caption;
        if (name.isEmpty()) name = ColumnCaption(card, card.Attributes(object.id));
        if (name.isEmpty()) name = CardWindow::tr("Field");
        object.widget->setAccessibleName(name);
        if (label) label->setBuddy(object.widget);
      } else if (object.kind == ObjectKind::Image) {
        object.widget->setProperty(kCaptionProperty, caption);
      }
    }
  });

  // Captions typed into the layout are read without their access-key marks.
  ForEachObject(card.Objects(), [&](const CardObject &object) {
    if (object.kind == ObjectKind::Label && !card.Attributes(object.id).DataField)
      object.widget->setAccessibleName(
          platform::SpokenCaption(static_cast<QLabel *>(object.widget)->text()));
  });
  DescribeCardContent(card);
}

void DescribeCardContent(CardWindow &card) {
  ForEachObject(card.Objects(), [&](const CardObject &object) {
    const FieldDef &attributes = card.Attributes(object.id);
    switch (object.kind) {
      case ObjectKind::Edit: {
        auto *field = static_cast<QLineEdit *>(object.widget);
        // The room a line edit leaves for its text: its width less its frame, its text
        // margins and the two pixels it keeps clear on either side.
        const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
        const QMargins margins = field->textMargins();
        const int room = field->width() - 2 * frame - margins.left() - margins.right() - 4;
        const QString text = field->text();
        field->setToolTip(field->fontMetrics().horizontalAdvance(text) > room ? text : QString());
        break;
      }
      case ObjectKind::Image: {
        QString name = platform::ToQString(card.DisplayTextOf(attributes));
        // A picture given by its file is named by the file's name alone.
        if (!attributes.DataField && !name.isEmpty())
          name = QFileInfo(QString(name).replace(u'\\', u'/')).completeBaseName();
        if (name.trimmed().isEmpty()) name = object.widget->property(kCaptionProperty).toString();
        if (name.isEmpty()) name = CardWindow::tr("Picture");
        SetName(object.widget, name.trimmed());
        break;
      }
      case ObjectKind::Group:
        SetName(object.widget,
                platform::SpokenCaption(static_cast<QGroupBox *>(object.widget)->title()));
        break;
      case ObjectKind::TabSheet:
        SetName(object.widget, platform::SpokenCaption(object.tabGroup->tabText(
                                   object.tabGroup->indexOf(object.widget))));
        break;
      default:
        break;
    }
  });
}

}  // namespace murel::viewer
