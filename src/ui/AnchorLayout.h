#pragma once

#include "ui/Layout.h"

namespace vomp::ui {

// Each item keeps to distances from the box's edges (or from a sibling's
// facing edge) given in its LayoutData; with both left and right (or top and
// bottom) set it stretches between them. percentWidth/percentHeight are
// shares of the box. An item anchored to a sibling is placed after it.
// Unanchored sides keep the item's own position.
class AnchorLayout : public Layout {
 public:
  LayoutResult layout(const std::vector<display::DisplayObjectPtr>& items, double width,
                      double height) override;
};

}  // namespace vomp::ui
