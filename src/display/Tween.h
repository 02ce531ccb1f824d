#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/Animatable.h"
#include "display/DisplayObject.h"
#include "display/Easing.h"

namespace vomp::display {

// Moves numeric properties of one target from their values at the start (after
// the delay) to given end values. The tween holds its target weakly: once the
// target is gone the tween ends without callbacks.
class Tween : public Animatable {
 public:
  using Getter = std::function<double()>;
  using Setter = std::function<void(double)>;
  using Callback = std::function<void()>;

  // Properties by name ("x", "alpha", ...), read and written through the object.
  static std::shared_ptr<Tween> create(const std::shared_ptr<DisplayObject>& target,
                                       double duration, std::string_view easing = "linear");
  // Properties through accessors only; `owner` decides the lifetime.
  static std::shared_ptr<Tween> create(std::weak_ptr<const void> owner, const void* ownerKey,
                                       double duration, std::string_view easing = "linear");

  // A property of a DisplayObject target. An unknown name is ignored.
  Tween& animate(const std::string& property, double end);
  // Any number behind accessors; `key` names it, so a later tween on the same
  // owner and key replaces this one's movement.
  Tween& animate(const std::string& key, double end, Getter get, Setter set);
  Tween& setDelay(double seconds);
  // 0 repeats forever; 1 plays once.
  Tween& setRepeatCount(int n);
  Tween& setRepeatDelay(double seconds);
  // Every second cycle runs backwards.
  Tween& setReverse(bool r);
  Tween& setEasing(std::string_view name);
  Tween& onStart(Callback cb);
  Tween& onUpdate(Callback cb);
  Tween& onRepeat(Callback cb);
  Tween& onComplete(Callback cb);

  double advanceTime(double dt) override;
  bool isComplete() const override { return complete_; }
  void stop(bool complete = false) override;

  double totalTime() const { return duration_; }
  double currentTime() const { return current_; }
  double progress() const;
  const void* ownerKey() const { return ownerKey_; }
  bool animates(const std::string& key) const;
  std::vector<std::string> keys() const;
  // Gives up one property (a newer tween took it over); a tween left with
  // nothing to move completes quietly.
  void dropProperty(const std::string& key);

 private:
  Tween(std::weak_ptr<const void> owner, const void* key, double duration, EasingFn ease);
  struct Prop {
    std::string key;
    double start = 0, end = 0;
    Getter get;
    Setter set;
  };
  void apply(double ratio);
  bool ownerAlive() const { return !owner_.expired(); }
  std::weak_ptr<const void> owner_;
  std::weak_ptr<DisplayObject> target_;
  const void* ownerKey_;
  double duration_;
  EasingFn ease_;
  double delay_ = 0, repeatDelay_ = 0;
  int repeatCount_ = 1;
  bool reverse_ = false;
  double current_ = 0;  // negative while waiting
  int cycle_ = 0;
  bool started_ = false, complete_ = false;
  std::vector<Prop> props_;
  Callback onStart_, onUpdate_, onRepeat_, onComplete_;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace vomp::display
