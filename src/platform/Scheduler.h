#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Clock.h"

namespace vomp::platform {

// Cancels its delayed call on cancel() or destruction. Move-only.
class CallHandle {
 public:
  struct State {
    bool cancelled = false;
    bool fired = false;
  };
  CallHandle() = default;
  explicit CallHandle(std::shared_ptr<State> s) : state_(std::move(s)) {}
  CallHandle(CallHandle&&) noexcept = default;
  CallHandle& operator=(CallHandle&& o) noexcept {
    if (this != &o) {
      cancel();
      state_ = std::move(o.state_);
    }
    return *this;
  }
  CallHandle(const CallHandle&) = delete;
  CallHandle& operator=(const CallHandle&) = delete;
  ~CallHandle() { cancel(); }

  void cancel() {
    if (state_) state_->cancelled = true;
    state_.reset();
  }
  // True while the call is waiting to fire.
  bool pending() const { return state_ && !state_->cancelled && !state_->fired; }
  // Lets the call live on without a handle (it can no longer be cancelled).
  void detach() { state_.reset(); }

 private:
  std::shared_ptr<State> state_;
};

// The only way to wait. One thread runs every callback.
class Scheduler {
 public:
  using Fn = std::function<void()>;
  using FrameFn = std::function<void(double /*dtSeconds*/)>;
  virtual ~Scheduler() = default;

  [[nodiscard]] virtual CallHandle delayedCall(double seconds, Fn fn) = 0;
  // Runs fn on a later turn of the loop; it cannot be cancelled.
  void post(Fn fn) { delayedCall(0, std::move(fn)).detach(); }
  // A frame tick (60 Hz) while the handle lives.
  [[nodiscard]] virtual CallHandle onFrame(FrameFn fn) = 0;
  virtual const Clock& clock() const = 0;
  std::int64_t nowMs() const { return clock().nowMs(); }
};

}  // namespace vomp::platform
