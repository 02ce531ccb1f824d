#pragma once

#include "display/Stage.h"

namespace vomp::display {

// What draws a stage into its output (SdlRenderer; tests count the frames drawn).
class Renderer {
 public:
  virtual ~Renderer() = default;
  // Clears to the stage colour and draws the whole stage. Does not present.
  virtual void render(const Stage& stage) = 0;
};

// Draws the frame when something on the stage changed since the last drawn one (see
// Stage::needsRedraw); answers whether it drew. A frame that draws nothing presents nothing.
inline bool drawIfChanged(Stage& stage, Renderer& renderer) {
  if (!stage.takeRedraw()) return false;
  renderer.render(stage);
  return true;
}

}  // namespace vomp::display
