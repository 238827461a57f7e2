#pragma once
// The project the editor works on, without any widget: the global settings, the column
// definitions, the layout (with its object table and next object id), the file it was
// read from or saved to, and whether it holds changes not yet saved. Every change goes
// through a call of this class, which makes it and announces it; the field list, the
// design surface, the outline and the dialogs follow the announcements and never change
// the project themselves. The undo commands change the document only.
#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "editor/project_file.h"
#include "editor/surface/layout_model.h"

namespace murel::editor {

// The global settings as they were typed: the texts kept exactly (a character the
// configuration file cannot hold is refused when saving, not changed on the way), the
// text qualifier as the position of its entry.
struct SettingsTexts {
  // The positions of the texts.
  enum Text { kSeparator, kGridSize, kDataFile, kPictureDir, kMailDomain, kFullSearch, kStatusbar };
  static constexpr size_t kTexts = 7;

  std::vector<QString> texts = std::vector<QString>(kTexts);
  int qualifier = -1;
  bool minimize = false;
  bool ignoreLine = false;
  TextEncoding encoding = TextEncoding::Automatic;  // of the data file

  bool operator==(const SettingsTexts &) const = default;
};

// Between the typed and the stored form. A qualifier text that is none of the entries
// selects "{none}"; a qualifier position of none reads as "{none}".
SettingsTexts TextsOf(const ProjectSettings &settings);
ProjectSettings SettingsOf(const SettingsTexts &texts);

class EditorDocument : public QObject {
  Q_OBJECT

 public:
  explicit EditorDocument(QObject *parent = nullptr);

  const LayoutModel &Layout() const { return layout_; }

  // --- Global settings -----------------------------------------------------------------
  const SettingsTexts &Settings() const { return settings_; }
  // The settings in the form a configuration file stores them.
  ProjectSettings StoredSettings() const { return SettingsOf(settings_); }
  void SetSettings(const SettingsTexts &settings);

  // --- Column definitions --------------------------------------------------------------
  // Rows named FIELD1, FIELD2, ... by position, whatever is inserted or removed.
  const std::vector<FieldRow> &Rows() const { return rows_; }
  int RowCount() const { return int(rows_.size()); }
  const FieldRow &Row(int row) const { return rows_.at(size_t(row)); }
  void SetRows(std::vector<FieldRow> rows);
  void SetRow(int row, const FieldRow &values);
  // A new row at the end.
  void AppendRow(const FieldRow &values);
  // A row put back at its place (undo of a removal).
  void InsertRow(int row, const FieldRow &values);
  void RemoveRow(int row);
  void SwapRows(int row, int other);

  // --- The whole layout ----------------------------------------------------------------
  // The layout of a new project, or one read from a file; announced as LayoutReplaced.
  // The label measure stays.
  void ResetLayout();
  void ReplaceLayout(LayoutModel layout);
  // How labels are measured (the surface measures them in the card font).
  void SetLabelSizer(LayoutModel::LabelSizer sizer);
  const LayoutModel::LabelSizer &LabelSizer() const { return sizer_; }

  // --- Changes of the layout, each announced -------------------------------------------
  // As the LayoutModel calls of the same names; a change refused by the model throws and
  // announces nothing.
  int32_t AddObject(ObjectKind kind, int32_t container, int32_t left, int32_t top);
  int32_t AddTab(int32_t pageOrTabGroup);
  void MoveObject(int32_t id, int32_t left, int32_t top);
  void ResizeObject(int32_t id, int32_t width, int32_t height);
  void SetSurfaceSize(int32_t width, int32_t height);
  void SetProperties(int32_t id, const ObjectProperties &properties,
                     const std::optional<std::string> &text = std::nullopt);
  void Reparent(int32_t id, int32_t container, int32_t left, int32_t top,
                std::optional<size_t> position = std::nullopt);
  std::vector<int32_t> RemoveObject(int32_t id);
  void Insert(const LayoutSubtree &subtree);
  void SetNextObjectId(int32_t next);

  // --- File and state ------------------------------------------------------------------
  // The file opened or last saved, as an absolute path; empty for a new project.
  const QString &FileName() const { return fileName_; }
  void SetFileName(const QString &path);
  // Whether the project holds changes that are not saved. The undo stack's clean state
  // sets it.
  bool Modified() const { return modified_; }
  void SetModified(bool modified);

 signals:
  void SettingsChanged();
  // The rows: all of them replaced, one changed, appended, put back, removed, or two
  // exchanged.
  void RowsReset();
  void RowChanged(int row);
  void RowAppended(int row);
  void RowInserted(int row);
  void RowRemoved(int row);
  void RowsSwapped(int row, int other);
  // The whole layout is another (new project, Open): every view draws it anew.
  void LayoutReplaced();
  // An object was added (a tab group with its first page) or put back with everything
  // inside it.
  void ObjectAdded(int32_t id);
  // An object moved or changed its size inside its container (a tab group's pages with it).
  void GeometryChanged(int32_t id);
  // The size of the design surface, which is the size of the card.
  void SurfaceSizeChanged();
  // An object's table entry and display text.
  void PropertiesChanged(int32_t id);
  // An object moved into another container.
  void Reparented(int32_t id);
  // An object was removed with everything inside it; gone lists every removed id, the
  // object first. The model no longer holds them.
  void ObjectRemoved(int32_t id, const std::vector<int32_t> &gone);
  void FileNameChanged();
  void ModifiedChanged(bool modified);

 private:
  SettingsTexts settings_ = TextsOf(StartSettings());
  std::vector<FieldRow> rows_;
  LayoutModel layout_;
  LayoutModel::LabelSizer sizer_;
  QString fileName_;
  bool modified_ = false;
};

}  // namespace murel::editor
