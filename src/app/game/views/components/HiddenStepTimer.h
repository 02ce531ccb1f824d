#pragma once

#include <string>

#include "display/Event.h"
#include "platform/Scheduler.h"

namespace vomp::app {

// The local player's step timer. It is never drawn, so it runs on the scheduler alone; at its
// end it raises "animated_timer_end", the event the seats' turn timers raise at the end of their
// green phase.
class HiddenStepTimer : public display::EventDispatcher {
 public:
  static constexpr const char* TIMER_END = "animated_timer_end";

  explicit HiddenStepTimer(platform::Scheduler& scheduler) : scheduler_(&scheduler) {}

  // Starts from zero; a running timer starts over.
  void start(double seconds);
  // Stops without an end event.
  void astop() { call_.cancel(); }
  void stop() { astop(); }
  bool running() const { return call_.pending(); }
  double seconds() const { return seconds_; }

  // The step the timer runs for; only recorded.
  std::string step;

 private:
  platform::Scheduler* scheduler_;
  platform::CallHandle call_;
  double seconds_ = 0;
};

}  // namespace vomp::app
