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

namespace {

const QString kAdd = QStringLiteral("&Add");
const QString kOk = QStringLiteral("&Ok");

}  // namespace

TForm6::TForm6(QWidget *parent, platform::Dialogs &dialogs, FieldList &fields,
               ProjectUndoStack &undo, std::function<void()> rejectedKey)
    : QDialog(parent), dialogs_(dialogs), fields_(fields), undo_(undo) {
  setObjectName(QStringLiteral("TForm6"));
  setWindowTitle(QStringLiteral("Field properties."));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  SetFixedClient(this, 218, 206);

  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(9, 8, 201, 153);

  auto label = [this](int y, const char16_t *text) {
    auto *l = new QLabel(QString::fromUtf16(text), GroupBox1);
    l->move(8, y);
  };
  auto edit = [this](const char *name, int y) {
    auto *e = new QLineEdit(GroupBox1);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(72, y, 121, 21);
    return e;
  };
  label(24, u"Data Index:");
  SimpleIndex = edit("SimpleIndex", 16);
  label(48, u"Caption:");
  SimpleCaption = edit("SimpleCaption", 40);
  label(72, u"Width:");
  SimpleWidth = edit("SimpleWidth", 64);
  label(96, u"Alignment:");
  SimpleAlignment = new QComboBox(GroupBox1);
  SimpleAlignment->setObjectName(QStringLiteral("SimpleAlignment"));
  SimpleAlignment->addItems({QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Center")});
  SimpleAlignment->setGeometry(72, 88, 121, 21);
  SimpleAlignment->setCurrentIndex(-1);
  SimpleDropDown = new QCheckBox(QStringLiteral("Drop Down filter"), GroupBox1);
  SimpleDropDown->setObjectName(QStringLiteral("SimpleDropDown"));
  SimpleDropDown->setGeometry(72, 112, 121, 17);
  SimpleVisible = new QCheckBox(QStringLiteral("Visible"), GroupBox1);
  SimpleVisible->setObjectName(QStringLiteral("SimpleVisible"));
  SimpleVisible->setGeometry(72, 128, 121, 17);

  auto *filter = new DigitsOnlyFilter(std::move(rejectedKey), this);
  filter->Install(SimpleIndex);
  filter->Install(SimpleWidth);

  auto *bevel = new QFrame(this);
  bevel->setFrameShape(QFrame::Box);
  bevel->setFrameShadow(QFrame::Sunken);
  bevel->setGeometry(8, 168, 201, 33);
  SpeedButton1 = NewFlatButton(this, QStringLiteral("SpeedButton1"), QStringLiteral("&Close"), {59, 172, 73, 25});
  SpeedButton2 = NewFlatButton(this, QStringLiteral("SpeedButton2"), kAdd, {132, 172, 73, 25});
  connect(SpeedButton1, &QToolButton::clicked, this, &QDialog::reject);
  connect(SpeedButton2, &QToolButton::clicked, this, &TForm6::SpeedButton2Click);

  // The designed values.
  SimpleIndex->setText(QStringLiteral("1"));
  SimpleCaption->setText(QStringLiteral("New Item"));
  SimpleWidth->setText(QStringLiteral("100"));
}

void TForm6::ResetValues() {
  SimpleIndex->setText(QStringLiteral("1"));
  SimpleCaption->setText(QStringLiteral("New Item"));
  SimpleWidth->setText(QStringLiteral("100"));
  SimpleAlignment->setCurrentIndex(0);
  SimpleVisible->setChecked(false);
  SimpleDropDown->setChecked(false);
  SpeedButton2->setText(kAdd);
}

void TForm6::PrepareNew(int rowCount) {
  SimpleIndex->setText(QString::number(rowCount + 1));
  SimpleCaption->setText(QStringLiteral("New Item"));
  SimpleWidth->setText(QStringLiteral("100"));
  SimpleVisible->setChecked(false);
  SimpleDropDown->setChecked(false);
  SimpleAlignment->setCurrentIndex(0);
  SpeedButton2->setText(kAdd);
  GroupBox1->setTitle(QStringLiteral("[ NEW ]"));
}

void TForm6::PrepareEdit(const QString &rowName, const FieldRow &row) {
  GroupBox1->setTitle(QStringLiteral("[ ") + rowName + QStringLiteral(" ]"));
  SimpleIndex->setText(platform::ToQString(row.index));
  SimpleCaption->setText(platform::ToQString(row.caption));
  SimpleWidth->setText(platform::ToQString(row.width));
  // Checked unless the text is "false" in any letter case: an empty text checks it too.
  SimpleVisible->setChecked(UpperCase(row.visible) != "FALSE");
  SimpleDropDown->setChecked(UpperCase(row.dropdown) != "FALSE");
  SimpleAlignment->setCurrentIndex(
      SimpleAlignment->findText(platform::ToQString(row.align), Qt::MatchFixedString));
  SpeedButton2->setText(kOk);
}

bool TForm6::AddMode() const { return SpeedButton2->text() == kAdd; }

FieldRow TForm6::Values() const {
  auto flag = [](const QCheckBox *box) { return std::string(box->isChecked() ? "True" : "False"); };
  return {platform::FromQString(SimpleIndex->text()), platform::FromQString(SimpleCaption->text()),
          platform::FromQString(SimpleWidth->text()), flag(SimpleVisible), flag(SimpleDropDown),
          platform::FromQString(SimpleAlignment->currentText())};
}

void TForm6::SpeedButton2Click() {
  const std::pair<const char16_t *, QLineEdit *> edits[] = {
      {u"Data Index", SimpleIndex}, {u"Caption", SimpleCaption}, {u"Width", SimpleWidth}};
  for (const auto &[label, edit] : edits) {
    if (const auto message = UnstorableMessage(edit->text(), QString::fromUtf16(label))) {
      dialogs_.Message(this, platform::MessageIcon::Warning, platform::MessageButtons::Ok, {},
                       *message);
      return;
    }
  }
  if (AddMode()) {
    undo_.Push(new AddFieldRowCommand(fields_, Values()));
    SpeedButton2->setText(kOk);
  } else if (const int row = fields_.Selected(); row >= 0 && fields_.Row(row) != Values()) {
    undo_.Push(new EditFieldRowCommand(fields_, row, Values()));
  }
  accept();
}

}  // namespace murel::editor
