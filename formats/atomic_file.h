#pragma once
// The one way the programs write a file: the bytes go to a temporary file in the target's
// folder, which is flushed to disk and then renamed over the target, so the target holds
// either its former content or the whole new one, never a part. An existing target's
// permissions are kept; a new file gets the usual 0666 less the umask.
#include <string>
#include <string_view>

namespace murel {

class AtomicFile {
 public:
  // Opens the temporary file beside path. Throws Error("Unable to write to <path>").
  explicit AtomicFile(std::string path);
  // Without Commit, the temporary file is removed and the target is left as it was.
  ~AtomicFile();
  AtomicFile(const AtomicFile &) = delete;
  AtomicFile &operator=(const AtomicFile &) = delete;

  // Appends bytes (buffered). Throws Error("Unable to write to <path>").
  void Write(std::string_view bytes);
  // Flushes, gives the file its permissions, syncs it and renames it over the target.
  // Throws Error("Unable to write to <path>"); the target then keeps its former content.
  void Commit();
  // Drops what was written; the target is left as it was.
  void Discard();

  const std::string &Path() const { return path_; }

 private:
  void Flush();
  [[noreturn]] void Fail();

  std::string path_;
  std::string temp_;
  std::string buffer_;
  int fd_ = -1;
};

// Writes bytes as the whole content of path, atomically (see AtomicFile).
void WriteFileAtomically(const std::string &path, std::string_view bytes);

}  // namespace murel
