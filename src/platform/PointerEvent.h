#pragma once

namespace vomp::platform {

// Pointer input in stage points. The mouse is id 0; fingers count from 1.
struct PointerEvent {
  enum class Phase { Down, Move, Up, Hover, Leave };
  Phase phase = Phase::Down;
  int id = 0;
  double x = 0, y = 0;
};

}  // namespace vomp::platform
