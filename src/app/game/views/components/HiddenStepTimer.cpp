#include "app/game/views/components/HiddenStepTimer.h"

#include <cmath>

namespace vomp::app {

void HiddenStepTimer::start(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  seconds_ = seconds;
  // The handle cancels the call when the timer goes, so the callback never outlives it.
  call_ = scheduler_->delayedCall(seconds, [this] { dispatchEventWith(TIMER_END); });
}

}  // namespace vomp::app
