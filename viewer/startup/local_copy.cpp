#include "viewer/startup/local_copy.h"

#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>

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

int64_t SystemRead(int fd, char *buffer, size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd, buffer, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

void Refresh(const QString &remote, const QString &local, const platform::CopyRead &read,
             std::chrono::milliseconds retryPause, Answers &answers) {
  const std::optional<platform::FileStamp> remoteStamp = platform::StampOf(remote);
  answers.Count();
  if (!remoteStamp) return;  // missing, unreachable or not a regular file
  if (platform::StampOf(local) == remoteStamp) return;

  platform::CopyOptions options{read, false};
  if (platform::CopyFileKeepingTime(remote, local, options) != platform::CopyOutcome::Unstable)
    return;
  std::this_thread::sleep_for(retryPause);
  answers.Count();
  options.keepUnstable = !platform::FileExists(local);
  platform::CopyFileKeepingTime(remote, local, options);
}

}  // namespace

bool RefreshLocalCopy(const QString &remote, const QString &local, const platform::CopyRead &read,
                      std::chrono::milliseconds retryPause, const CopyWatch &watch) {
  auto answers = std::make_shared<Answers>();
  // Every block read is an answer of the share.
  platform::CopyRead counted = [answers, read](int fd, char *buffer, size_t size) {
    const int64_t n = read ? read(fd, buffer, size) : SystemRead(fd, buffer, size);
    answers->Count();
    return n;
  };
  std::thread worker([answers, remote, local, counted, retryPause] {
    Refresh(remote, local, counted, retryPause, *answers);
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
