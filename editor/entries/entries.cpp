// Reading the entries of a design on a thread of its own.
#include "editor/entries/entries.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <exception>

#include "editor/project_file.h"
#include "formats/error.h"
#include "platform/files.h"
#include "platform/network_path.h"
#include "platform/pictures/file_lookup.h"
#include "platform/qt_text.h"
#include "platform/thread_handoff.h"
#include "platform/translations.h"

namespace murel::editor {

namespace {

// The status line's reasons for showing field numbers.
const char *const kNoDataFile =
    QT_TRANSLATE_NOOP("murel::editor::Entries", "Show Entry: no data file is named in Data Settings.");
// Each %1 takes request.named, the file as the settings spell it, not the resolved local path.
const char *const kBeingRead =
    QT_TRANSLATE_NOOP("murel::editor::Entries", "Show Entry: the data file %1 is being read.");
const char *const kNotMounted = QT_TRANSLATE_NOOP(
    "murel::editor::Entries", "Show Entry: the data file %1 is on a share not mounted here.");
const char *const kMissing =
    QT_TRANSLATE_NOOP("murel::editor::Entries", "Show Entry: the data file %1 does not exist.");
const char *const kNoEntries =
    QT_TRANSLATE_NOOP("murel::editor::Entries", "Show Entry: the data file %1 holds no entries.");
const char *const kUnreadable =
    QT_TRANSLATE_NOOP("murel::editor::Entries", "Show Entry: the data file %1 cannot be read (%2).");

// Uses the same context string as the QT_TRANSLATE_NOOP markings above, so the translations are
// found.
QString Tr(const char *text) { return QCoreApplication::translate("murel::editor::Entries", text); }

// A network path as a local one where its share is mounted.
QString Local(const QString &path) {
  // Only a path starting with "//" is a network path. When no mounted share maps it, the path
  // comes back unchanged, and ReadEntries then reports it as not mounted.
  if (!path.startsWith(u"//")) return path;
  return platform::LocalPathOfUniversal(path).value_or(path);
}

// A project without a file counts from the working folder; otherwise from the folder holding the
// project file.
QString ProjectFolder(const QString &projectFile) {
  return projectFile.isEmpty() ? QDir::currentPath() : QFileInfo(projectFile).absolutePath();
}

// Reads and prepares the lines of a request; on failure, says why in failure.
EntrySetPtr ReadEntries(const EntryRequest &request, QString &failure) {
  // A network path is still one when its share is not mounted on this computer.
  if (request.dataFile.startsWith(u"//")) {
    failure = Tr(kNotMounted).arg(request.named);
    return nullptr;
  }
  // Checked before any loading, so a missing file gets its own message rather than the unreadable
  // one.
  if (!platform::FileExists(request.dataFile)) {
    failure = Tr(kMissing).arg(request.named);
    return nullptr;
  }
  // Loading or preparing may throw a formats Error, whose text is translated, or any
  // std::exception. Both become the unreadable message with that text as %2, and the result is
  // null.
  try {
    auto set = std::make_shared<EntrySet>();
    set->separator = request.separator;
    set->lines = LineList::Load(platform::LocalFilePath(request.dataFile), LineList::Access::Read,
                                request.encoding);
    PrepareLines(set->lines, request.ignoreLine, set->separator, request.qualifier);
    // The prepared lines are what must not be empty, since a ShownEntry requires a non-empty set.
    if (set->lines.empty()) {
      failure = Tr(kNoEntries).arg(request.named);
      return nullptr;
    }
    return set;
  } catch (const Error &e) {
    failure = Tr(kUnreadable).arg(request.named, platform::TranslatedText(e.Text()));
  } catch (const std::exception &e) {
    failure = Tr(kUnreadable).arg(request.named, QString::fromLocal8Bit(e.what()));
  }
  return nullptr;
}

}  // namespace

// An empty setting gives an empty path and an absolute one is made local. A relative one joins the
// project folder: "export.txt" with project "/home/u/p.cfg" gives "/home/u/export.txt".
QString PathOfSetting(std::string_view setting, const QString &projectFile) {
  const QString path = platform::PathFromSetting(setting);
  if (path.isEmpty()) return {};
  if (QDir::isAbsolutePath(path)) return Local(path);
  return QDir(ProjectFolder(projectFile)).absoluteFilePath(path);
}

EntryRequest RequestOf(const ProjectSettings &settings, const QString &projectFile,
                       const QString &wizardSample) {
  EntryRequest request;
  // A named data file wins over the wizard sample. With neither, dataFile stays empty and Start
  // reports that no data file is named.
  if (!settings.dataFile.empty()) {
    request.dataFile = PathOfSetting(settings.dataFile, projectFile);
    request.named = platform::ToQString(settings.dataFile);
  } else if (!wizardSample.isEmpty()) {
    request.dataFile = wizardSample;
    request.named = wizardSample;
  }
  request.encoding = settings.encoding;
  request.ignoreLine = settings.ignoreLine;
  request.separator = SeparatorFromSetting(settings.separator);
  request.qualifier = settings.qualifier;
  return request;
}

platform::PictureSettings PicturesOf(const ProjectSettings &settings, const QString &projectFile) {
  QString folder = PathOfSetting(settings.pictureDir, projectFile);
  if (folder.isEmpty()) folder = ProjectFolder(projectFile);
  // The trailing slash lets a picture name be appended directly to the folder.
  if (!folder.endsWith(u'/')) folder += u'/';
  // The folder's existence is looked up once, here, and carried in the settings.
  const bool exists = !platform::DefaultFileLookup().FindDirectory(folder).isEmpty();
  // Unlike the picture folder, the default-picture folder stays empty when the project has no
  // file.
  return {folder, exists, projectFile.isEmpty() ? QString() : ProjectFolder(projectFile),
          [](const QString &path) { return platform::LocalPathOfUniversal(path); }};
}

EntryReader::EntryReader(QObject *parent) : QObject(parent) {
  reason_ = Tr(kNoDataFile);
}

EntryReader::~EntryReader() {
  if (thread_.joinable()) thread_.join();
}

void EntryReader::Read(const EntryRequest &request) {
  // requested_ keeps the first call from being skipped when its request equals the
  // default-constructed request_.
  if (requested_ && request == request_) return;
  request_ = request;
  requested_ = true;
  // Cleared at once, so Entries() is null from the moment a new request is made until it is
  // delivered.
  entries_.reset();
  // A thread stays joinable until Finished joins it, even after its work ends. A newer request
  // therefore waits, and only the last request made while waiting is read.
  if (thread_.joinable()) {
    waiting_ = true;  // started when the running reading ends
    reason_ = Tr(kBeingRead).arg(request_.named);
    emit EntriesChanged();
    return;
  }
  Start();
}

void EntryReader::Start() {
  // With no file named, no thread starts and the reason is set directly.
  if (request_.dataFile.isEmpty()) {
    reading_ = false;
    reason_ = Tr(kNoDataFile);
    emit EntriesChanged();
    return;
  }
  reading_ = true;
  reason_ = Tr(kBeingRead).arg(request_.named);
  // The thread ends before the reader: the destructor waits for it, and the call it posts
  // is dropped with the reader.
  thread_ = std::thread([this, request = request_] {
    QString failure;
    EntrySetPtr entries = ReadEntries(request, failure);
    // The request travels with its result, so Finished on the reader's thread can tell a stale
    // result from the newest.
    platform::PostTo(this, [this, request, entries = std::move(entries), failure] {
      Finished(request, entries, failure);
    });
  });
  emit EntriesChanged();
}

void EntryReader::Finished(const EntryRequest &request, EntrySetPtr entries,
                           const QString &failure) {
  // Joined first, so Start can assign a fresh thread to thread_.
  if (thread_.joinable()) thread_.join();
  if (waiting_) {
    waiting_ = false;
    // The newest request differs from the one just read: the result is dropped and the newest is
    // read. If the requests are equal again, the result is kept.
    if (!(request == request_)) {
      Start();
      return;
    }
  }
  if (!(request == request_)) return;
  reading_ = false;
  entries_ = std::move(entries);
  // The reason is empty on success; otherwise it is the failure text ReadEntries gave.
  reason_ = entries_ ? QString() : failure;
  emit EntriesChanged();
}

// Delivering the posted calls runs Finished, which may start the waiting request's thread. That is
// why the join repeats until no thread remains.
void EntryReader::WaitForReading() {
  while (thread_.joinable()) {
    thread_.join();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
  }
}

}  // namespace murel::editor
