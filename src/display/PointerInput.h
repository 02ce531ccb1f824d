#pragma once

#include "display/Stage.h"
#include "platform/PointerEvent.h"

namespace vomp::display {

// Hands a platform pointer event to the stage as the touch or hover it stands for.
inline void dispatchPointer(Stage& stage, const platform::PointerEvent& e) {
  switch (e.phase) {
    case platform::PointerEvent::Phase::Down:
      stage.touchBegan(e.id, e.x, e.y);
      break;
    case platform::PointerEvent::Phase::Move:
      stage.touchMoved(e.id, e.x, e.y);
      break;
    case platform::PointerEvent::Phase::Up:
      stage.touchEnded(e.id, e.x, e.y);
      break;
    case platform::PointerEvent::Phase::Hover:
      stage.hover(e.x, e.y);
      break;
    case platform::PointerEvent::Phase::Leave:
      stage.hoverEnded();
      break;
  }
}

}  // namespace vomp::display
