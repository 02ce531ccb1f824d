/*
 * Runs delayed calls and frame callbacks on one io_context. A delayed call has a timer of its own,
 * kept alive by its handler, so it can still fire after the scheduler is gone. Frame listeners
 * share one FrameState, whose handler holds only a weak pointer and so ends with the scheduler.
 */
#include "platform/AsioScheduler.h"

#include <boost/asio/steady_timer.hpp>
#include <cmath>
#include <vector>

namespace vomp::platform {

struct AsioScheduler::FrameState : std::enable_shared_from_this<FrameState> {
  explicit FrameState(boost::asio::io_context& io) : timer(io) {}
  struct Listener {
    std::shared_ptr<CallHandle::State> state;
    FrameFn fn;
  };
  boost::asio::steady_timer timer;
  std::vector<Listener> listeners;
  bool running = false;
  std::chrono::steady_clock::time_point last;

  void start() {
    if (running) return;
    running = true;
    last = std::chrono::steady_clock::now();
    schedule();
  }
  void schedule() {
    timer.expires_at(last + std::chrono::microseconds(16667));
    std::weak_ptr<FrameState> weak = shared_from_this();
    timer.async_wait([weak](const boost::system::error_code& ec) {
      auto self = weak.lock();
      if (!self || ec) return;
      self->tick();
    });
  }
  void tick() {
    const auto now = std::chrono::steady_clock::now();
    // The measured time in seconds, not a fixed step: a tick 40 ms after the last passes 0.04, and
    // missed frames are not made up.
    const double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    // A callback may call onFrame and so grow listeners, which would break a loop over the vector
    // itself. The new listener gets its first call on the next tick; one cancelled during this
    // tick is skipped, as the copies share its state.
    auto snapshot = listeners;
    for (auto& l : snapshot)
      if (!l.state->cancelled) l.fn(dt);
    std::erase_if(listeners, [](const Listener& l) { return l.state->cancelled; });
    if (listeners.empty()) {
      running = false;
      return;
    }
    schedule();
  }
};

AsioScheduler::AsioScheduler(boost::asio::io_context& io)
    : io_(io), frames_(std::make_shared<FrameState>(io)) {}

AsioScheduler::~AsioScheduler() {
  frames_->timer.cancel();
}

CallHandle AsioScheduler::delayedCall(double seconds, Fn fn) {
  auto state = std::make_shared<CallHandle::State>();
  auto timer = std::make_shared<boost::asio::steady_timer>(io_);
  // NaN, infinite and negative delays become 0, which still waits for the loop.
  const double s = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  timer->expires_after(std::chrono::microseconds(static_cast<std::int64_t>(std::llround(s * 1e6))));
  timer->async_wait([timer, state, fn = std::move(fn)](const boost::system::error_code& ec) {
    if (ec || state->cancelled) return;
    state->fired = true;
    fn();
  });
  return CallHandle(state);
}

CallHandle AsioScheduler::onFrame(FrameFn fn) {
  auto state = std::make_shared<CallHandle::State>();
  frames_->listeners.push_back(FrameState::Listener{state, std::move(fn)});
  frames_->start();
  return CallHandle(state);
}

}  // namespace vomp::platform
