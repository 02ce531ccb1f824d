/*
 * Advances groups of animatables and single delayed calls by elapsed time. Each advanceTime()
 * returns the part of the step it did not use, which is how a series passes time from one member
 * to the next. Both classes mark themselves complete before running their callback, so a callback
 * that calls back in finds a finished object.
 */
#include "display/Timeline.h"

#include <algorithm>
#include <cmath>

namespace vomp::display {

Timeline& Timeline::add(std::shared_ptr<Animatable> member) {
  if (member) members_.push_back(std::move(member));
  return *this;
}

Timeline& Timeline::onComplete(std::function<void()> cb) {
  onComplete_ = std::move(cb);
  return *this;
}

void Timeline::finish() {
  if (complete_) return;
  complete_ = true;
  if (onComplete_) {
    auto cb = std::move(onComplete_);
    onComplete_ = nullptr;
    cb();
  }
}

double Timeline::advanceTime(double dt) {
  if (complete_) return dt;
  if (mode_ == Mode::Parallel) {
    double leftover = dt;
    bool allDone = true;
    // A copy is walked because a member's callback may call add() and reallocate members_.
    auto snapshot = members_;
    for (auto& m : snapshot) {
      if (m->isComplete()) continue;
      // The slowest member decides the remainder: leftovers of 0.7 and 0.2 give 0.2.
      leftover = std::min(leftover, m->advanceTime(dt));
      if (!m->isComplete()) allDone = false;
    }
    if (!allDone) return 0;
    finish();
    return leftover;
  }
  double left = dt;
  while (current_ < members_.size()) {
    auto m = members_[current_];
    if (!m->isComplete()) {
      left = m->advanceTime(left);
      if (!m->isComplete()) return 0;
    }
    ++current_;
    if (complete_) return 0;  // stopped from inside a member's callback
  }
  finish();
  return left;
}

void Timeline::stop(bool complete) {
  if (complete_) return;
  if (complete) {
    auto snapshot = members_;
    // A series skips the members it has already played.
    for (std::size_t i = mode_ == Mode::Series ? current_ : 0; i < snapshot.size(); ++i)
      snapshot[i]->stop(true);
    current_ = members_.size();
    finish();
    return;
  }
  for (auto& m : members_) m->stop(false);
  complete_ = true;
}

double DelayedCall::advanceTime(double dt) {
  if (isComplete()) return dt;
  left_ -= std::isfinite(dt) && dt > 0 ? dt : 0;
  if (left_ > 1e-9) return 0;
  done_ = true;
  if (state_) state_->fired = true;
  if (fn_) {
    auto fn = std::move(fn_);
    fn_ = nullptr;
    fn();
  }
  // A call due in 0.3 seconds and given 0.5 returns 0.2.
  return std::max(0.0, -left_);
}

void DelayedCall::stop(bool complete) {
  if (isComplete()) return;
  done_ = true;
  if (complete && fn_) {
    auto fn = std::move(fn_);
    fn_ = nullptr;
    fn();
  }
}

}  // namespace vomp::display
