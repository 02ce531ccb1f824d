#include "platform/Timer.h"

namespace vomp::platform {

void Timer::start() {
  if (running()) return;
  arm();
}

void Timer::stop() {
  handle_.cancel();
}

void Timer::reset() {
  stop();
  count_ = 0;
}

void Timer::arm() {
  handle_ = scheduler_->delayedCall(delayMs_ / 1000.0, [this] {
    ++count_;
    const bool last = repeatCount_ > 0 && count_ >= repeatCount_;
    if (!last) arm();
    // A tick callback may stop or reset the timer; it must not destroy it.
    if (onTick) onTick();
    if (last && onComplete) onComplete();
  });
}

}  // namespace vomp::platform
