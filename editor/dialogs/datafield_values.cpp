// The datafield values dialog: its controls, opening, the moves and Ok. It opens at its
// designed screen position.
#include "editor/dialogs/datafield_values.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "editor/editor_look.h"
#include "editor/fields/field_list.h"
#include "platform/qt_text.h"

namespace murel::editor {

namespace {

// Placed inside the group box, below its title.
QListWidget *NewList(QGroupBox *group, const char *name) {
  auto *list = new QListWidget(group);
  list->setObjectName(QLatin1String(name));
  list->setGeometry(8, 24, 153, 161);
  return list;
}

QPushButton *NewButton(QWidget *parent, const char *name, const QString &text, QRect at) {
  auto *b = new QPushButton(text, parent);
  b->setObjectName(QLatin1String(name));
  b->setGeometry(at);
  // Keeps a focused button from becoming the dialog's default, so Enter does not trigger it.
  b->setAutoDefault(false);
  return b;
}

void NewBevel(QWidget *parent, QRect at) {
  auto *bevel = new QFrame(parent);
  bevel->setFrameShape(QFrame::Box);
  bevel->setFrameShadow(QFrame::Sunken);
  bevel->setGeometry(at);
}

QLineEdit *NewReadOnly(QWidget *parent, const char *name, QRect at) {
  auto *e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  e->setGeometry(at);
  e->setReadOnly(true);
  return e;
}

}  // namespace

TForm4::TForm4(QWidget *parent, FieldList &fields) : QDialog(parent), fields_(fields) {
  setObjectName(QStringLiteral("TForm4"));
  setWindowTitle(tr("Datafield.value(s)"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  SetFixedClient(this, 407, 328);
  move(368, 155);

  GroupBox1 = new QGroupBox(tr("[ Field Value(s) ]"), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(8, 8, 169, 193);
  ListBox1 = NewList(GroupBox1, "ListBox1");
  NewBevel(this, {184, 13, 41, 188});
  SpeedButton2 = NewButton(this, "SpeedButton2", QStringLiteral("<"), {192, 32, 25, 25});
  SpeedButton3 = NewButton(this, "SpeedButton3", QStringLiteral(">"), {192, 64, 25, 25});
  GroupBox2 = new QGroupBox(tr("[ Available Fields ]"), this);
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  GroupBox2->setGeometry(232, 8, 169, 193);
  ListBox2 = NewList(GroupBox2, "ListBox2");

  NewBevel(this, {184, 208, 217, 65});
  (new QLabel(tr("Field Index:"), this))->move(192, 219);
  Edit2 = NewReadOnly(this, "Edit2", {264, 216, 129, 21});
  (new QLabel(tr("Field Caption:"), this))->move(192, 243);
  Edit1 = NewReadOnly(this, "Edit1", {264, 240, 129, 21});

  NewBevel(this, {8, 280, 393, 41});
  SpeedButton4 = NewButton(this, "SpeedButton4", tr("&Ok"), {248, 288, 73, 25});
  SpeedButton1 = NewButton(this, "SpeedButton1", tr("&Cancel"), {320, 288, 73, 25});

  connect(SpeedButton2, &QPushButton::clicked, this, &TForm4::SpeedButton2Click);
  connect(SpeedButton3, &QPushButton::clicked, this, &TForm4::SpeedButton3Click);
  connect(SpeedButton4, &QPushButton::clicked, this, &TForm4::SpeedButton4Click);
  connect(SpeedButton1, &QPushButton::clicked, this, &QDialog::reject);
  // Double-clicking an available entry takes it, like "<"; double-clicking a value entry gives it
  // back, like ">".
  connect(ListBox2, &QListWidget::itemDoubleClicked, this, &TForm4::SpeedButton2Click);
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TForm4::SpeedButton3Click);
  // A selection change in either list goes to ListBoxClick with that list, which fills the Index
  // and Caption edits.
  for (QListWidget *list : {ListBox1, ListBox2})
    connect(list, &QListWidget::itemSelectionChanged, this, [this, list] { ListBoxClick(list); });
}

// The edit is kept for Ok; with no edit, the lists open from an empty value text.
void TForm4::FormShow(QLineEdit *valueEdit) {
  valueEdit_ = valueEdit;
  std::vector<std::string> names;
  for (int row = 0; row < fields_.Count(); ++row)
    names.push_back(platform::FromQString(fields_.RowName(row)));
  // The row names and the edit's text are handed to lists_, which decides which names are values
  // and which are available.
  lists_.Open(names, valueEdit ? platform::FromQString(valueEdit->text()) : std::string());
  ShowLists();
}

void TForm4::ShowLists() {
  // Each entry shows its row's caption and number; the entry itself rides along.
  const auto fill = [this](QListWidget *list, const std::vector<std::string> &entries) {
    // Blocks itemSelectionChanged while the list is emptied and refilled, so ListBoxClick is not
    // run part way through the rebuild.
    const QSignalBlocker quiet(list);
    list->clear();
    for (const std::string &entry : entries) {
      std::string caption;
      const QString name = platform::ToQString(entry);
      for (int row = 0; row < fields_.Count(); ++row)
        if (fields_.RowName(row).compare(name, Qt::CaseInsensitive) == 0) {
          caption = fields_.Row(row).caption;
          break;
        }
      auto *item = new QListWidgetItem(platform::ToQString(EntryLabel(entry, caption)), list);
      item->setData(Qt::UserRole, name);
    }
    // Leaves no current row, so "<" and ">" do nothing until the user picks an entry again.
    list->setCurrentRow(-1);
  };
  fill(ListBox1, lists_.Values());
  fill(ListBox2, lists_.Available());
}

void TForm4::SpeedButton2Click() {
  const int row = ListBox2->currentRow();
  // A current row can exist without a selection, so both are required. The row is an index into
  // lists_.Available(), since the list is filled in that order.
  if (row < 0 || ListBox2->selectedItems().isEmpty()) return;
  lists_.Take(size_t(row));
  ShowLists();
}

void TForm4::SpeedButton3Click() {
  const int row = ListBox1->currentRow();
  if (row < 0 || ListBox1->selectedItems().isEmpty()) return;
  lists_.Give(size_t(row));
  ShowLists();
}

void TForm4::SpeedButton4Click() {
  // The edit receives lists_.FieldNumbers(); Cancel rejects without writing anything.
  if (valueEdit_) valueEdit_->setText(platform::ToQString(lists_.FieldNumbers()));
  accept();
}

void TForm4::ListBoxClick(QListWidget *list) {
  const QList<QListWidgetItem *> selected = list->selectedItems();
  if (selected.isEmpty()) {
    Edit2->clear();
    Edit1->clear();
    return;
  }
  const QString entry = selected.front()->data(Qt::UserRole).toString();
  // The entry is matched against row names exactly; if no row matches, the edits keep what they
  // showed before.
  for (int row = 0; row < fields_.Count(); ++row) {
    if (fields_.RowName(row) != entry) continue;
    const FieldRow values = fields_.Row(row);
    Edit2->setText(platform::ToQString(values.index));
    Edit1->setText(platform::ToQString(values.caption));
    return;
  }
}

}  // namespace murel::editor
