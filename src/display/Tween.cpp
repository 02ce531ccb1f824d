/*
 * Interpolates values over time through getter and setter pairs. advanceTime() moves a clock that
 * sits below zero during a delay, captures the start values once it reaches zero, then applies the
 * eased ratio and either begins another cycle or completes. Named properties of a DisplayObject
 * are wrapped in the same accessor pairs, so one path serves both kinds. Callbacks may stop the
 * tween, so completion is checked again after onStart and onUpdate.
 */
#include "display/Tween.h"

#include <algorithm>
#include <cmath>

namespace vomp::display {

namespace {
// Frame times add up in floating point; a hair short of the end is the end.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

// A negative or non-finite duration becomes 0, which makes the tween jump to its end on the first
// step after any delay.
Tween::Tween(std::weak_ptr<const void> owner, const void* key, double duration, EasingFn ease)
    : owner_(std::move(owner)),
      ownerKey_(key),
      duration_(std::isfinite(duration) && duration > 0 ? duration : 0),
      ease_(ease) {}

std::shared_ptr<Tween> Tween::create(const std::shared_ptr<DisplayObject>& target, double duration,
                                     std::string_view easing) {
  auto t = std::shared_ptr<Tween>(
      new Tween(std::weak_ptr<const void>(target), target.get(), duration, easingByName(easing)));
  t->target_ = target;
  return t;
}

std::shared_ptr<Tween> Tween::create(std::weak_ptr<const void> owner, const void* ownerKey,
                                     double duration, std::string_view easing) {
  return std::shared_ptr<Tween>(
      new Tween(std::move(owner), ownerKey, duration, easingByName(easing)));
}

Tween& Tween::animate(const std::string& property, double end) {
  auto t = target_.lock();
  double probe = 0;
  // The probe value is unused; the call only tests that the target knows the property.
  if (!t || !t->getProperty(property, probe)) return *this;
  // The accessors capture a weak pointer, since a shared one would let the tween keep its own
  // target alive.
  std::weak_ptr<DisplayObject> weak = target_;
  return animate(
      property, end,
      [weak, property] {
        double v = 0;
        if (auto o = weak.lock()) o->getProperty(property, v);
        return v;
      },
      [weak, property](double v) {
        if (auto o = weak.lock()) o->setProperty(property, v);
      });
}

Tween& Tween::animate(const std::string& key, double end, Getter get, Setter set) {
  dropProperty(key);
  props_.push_back(Prop{key, 0, end, std::move(get), std::move(set)});
  // A property added while running takes its start value now, because the common capture in
  // advanceTime() has already happened.
  if (started_) props_.back().start = props_.back().get();
  return *this;
}

Tween& Tween::setDelay(double seconds) {
  const double d = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  // Only the difference is applied, so a second call replaces the first and time already waited
  // still counts. A delay of 2 sets the clock to -2; changing it to 0.5 gives -2 + 2 - 0.5 = -0.5.
  if (!started_) current_ += delay_ - d;
  delay_ = d;
  return *this;
}

Tween& Tween::setRepeatCount(int n) {
  repeatCount_ = std::max(n, 0);
  return *this;
}

Tween& Tween::setRepeatDelay(double seconds) {
  repeatDelay_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::setReverse(bool r) {
  reverse_ = r;
  return *this;
}

Tween& Tween::setEasing(std::string_view name) {
  ease_ = easingByName(name);
  return *this;
}

Tween& Tween::onStart(Callback cb) {
  onStart_ = std::move(cb);
  return *this;
}
Tween& Tween::onUpdate(Callback cb) {
  onUpdate_ = std::move(cb);
  return *this;
}
Tween& Tween::onRepeat(Callback cb) {
  onRepeat_ = std::move(cb);
  return *this;
}
Tween& Tween::onComplete(Callback cb) {
  onComplete_ = std::move(cb);
  return *this;
}

double Tween::progress() const {
  // Avoids dividing by a zero duration: progress is 0 while waiting and 1 from then on.
  if (duration_ <= 0) return complete_ || current_ >= 0 ? 1 : 0;
  return std::clamp(current_ / duration_, 0.0, 1.0);
}

bool Tween::animates(const std::string& key) const {
  return std::any_of(props_.begin(), props_.end(), [&](const Prop& p) { return p.key == key; });
}

std::vector<std::string> Tween::keys() const {
  std::vector<std::string> out;
  for (const auto& p : props_) out.push_back(p.key);
  return out;
}

void Tween::dropProperty(const std::string& key) {
  std::erase_if(props_, [&](const Prop& p) { return p.key == key; });
}

void Tween::apply(double ratio) {
  const double r = ease_(std::clamp(ratio, 0.0, 1.0));
  // From start 10 to end 30, an eased ratio of 0.25 sets 15.
  for (auto& p : props_) p.set(p.start + (p.end - p.start) * r);
}

double Tween::advanceTime(double dt) {
  if (complete_) return dt;
  if (!ownerAlive()) {
    complete_ = true;
    return dt;
  }
  if (!std::isfinite(dt) || dt < 0) dt = 0;
  // Measured before the clock moves, so it includes any remaining delay. With the clock at -0.5,
  // duration 1 and dt 2, rest is 1.5 and carry is 0.5.
  const double rest = duration_ - current_;
  const double carry = dt > rest ? dt - rest : 0;
  current_ = std::min(duration_, current_ + dt);
  if (duration_ - current_ < kTimeEpsilon) current_ = duration_;
  if (current_ < 0) return 0;  // still waiting out the delay
  if (!started_) {
    started_ = true;
    for (auto& p : props_) p.start = p.get();
    if (onStart_) onStart_();
    // onStart may have stopped the tween or released the owner; no value is written then.
    if (complete_ || !ownerAlive()) return 0;
  }
  const double ratio = duration_ > 0 ? current_ / duration_ : 1;
  // Odd cycles mirror the ratio before easing, so 0.25 becomes 0.75.
  apply(reverse_ && cycle_ % 2 == 1 ? 1 - ratio : ratio);
  if (onUpdate_) onUpdate_();
  if (complete_ || current_ < duration_) return 0;
  // The count falls as cycles end: 3 goes to 2, then 1, and the third cycle completes. Zero is
  // never decremented, so it repeats without end.
  if (repeatCount_ == 0 || repeatCount_ > 1) {
    if (repeatCount_ > 1) --repeatCount_;
    ++cycle_;
    // The repeat delay reuses the negative clock. Start values are not captured again, because
    // started_ stays true.
    current_ = -repeatDelay_;
    if (onRepeat_) onRepeat_();
    return 0;
  }
  complete_ = true;
  if (onComplete_) {
    // Moved to a local first, so the running callback does not depend on the member and its
    // captures are released afterwards.
    auto cb = std::move(onComplete_);
    onComplete_ = nullptr;
    cb();
  }
  return carry;
}

void Tween::stop(bool complete) {
  if (complete_) return;
  if (complete && ownerAlive()) {
    // A tween stopped before it began still needs its start values, as it may have to end on them.
    // onStart is not called here.
    if (!started_) {
      started_ = true;
      for (auto& p : props_) p.start = p.get();
    }
    // The end of the last cycle: a reversing tween with an even count ends at its start.
    const bool backwards = reverse_ && repeatCount_ > 0 && (cycle_ + repeatCount_ - 1) % 2 == 1;
    // With reverse on, cycle 0 and count 2 give (0 + 2 - 1) % 2 = 1, so ratio 0 restores the start
    // values.
    apply(backwards ? 0 : 1);
    current_ = duration_;
    complete_ = true;
    if (onComplete_) {
      auto cb = std::move(onComplete_);
      onComplete_ = nullptr;
      cb();
    }
    return;
  }
  // Properties stay where they are and onComplete does not run.
  complete_ = true;
}

}  // namespace vomp::display
