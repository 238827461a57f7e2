// The fields wizard: its controls, reading the sample, the split triggers, the header
// choice, Create fields and Set as global.
#include "editor/dialogs/fields_wizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <algorithm>

#include "editor/dialogs/global_settings.h"
#include "editor/dialogs/sample_preview.h"
#include "editor/editor_look.h"
#include "editor/fields/field_list.h"
#include "editor/storable_text.h"
#include "editor/undo/field_row_commands.h"
#include "editor/undo/project_undo_stack.h"
#include "editor/undo/settings_command.h"
#include "formats/config_keys.h"
#include "formats/error.h"
#include "platform/dialogs.h"
#include "platform/qt_text.h"
#include "platform/translations.h"

namespace murel::editor {

namespace {

// Each split column is set to this pixel width by Split and by the header's default section size.
constexpr int kColumnWidth = 100;

// Cells with a vertical grid line at their right edge only.
class VerticalLinesDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The default cell is painted first and the line drawn over it. save/restore keeps the pen
  // change from leaking into the next cell's painting. This line replaces the grid that
  // setShowGrid(false) turns off.
  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    painter->save();
    painter->setPen(option.palette.color(QPalette::Mid));
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->restore();
  }
};

}  // namespace

TForm7::TForm7(QWidget *parent, platform::Dialogs &dialogs, FieldList &fields,
               ProjectUndoStack &undo, TForm3 *settings,
               std::function<QString(const QString &)> universalPath)
    : QDialog(parent),
      dialogs_(dialogs),
      fields_(fields),
      undo_(undo),
      settings_(settings),
      universalPath_(std::move(universalPath)),
      preview_(new SamplePreviewModel(this)) {
  setObjectName(QStringLiteral("TForm7"));
  setWindowTitle(tr("Field Wizard"));
  // Together with SetFixedClient, the dialog keeps one size.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  SetFixedClient(this, 480, 384);

  GroupBox1 =
      new QGroupBox(tr(" Chose the delimiter that seperates your fiels "), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(8, 8, 465, 49);
  // Pointers to the member pointers let the loop fill Delimit1 to Delimit5 in order.
  QRadioButton **radios[] = {&Delimit1, &Delimit2, &Delimit3, &Delimit4, &Delimit5};
  const QString captions[] = {tr("Tab"), tr("Semicolon"), tr("Comma"), tr("Space"), tr("Other")};
  for (int i = 0; i < 5; ++i) {
    auto *radio = new QRadioButton(captions[i], GroupBox1);
    radio->setObjectName(QStringLiteral("Delimit%1").arg(i + 1));
    // All but the last as wide as the room to the next, for longer words than the English.
    radio->setGeometry(8 + 88 * i, 16, i < 4 ? 84 : 73, 17);
    // clicked fires only on user clicks, not on setChecked. Code that checks a radio calls Split
    // itself.
    connect(radio, &QRadioButton::clicked, this, &TForm7::Split);
    *radios[i] = radio;
  }
  Delimit5text = new QLineEdit(GroupBox1);
  Delimit5text->setObjectName(QStringLiteral("Delimit5text"));
  Delimit5text->setGeometry(432, 13, 17, 21);
  // One character only, since the "Other" delimiter is a single character.
  Delimit5text->setMaxLength(1);
  // Focusing the edit selects "Other" through eventFilter.
  Delimit5text->installEventFilter(this);
  connect(Delimit5text, &QLineEdit::textChanged, this, [this](const QString &text) {
    // Clearing the edit neither switches the radio nor re-splits the sample.
    if (text.isEmpty()) return;
    Delimit5->setChecked(true);
    Split();
  });

  CheckBox1 = new QCheckBox(tr("First row contains field names"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox1->setGeometry(8, 68, 177, 17);
  // toggled also fires on programmatic changes, so the header row, grid header and button always
  // follow the box.
  connect(CheckBox1, &QCheckBox::toggled, this, &TForm7::CheckBox1Click);
  // Beside the buttons, under the grid: how the sample's bytes are read.
  auto *encodingLabel = new QLabel(tr("Encoding"), this);
  encodingLabel->move(8, 357);
  FieldDataEncoding = new QComboBox(this);
  FieldDataEncoding->setObjectName(QStringLiteral("FieldDataEncoding"));
  FillEncodingList(FieldDataEncoding);
  FieldDataEncoding->setGeometry(96, 354, 121, 21);
  encodingLabel->setBuddy(FieldDataEncoding);
  // Another encoding reads the sample again, keeping the delimiter and qualifier chosen.
  connect(FieldDataEncoding, &QComboBox::currentIndexChanged, this, [this] {
    // Before ReadSample has succeeded there is no file to read again.
    if (sampleFile_.isEmpty()) return;
    try {
      preview_->SetLines(ReadSampleFile(platform::LocalFilePath(sampleFile_),
                                        SelectedEncoding(FieldDataEncoding)));
    } catch (const Error &e) {
      // The read failed, so the preview keeps the lines decoded with the previous encoding.
      dialogs_.Message(this, platform::MessageIcon::Error, platform::MessageButtons::Ok, {},
                       platform::TranslatedText(e.Text()));
      return;
    }
    Split();
  });
  (new QLabel(tr("Text qualifier"), this))->move(336, 68);
  FieldDetailsSeperator = new QComboBox(this);
  FieldDetailsSeperator->setObjectName(QStringLiteral("FieldDetailsSeperator"));
  // The last entry is the "{none}" word, shown translated by QualifierEntryShown.
  for (std::string_view entry : config_keys::kQualifierEntries)
    FieldDetailsSeperator->addItem(QualifierEntryShown(entry));
  FieldDetailsSeperator->setGeometry(408, 64, 65, 21);
  // currentIndexChanged also fires on setCurrentIndex; ReadSample blocks it so that it splits just
  // once.
  connect(FieldDetailsSeperator, &QComboBox::currentIndexChanged, this, &TForm7::Split);

  StringGrid1 = new QTableView(this);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  StringGrid1->setGeometry(8, 92, 465, 257);
  StringGrid1->setModel(preview_);
  StringGrid1->setItemDelegate(new VerticalLinesDelegate(StringGrid1));
  StringGrid1->setShowGrid(false);
  StringGrid1->verticalHeader()->hide();
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
  // Rows are 4 pixels taller than a line of the grid's font.
  StringGrid1->verticalHeader()->setDefaultSectionSize(StringGrid1->fontMetrics().height() + 4);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->setWordWrap(false);

  SpeedButton1 = NewFlatButton(this, QStringLiteral("SpeedButton1"),
                               tr("Create &fields"), {248, 352, 75, 25});
  // Creating fields needs titles, so the button follows CheckBox1 in CheckBox1Click.
  SpeedButton1->setEnabled(false);
  SpeedButton3 = NewFlatButton(this, QStringLiteral("SpeedButton3"),
                               tr("&Set as global"), {324, 352, 75, 25});
  SpeedButton2 = NewFlatButton(this, QStringLiteral("SpeedButton2"), tr("&Close"),
                               {400, 352, 75, 25});
  connect(SpeedButton1, &QToolButton::clicked, this, &TForm7::SpeedButton1Click);
  connect(SpeedButton3, &QToolButton::clicked, this, &TForm7::SpeedButton3Click);
  // Close rejects, and done then drops the sample lines.
  connect(SpeedButton2, &QToolButton::clicked, this, &QDialog::reject);

  Delimit1->setChecked(true);
  // The last qualifier entry is "{none}".
  FieldDetailsSeperator->setCurrentIndex(int(config_keys::kQualifierEntries.size()) - 1);
}

bool TForm7::ReadSample(const QString &path) {
  LineList lines;
  try {
    // The file is read before any state changes, so a failed read leaves the previous sample path
    // and preview as they were.
    lines = ReadSampleFile(platform::LocalFilePath(path), SelectedEncoding(FieldDataEncoding));
  } catch (const Error &e) {
    dialogs_.Message(this, platform::MessageIcon::Error, platform::MessageButtons::Ok, {},
                     platform::TranslatedText(e.Text()));
    return false;
  }
  // The path is kept so that an encoding change can read the file again and Set as global can
  // store it.
  sampleFile_ = path;
  {
    // The choices of the last use are put back to "Tab" and "{none}" before one split.
    const QSignalBlocker quiet(FieldDetailsSeperator);
    Delimit1->setChecked(true);
    FieldDetailsSeperator->setCurrentIndex(int(config_keys::kQualifierEntries.size()) - 1);
  }
  preview_->SetHeaderRow(CheckBox1->isChecked());
  preview_->SetLines(std::move(lines));
  Split();
  return true;
}

DelimiterChoice TForm7::Choice() const {
  // The radios share GroupBox1 and are auto-exclusive, so at most one is checked. Tab is the
  // fallback.
  if (Delimit2->isChecked()) return DelimiterChoice::Semicolon;
  if (Delimit3->isChecked()) return DelimiterChoice::Comma;
  if (Delimit4->isChecked()) return DelimiterChoice::Space;
  if (Delimit5->isChecked()) return DelimiterChoice::Other;
  return DelimiterChoice::Tab;
}

std::string TForm7::OtherText() const {
  // A character the sample's code page cannot hold can never occur in it.
  if (platform::FirstUnencodable(Delimit5text->text())) return {};
  return platform::FromQString(Delimit5text->text());
}

std::optional<char> TForm7::Qualifier() const {
  const int at = FieldDetailsSeperator->currentIndex();
  // currentIndex is -1 when nothing is selected; the preview is then split without a qualifier.
  if (at < 0) return std::nullopt;
  return QualifierCharacter(config_keys::kQualifierEntries[size_t(at)]);
}

void TForm7::Split() {
  const std::optional<char> delimiter = DelimiterCharacter(Choice(), OtherText());
  if (!delimiter) return;  // "Other" with an empty edit changes nothing
  preview_->SetSplit(*delimiter, Qualifier());
  QHeaderView *header = StringGrid1->horizontalHeader();
  // Delimited: every column is reset to 100 pixels, and only where it differs. Otherwise the
  // single column spans the viewport so the whole line is visible.
  if (preview_->Shape().delimited) {
    for (int c = 0; c < preview_->columnCount(); ++c)
      if (header->sectionSize(c) != kColumnWidth) header->resizeSection(c, kColumnWidth);
  } else {
    header->resizeSection(0, StringGrid1->viewport()->width());
  }
}

void TForm7::CheckBox1Click(bool checked) {
  preview_->SetHeaderRow(checked);
  // Column titles are shown only when the first line holds them.
  StringGrid1->horizontalHeader()->setVisible(checked);
  SpeedButton1->setEnabled(checked);
  Split();  // the reset of the model forgets the column widths
}

bool TForm7::eventFilter(QObject *watched, QEvent *event) {
  // Only the first focus-in while "Other" is unchecked re-splits. Further focus changes cost
  // nothing.
  if (watched == Delimit5text && event->type() == QEvent::FocusIn && !Delimit5->isChecked()) {
    Delimit5->setChecked(true);
    Split();
  }
  // The event is passed on, not consumed, so the edit still gets its focus.
  return QDialog::eventFilter(watched, event);
}

void TForm7::done(int result) {
  // Releases the sample's lines. The next showing must call ReadSample again.
  preview_->SetLines(LineList());
  QDialog::done(result);
}

void TForm7::SpeedButton1Click() {
  // A second guard beside the disabled button: titles come only from a header row.
  if (!CheckBox1->isChecked()) return;
  const size_t columns = preview_->Shape().columns;
  if (dialogs_.Message(this, platform::MessageIcon::Question, platform::MessageButtons::YesNo, {},
                       platform::ToQString(ImportHeadersQuestion(columns))) ==
      platform::MessageButton::No)
    return;
  // The UndoStep groups all the rows pushed below into one undo step named "Create Fields".
  const UndoStep step(undo_, tr("Create Fields"));
  // At most kMaxSampleColumns rows are added; columns beyond that limit are ignored. Each row
  // takes its title from the first line, row 0.
  for (size_t c = 0; c < std::min(columns, kMaxSampleColumns); ++c)
    undo_.Push(new AddFieldRowCommand(
        fields_.Document(), WizardFieldRow(c, std::string(ShownField(preview_->Cell(0, c))))));
}

void TForm7::SpeedButton3Click() {
  if (dialogs_.Message(this, platform::MessageIcon::Question, platform::MessageButtons::YesNo, {},
                       tr("Set delimiter options in global options?")) ==
      platform::MessageButton::No)
    return;
  // The question is still asked when no settings dialog was given; only then nothing happens.
  if (!settings_) return;
  // The settings pass through their stored form: text the configuration file cannot hold,
  // in the sample's path or typed into a setting, is refused as a save refuses it.
  const QString dataFile = universalPath_ ? universalPath_(sampleFile_) : sampleFile_;
  std::optional<QString> refusal = settings_->Unstorable();
  // The settings dialog's own edits are checked first; the path is checked only if they all pass,
  // so only the first refusal is shown.
  if (!refusal) refusal = UnstorableMessage(dataFile, tr("Datafile"));
  if (refusal) {
    dialogs_.Message(this, platform::MessageIcon::Warning, platform::MessageButtons::Ok, {},
                     *refusal);
    return;
  }
  EditorDocument &document = fields_.Document();
  // The before texts are taken prior to any change, for the undo command.
  const SettingsTexts before = document.Settings();
  // The stored settings are the starting point, so options the wizard does not touch keep their
  // stored values.
  ProjectSettings settings = document.StoredSettings();
  settings.separator = GlobalSeparator(Choice(), OtherText());
  settings.ignoreLine = CheckBox1->isChecked();
  settings.encoding = SelectedEncoding(FieldDataEncoding);
  settings.dataFile = platform::FromQString(dataFile);
  const int at = FieldDetailsSeperator->currentIndex();
  // With no selection, the stored qualifier stays.
  if (at >= 0) settings.qualifier = std::string(config_keys::kQualifierEntries[size_t(at)]);
  // Identical texts push nothing, so pressing Set as global twice adds only one undo step.
  if (const SettingsTexts after = TextsOf(settings); after != before)
    undo_.Push(new SettingsCommand(tr("Set as Global"), document, before, after));
}

}  // namespace murel::editor
