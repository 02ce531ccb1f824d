#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "display/Animatable.h"
#include "platform/Scheduler.h"

namespace vomp::display {

// Members that run together (parallel: done when the last is done) or one
// after another (series: the time left over by one starts the next). The end
// callback runs once.
class Timeline : public Animatable {
 public:
  enum class Mode { Parallel, Series };
  using Members = std::vector<std::shared_ptr<Animatable>>;

  static std::shared_ptr<Timeline> parallel(Members members = {}) {
    return std::shared_ptr<Timeline>(new Timeline(Mode::Parallel, std::move(members)));
  }
  static std::shared_ptr<Timeline> series(Members members = {}) {
    return std::shared_ptr<Timeline>(new Timeline(Mode::Series, std::move(members)));
  }

  Timeline& add(std::shared_ptr<Animatable> member);
  Timeline& onComplete(std::function<void()> cb);
  Mode mode() const { return mode_; }

  double advanceTime(double dt) override;
  bool isComplete() const override { return complete_; }
  void stop(bool complete = false) override;

 private:
  Timeline(Mode m, Members members) : mode_(m), members_(std::move(members)) {}
  void finish();
  Mode mode_;
  Members members_;
  std::size_t current_ = 0;
  bool complete_ = false;
  std::function<void()> onComplete_;
};

// Calls a function once its time has passed, unless cancelled through its handle first.
class DelayedCall : public Animatable {
 public:
  DelayedCall(double seconds, std::function<void()> fn,
              std::shared_ptr<platform::CallHandle::State> state)
      : left_(seconds), fn_(std::move(fn)), state_(std::move(state)) {}
  double advanceTime(double dt) override;
  bool isComplete() const override { return done_ || (state_ && state_->cancelled); }
  void stop(bool complete = false) override;

 private:
  double left_;
  std::function<void()> fn_;
  std::shared_ptr<platform::CallHandle::State> state_;
  bool done_ = false;
};

}  // namespace vomp::display
