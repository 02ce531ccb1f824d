#pragma once

#include <functional>

#include "platform/Scheduler.h"

namespace vomp::platform {

// A repeating timer on the scheduler: `repeatCount` ticks of `delayMs` (0 means
// without end), a tick callback each time and a complete callback after the last.
class Timer {
 public:
  Timer(Scheduler& scheduler, double delayMs, int repeatCount = 0)
      : scheduler_(&scheduler), delayMs_(delayMs), repeatCount_(repeatCount) {}
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void start();
  void stop();
  void reset();  // stops and sets the count back to 0
  bool running() const { return handle_.pending(); }
  int currentCount() const { return count_; }
  double delay() const { return delayMs_; }
  void setDelay(double ms) { delayMs_ = ms; }
  int repeatCount() const { return repeatCount_; }
  void setRepeatCount(int n) { repeatCount_ = n; }

  std::function<void()> onTick;
  std::function<void()> onComplete;

 private:
  void arm();
  Scheduler* scheduler_;
  double delayMs_;
  int repeatCount_;
  int count_ = 0;
  CallHandle handle_;
};

}  // namespace vomp::platform
