#pragma once

#include "ui/Layout.h"

namespace vomp::ui {

// Items in rows of equal tiles, left to right then down. Every tile is as
// large as the largest item (or the size set here); each item is centred in
// its tile. With a box wider than the tiles, the block is aligned in it.
class TiledRowsLayout : public Layout {
 public:
  // 0: as many columns as fit the width.
  int requestedColumnCount = 0;
  double horizontalGap = 0, verticalGap = 0;
  double paddingTop = 0, paddingRight = 0, paddingBottom = 0, paddingLeft = 0;
  HorizontalAlign horizontalAlign = HorizontalAlign::Center;
  VerticalAlign verticalAlign = VerticalAlign::Top;
  // NaN: from the largest item.
  double tileWidth = NAN, tileHeight = NAN;

  void setGap(double g) { horizontalGap = verticalGap = g; }
  void setPadding(double p) { paddingTop = paddingRight = paddingBottom = paddingLeft = p; }
  // Columns for a box width (NaN: the requested count, at least 1).
  int columnsFor(double width, double tileW) const;

  LayoutResult layout(const std::vector<display::DisplayObjectPtr>& items, double width,
                      double height) override;
};

}  // namespace vomp::ui
