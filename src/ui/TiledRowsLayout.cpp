/*
 * Places the included items in a grid of equal tiles. layout() fixes the tile size first, since
 * the column count depends on it, then the rows, the size of the block, its aligned start and each
 * item's place.
 */
#include "ui/TiledRowsLayout.h"

#include <algorithm>

#include "ui/LayoutItems.h"

namespace vomp::ui {

namespace li = layoutitems;

int TiledRowsLayout::columnsFor(double width, double tileW) const {
  if (requestedColumnCount > 0) return requestedColumnCount;
  // An unbounded width cannot be divided into columns, and a tile without width would fit
  // endlessly.
  if (std::isnan(width) || tileW <= 0) return 1;
  const double avail = width - paddingLeft - paddingRight;
  // One gap is added because n tiles have only n - 1 gaps. Width 320, tiles of 100 and a gap of 10
  // give 330 / 110 = 3 columns.
  return std::max(1, static_cast<int>((avail + horizontalGap) / (tileW + horizontalGap)));
}

LayoutResult TiledRowsLayout::layout(const std::vector<display::DisplayObjectPtr>& all,
                                     double width, double height) {
  std::vector<display::DisplayObjectPtr> items;
  for (auto& o : all)
    if (li::included(o)) items.push_back(o);
  double tw = tileWidth, th = tileHeight;
  if (std::isnan(tw) || std::isnan(th)) {
    double mw = 0, mh = 0;
    for (auto& o : items) {
      mw = std::max(mw, li::width(o));
      mh = std::max(mh, li::height(o));
    }
    if (std::isnan(tw)) tw = mw;
    if (std::isnan(th)) th = mh;
  }
  const int cols = columnsFor(width, tw);
  const int n = static_cast<int>(items.size());
  // Rounds up: 7 items in 3 columns give 9 / 3 = 3 rows.
  const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
  // Two items in five columns make a block two tiles wide, so alignment centres the tiles in use
  // and not empty columns.
  const int usedCols = std::min(cols, std::max(n, 1));
  const double blockW = usedCols * tw + std::max(0, usedCols - 1) * horizontalGap;
  const double blockH = rows * th + std::max(0, rows - 1) * verticalGap;
  double startX = paddingLeft, startY = paddingTop;
  if (!std::isnan(width)) {
    // When the block is larger than the box this is negative, and the block stays at the padding.
    const double free = width - paddingLeft - paddingRight - blockW;
    if (free > 0 && horizontalAlign == HorizontalAlign::Center)
      startX += free / 2;
    else if (free > 0 && horizontalAlign == HorizontalAlign::Right)
      startX += free;
  }
  if (!std::isnan(height)) {
    const double free = height - paddingTop - paddingBottom - blockH;
    if (free > 0 && verticalAlign == VerticalAlign::Middle)
      startY += free / 2;
    else if (free > 0 && verticalAlign == VerticalAlign::Bottom)
      startY += free;
  }
  for (int i = 0; i < n; ++i) {
    const int c = i % cols, r = i / cols;
    const double cellX = startX + c * (tw + horizontalGap);
    const double cellY = startY + r * (th + verticalGap);
    li::place(items[i], cellX + (tw - li::width(items[i])) / 2,
              cellY + (th - li::height(items[i])) / 2);
  }
  return {paddingLeft + blockW + paddingRight, paddingTop + blockH + paddingBottom};
}

}  // namespace vomp::ui
