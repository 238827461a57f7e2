// The field properties dialog: its controls, its two modes and the action button.
#include "editor/dialogs/field_properties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "editor/digits_filter.h"
#include "editor/editor_look.h"
#include "editor/fields/field_list.h"
#include "editor/storable_text.h"
#include "editor/undo/field_row_commands.h"
#include "editor/undo/project_undo_stack.h"
#include "platform/dialogs.h"
#include "platform/qt_text.h"
#include "formats/text.h"

namespace murel::editor {

// rejectedKey is handed to the digit filter on the Index and Width edits.
TForm6::TForm6(QWidget *parent, platform::Dialogs &dialogs, FieldList &fields,
               ProjectUndoStack &undo, std::function<void()> rejectedKey)
    : QDialog(parent), dialogs_(dialogs), fields_(fields), undo_(undo) {
  setObjectName(QStringLiteral("TForm6"));
  setWindowTitle(tr("Field properties."));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  SetFixedClient(this, 218, 206);

  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(9, 8, 201, 153);

  auto label = [this](int y, const QString &text) {
    auto *l = new QLabel(text, GroupBox1);
    l->move(8, y);
  };
  auto edit = [this](const char *name, int y) {
    auto *e = new QLineEdit(GroupBox1);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(72, y, 121, 21);
    return e;
  };
  label(24, tr("Data Index:"));
  SimpleIndex = edit("SimpleIndex", 16);
  label(48, tr("Caption:"));
  SimpleCaption = edit("SimpleCaption", 40);
  label(72, tr("Width:"));
  SimpleWidth = edit("SimpleWidth", 64);
  label(96, tr("Alignment:"));
  SimpleAlignment = new QComboBox(GroupBox1);
  SimpleAlignment->setObjectName(QStringLiteral("SimpleAlignment"));
  // The entries show in the user's language; the file holds the English word.
  SimpleAlignment->addItem(tr("Left"), QStringLiteral("Left"));
  SimpleAlignment->addItem(tr("Right"), QStringLiteral("Right"));
  SimpleAlignment->addItem(tr("Center"), QStringLiteral("Center"));
  SimpleAlignment->setGeometry(72, 88, 121, 21);
  // Starts with no alignment selected; ResetValues and PrepareNew select Left.
  SimpleAlignment->setCurrentIndex(-1);
  SimpleDropDown = new QCheckBox(tr("Drop Down filter"), GroupBox1);
  SimpleDropDown->setObjectName(QStringLiteral("SimpleDropDown"));
  SimpleDropDown->setGeometry(72, 112, 121, 17);
  SimpleVisible = new QCheckBox(tr("Visible"), GroupBox1);
  SimpleVisible->setObjectName(QStringLiteral("SimpleVisible"));
  SimpleVisible->setGeometry(72, 128, 121, 17);

  // The filter is parented to the dialog, and one instance serves both edits.
  auto *filter = new DigitsOnlyFilter(std::move(rejectedKey), this);
  filter->Install(SimpleIndex);
  filter->Install(SimpleWidth);

  auto *bevel = new QFrame(this);
  bevel->setFrameShape(QFrame::Box);
  bevel->setFrameShadow(QFrame::Sunken);
  bevel->setGeometry(8, 168, 201, 33);
  SpeedButton1 =
      NewFlatButton(this, QStringLiteral("SpeedButton1"), tr("&Close"), {59, 172, 73, 25});
  SpeedButton2 =
      NewFlatButton(this, QStringLiteral("SpeedButton2"), tr("&Add"), {132, 172, 73, 25});
  connect(SpeedButton1, &QToolButton::clicked, this, &QDialog::reject);
  connect(SpeedButton2, &QToolButton::clicked, this, &TForm6::SpeedButton2Click);

  // The designed values.
  SimpleIndex->setText(QStringLiteral("1"));
  SimpleCaption->setText(tr("New Item"));
  SimpleWidth->setText(QStringLiteral("100"));
}

// Restores the designed values, selects Left, clears both checks and puts the button back to Add
// mode; the group title is left unchanged.
void TForm6::ResetValues() {
  SimpleIndex->setText(QStringLiteral("1"));
  SimpleCaption->setText(tr("New Item"));
  SimpleWidth->setText(QStringLiteral("100"));
  SimpleAlignment->setCurrentIndex(0);
  SimpleVisible->setChecked(false);
  SimpleDropDown->setChecked(false);
  SpeedButton2->setText(tr("&Add"));
}

void TForm6::PrepareNew(int rowCount) {
  // The index defaults to one past the current row count: with 3 rows it shows 4.
  SimpleIndex->setText(QString::number(rowCount + 1));
  SimpleCaption->setText(tr("New Item"));
  SimpleWidth->setText(QStringLiteral("100"));
  SimpleVisible->setChecked(false);
  SimpleDropDown->setChecked(false);
  SimpleAlignment->setCurrentIndex(0);
  SpeedButton2->setText(tr("&Add"));
  GroupBox1->setTitle(tr("[ NEW ]"));
}

void TForm6::PrepareEdit(const QString &rowName, const FieldRow &row) {
  // The title shows the row name in brackets, for example [ Name ].
  GroupBox1->setTitle(QStringLiteral("[ ") + rowName + QStringLiteral(" ]"));
  SimpleIndex->setText(platform::ToQString(row.index));
  SimpleCaption->setText(platform::ToQString(row.caption));
  SimpleWidth->setText(platform::ToQString(row.width));
  // Checked unless the text is "false" in any letter case: an empty text checks it too.
  SimpleVisible->setChecked(UpperCase(row.visible) != "FALSE");
  SimpleDropDown->setChecked(UpperCase(row.dropdown) != "FALSE");
  // The stored word in any letter case; another word selects nothing.
  const QString align = platform::ToQString(row.align);
  int entry = -1;
  for (int i = 0; i < SimpleAlignment->count() && entry < 0; ++i)
    if (SimpleAlignment->itemData(i).toString().compare(align, Qt::CaseInsensitive) == 0) entry = i;
  SimpleAlignment->setCurrentIndex(entry);
  // The "&Ok" caption turns AddMode off.
  SpeedButton2->setText(tr("&Ok"));
}

// The mode lives in the button's caption, so setting its text switches between adding and editing.
bool TForm6::AddMode() const { return SpeedButton2->text() == tr("&Add"); }

FieldRow TForm6::Values() const {
  // Check boxes are written as "True" or "False", which PrepareEdit reads back in any letter case.
  auto flag = [](const QCheckBox *box) { return std::string(box->isChecked() ? "True" : "False"); };
  // Fields in FieldRow's order: index, caption, width, visible, dropdown, align. With no alignment
  // selected, the invalid current data gives an empty align.
  return {platform::FromQString(SimpleIndex->text()), platform::FromQString(SimpleCaption->text()),
          platform::FromQString(SimpleWidth->text()), flag(SimpleVisible), flag(SimpleDropDown),
          platform::FromQString(SimpleAlignment->currentData().toString())};
}

// The three texts are checked in turn; the first one that cannot be stored shows a warning and
// leaves the dialog open with nothing pushed.
void TForm6::SpeedButton2Click() {
  const std::pair<QString, QLineEdit *> edits[] = {
      {tr("Data Index"), SimpleIndex}, {tr("Caption"), SimpleCaption}, {tr("Width"), SimpleWidth}};
  for (const auto &[label, edit] : edits) {
    if (const auto message = UnstorableMessage(edit->text(), label)) {
      dialogs_.Message(this, platform::MessageIcon::Warning, platform::MessageButtons::Ok, {},
                       *message);
      return;
    }
  }
  // Adding pushes the new row as an undoable command and switches the button to Ok, so the dialog
  // stays in edit mode until PrepareNew or ResetValues resets it.
  if (AddMode()) {
    undo_.Push(new AddFieldRowCommand(fields_.Document(), Values()));
    SpeedButton2->setText(tr("&Ok"));
  } else if (const int row = fields_.Selected(); row >= 0 && fields_.Row(row) != Values()) {
    undo_.Push(new EditFieldRowCommand(fields_.Document(), row, Values()));
  }
  // The dialog closes after a valid click in either mode, even when nothing was pushed.
  accept();
}

}  // namespace murel::editor
