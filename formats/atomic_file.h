#pragma once
// The one way the programs write a file whole: the bytes go to a temporary file in the
// target's folder, are flushed to the disk, and the temporary file is renamed over the
// target, so a failed write leaves the old file as it was and no half file in its place.
// Network and FUSE file systems (a GVFS share, CIFS) may refuse permission changes or
// flushing; such refusals are no failure of the write itself.
#include <sys/types.h>

#include <string>
#include <string_view>

namespace murel {

// Writes bytes to path at once. An existing target keeps its permissions where the file
// system keeps them; a new file gets 0666 less the umask. A path that is a symbolic link
// stays a link: the file it points to gets the new content. On failure throws Error with
// "Unable to write to <path>", a line break and the system's reason (for example
// "Read-only file system"); the target is unchanged and no temporary file is left.
void WriteFileAtomically(const std::string &path, std::string_view bytes);

// The calls whose refusal depends on the file system; tests replace them to act as a share
// does. The plain WriteFileAtomically uses the system's own.
struct FileSystemCalls {
  int (*fchmod)(int fd, mode_t mode);
  int (*fsync)(int fd);
};
void WriteFileAtomically(const std::string &path, std::string_view bytes,
                         const FileSystemCalls &calls);

// The whole content of a regular file; false when it cannot be read.
bool ReadFileBytes(const std::string &path, std::string &bytes);

// Copies the file at source to target through WriteFileAtomically, so a copy that fails
// half way leaves an older target as it was. False (and the reason in reason, when given)
// when source cannot be read or target cannot be written.
bool CopyFileAtomically(const std::string &source, const std::string &target,
                        std::string *reason = nullptr);

}  // namespace murel
