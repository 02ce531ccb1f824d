/*
 * Keeps a list of running animations and moves them forward by elapsed seconds, either from a
 * scheduler's frame callback or by direct calls to advanceTime. The tween and delayed-call helpers
 * go through add, which settles conflicts between tweens of one owner before the new member joins.
 * Members that report completion leave the list at the end of a step.
 */
#include "display/Juggler.h"

#include <algorithm>

namespace vomp::display {

Juggler::Juggler(platform::Scheduler& scheduler) : lastMs_(scheduler.nowMs()) {
  // Time comes from the clock rather than the tick's own dt, so a juggler made
  // late does not receive the time that passed before it existed.
  frame_ = scheduler.onFrame([this, &scheduler](double) {
    const std::int64_t now = scheduler.nowMs();
    // With lastMs_ at 1000 and now at 1016 the step is 0.016 seconds.
    const double dt = static_cast<double>(now - lastMs_) / 1000.0;
    lastMs_ = now;
    advanceTime(dt);
  });
}

void Juggler::add(std::shared_ptr<Animatable> a) {
  if (!a || contains(a)) return;
  if (auto* t = dynamic_cast<Tween*>(a.get()); t && t->ownerKey()) {
    for (auto& o : objects_) {
      auto* old = dynamic_cast<Tween*>(o.get());
      if (!old || old->ownerKey() != t->ownerKey() || old->isComplete()) continue;
      // A tween that had no properties to begin with is left running; one is stopped when this
      // loop takes its last property.
      const bool hadProps = !old->keys().empty();
      for (const auto& k : t->keys()) old->dropProperty(k);
      if (hadProps && old->keys().empty()) old->stop(false);
    }
  }
  objects_.push_back(std::move(a));
}

void Juggler::remove(const std::shared_ptr<Animatable>& a) {
  auto it = std::find(objects_.begin(), objects_.end(), a);
  if (it != objects_.end()) objects_.erase(it);
}

bool Juggler::contains(const std::shared_ptr<Animatable>& a) const {
  return std::find(objects_.begin(), objects_.end(), a) != objects_.end();
}

void Juggler::removeTweens(const void* ownerKey) {
  std::erase_if(objects_, [ownerKey](const std::shared_ptr<Animatable>& o) {
    auto* t = dynamic_cast<Tween*>(o.get());
    if (!t || t->ownerKey() != ownerKey) return false;
    t->stop(false);
    return true;
  });
}

void Juggler::purge() {
  objects_.clear();
}

TweenPtr Juggler::tween(const std::shared_ptr<DisplayObject>& target, double seconds,
                        std::initializer_list<std::pair<std::string, double>> props,
                        std::string_view easing) {
  auto t = Tween::create(target, seconds, easing);
  // Properties go in before add, which reads keys() to find what to take over from running tweens.
  for (const auto& [k, v] : props) t->animate(k, v);
  add(t);
  return t;
}

platform::CallHandle Juggler::delayedCall(double seconds, std::function<void()> fn) {
  auto state = std::make_shared<platform::CallHandle::State>();
  add(std::make_shared<DelayedCall>(seconds, std::move(fn), state));
  return platform::CallHandle(state);
}

platform::CallHandle Juggler::nextFrame(std::function<void()> fn) {
  // A call made during a step waits for the following one, since advanceTime walks a copy of the
  // list.
  return delayedCall(0, std::move(fn));
}

void Juggler::advanceTime(double dt) {
  // Members added during this step wait for the next frame.
  auto snapshot = objects_;
  for (auto& a : snapshot) {
    if (!contains(a)) continue;  // removed by an earlier member's callback
    a->advanceTime(dt);
  }
  std::erase_if(objects_, [](const std::shared_ptr<Animatable>& a) { return a->isComplete(); });
}

}  // namespace vomp::display
