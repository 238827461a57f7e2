// Builds a detail card from the layout list: the card window from the head record, then
// every object record as a control inside its parent, then the tabs in their stored order.
#include <QGroupBox>
#include <QGuiApplication>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <optional>

#include "viewer/card/card_builder.h"
#include "viewer/card/card_accessibility.h"
#include "viewer/card/card_copy.h"
#include "viewer/card/card_walk.h"
#include "formats/display_text.h"
#include "viewer/card/mail_link.h"
#include "formats/error.h"
#include "formats/layout_index.h"
#include "formats/text.h"
#include "platform/dialogs.h"
#include "platform/qt_text.h"
#include "platform/translations.h"
#include "platform/widgets/card_widgets.h"
#include "platform/widgets/page_order.h"
#include "platform/widgets/stacking.h"

namespace murel::viewer {

using namespace Qt::StringLiterals;
using platform::BringToFront;
using platform::CardFont;
using platform::CardLabel;
using platform::NewCardFrame;
using platform::NewImageBevel;
using platform::NewGroupBox;
using platform::NewMailButton;
using platform::NewPanel;
using platform::PlaceTab;
using platform::SetFlatTabs;

namespace {

// The card and its objects are at most this many pixels wide and high, and lie no further
// than this from their container's origin: more shows nothing more on any screen, while
// a picture box would cost memory in proportion to its size.
constexpr int kMaxExtent = 4096;

int Extent(int32_t size) { return std::clamp<int32_t>(size, 0, kMaxExtent); }
int Offset(int32_t position) { return std::clamp<int32_t>(position, -kMaxExtent, kMaxExtent); }

constexpr int kFieldHeight = 21;
constexpr int kMailButtonHeight = 21;

class CardBuilder {
 public:
  CardBuilder(CardWindow &card, const CardEnvironment &env) : card_(card), env_(env) {}

  // The walk of the last Build: the objects built and the records left out.
  const CardWalk &Walk() const { return walk_; }

  void Build() {
    const HeadRecord head((*env_.layout)[0]);
    const int32_t width = head.Width();
    const int32_t height = head.Height();
    const int32_t nextObjectId = head.NextObjectId();
    idLimit_ = nextObjectId;
    card_.setFixedSize(Extent(width), Extent(height));

    FieldDef &root = card_.Attributes(0);
    root.DataField = head.DataField();
    root.Frame = head.Frame();

    BuildObjects();

    root.Value = std::string(head.Value());
    card_.setWindowTitle(platform::ToQString(card_.DisplayTextOf(root)));

    if (root.Frame) {
      QFrame *frame = NewCardFrame(&card_);
      frame->setObjectName(u"CardFrame"_s);
      frame->setGeometry(0, 0, card_.width(), card_.height());
      BringToFront(frame, true);
    }
    OrderPages(card_.Objects());
  }

 private:
  // Builds the objects in the order of the card walk: each inside the control of its
  // container, a container before its children. A tab group gets its flat tabs once its
  // tabs exist.
  void BuildObjects() {
    const std::vector<std::string> &layout = *env_.layout;
    const LayoutIndex index(layout);
    walk_ = WalkCard(layout, index);
    std::vector<CardObject *> built(walk_.steps.size(), nullptr);
    for (size_t s = 0; s < walk_.steps.size(); ++s) {
      const CardStep &step = walk_.steps[s];
      const ObjectRecord record(layout[step.record]);
      // Records with the same name can make a container its own descendant; building it
      // again inside itself would never end.
      if (step.insideItself) {
        throw Error(Message(MUREL_TEXT("murel::viewer::CardBuilder",
                                       "The layout record '%1' is placed inside itself."),
                            {std::string(record.Name())}));
      }
      CardObject *parent = step.parent == kOnCard ? nullptr : built[step.parent];
      QWidget *container = parent ? parent->widget : &card_;
      auto &objects = parent ? parent->children : card_.Objects();
      objects.push_back(BuildObject(container, record, step.kind));
      built[s] = objects.back().get();
    }
    for (CardObject *object : built) {
      if (object->kind == ObjectKind::Page && card_.Attributes(object->id).Frame)
        SetFlatTabs(static_cast<QTabWidget *>(object->widget));
    }
  }

  std::unique_ptr<CardObject> BuildObject(QWidget *container, const ObjectRecord &record,
                                          ObjectKind kind) {
    auto object = std::make_unique<CardObject>();
    object->kind = kind;
    QWidget *control = CreateControl(container, record, *object);
    object->widget = control;

    // Name and object id.
    const std::string_view name = record.Name();
    control->setObjectName(platform::ToQString(name));
    object->id = record.Id();
    if (object->id < 0 || object->id >= idLimit_) {
      throw Error(Message(MUREL_TEXT("murel::viewer::CardBuilder",
                                     "The layout record '%1' has the object id %2, which is not "
                                     "below the next object id %3."),
                          {std::string(name), IntToStr(object->id), IntToStr(idLimit_)}));
    }
    control->setProperty("objectId", object->id);

    // Attribute record.
    FieldDef &attributes = card_.Attributes(object->id);
    attributes.Value = std::string(record.Value());
    attributes.Frame = record.Frame();
    attributes.DataField = record.DataField();
    if (kind == ObjectKind::Image) attributes.DefaultImageName = std::string(record.DefaultImage());
    if (kind == ObjectKind::TabSheet) attributes.PageIndex = record.PageIndex();

    // Content.
    switch (kind) {
      case ObjectKind::Label:
      case ObjectKind::Edit:
      case ObjectKind::Group:
      case ObjectKind::TabSheet:
        card_.SetObjectText(*object, card_.DisplayTextOf(attributes), attributes.DataField);
        break;
      case ObjectKind::Image:
        if (attributes.Frame) AddImageBevel(container, control, name);
        card_.ShowPicture(static_cast<QLabel *>(control), attributes);
        break;
      case ObjectKind::MailButton:
        attributes.MailAddress = ComputeMailAddress(
            attributes.Value, attributes.DataField, card_.CurrentLine(), env_.separator,
            env_.mailDomain);
        CardWindow::ShowMailAddress(control, attributes.MailAddress);
        break;
      case ObjectKind::Panel:
      case ObjectKind::Page:
        break;
    }

    return object;
  }

  QWidget *CreateControl(QWidget *container, const ObjectRecord &record, CardObject &object) {
    const auto top = [&] { return record.Top(); };
    const auto left = [&] { return record.Left(); };
    const auto width = [&] { return record.Width(); };
    const auto height = [&] { return record.Height(); };
    const auto place = [&](QWidget *control, bool withHeight, int fixedHeight) {
      const int y = Offset(top());
      const int x = Offset(left());
      const int w = Extent(width());
      const int h = withHeight ? Extent(height()) : fixedHeight;
      control->setGeometry(x, y, w, h);
    };

    switch (object.kind) {
      case ObjectKind::Label: {
        auto *label = new CardLabel(container);
        const int y = Offset(top());
        label->move(Offset(left()), y);
        BringToFront(label, true);
        return label;
      }
      case ObjectKind::Panel: {
        QFrame *panel = NewPanel(container);
        place(panel, true, 0);
        BringToFront(panel, false);
        return panel;
      }
      case ObjectKind::Group: {
        QGroupBox *group = NewGroupBox(container);
        place(group, true, 0);
        BringToFront(group, false);
        return group;
      }
      case ObjectKind::Page: {
        auto *tabGroup = new QTabWidget(container);
        tabGroup->setAutoFillBackground(true);
        place(tabGroup, true, 0);
        return tabGroup;
      }
      case ObjectKind::TabSheet: {
        auto *tabGroup = qobject_cast<QTabWidget *>(container);
        if (!tabGroup)
          throw Error(Message(MUREL_TEXT("murel::viewer::CardBuilder", "Invalid class typecast")));
        auto *page = new QWidget;
        object.tabGroup = tabGroup;
        tabGroup->addTab(page, QString());
        place(page, true, 0);  // the tab group lays its pages out over its page area
        return page;
      }
      case ObjectKind::Edit: {
        auto *field = new QLineEdit(container);
        field->setReadOnly(true);
        // Reached with Tab; Ctrl+C and the right-click menu copy its value.
        MakeFieldCopyable(field);
        place(field, false, kFieldHeight);
        BringToFront(field, false);
        return field;
      }
      case ObjectKind::MailButton: {
        QToolButton *button = NewMailButton(container);
        // On the card the button is reached with Tab and pressed with Space.
        button->setFocusPolicy(Qt::StrongFocus);
        place(button, false, kMailButtonHeight);
        BringToFront(button, true);
        CardWindow *card = &card_;
        const QObject *context = button;
        QObject::connect(button, &QToolButton::clicked, context, [card, button] {
          const int32_t id = button->property("objectId").toInt();
          SendMail(card, card->Attributes(id).MailAddress, card->UrlOpener(), card->Dialogs());
        });
        return button;
      }
      case ObjectKind::Image: {
        auto *image = new QLabel(container);  // its picture is scaled to its size once
        place(image, true, 0);
        BringToFront(image, true);
        return image;
      }
    }
    return nullptr;
  }

  static void AddImageBevel(QWidget *container, QWidget *image, std::string_view imageName) {
    QFrame *bevel = NewImageBevel(container);
    bevel->setObjectName(u"BVL_"_s + platform::ToQString(imageName));
    const QRect box = image->geometry();
    bevel->setGeometry(box.x() - 2, box.y() - 2, box.width() + 4, box.height() + 4);
    BringToFront(bevel, true);
  }

  // Puts every tab at its PageIndex, visiting the objects depth-first in creation order;
  // the tab of PageIndex 0 becomes its group's shown tab.
  void OrderPages(const std::vector<std::unique_ptr<CardObject>> &objects) {
    for (const auto &object : objects) {
      if (object->kind == ObjectKind::TabSheet)
        PlaceTab(object->tabGroup, object->widget, card_.Attributes(object->id).PageIndex);
      OrderPages(object->children);
    }
  }

  CardWindow &card_;
  const CardEnvironment &env_;
  int64_t idLimit_ = 0;
  CardWalk walk_;
};

}  // namespace

std::unique_ptr<CardWindow> BuildCard(QWidget *owner, const CardEnvironment &env,
                                      int32_t currentRecord) {
  if (!env.layout || env.layout->empty() || !env.attributes || env.attributes->empty())
    throw Error(Message(MUREL_TEXT("murel::viewer::CardBuilder", "The layout has no detail card.")));
  InstallCardAccessibility();
  auto card = std::make_unique<CardWindow>(owner, env, currentRecord);
  card->setFont(CardFont());
  CardBuilder builder(*card, env);
  builder.Build();
  DescribeCard(*card);
  // Records left out for their depth are named once; the card shows the rest.
  const Message tooDeep = TooDeepMessage(*env.layout, builder.Walk());
  if (!tooDeep.English().empty() && env.dialogs)
    env.dialogs->ShowMessage(owner, platform::TranslatedText(tooDeep));

  // Centred on the screen.
  QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
  if (screen) {
    const QRect area = screen->availableGeometry();
    card->move(area.center() - QPoint(card->width() / 2, card->height() / 2));
  }
  return card;
}

}  // namespace murel::viewer
