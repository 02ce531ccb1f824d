/*
 * Hit-tests the stage at the point and lets the wheel event bubble up from the object found, so a
 * container around it can answer.
 */
#include "ui/MouseWheel.h"

#include "core/Value.h"
#include "ui/UiEvents.h"

namespace vomp::ui {

bool dispatchMouseWheel(display::Stage& stage, double x, double y, double deltaX, double deltaY) {
  auto target = stage.hitTest({x, y});
  if (!target) return false;
  target->dispatchEventWith(events::MOUSE_WHEEL, true,
                            core::Value::object({{"deltaX", deltaX}, {"deltaY", deltaY}}));
  return true;
}

}  // namespace vomp::ui
