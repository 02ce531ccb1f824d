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

  // Whether two layout data place a child alike (unset sides and anchors included).
  friend bool sameLayout(const LayoutData& a, const LayoutData& b) {
    using display::sameValue;
    auto sameAnchor = [](const std::weak_ptr<display::DisplayObject>& x,
                         const std::weak_ptr<display::DisplayObject>& y) {
      return !x.owner_before(y) && !y.owner_before(x);
    };
    return sameValue(a.percentWidth, b.percentWidth) &&
           sameValue(a.percentHeight, b.percentHeight) && sameValue(a.left, b.left) &&
           sameValue(a.right, b.right) && sameValue(a.top, b.top) &&
           sameValue(a.bottom, b.bottom) && sameValue(a.horizontalCenter, b.horizontalCenter) &&
           sameValue(a.verticalCenter, b.verticalCenter) &&
           sameAnchor(a.leftAnchor, b.leftAnchor) && sameAnchor(a.rightAnchor, b.rightAnchor) &&
           sameAnchor(a.topAnchor, b.topAnchor) && sameAnchor(a.bottomAnchor, b.bottomAnchor);
  }
};

}  // namespace vomp::ui
