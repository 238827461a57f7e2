// The object properties dialog: its controls, opening by kind, Apply, Ok, Delete, the
// Datafield question and the field browser.
#include "editor/dialogs/object_properties.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <optional>

#include "editor/dialogs/datafield_values.h"
#include "editor/dialogs/properties_rules.h"
#include "editor/digits_filter.h"
#include "editor/editor_look.h"
#include "editor/main_window.h"
#include "editor/picture_check.h"
#include "editor/storable_text.h"
#include "editor/surface/design_surface.h"
#include "editor/undo/layout_command_text.h"
#include "editor/undo/project_undo_stack.h"
#include "platform/dialogs.h"
#include "platform/qt_text.h"

namespace murel::editor {

namespace {

using platform::FromQString;
using platform::ToQString;

QLineEdit *NewEdit(QWidget *parent, const char *name, QRect at) {
  auto *e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  e->setGeometry(at);
  return e;
}

QLabel *NewLabel(QWidget *parent, const QString &text, QPoint at) {
  auto *l = new QLabel(text, parent);
  l->move(at);
  return l;
}

QString Number(int32_t n) { return QString::number(n); }

}  // namespace

// Builds the layout by hand at fixed pixel positions inside each parent. Every widget is owned by
// the Qt parent it is created under, so none needs a delete.
TForm2::TForm2(TForm1 *form1, platform::Dialogs &dialogs, std::function<void()> rejectedKey)
    : QDialog(form1), form1_(form1), dialogs_(dialogs) {
  setObjectName(QStringLiteral("TForm2"));
  setWindowTitle(tr("Properties"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  SetFixedClient(this, 369, 246);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Raised);
  Panel1->setGeometry(8, 8, 353, 233);

  GroupBox1 = new QGroupBox(tr("[ Size && Position ]"), Panel1);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(8, 8, 337, 73);
  NewLabel(GroupBox1, tr("X-Width / Y-Height"), {8, 24});
  Edit1 = NewEdit(GroupBox1, "Edit1", {128, 16, 97, 21});
  Edit2 = NewEdit(GroupBox1, "Edit2", {232, 16, 97, 21});
  NewLabel(GroupBox1, tr("X-Start / Y-Start"), {8, 48});
  Edit3 = NewEdit(GroupBox1, "Edit3", {128, 40, 97, 21});
  Edit4 = NewEdit(GroupBox1, "Edit4", {232, 40, 97, 21});
  // One digits-only filter, owned by the dialog, serves the four size and position edits. Value
  // and Default image take any text, which Apply checks instead.
  auto *filter = new DigitsOnlyFilter(std::move(rejectedKey), this);
  for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4}) filter->Install(e);

  GroupBox2 = new QGroupBox(tr("[ Object Data ]"), Panel1);
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  GroupBox2->setGeometry(8, 88, 337, 105);
  NewLabel(GroupBox2, tr("Value"), {8, 24});
  Edit5 = NewEdit(GroupBox2, "Edit5", {128, 16, 177, 21});
  SpeedButton5 = NewFlatButton(GroupBox2, QStringLiteral("SpeedButton5"), QStringLiteral("...."),
                               {304, 16, 23, 22});
  SpeedButton5->setToolTip(tr("Open field browser"));
  Label4 = NewLabel(GroupBox2, tr("N/A"), {8, 48});
  Label4->setObjectName(QStringLiteral("Label4"));
  // Label4 gets a fixed width once because FormShow switches its caption between N/A and Default
  // image; 112 pixels ends before Edit6 at x 128.
  Label4->resize(112, Label4->sizeHint().height());
  Edit6 = NewEdit(GroupBox2, "Edit6", {128, 40, 177, 21});
  // A warning sign beside the default image whose name finds no file; it says why.
  PictureNote = new QLabel(GroupBox2);
  PictureNote->setObjectName(QStringLiteral("PictureNote"));
  PictureNote->setGeometry(310, 42, 18, 18);
  PictureNote->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
  PictureNote->hide();
  // Re-checks the default picture on every change of Edit6, including the setText calls in
  // FormShow.
  connect(Edit6, &QLineEdit::textChanged, this, &TForm2::ShowPictureNote);
  CheckBox1 = new QCheckBox(tr("Datafield"), GroupBox2);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox1->setGeometry(128, 64, 97, 17);
  CheckBox2 = new QCheckBox(tr("Frame Object"), GroupBox2);
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  CheckBox2->setGeometry(128, 80, 120, 17);

  SpeedButton1 = NewFlatButton(Panel1, QStringLiteral("SpeedButton1"), tr("&Delete"),
                               {8, 200, 73, 25});
  SpeedButton2 = NewFlatButton(Panel1, QStringLiteral("SpeedButton2"), tr("&Cancel"),
                               {128, 200, 73, 25});
  SpeedButton3 = NewFlatButton(Panel1, QStringLiteral("SpeedButton3"), tr("&Apply"),
                               {200, 200, 73, 25});
  SpeedButton4 = NewFlatButton(Panel1, QStringLiteral("SpeedButton4"), tr("&Ok"),
                               {272, 200, 73, 25});

  connect(SpeedButton1, &QToolButton::clicked, this, &TForm2::SpeedButton1Click);
  // Cancel only closes: whatever an earlier Apply did stays on the surface as its own undo step.
  connect(SpeedButton2, &QToolButton::clicked, this, &QDialog::reject);
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
  connect(SpeedButton4, &QToolButton::clicked, this, &TForm2::SpeedButton4Click);
  connect(SpeedButton5, &QToolButton::clicked, this, &TForm2::SpeedButton5Click);
  // toggled also fires for the setChecked calls in FormShow and CheckBox1Click, which is why
  // CheckBox1Click looks at ready_.
  connect(CheckBox1, &QCheckBox::toggled, this, &TForm2::CheckBox1Click);
}

void TForm2::FormShow() {
  // ready_ stays false while the controls are filled, so ticking the Datafield box here does not
  // ask the clear question. With no current object the method returns early and ready_ stays
  // false.
  ready_ = false;
  DesignSurface &surface = form1_->Surface();
  if (!surface.Current()) return;
  const LayoutModel &model = surface.Model();
  int32_t edited = *surface.Current();
  // An object of kind Page is replaced by the page ShownPage gives, unless that is kSurface. That
  // page also becomes the surface's current object, so Apply and Delete, which read Current()
  // again, act on the same page.
  if (model.KindOf(edited) == ObjectKind::Page) {
    const int32_t page = surface.ShownPage(edited);
    if (page != LayoutModel::kSurface) {
      surface.SetCurrent(page);
      edited = page;
    }
  }
  const PropertiesView view = ViewFor(model, edited);

  for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4, Edit5}) e->setEnabled(true);
  Edit1->setText(Number(view.bounds.width));
  Edit2->setText(Number(view.bounds.height));
  Edit3->setText(Number(view.bounds.left));
  Edit4->setText(Number(view.bounds.top));
  Edit5->setText(ToQString(view.value));
  Edit6->setText(ToQString(view.defaultImage));
  CheckBox1->setChecked(view.dataField);
  Edit5->setEnabled(!view.dataField);
  SpeedButton5->setEnabled(view.dataField);
  CheckBox2->setText(ToQString(view.frameCaption));
  CheckBox2->setChecked(view.frame);
  CheckBox2->setEnabled(view.frameEnabled);
  Label4->setText(ToQString(view.defaultImageLabel));
  Edit6->setEnabled(view.defaultImageEnabled);
  Edit1->setEnabled(view.sizeEnabled);
  Edit2->setEnabled(view.sizeEnabled);
  Edit3->setEnabled(view.leftEnabled);
  Edit4->setEnabled(view.topEnabled);
  GroupBox2->setVisible(view.objectDataVisible);
  SpeedButton1->setVisible(view.deleteVisible);
  // Called again here because the setText above ran ShowPictureNote while Edit6 still had the
  // enabled state of the previous opening.
  ShowPictureNote();
  ready_ = true;
}

void TForm2::ShowPictureNote() {
  // Only an enabled Edit6 is checked against the picture directory and the current file; ViewFor
  // enables it only for Image objects, so a disabled one never shows the note.
  const std::optional<QString> note =
      Edit6->isEnabled() ? MissingPictureNote(FromQString(Edit6->text()),
                                              form1_->Settings().pictureDir, form1_->CurrentFile())
                         : std::nullopt;
  PictureNote->setVisible(note.has_value());
  PictureNote->setToolTip(note.value_or(QString()));
  PictureNote->setAccessibleName(note.value_or(QString()));
  Edit6->setToolTip(note.value_or(QString()));
}

void TForm2::ShowError(const QString &text) {
  dialogs_.Message(this, platform::MessageIcon::Error, platform::MessageButtons::Ok, {}, text);
}

// Reads the current object again rather than keeping the one FormShow saw; with none, it refuses
// without a message.
bool TForm2::SpeedButton3Click() {
  DesignSurface &surface = form1_->Surface();
  if (!surface.Current()) return false;
  const LayoutModel &model = surface.Model();
  const int32_t edited = *surface.Current();

  // Skipped for an empty Value so that PlanApply's empty-value warning, its first check, is the
  // one shown. The first field the file cannot hold stops Apply before anything changes.
  if (!Edit5->text().isEmpty()) {
    for (const auto &[edit, field] : {std::pair{Edit5, tr("Value")},
                                      std::pair{Edit6, tr("Default image")}}) {
      if (const auto message = UnstorableMessage(edit->text(), field)) {
        ShowError(*message);
        return false;
      }
    }
  }
  PropertiesInput input;
  input.width = FromQString(Edit1->text());
  input.height = FromQString(Edit2->text());
  input.left = FromQString(Edit3->text());
  input.top = FromQString(Edit4->text());
  input.value = FromQString(Edit5->text());
  input.defaultImage = FromQString(Edit6->text());
  input.dataField = CheckBox1->isChecked();
  input.frame = CheckBox2->isChecked();

  const auto result = PlanApply(model, edited, input);
  if (const auto *refusal = std::get_if<ApplyRefusal>(&result)) {
    // An empty value gets a warning with just a No button; the other refusals are errors. Either
    // way nothing on the surface has changed.
    if (refusal->kind == ApplyRefusal::Kind::EmptyValue)
      dialogs_.Message(this, platform::MessageIcon::Warning, platform::MessageButtons::No, {},
                       ToQString(refusal->message));
    else
      ShowError(ToQString(refusal->message));
    return false;
  }
  const ApplyPlan &plan = std::get<ApplyPlan>(result);
  // The edits show the texts after PlanApply's replacements; for example, an empty or 3 X-Width
  // comes back as 10.
  Edit1->setText(ToQString(plan.widthText));
  Edit2->setText(ToQString(plan.heightText));
  Edit3->setText(ToQString(plan.leftText));
  Edit4->setText(ToQString(plan.topText));

  // Everything one Apply changes is one undo step.
  const UndoStep step(surface.Undo(), LayoutCommandText(kPropertiesStep, model, plan.target));
  if (plan.target == LayoutModel::kSurface) {
    surface.SetSurfaceSize(plan.width, plan.height);
  } else {
    surface.ResizeObject(plan.target, plan.width, plan.height);
    // Moves to the typed start first, then reads the parent's bounds and pulls the object back
    // inside. For example, in a 200 wide parent, width 50 typed at 180 ends at 150.
    surface.MoveObject(plan.target, plan.left, plan.top);
    const Rect parent = model.Bounds(model.Parent(plan.target));
    const Point start = StartInsideParent(model.Bounds(plan.target), parent.width, parent.height);
    surface.MoveObject(plan.target, start.x, start.y);
  }
  // Reads back where the object ended up, so the start edits show the clamped, possibly negative,
  // position rather than what was typed.
  const Rect placed = model.Bounds(plan.target);
  Edit3->setText(Number(placed.left));
  Edit4->setText(Number(placed.top));

  // Property entries are written last, inside the same undo step: one for most objects, two for a
  // tab page and its group.
  for (const auto &[id, properties] : plan.entries) surface.SetObjectProperties(id, properties);
  return true;
}

void TForm2::SpeedButton4Click() {
  if (SpeedButton3Click()) accept();
}

void TForm2::SpeedButton1Click() {
  DesignSurface &surface = form1_->Surface();
  // The design surface itself is never removed, and PropertiesDeleteTarget widens an only tab page
  // to its whole group. The dialog closes as rejected either way.
  if (surface.Current() && *surface.Current() != LayoutModel::kSurface)
    surface.RemoveObject(PropertiesDeleteTarget(surface.Model(), *surface.Current()));
  reject();
}

void TForm2::SpeedButton5Click() {
  // With no datafield values dialog the button does nothing; otherwise that dialog is handed Edit5
  // and run modally.
  TForm4 *values = form1_->Windows().datafieldValues;
  if (!values) return;
  values->FormShow(Edit5);
  form1_->RunModal(values);
}

void TForm2::CheckBox1Click(bool checked) {
  if (!checked) {
    Edit5->setEnabled(true);
    SpeedButton5->setEnabled(false);
    return;
  }
  // Ticks made by FormShow while filling the controls arrive here with ready_ false and are left
  // alone, since FormShow sets the enabled states itself.
  if (!ready_) return;
  if (dialogs_.Message(this, platform::MessageIcon::Question, platform::MessageButtons::YesNo, {},
                       tr("This will clear current field value, continue?")) ==
      platform::MessageButton::Yes) {
    Edit5->clear();
    Edit5->setEnabled(false);
    SpeedButton5->setEnabled(true);
  } else {
    // Re-enters this method with checked false, which reopens Edit5 and locks the browser, leaving
    // the value untouched.
    CheckBox1->setChecked(false);
  }
}

}  // namespace murel::editor
