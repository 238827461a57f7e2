#pragma once
// The entries the editor shows in a design: the data file the data settings name (or the
// sample the fields wizard read), read and prepared by the viewer's rules on a thread of
// its own, so that a large export never stops the window. Widget-free.
#include <QObject>
#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "formats/data_file.h"
#include "formats/text_encoding.h"
#include "platform/pictures/picture_files.h"

namespace murel::editor {

struct ProjectSettings;

// What to read and how its lines are prepared; equal requests read the same entries.
struct EntryRequest {
  QString dataFile;  // a local path; empty when the settings name none
  QString named;     // the file as the settings name it, for messages
  TextEncoding encoding = TextEncoding::Automatic;
  bool ignoreLine = false;
  std::string separator;  // as the separator setting gives it
  std::string qualifier;

  bool operator==(const EntryRequest &) const = default;
};

// Paths of the settings, as the viewer takes them: a backslash separates folders, a
// network path is read where its share is mounted, and a relative path counts from the
// project's folder (the working folder while the project has no file).
QString PathOfSetting(std::string_view setting, const QString &projectFile);

// The request for a project's settings: its data file, or, when it names none, the sample
// the fields wizard read (wizardSample; empty for none).
EntryRequest RequestOf(const ProjectSettings &settings, const QString &projectFile,
                       const QString &wizardSample);

// The entries of one reading, never changed once read; whoever shows them holds them.
struct EntrySet {
  LineList lines;
  std::string separator;
};
using EntrySetPtr = std::shared_ptr<const EntrySet>;

// One entry of a set, with where its pictures are found and the domain its mail buttons
// add: what a design shows in place of its field numbers.
struct ShownEntry {
  EntrySetPtr entries;  // never null, never empty
  size_t index = 0;
  platform::PictureSettings pictures;
  std::string mailDomain;

  std::string_view Line() const { return entries->lines[index]; }
  size_t Count() const { return entries->lines.size(); }
};

// The pictures of a project's settings: the picture folder (the project's folder when none
// is named), looked up once, and the project's folder for default pictures.
platform::PictureSettings PicturesOf(const ProjectSettings &settings, const QString &projectFile);

// The entries of the newest request, read on a thread of its own. A request made while
// another is read waits for it, and only the newest waiting one is read then.
class EntryReader : public QObject {
  Q_OBJECT

 public:
  explicit EntryReader(QObject *parent = nullptr);
  // Waits for a reading still running.
  ~EntryReader() override;

  // Reads the entries of request unless they are read or being read already.
  void Read(const EntryRequest &request);
  // The entries of the newest request once read; null while it is read, when it names no
  // file, or when the file cannot be read or holds no entries.
  const EntrySetPtr &Entries() const { return entries_; }
  bool Reading() const { return reading_; }
  // Why there are no entries (empty when there are): a short sentence for the status line.
  const QString &Reason() const { return reason_; }
  // Waits until the newest request is read and its entries are delivered (tests and
  // benchmarks).
  void WaitForReading();

 signals:
  // The entries, or the reason there are none, changed.
  void EntriesChanged();

 private:
  void Start();
  void Finished(const EntryRequest &request, EntrySetPtr entries, const QString &failure);

  EntryRequest request_;  // the newest
  bool requested_ = false;
  bool reading_ = false;
  bool waiting_ = false;  // a newer request waits for the thread
  std::thread thread_;
  EntrySetPtr entries_;
  QString reason_;
};

}  // namespace murel::editor
