#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "display/DisplayObject.h"

namespace vomp::display {

enum class TouchPhase { Hover, Began, Moved, Stationary, Ended };

// One finger (or the mouse) at one moment, in stage coordinates.
struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  double globalX = 0, globalY = 0;
  double previousGlobalX = 0, previousGlobalY = 0;
  // The object hit when the touch began (a moving touch keeps it), or the
  // object under a hovering mouse.
  std::weak_ptr<DisplayObject> target;

  Point location(const DisplayObject& space) const {
    return space.globalToLocal({globalX, globalY});
  }
  Point previousLocation(const DisplayObject& space) const {
    return space.globalToLocal({previousGlobalX, previousGlobalY});
  }
  // The touch's target is `o` or lies inside it.
  bool isOn(const DisplayObject* o) const;
};

// Bubbles from the touch's target. `touches` holds the touch that changed first,
// then every other active touch (as Stationary).
class TouchEvent : public Event {
 public:
  static constexpr const char* TOUCH = "touch";
  explicit TouchEvent(std::vector<Touch> touches)
      : Event(TOUCH, true), touches_(std::move(touches)) {}

  const std::vector<Touch>& touches() const { return touches_; }
  // The first touch on `target` (itself or a descendant), in `phase` when given.
  const Touch* getTouch(const DisplayObject* target,
                        std::optional<TouchPhase> phase = std::nullopt) const;
  std::vector<Touch> getTouches(const DisplayObject* target,
                                std::optional<TouchPhase> phase = std::nullopt) const;
  bool interactsWith(const DisplayObject* target) const { return getTouch(target) != nullptr; }

 private:
  std::vector<Touch> touches_;
};

}  // namespace vomp::display
