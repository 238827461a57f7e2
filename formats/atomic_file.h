#pragma once
// The one way the programs write a file: the bytes go to a temporary file in the target's
// folder, are flushed to the disk, and the temporary file is renamed over the target, so
// the target holds either its former content or the whole new one, never a part, and no
// temporary file is left behind. Network and FUSE file systems (a GVFS share, CIFS) may
// refuse permission changes or flushing; such refusals are no failure of the write itself.
#include <sys/types.h>
#include <unistd.h>

#include <string>
#include <string_view>

namespace murel {

// rename() that fails with EEXIST where `to` exists (renameat2 with RENAME_NOREPLACE).
int RenameNoReplace(const char *from, const char *to);

// The calls whose refusal depends on the file system; tests replace them to act as a share
// does. SystemFileCalls() gives the system's own.
struct FileSystemCalls {
  int (*fchmod)(int fd, mode_t mode);
  int (*fsync)(int fd);
  // Only for files put in place where none is (CommitNew).
  int (*link)(const char *from, const char *to) = &::link;
  int (*renameNoReplace)(const char *from, const char *to) = &RenameNoReplace;
};
FileSystemCalls SystemFileCalls();

// A file written in pieces and put in place whole by Commit. An existing target keeps its
// permissions where the file system keeps them; a new file gets 0666 less the umask. A
// path that is a symbolic link stays a link: the file it points to gets the new content.
// Every failure throws Error with "Unable to write to <path>", a line break and the
// system's reason (for example "Read-only file system"); the target is then unchanged and
// the temporary file removed.
class AtomicFile {
 public:
  // Creates the temporary file beside the target.
  explicit AtomicFile(std::string path, const FileSystemCalls &calls = SystemFileCalls());
  // Without Commit, the temporary file is removed and the target is left as it was.
  ~AtomicFile();
  AtomicFile(const AtomicFile &) = delete;
  AtomicFile &operator=(const AtomicFile &) = delete;

  // Appends bytes (gathered into large writes).
  void Write(std::string_view bytes);
  // Flushes, gives the file its permissions, syncs it and renames it over the target.
  void Commit();
  // As Commit, but puts the file in place only where no file is: false (and the temporary
  // file removed) when the target exists, also when another writer put it there a moment
  // earlier; of writers committing to one new target at once exactly one gets true. Where
  // the file system has neither hard links nor a rename that refuses to replace (some FUSE
  // and network file systems), the target is created exclusively and the whole content
  // renamed over it: a reader may then find it empty for that moment.
  bool CommitNew();
  // Drops what was written; the target is left as it was.
  void Discard();

  const std::string &Path() const { return path_; }

 private:
  void WriteOut(std::string_view bytes);
  void Flush();
  // Syncs and closes the temporary file.
  void Close();
  [[noreturn]] void Fail(int error);

  std::string path_;    // as given, for messages
  std::string target_;  // the file the path finally names
  std::string temp_;
  std::string buffer_;
  FileSystemCalls calls_;
  int fd_ = -1;
};

// Writes bytes as the whole content of path at once (see AtomicFile).
void WriteFileAtomically(const std::string &path, std::string_view bytes,
                         const FileSystemCalls &calls = SystemFileCalls());

// Writes bytes as the whole content of a new file at path (see AtomicFile::CommitNew):
// false, and nothing written, when a file is there.
bool WriteNewFileAtomically(const std::string &path, std::string_view bytes,
                            const FileSystemCalls &calls = SystemFileCalls());

// Removes the file at path; one that is not there is no failure. Throws Error as the
// writes do ("Unable to write to <path>" and the reason).
void RemoveFile(const std::string &path);

// The whole content of a regular file; false when it cannot be read.
bool ReadFileBytes(const std::string &path, std::string &bytes);

// Copies the file at source to target through WriteFileAtomically, so a copy that fails
// half way leaves an older target as it was. False (and the reason in reason, when given)
// when source cannot be read or target cannot be written.
bool CopyFileAtomically(const std::string &source, const std::string &target,
                        std::string *reason = nullptr);

}  // namespace murel
