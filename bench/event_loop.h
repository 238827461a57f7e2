#pragma once
// Event-loop helpers of the widget benchmarks: running the loop for a while or until a
// condition holds, and measuring the longest time the loop was kept from running.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace murel::bench {

// The largest gap between the ticks of a 5 ms timer while it runs.
class StallMeter {
 public:
  StallMeter() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
  }
  void Start() {
    worst_ = 0;
    clock_.start();
    last_ = 0;
    timer_.start();
  }
  // The largest gap in ms beyond the timer's own interval.
  double Stop() {
    Tick();
    timer_.stop();
    return std::max<double>(0, double(worst_) / 1e6 - 5.0);
  }

 private:
  void Tick() {
    const qint64 now = clock_.nsecsElapsed();
    worst_ = std::max(worst_, now - last_);
    last_ = now;
  }
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 last_ = 0;
  qint64 worst_ = 0;
};

// Runs the event loop for ms milliseconds.
inline void Spin(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Runs the event loop until done() holds, checking every millisecond.
inline void SpinUntil(const std::function<bool()> &done) {
  QEventLoop loop;
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, [&] {
    if (done()) loop.quit();
  });
  check.start(1);
  if (!done()) loop.exec();
}

}  // namespace murel::bench
