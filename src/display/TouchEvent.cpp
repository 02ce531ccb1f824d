/*
 * Finds the touches that belong to a display object by walking up the parents of each touch's
 * target, so a touch on a child counts for its ancestors too. A touch whose target is gone matches
 * nothing.
 */
#include "display/TouchEvent.h"

#include "display/Sprite.h"

namespace vomp::display {

bool Touch::isOn(const DisplayObject* o) const {
  auto t = target.lock();
  if (!t || !o) return false;
  for (const DisplayObject* p = t.get(); p; p = p->parent())
    if (p == o) return true;
  return false;
}

// The result points into this event's own list and is valid only while the event lives.
const Touch* TouchEvent::getTouch(const DisplayObject* target,
                                  std::optional<TouchPhase> phase) const {
  for (const auto& t : touches_)
    if ((!phase || t.phase == *phase) && t.isOn(target)) return &t;
  return nullptr;
}

std::vector<Touch> TouchEvent::getTouches(const DisplayObject* target,
                                          std::optional<TouchPhase> phase) const {
  std::vector<Touch> out;
  for (const auto& t : touches_)
    if ((!phase || t.phase == *phase) && t.isOn(target)) out.push_back(t);
  return out;
}

}  // namespace vomp::display
