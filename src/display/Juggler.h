#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "display/Animatable.h"
#include "display/Timeline.h"
#include "display/Tween.h"
#include "platform/Scheduler.h"

namespace vomp::display {

// Runs tweens, timelines and delayed calls on the frame clock. It knows nothing
// of the stage, so objects off the stage animate too. A tween added for the
// same object and property as a running one takes that property over; the new
// one starts from wherever the old one left it.
class Juggler {
 public:
  // Moves on every frame of the scheduler, by the time its clock shows.
  explicit Juggler(platform::Scheduler& scheduler);
  // Moves only when advanceTime is called.
  Juggler() = default;
  Juggler(const Juggler&) = delete;
  Juggler& operator=(const Juggler&) = delete;

  void add(std::shared_ptr<Animatable> a);
  // Takes it out without callbacks.
  void remove(const std::shared_ptr<Animatable>& a);
  bool contains(const std::shared_ptr<Animatable>& a) const;
  // Ends every tween of `ownerKey` (an object's address) without callbacks.
  void removeTweens(const void* ownerKey);
  void purge();
  std::size_t size() const { return objects_.size(); }

  // Shorthand: one tween of named properties, added at once.
  TweenPtr tween(const std::shared_ptr<DisplayObject>& target, double seconds,
                 std::initializer_list<std::pair<std::string, double>> props,
                 std::string_view easing = "linear");
  // Runs fn after `seconds` of frame time unless the handle cancels it first.
  [[nodiscard]] platform::CallHandle delayedCall(double seconds, std::function<void()> fn);
  // Runs fn on the next frame.
  [[nodiscard]] platform::CallHandle nextFrame(std::function<void()> fn);

  void advanceTime(double dt);

 private:
  std::vector<std::shared_ptr<Animatable>> objects_;
  platform::CallHandle frame_;
  std::int64_t lastMs_ = 0;
};

}  // namespace vomp::display
