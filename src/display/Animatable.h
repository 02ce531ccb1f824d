#pragma once

namespace vomp::display {

// Something the juggler moves on every frame: a tween, a timeline, a delayed call.
class Animatable {
 public:
  virtual ~Animatable() = default;
  // Moves `dt` seconds on. Returns the part of dt left over when this finished
  // during the step (a series timeline hands it to the next member), else 0.
  virtual double advanceTime(double dt) = 0;
  virtual bool isComplete() const = 0;
  // Stops where it is, or (complete) jumps to the end and runs the end callback.
  virtual void stop(bool complete = false) = 0;
};

}  // namespace vomp::display
