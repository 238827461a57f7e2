// The project document: the layout and the file state, every change announced.
#include "editor/editor_document.h"

#include <algorithm>
#include <utility>

#include "formats/config_keys.h"
#include "platform/qt_text.h"

namespace murel::editor {

// A qualifier not found among the entries takes the last entry's position.
SettingsTexts TextsOf(const ProjectSettings &s) {
  SettingsTexts t;
  t.texts[SettingsTexts::kSeparator] = platform::ToQString(s.separator);
  t.texts[SettingsTexts::kGridSize] = platform::ToQString(s.gridSize);
  t.texts[SettingsTexts::kDataFile] = platform::ToQString(s.dataFile);
  t.texts[SettingsTexts::kPictureDir] = platform::ToQString(s.pictureDir);
  t.texts[SettingsTexts::kMailDomain] = platform::ToQString(s.mailDomain);
  t.texts[SettingsTexts::kFullSearch] = platform::ToQString(s.fullSearch);
  t.texts[SettingsTexts::kStatusbar] = platform::ToQString(s.statusbar);
  const auto &entries = config_keys::kQualifierEntries;
  const auto entry = std::find(entries.begin(), entries.end(), s.qualifier);
  t.qualifier = int(entry == entries.end() ? entries.size() - 1 : size_t(entry - entries.begin()));
  t.minimize = s.minimize;
  t.ignoreLine = s.ignoreLine;
  t.encoding = s.encoding;
  return t;
}

// The lambda gives an empty text for a position past the end of texts, since texts is a public
// vector that may be shorter than kTexts. A qualifier position out of range, such as -1, leaves
// the ProjectSettings default.
ProjectSettings SettingsOf(const SettingsTexts &t) {
  ProjectSettings s;
  const auto text = [&t](SettingsTexts::Text at) {
    return size_t(at) < t.texts.size() ? platform::FromQString(t.texts[size_t(at)]) : std::string();
  };
  s.separator = text(SettingsTexts::kSeparator);
  s.gridSize = text(SettingsTexts::kGridSize);
  s.dataFile = text(SettingsTexts::kDataFile);
  s.pictureDir = text(SettingsTexts::kPictureDir);
  s.mailDomain = text(SettingsTexts::kMailDomain);
  s.fullSearch = text(SettingsTexts::kFullSearch);
  s.statusbar = text(SettingsTexts::kStatusbar);
  const auto &entries = config_keys::kQualifierEntries;
  if (t.qualifier >= 0 && size_t(t.qualifier) < entries.size())
    s.qualifier = std::string(entries[size_t(t.qualifier)]);
  s.minimize = t.minimize;
  s.ignoreLine = t.ignoreLine;
  s.encoding = t.encoding;
  return s;
}

EditorDocument::EditorDocument(QObject *parent) : QObject(parent) {}

// Settings equal to the current ones change nothing and announce nothing.
void EditorDocument::SetSettings(const SettingsTexts &settings) {
  if (settings == settings_) return;
  settings_ = settings;
  emit SettingsChanged();
}

// Always announced, even when the rows are the same.
void EditorDocument::SetRows(std::vector<FieldRow> rows) {
  rows_ = std::move(rows);
  emit RowsReset();
}

// at() throws for a row out of range before anything is announced.
void EditorDocument::SetRow(int row, const FieldRow &values) {
  rows_.at(size_t(row)) = values;
  emit RowChanged(row);
}

void EditorDocument::AppendRow(const FieldRow &values) {
  rows_.push_back(values);
  emit RowAppended(RowCount() - 1);
}

// The position is clamped: -3 inserts at 0, and a row past the end appends. The clamped position
// is the one announced.
void EditorDocument::InsertRow(int row, const FieldRow &values) {
  const int at = std::clamp(row, 0, RowCount());
  rows_.insert(rows_.begin() + at, values);
  emit RowInserted(at);
}

// A row out of range is ignored without a signal, unlike SetRow and SwapRows.
void EditorDocument::RemoveRow(int row) {
  if (row < 0 || row >= RowCount()) return;
  rows_.erase(rows_.begin() + row);
  emit RowRemoved(row);
}

// at() throws for either row out of range. A row swapped with itself is still announced.
void EditorDocument::SwapRows(int row, int other) {
  std::swap(rows_.at(size_t(row)), rows_.at(size_t(other)));
  emit RowsSwapped(row, other);
}

// The stored measure is applied again after Reset, so the new layout measures labels as the old
// one did.
void EditorDocument::ResetLayout() {
  layout_.Reset();
  layout_.SetLabelSizer(sizer_);
  emit LayoutReplaced();
}

void EditorDocument::ReplaceLayout(LayoutModel layout) {
  // The layout keeps the label measure it was built with: Open builds it with
  // LabelSizer(), and measuring every label again would double its work.
  layout_ = std::move(layout);
  emit LayoutReplaced();
}

// No signal: labels already on the surface keep their sizes until a later change.
void EditorDocument::SetLabelSizer(LayoutModel::LabelSizer sizer) {
  sizer_ = std::move(sizer);
  layout_.SetLabelSizer(sizer_);
}

// The model's change comes first, so a throw leaves no signal. The id returned is the one the
// model assigned.
int32_t EditorDocument::AddObject(ObjectKind kind, int32_t container, int32_t left, int32_t top) {
  const int32_t id = layout_.Add(kind, container, left, top);
  emit ObjectAdded(id);
  return id;
}

int32_t EditorDocument::AddTab(int32_t pageOrTabGroup) {
  const int32_t id = layout_.AddTab(pageOrTabGroup);
  emit ObjectAdded(id);
  return id;
}

void EditorDocument::MoveObject(int32_t id, int32_t left, int32_t top) {
  layout_.Move(id, left, top);
  emit GeometryChanged(id);
}

void EditorDocument::ResizeObject(int32_t id, int32_t width, int32_t height) {
  layout_.Resize(id, width, height);
  emit GeometryChanged(id);
}

void EditorDocument::SetSurfaceSize(int32_t width, int32_t height) {
  layout_.SetSurfaceSize(width, height);
  emit SurfaceSizeChanged();
}

void EditorDocument::SetProperties(int32_t id, const ObjectProperties &properties,
                                   const std::optional<std::string> &text) {
  layout_.SetProperties(id, properties, text);
  emit PropertiesChanged(id);
}

void EditorDocument::Reparent(int32_t id, int32_t container, int32_t left, int32_t top,
                              std::optional<size_t> position) {
  layout_.Reparent(id, container, left, top, position);
  emit Reparented(id);
}

// The removed ids are both announced and returned to the caller.
std::vector<int32_t> EditorDocument::RemoveObject(int32_t id) {
  std::vector<int32_t> gone = layout_.Remove(id);
  emit ObjectRemoved(id, gone);
  return gone;
}

// The subtree's first object is the one announced.
void EditorDocument::Insert(const LayoutSubtree &subtree) {
  layout_.Insert(subtree);
  emit ObjectAdded(subtree.objects.front().id);
}

// The next object id is no part of what any view shows: nothing is announced.
void EditorDocument::SetNextObjectId(int32_t next) { layout_.SetNextObjectId(next); }

// A path equal to the current one is not announced.
void EditorDocument::SetFileName(const QString &path) {
  if (path == fileName_) return;
  fileName_ = path;
  emit FileNameChanged();
}

// Only a real change is announced, so following the undo stack's clean state does not repeat
// signals.
void EditorDocument::SetModified(bool modified) {
  if (modified == modified_) return;
  modified_ = modified;
  emit ModifiedChanged(modified);
}

}  // namespace murel::editor
