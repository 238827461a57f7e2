#include "viewer/startup/local_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QScopeGuard>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "formats/atomic_file.h"
#include "formats/file_io.h"
#include "formats/error.h"

namespace murel::viewer {

namespace {

// Answers from the share, counted by the refreshing thread and watched by the caller.
struct Answers {
  std::mutex mutex;
  std::condition_variable changed;
  uint64_t count = 0;
  bool done = false;

  void Count() {
    {
      const std::lock_guard lock(mutex);
      ++count;
    }
    changed.notify_all();
  }
  void Done() {
    {
      const std::lock_guard lock(mutex);
      done = true;
    }
    changed.notify_all();
  }
};

// ---- The record beside a copy ----------------------------------------------------------

struct CopyRecord {
  platform::FileStamp source;  // the file the copy was taken from
  platform::FileStamp copy;    // the copy as the record was written
  TextEncoding setting = TextEncoding::Automatic;  // the setting it was made for
  bool decoded = false;        // its bytes are not the file's: the decoded text
};

QString RecordPath(const QString &local) { return local + QStringLiteral(".stamp"); }

std::string EncodingName(TextEncoding encoding) {
  return encoding == TextEncoding::Automatic ? "Automatic"
                                             : std::string(EncodingSetting(encoding));
}

void WriteRecord(const QString &local, const CopyRecord &record) {
  std::ostringstream out;
  const auto stamp = [&](const char *key, const platform::FileStamp &s) {
    out << key << ' ' << s.size << ' ' << s.seconds << ' ' << s.nanoseconds << '\n';
  };
  stamp("source", record.source);
  stamp("copy", record.copy);
  out << "setting " << EncodingName(record.setting) << '\n';
  out << "text " << (record.decoded ? "decoded" : "as-is") << '\n';
  try {
    WriteFileAtomically(QFile::encodeName(RecordPath(local)).toStdString(), out.str());
  } catch (const Error &) {
    // Without its record the copy is read by the setting, as a copy never decoded is.
  }
}

void RemoveRecord(const QString &local) {
  ::unlink(QFile::encodeName(RecordPath(local)).constData());
}

// The record of the copy at local, when it has one that still describes it.
std::optional<CopyRecord> ValidRecord(const QString &local) {
  std::string bytes;
  if (!ReadFileBytes(QFile::encodeName(RecordPath(local)).toStdString(), bytes)) return {};
  std::istringstream in(bytes);
  CopyRecord record;
  std::string key, setting, text;
  const auto stamp = [&](const char *name, platform::FileStamp &s) {
    return in >> key && key == name && in >> s.size >> s.seconds >> s.nanoseconds;
  };
  if (!stamp("source", record.source) || !stamp("copy", record.copy)) return {};
  if (!(in >> key >> setting) || key != "setting") return {};
  if (!(in >> key >> text) || key != "text") return {};
  record.setting = EncodingFromSetting(setting);
  if (EncodingName(record.setting) != setting || record.setting == TextEncoding::Windows1252)
    return {};
  if (text != "decoded" && text != "as-is") return {};
  record.decoded = text == "decoded";
  if (platform::StampOf(local) != record.copy) return {};
  return record;
}

// ---- Decoding a copy where it lies ---------------------------------------------------------

// The copy at local holds the bytes of the file it was taken from (and so its size and
// time): brings it into the form the setting (Automatic or UTF-8) reads, and records that.
// A failure leaves the copy as it is without a record (it is then read by the setting,
// only slower).
void DecodeCopy(const QString &local, TextEncoding setting, const std::function<void()> &progress) {
  const QByteArray name = QFile::encodeName(local);
  const Descriptor input(::open(name.constData(), O_RDONLY | O_CLOEXEC));
  const int in = input.get();
  if (in < 0) return;
  const std::optional<platform::FileStamp> copy = platform::StampOf(local);
  if (!copy) return;
  const platform::FileStamp &source = *copy;
  CopyRecord record{source, source, setting, false};

  // As the loader decides: a byte order mark is UTF-8 for either setting; under Automatic
  // a file whose head cannot be UTF-8 is read as it is, and a file that turns out not to
  // be UTF-8 further on too.
  char head[64 * 1024];
  const ssize_t got = ::pread(in, head, sizeof head, 0);
  const std::string_view start(head, got > 0 ? size_t(got) : 0);
  const bool mark = start.starts_with(kUtf8ByteOrderMark);
  const bool strict = setting == TextEncoding::Automatic && !mark;
  if (strict && !CheckUtf8(start, int64_t(start.size()) < copy->size).valid) {
    WriteRecord(local, record);
    return;
  }
  QByteArray tempName = name + ".XXXXXX";
  Descriptor output(::mkostemp(tempName.data(), O_CLOEXEC));
  const int out = output.get();
  if (out < 0) return;
  bool placed = false;
  const auto removeTemp = qScopeGuard([&] {
    if (!placed) ::unlink(tempName.constData());
  });
  const Utf8FileDecoding decoding = DecodeUtf8File(in, out, strict, size_t(4) << 20, progress);
  if (!decoding.ok) return;
  const bool same = decoding.valid && !decoding.replaced && !decoding.multiByte &&
                    !decoding.byteOrderMark && int64_t(decoding.written) == copy->size;
  if (!decoding.valid || same) {
    // Not UTF-8 after all (Automatic), or plain ASCII: the bytes read as they are.
    WriteRecord(local, record);
    return;
  }
  struct stat old {};
  ::fchmod(out, ::fstat(in, &old) == 0 ? (old.st_mode & 07777) : 0644);
  const struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(source.seconds), long(source.nanoseconds)}};
  if (::futimens(out, times) != 0) return;
  if (!output.Close()) return;
  if (::rename(tempName.constData(), name.constData()) != 0) return;
  placed = true;
  const std::optional<platform::FileStamp> decoded = platform::StampOf(local);
  if (!decoded) return;
  record.copy = *decoded;
  record.decoded = true;
  WriteRecord(local, record);
}

void Refresh(const QString &remote, const QString &local, const platform::CopyRead &read,
             std::chrono::milliseconds retryPause, TextEncoding encoding, Answers &answers) {
  const std::optional<platform::FileStamp> remoteStamp = platform::StampOf(remote);
  answers.Count();
  if (!remoteStamp) return;  // missing, unreachable or not a regular file
  const std::function<void()> progress = [&answers] { answers.Count(); };
  const std::optional<CopyRecord> record = ValidRecord(local);
  const std::optional<platform::FileStamp> copied =
      record ? std::optional(record->source) : platform::StampOf(local);
  if (copied == remoteStamp) {
    if (record && record->setting == encoding) return;
    if (!record || !record->decoded) {
      // The copy holds the file's bytes: decoded where it lies when the setting wants it.
      if (encoding != TextEncoding::Windows1252) DecodeCopy(local, encoding, progress);
      return;
    }
    // Decoded for another setting: taken afresh.
  }

  // A new copy in place ends the old one's record.
  const auto copiedNow = [&](platform::CopyOutcome outcome) {
    RemoveRecord(local);
    if (outcome == platform::CopyOutcome::Copied && encoding != TextEncoding::Windows1252)
      DecodeCopy(local, encoding, progress);
  };
  platform::CopyOptions options{read, false};
  const platform::CopyOutcome first = platform::CopyFileKeepingTime(remote, local, options);
  if (first == platform::CopyOutcome::Copied) copiedNow(first);
  if (first != platform::CopyOutcome::Unstable) return;
  std::this_thread::sleep_for(retryPause);
  answers.Count();
  options.keepUnstable = !platform::FileExists(local);
  const platform::CopyOutcome second = platform::CopyFileKeepingTime(remote, local, options);
  if (second == platform::CopyOutcome::Copied || options.keepUnstable) copiedNow(second);
}

}  // namespace

std::optional<platform::FileStamp> CopiedStamp(const QString &local) {
  if (const std::optional<CopyRecord> record = ValidRecord(local)) return record->source;
  return platform::StampOf(local);
}

TextEncoding CopyEncoding(const QString &local, TextEncoding setting) {
  if (setting == TextEncoding::Windows1252) return setting;
  const std::optional<CopyRecord> record = ValidRecord(local);
  if (record && (record->decoded || record->setting == setting)) return TextEncoding::Windows1252;
  return setting;
}

bool RefreshLocalCopy(const QString &remote, const QString &local, const platform::CopyRead &read,
                      std::chrono::milliseconds retryPause, const CopyWatch &watch,
                      TextEncoding encoding) {
  auto answers = std::make_shared<Answers>();
  // Every block read is an answer of the share.
  platform::CopyRead counted = [answers, read](int fd, char *buffer, size_t size) {
    const int64_t n = read ? read(fd, buffer, size) : ReadSome(fd, buffer, size);
    answers->Count();
    return n;
  };
  std::thread worker([answers, remote, local, counted, retryPause, encoding] {
    Refresh(remote, local, counted, retryPause, encoding, *answers);
    answers->Done();
  });

  using Clock = std::chrono::steady_clock;
  std::unique_lock lock(answers->mutex);
  uint64_t seen = answers->count;
  Clock::time_point lastAnswer = Clock::now();
  std::chrono::seconds reported{0};
  bool gaveUp = false;
  while (!answers->done) {
    answers->changed.wait_for(lock, std::chrono::milliseconds(100));
    const Clock::time_point now = Clock::now();
    if (answers->count != seen) {
      seen = answers->count;
      lastAnswer = now;
      reported = std::chrono::seconds{0};
      continue;
    }
    if (answers->done) break;
    const auto waited = now - lastAnswer;
    if (waited >= watch.stallLimit || (watch.cancel && watch.cancel->load())) {
      gaveUp = true;
      break;
    }
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(waited);
    if (watch.waiting && seconds > reported) {
      reported = seconds;
      lock.unlock();
      watch.waiting(seconds);
      lock.lock();
    }
  }
  lock.unlock();
  if (gaveUp) {
    // Blocked in the file system: it holds only its own copies and ends when the share
    // answers, or with the program.
    worker.detach();
    return false;
  }
  worker.join();
  return true;
}

}  // namespace murel::viewer
