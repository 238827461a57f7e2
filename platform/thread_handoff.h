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
#include <type_traits>
#include <utility>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
// In ThreadSanitizer's runtime, not in its header: leave out this thread's memory accesses
// (not its synchronisation) until the matching end.
extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();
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

namespace detail {

// Accesses of this thread that ThreadSanitizer leaves out: Qt's own copies of a posted call.
inline void IgnoreAccessesBegin() {
#if defined(__SANITIZE_THREAD__)
  __tsan_ignore_thread_begin();
#endif
}

inline void IgnoreAccessesEnd() {
#if defined(__SANITIZE_THREAD__)
  __tsan_ignore_thread_end();
#endif
}

// What Qt's event queue carries for PostTo: only the address of the call, which the
// receiving thread takes over before it reads or frees the call. Qt keeps this relay in
// memory of its own that the posting thread writes and the receiving thread reads, ordered
// by Qt's invisible mutex; those accesses are left out (see PostTo), so the address is the
// one thing read before the take-over. The call is freed with the relay when it never ran
// (its target went first).
template <typename Call>
class PostedCall {
 public:
  explicit PostedCall(Call *call) : call_(call) {}
  PostedCall(PostedCall &&other) noexcept : call_(std::exchange(other.call_, nullptr)) {}
  PostedCall(const PostedCall &) = delete;
  PostedCall &operator=(const PostedCall &) = delete;
  PostedCall &operator=(PostedCall &&) = delete;
  ~PostedCall() {
    if (!call_) return;
    TakeOver(call_);
    delete call_;
  }

  void operator()() {
    TakeOver(call_);
    (*call_)();
  }

 private:
  Call *call_;
};

}  // namespace detail

// Runs call on the thread of target through its event loop (Qt::QueuedConnection), with
// everything this thread wrote before handed over to it. Dropped when target goes first.
template <typename Call>
void PostTo(QObject *target, Call &&call) {
  using Stored = std::decay_t<Call>;
  auto *stored = new Stored(std::forward<Call>(call));
  HandOver(stored);
  detail::PostedCall<Stored> relay(stored);
  detail::IgnoreAccessesBegin();
  QMetaObject::invokeMethod(target, std::move(relay), Qt::QueuedConnection);
  detail::IgnoreAccessesEnd();
}

}  // namespace murel::platform
