// The main window's entries: the data file read in the background, View > Show Entry on
// the design surface, and the preview walking through the entries.
#include <QDialog>

#include "editor/dialogs/fields_wizard.h"
#include "editor/main_window.h"
#include "editor/surface/design_surface.h"
#include "editor/surface/preview.h"

namespace murel::editor {

// Reads the entries again whenever the stored settings or the project's file name change, and
// passes each result to FollowEntries; the final call starts the first read.
void TForm1::CreateEntries() {
  connect(&entries_, &EntryReader::EntriesChanged, this, &TForm1::FollowEntries);
  connect(&document_, &EditorDocument::SettingsChanged, this, &TForm1::RequestEntries);
  connect(&document_, &EditorDocument::FileNameChanged, this, &TForm1::RequestEntries);
  RequestEntries();
}

void TForm1::RequestEntries() {
  // Before Attach hands over the wizard there is no sample, so an empty name is passed.
  const QString sample = windows_.fieldsWizard ? windows_.fieldsWizard->SampleFile() : QString();
  entries_.Read(RequestOf(document_.StoredSettings(), document_.FileName(), sample));
}

std::optional<ShownEntry> TForm1::EntryToShow() const {
  const EntrySetPtr &entries = entries_.Entries();
  if (!entries) return std::nullopt;
  const ProjectSettings settings = document_.StoredSettings();
  ShownEntry entry;
  entry.entries = entries;
  // The remembered index is clamped to the last line: with entryIndex_ 7 and three lines, index 2
  // is shown.
  entry.index = std::min(entryIndex_, entries->lines.size() - 1);
  entry.pictures = PicturesOf(settings, document_.FileName());
  entry.mailDomain = settings.mailDomain;
  return entry;
}

void TForm1::FollowEntries() {
  // With Show Entry off, newly read entries leave the surface showing field numbers.
  if (!ShowEntry1->isChecked()) return;
  surface_->ShowEntry(EntryToShow());
  if (!entries_.Entries()) ShowStatus(entries_.Reason());
}

void TForm1::ShowEntry1Click() {
  RequestEntries();
  if (ShowEntry1->isChecked()) FollowEntries();
  else surface_->ShowEntry(std::nullopt);
}

void TForm1::PreviewCard() {
  RequestEntries();
  const std::optional<ShownEntry> entry = EntryToShow();
  // The preview still opens without entries; the status line tells why.
  if (!entry) ShowStatus(entries_.Reason());
  const std::unique_ptr<QDialog> preview = surface_->MakePreview(entry);
  RunModal(preview.get());
  // Show Entry goes on with the entry the preview showed last.
  const auto *window = static_cast<const PreviewWindow *>(preview.get());
  // The index is taken back only if the preview showed the entry set still current, not one
  // replaced by a later read.
  if (window->Entry() && window->Entry()->entries == entries_.Entries()) {
    entryIndex_ = window->Entry()->index;
    if (ShowEntry1->isChecked()) surface_->ShowEntry(EntryToShow());
  }
}

}  // namespace murel::editor
