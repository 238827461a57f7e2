// Calls posted from worker threads to a window's thread, and child processes started while
// other threads run. Under ThreadSanitizer (scripts/test tsan) these also show that what
// goes through Qt's event queue and QProcess's start leaves no report.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/thread_handoff.h"

namespace {

using murel::platform::PostTo;

template <typename Done>
bool SpinUntil(Done done, int ms = 20000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) return false;
    // Posted calls taken straight from the queue, without the wake-up that the event loop
    // reads when it sleeps (as in a nested loop or a busy window).
    QCoreApplication::sendPostedEvents();
  }
  return true;
}

TEST(ThreadHandOver, APostedCallRunsOnTheTargetsThreadAndSeesWhatItsThreadWrote) {
  QObject target;
  constexpr int kWorkers = 2, kPosts = 150;
  std::vector<int> seen;  // only the target's thread touches it
  bool wrongThread = false;
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&target, &seen, &wrongThread, w] {
      for (int i = 0; i < kPosts; ++i) {
        // Written here, read there, with nothing but the posting between.
        auto rows = std::make_shared<std::vector<int>>();
        for (int k = 0; k <= i % 7; ++k) rows->push_back(w * 1000 + i);
        PostTo(&target, [&seen, &wrongThread, rows, main = target.thread()] {
          if (QThread::currentThread() != main) wrongThread = true;
          seen.insert(seen.end(), rows->begin(), rows->end());
        });
      }
    });
  }
  size_t expected = 0;
  for (int i = 0; i < kPosts; ++i) expected += size_t(i % 7 + 1);
  expected *= kWorkers;
  EXPECT_TRUE(SpinUntil([&] { return seen.size() == expected; }));
  for (std::thread &t : workers) t.join();
  QCoreApplication::processEvents();
  EXPECT_EQ(seen.size(), expected);
  EXPECT_FALSE(wrongThread);
  // Each worker's calls arrive in the order it posted them.
  for (int w = 0; w < kWorkers; ++w) {
    int last = -1;
    for (int v : seen)
      if (v / 1000 == w) {
        EXPECT_GE(v % 1000, last);
        last = v % 1000;
      }
  }
}

TEST(ThreadHandOver, ACallWhoseTargetWentFirstIsDroppedAndFreed) {
  auto held = std::make_shared<int>(7);
  bool ran = false;
  {
    auto target = std::make_unique<QObject>();
    std::thread worker([&] { PostTo(target.get(), [held, &ran] { ran = *held == 7; }); });
    worker.join();
    EXPECT_EQ(held.use_count(), 2);  // the call waits in the queue
  }
  QCoreApplication::processEvents();
  EXPECT_FALSE(ran);
  EXPECT_EQ(held.use_count(), 1);
}

// One program run; answers its output and exit code.
struct ProgramRun {
  bool started = false;
  QByteArray output;
  int exitCode = -1;
};

ProgramRun RunProgram(const QString &program, const QStringList &arguments) {
  QProcess process;
  process.start(program, arguments);
  ProgramRun run;
  run.started = process.waitForStarted(10000);
  if (!run.started) return run;
  process.waitForFinished(10000);
  run.output = process.readAllStandardOutput();
  run.exitCode = process.exitCode();
  return run;
}

TEST(ChildProcesses, StartWhileAnotherThreadWaitsAndNewThreadsFollow) {
  std::mutex mutex;
  std::condition_variable wake;
  bool done = false;
  int count = 0;
  std::thread waiter([&] {
    std::unique_lock lock(mutex);
    wake.wait(lock, [&] { return done; });
    ++count;
  });
  for (int i = 0; i < 3; ++i) {
    const ProgramRun run = RunProgram(QStringLiteral("/bin/sh"),
                               {QStringLiteral("-c"), QStringLiteral("echo started; exit 3")});
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.output, "started\n");
    EXPECT_EQ(run.exitCode, 3);
    // A thread started after a child process: the parent's threads and locks are as they were.
    std::thread after([&] {
      std::lock_guard lock(mutex);
      ++count;
    });
    after.join();
  }
  EXPECT_FALSE(RunProgram(QStringLiteral("/nonexistent/program"), {}).started);
  {
    std::lock_guard lock(mutex);
    done = true;
  }
  wake.notify_all();
  waiter.join();
  EXPECT_EQ(count, 4);
}

}  // namespace
