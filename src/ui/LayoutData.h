#pragma once

#include <cmath>
#include <memory>

#include "display/DisplayObject.h"

namespace vomp::ui {

// How a layout treats one child. NaN means "not set". Linear and tiled layouts
// read the percentages; the anchor layout reads everything.
struct LayoutData {
  double percentWidth = NAN;
  double percentHeight = NAN;
  // Distances from the parent's edges, or from a sibling's facing edge when
  // the matching anchor object is set (left: from the sibling's right edge,
  // top: from its bottom edge, right: from its left edge, bottom: from its top).
  double left = NAN, right = NAN, top = NAN, bottom = NAN;
  double horizontalCenter = NAN, verticalCenter = NAN;
  std::weak_ptr<display::DisplayObject> leftAnchor, rightAnchor, topAnchor, bottomAnchor;

  static bool set(double v) { return !std::isnan(v); }
};

}  // namespace vomp::ui
