#pragma once

#include "display/Stage.h"

namespace vomp::ui {

// Sends a wheel turn at a stage point to the object under it as a bubbling
// MOUSE_WHEEL event (the runtime calls this for SDL_MOUSEWHEEL). Steps are
// wheel notches; positive deltaY scrolls the content up. False when nothing
// was under the point.
bool dispatchMouseWheel(display::Stage& stage, double x, double y, double deltaX, double deltaY);

}  // namespace vomp::ui
