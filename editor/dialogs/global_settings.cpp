// The global settings dialog: layout, the settings in its controls, the two browse buttons.
#include "editor/dialogs/global_settings.h"

#include <algorithm>
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "editor/digits_filter.h"
#include "editor/editor_look.h"
#include "editor/storable_text.h"
#include "formats/config_keys.h"
#include "platform/dialogs.h"
#include "platform/qt_text.h"

namespace murel::editor {

namespace {

// Creates a named line edit at a fixed place.
QLineEdit *NewEdit(QWidget *parent, const char *name, QRect at) {
  auto *e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  e->setGeometry(at);
  return e;
}

// Labels sit at x 8. Callers pass a y three pixels below the edit beside them, such as 19 for an
// edit at 16.
void NewLabel(QWidget *parent, const QString &text, int y) {
  (new QLabel(text, parent))->move(8, y);
}

}  // namespace

QString EncodingEntryShown(TextEncoding encoding) {
  // Only "Automatic" is a translated word; every other encoding shows its setting text.
  if (encoding == TextEncoding::Automatic)
    return QCoreApplication::translate("murel::editor::TForm3", "Automatic");
  return platform::ToQString(EncodingSetting(encoding));
}

void FillEncodingList(QComboBox *list) {
  // The list order is kEncodingEntries' order, so a combo index is an index into that array.
  // SelectEncoding and SelectedEncoding both depend on this.
  for (TextEncoding encoding : kEncodingEntries) list->addItem(EncodingEntryShown(encoding));
}

void SelectEncoding(QComboBox *list, TextEncoding encoding) {
  const auto *entry = std::find(std::begin(kEncodingEntries), std::end(kEncodingEntries), encoding);
  // The index is the encoding's position in kEncodingEntries.
  list->setCurrentIndex(int(entry - std::begin(kEncodingEntries)));
}

TextEncoding SelectedEncoding(const QComboBox *list) {
  const int i = list->currentIndex();
  // -1 (nothing selected) or an index past the array gives Automatic.
  return i >= 0 && i < int(std::size(kEncodingEntries)) ? kEncodingEntries[i]
                                                          : TextEncoding::Automatic;
}

QString QualifierEntryShown(std::string_view entry) {
  // "{none}" is a word of the file; the user reads it in his own language.
  if (entry == config_keys::kQualifierEntries.back())
    return QCoreApplication::translate("murel::editor::TForm3", "{none}");
  return platform::ToQString(entry);
}

TForm3::TForm3(QWidget *parent, platform::Dialogs &dialogs,
               std::function<QString(const QString &)> universalPath,
               std::function<void()> rejectedKey)
    : QDialog(parent), dialogs_(dialogs), universalPath_(std::move(universalPath)) {
  setObjectName(QStringLiteral("TForm3"));
  setWindowTitle(tr("Global settings"));
  // Fixed dialog border without title-bar buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  // Client area is 433 by 369 pixels.
  SetFixedClient(this, 433, 369);

  auto *import = new QGroupBox(tr("[ Import Settings ]"), this);
  import->setObjectName(QStringLiteral("GroupBox1"));
  import->setGeometry(8, 8, 417, 225);
  NewLabel(import, tr("Field delimiter"), 19);
  FieldSeperator = NewEdit(import, "FieldSeperator", {152, 16, 33, 21});
  NewLabel(import, tr("Text qualifier"), 44);
  FieldDetailsSeperator = new QComboBox(import);
  FieldDetailsSeperator->setObjectName(QStringLiteral("FieldDetailsSeperator"));
  for (std::string_view entry : config_keys::kQualifierEntries)
    FieldDetailsSeperator->addItem(QualifierEntryShown(entry));
  FieldDetailsSeperator->setGeometry(152, 40, 65, 21);
  (new QLabel(tr("( Will slow the import on clients )"), import))->move(224, 43);
  FieldIgnoreLine = new QCheckBox(tr("Ignore first line of data file."), import);
  FieldIgnoreLine->setObjectName(QStringLiteral("FieldIgnoreLine"));
  FieldIgnoreLine->setGeometry(152, 64, 233, 17);
  NewLabel(import, tr("Data file encoding"), 91);
  FieldDataEncoding = new QComboBox(import);
  FieldDataEncoding->setObjectName(QStringLiteral("FieldDataEncoding"));
  FillEncodingList(FieldDataEncoding);
  FieldDataEncoding->setGeometry(152, 88, 121, 21);
  auto *line = new QFrame(import);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(8, 112, 401, 2);
  NewLabel(import, tr("Design gridsize ( Pixels )"), 124);
  GridSize = NewEdit(import, "GridSize", {152, 120, 33, 21});
  NewLabel(import, tr("Datafile ( Remote )"), 148);
  FieldDataFile = NewEdit(import, "FieldDataFile", {152, 144, 233, 21});
  // Each "..." button sits just right of its edit, which ends at x 385.
  SpeedButton1 = NewFlatButton(import, QStringLiteral("SpeedButton1"), QStringLiteral("..."), {384, 144, 23, 22});
  SpeedButton1->setToolTip(tr("Browse for filename"));
  NewLabel(import, tr("Picture directory ( Remote )"), 172);
  FieldPictureDir = NewEdit(import, "FieldPictureDir", {152, 168, 233, 21});
  SpeedButton2 = NewFlatButton(import, QStringLiteral("SpeedButton2"), QStringLiteral("..."), {384, 168, 23, 22});
  SpeedButton2->setToolTip(tr("Browse for directory"));
  NewLabel(import, tr("Default mail domain"), 196);
  FieldMailDomain = NewEdit(import, "FieldMailDomain", {152, 192, 233, 21});

  auto *visual = new QGroupBox(tr("[ Visual Settings]"), this);
  visual->setObjectName(QStringLiteral("GroupBox2"));
  visual->setGeometry(8, 240, 417, 89);
  NewLabel(visual, tr("Full search caption"), 19);
  FieldFullSearch = NewEdit(visual, "FieldFullSearch", {152, 16, 233, 21});
  NewLabel(visual, tr("Status bar search result text"), 43);
  FieldStatusBartext = NewEdit(visual, "FieldStatusBartext", {152, 40, 233, 21});
  FieldMinimize = new QCheckBox(tr("Minimize on startup"), visual);
  FieldMinimize->setObjectName(QStringLiteral("FieldMinimize"));
  FieldMinimize->setGeometry(152, 64, 233, 17);

  SpeedButton3 =
      NewFlatButton(this, QStringLiteral("SpeedButton3"), tr("&Ok"), {433 - 9 - 73, 336, 73, 25});

  // The filter is parented to the dialog and filters only GridSize. rejectedKey runs for each key
  // it drops.
  auto *filter = new DigitsOnlyFilter(std::move(rejectedKey), this);
  filter->Install(GridSize);
  connect(SpeedButton1, &QToolButton::clicked, this, &TForm3::SpeedButton1Click);
  connect(SpeedButton2, &QToolButton::clicked, this, &TForm3::SpeedButton2Click);
  // Ok is the only button; it accepts with whatever the controls hold.
  connect(SpeedButton3, &QToolButton::clicked, this, &QDialog::accept);

  // The designed values; the text qualifier is "{none}" from creation on.
  SetSettings(StartSettings());
}

ProjectSettings TForm3::Settings() const {
  ProjectSettings s;
  // Texts are taken unchecked; Unstorable is the separate check of whether they can be stored.
  s.gridSize = platform::FromQString(GridSize->text());
  s.separator = platform::FromQString(FieldSeperator->text());
  const int qualifier = FieldDetailsSeperator->currentIndex();
  // With no selection the qualifier keeps ProjectSettings' default.
  if (qualifier >= 0) s.qualifier = std::string(config_keys::kQualifierEntries[size_t(qualifier)]);
  s.dataFile = platform::FromQString(FieldDataFile->text());
  s.pictureDir = platform::FromQString(FieldPictureDir->text());
  s.mailDomain = platform::FromQString(FieldMailDomain->text());
  s.statusbar = platform::FromQString(FieldStatusBartext->text());
  s.fullSearch = platform::FromQString(FieldFullSearch->text());
  s.minimize = FieldMinimize->isChecked();
  s.ignoreLine = FieldIgnoreLine->isChecked();
  s.encoding = SelectedEncoding(FieldDataEncoding);
  return s;
}

void TForm3::SetSettings(const ProjectSettings &s) {
  GridSize->setText(platform::ToQString(s.gridSize));
  FieldSeperator->setText(platform::ToQString(s.separator));
  // A text that is none of the entries selects "{none}".
  const auto &entries = config_keys::kQualifierEntries;
  const auto entry = std::find(entries.begin(), entries.end(), s.qualifier);
  // A qualifier outside the list, for example one read from an edited file, maps to the last
  // index, "{none}".
  FieldDetailsSeperator->setCurrentIndex(
      int(entry == entries.end() ? entries.size() - 1 : size_t(entry - entries.begin())));
  FieldDataFile->setText(platform::ToQString(s.dataFile));
  FieldPictureDir->setText(platform::ToQString(s.pictureDir));
  FieldMailDomain->setText(platform::ToQString(s.mailDomain));
  FieldStatusBartext->setText(platform::ToQString(s.statusbar));
  FieldFullSearch->setText(platform::ToQString(s.fullSearch));
  FieldMinimize->setChecked(s.minimize);
  FieldIgnoreLine->setChecked(s.ignoreLine);
  SelectEncoding(FieldDataEncoding, s.encoding);
}

std::vector<QLineEdit *> TForm3::Edits() const {
  // TakeSnapshot and Restore pair edits with texts by position, so this order must stay the same
  // in both.
  return {FieldSeperator,  GridSize,        FieldDataFile,      FieldPictureDir,
          FieldMailDomain, FieldFullSearch, FieldStatusBartext};
}

TForm3::Snapshot TForm3::TakeSnapshot() const {
  // The edits in the order of the settings' texts.
  Snapshot snapshot;
  // Starts empty, so texts[i] belongs to Edits()[i].
  snapshot.texts.clear();
  for (const QLineEdit *edit : Edits()) snapshot.texts.push_back(edit->text());
  snapshot.qualifier = FieldDetailsSeperator->currentIndex();
  snapshot.minimize = FieldMinimize->isChecked();
  snapshot.ignoreLine = FieldIgnoreLine->isChecked();
  snapshot.encoding = SelectedEncoding(FieldDataEncoding);
  return snapshot;
}

void TForm3::Restore(const Snapshot &snapshot) {
  const std::vector<QLineEdit *> edits = Edits();
  // Bounded by both sizes, so a shorter snapshot leaves the remaining edits unchanged.
  for (size_t i = 0; i < edits.size() && i < snapshot.texts.size(); ++i)
    edits[i]->setText(snapshot.texts[i]);
  // The qualifier is restored by index; -1 clears the selection.
  FieldDetailsSeperator->setCurrentIndex(snapshot.qualifier);
  FieldMinimize->setChecked(snapshot.minimize);
  FieldIgnoreLine->setChecked(snapshot.ignoreLine);
  SelectEncoding(FieldDataEncoding, snapshot.encoding);
}

std::optional<QString> TForm3::Unstorable() const {
  // Each edit is paired with the label the refusal message names it by. The array order decides
  // which problem is reported.
  const std::pair<QString, QLineEdit *> edits[] = {
      {tr("Field delimiter"), FieldSeperator},     {tr("Design gridsize"), GridSize},
      {tr("Datafile"), FieldDataFile},             {tr("Picture directory"), FieldPictureDir},
      {tr("Default mail domain"), FieldMailDomain}, {tr("Full search caption"), FieldFullSearch},
      {tr("Status bar search result text"), FieldStatusBartext}};
  for (const auto &[label, edit] : edits) {
    // The first edit that cannot be stored decides the message; the later edits are not checked.
    if (auto message = UnstorableMessage(edit->text(), label)) return message;
  }
  return std::nullopt;
}

void TForm3::SpeedButton1Click() {
  const QString file = dialogs_.OpenFileName(
      this, tr("Open"), QString(),
      tr("Text files (*.TXT *.txt);;Excel Delimited file (*.CSV *.csv);;All files (*)"));
  // A cancelled dialog returns an empty name and leaves the field as it was.
  if (file.isEmpty()) return;
  // The chosen file is stored in universal form.
  FieldDataFile->setText(universalPath_(file));
}

void TForm3::SpeedButton2Click() {
  const QString dir = dialogs_.ExistingDirectory(this, tr("Select Directory"), QString());
  if (dir.isEmpty()) return;
  // Same as the file browse: cancel keeps the field, and a chosen directory is stored in universal
  // form.
  FieldPictureDir->setText(universalPath_(dir));
}

}  // namespace murel::editor
