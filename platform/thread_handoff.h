#pragma once
// Hand-overs between threads that go through Qt. QThread::wait() and the event queue
// order a worker's writes before the reads of the thread that waited for it or received
// its event, but Qt orders them with its own futex-based mutexes; in a ThreadSanitizer
// build (MUREL_TSAN) those are invisible, because the distribution's Qt is not built with
// it, and every result handed back would be reported as racing with its reader. The
// worker marks the end of its writes with HandOver(p); the receiving thread marks the
// start of its reads with TakeOver(p), after the wait or in the posted call. In any other
// build both are empty.
#include <QMetaObject>
#include <QObject>
#include <memory>
#include <utility>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace murel::platform {

inline void HandOver([[maybe_unused]] const void *p) {
#if defined(__SANITIZE_THREAD__)
  __tsan_release(const_cast<void *>(p));
#endif
}

inline void TakeOver([[maybe_unused]] const void *p) {
#if defined(__SANITIZE_THREAD__)
  __tsan_acquire(const_cast<void *>(p));
#endif
}

// Runs call on the thread of target through its event loop (Qt::QueuedConnection), with
// everything this thread wrote before handed over to it.
template <typename Call>
void PostTo(QObject *target, Call &&call) {
  auto mark = std::make_shared<char>();
  HandOver(mark.get());
  QMetaObject::invokeMethod(
      target,
      [mark, call = std::forward<Call>(call)]() mutable {
        TakeOver(mark.get());
        call();
      },
      Qt::QueuedConnection);
}

}  // namespace murel::platform
