/*
 * Fits the design box to the stage and puts the shared layout values back to their defaults.
 */
#include "app/Constants.h"

#include <algorithm>
#include <cmath>

namespace vomp::app {

Constants::Layout Constants::computeLayout(double w, double h) {
  if (w > h) std::swap(w, h);  // whatever the orientation at launch, h is the long side
  Layout l;
  if (w <= 0 || h <= 0) return l;
  l.scale = std::min(h / 800.0, w / 480.0);
  // A 480 x 1000 stage has scale 1 and ratio 0.48, so 200 is left over and the margin is 50.
  if (w / h < 0.56) l.paddingLeft = std::floor((h - 800.0 * l.scale) / 4.0);
  return l;
}

void Constants::resetForTests() {
  GAMEAREA_SCALE_WIDTH = 0;
  CURRENT_GAME = "vomp";
  SERVERS_DATA = core::Value::map();
  CONFIG = core::Value::map();
  scale = 1;
  paddingLeft = 0;
  ExitButtonLeftPos = 5;
  CardsPanelRightPos = 0;
  DialogLeftPos = 0;
  gamerStatusPosLeft = 0;
  gamerStatusPosTop = 0;
  infoLabelsPosTop = 0;
  kolodaPosTop = 0;
}

}  // namespace vomp::app
