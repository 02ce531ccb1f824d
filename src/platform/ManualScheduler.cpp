/*
 * Runs delayed calls and frame listeners against a clock that moves only inside advance. Each
 * shares a cancelled flag with the handle it returned, and cancelled entries stay stored until a
 * later pass drops them. advance keeps picking the earlier of the next call and the next frame, a
 * call first on a tie.
 */
#include "platform/ManualScheduler.h"

#include <cmath>

namespace vomp::platform {

namespace {
constexpr std::int64_t kFrameUs = 16667;
}

CallHandle ManualScheduler::delayedCall(double seconds, Fn fn) {
  auto state = std::make_shared<CallHandle::State>();
  const double s = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  const std::int64_t due = clock_.us_ + static_cast<std::int64_t>(std::llround(s * 1e6));
  queue_.emplace(std::make_pair(due, seq_++), Entry{state, std::move(fn)});
  return CallHandle(state);
}

CallHandle ManualScheduler::onFrame(FrameFn fn) {
  auto state = std::make_shared<CallHandle::State>();
  // Frames count from now: a first listener must not replay (or rewind to) the
  // frames of a time when nobody listened.
  std::erase_if(frames_, [](const Frame& f) { return f.state->cancelled; });
  if (frames_.empty()) lastFrameUs_ = clock_.us_;
  frames_.push_back(Frame{state, std::move(fn)});
  return CallHandle(state);
}

std::size_t ManualScheduler::pendingCount() const {
  std::size_t n = 0;
  for (const auto& [k, e] : queue_)
    if (!e.state->cancelled) ++n;
  return n;
}

void ManualScheduler::tickFrames() {
  const double dt = static_cast<double>(clock_.us_ - lastFrameUs_) / 1e6;
  lastFrameUs_ = clock_.us_;
  // Runs from a copy because a listener may add another, which changes frames_; the shared state
  // still shows a cancellation made earlier in this tick.
  auto snapshot = frames_;
  for (auto& f : snapshot)
    if (!f.state->cancelled) f.fn(dt);
  std::erase_if(frames_, [](const Frame& f) { return f.state->cancelled; });
}

void ManualScheduler::advance(std::int64_t ms) {
  const std::int64_t end = clock_.us_ + std::max<std::int64_t>(ms, 0) * 1000;
  while (true) {
    const std::int64_t nextFrame = frames_.empty() ? INT64_MAX : lastFrameUs_ + kFrameUs;
    auto it = queue_.begin();
    while (it != queue_.end() && it->second.state->cancelled) it = queue_.erase(it);
    const std::int64_t nextCall = it == queue_.end() ? INT64_MAX : it->first.first;
    if (nextCall <= end && nextCall <= nextFrame) {
      clock_.us_ = std::max(clock_.us_, nextCall);
      // Taken out of the queue before it runs, so a nested advance cannot fire it again.
      Entry e = std::move(it->second);
      queue_.erase(it);
      e.state->fired = true;
      e.fn();
      continue;
    }
    if (nextFrame <= end) {
      clock_.us_ = nextFrame;
      tickFrames();
      continue;
    }
    break;
  }
  clock_.us_ = end;
  // With a listener from time 0, advance(300) ticks up to 283339 us; the next frame, 300006, is
  // past the end, so this tick covers the last 16661 us.
  if (!frames_.empty() && lastFrameUs_ != end) tickFrames();
}

}  // namespace vomp::platform
