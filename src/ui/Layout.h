#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "display/DisplayObject.h"

namespace vomp::ui {

enum class HorizontalAlign { Left, Center, Right, Justify };
enum class VerticalAlign { Top, Middle, Bottom, Justify };

struct LayoutResult {
  double contentWidth = 0;
  double contentHeight = 0;
};

// Places the items of a group inside a box of width x height (NaN: that side
// follows the content) and reports the size the content takes. Changing a
// layout's settings after it is in use needs an invalidate() of its group.
class Layout {
 public:
  virtual ~Layout() = default;
  virtual LayoutResult layout(const std::vector<display::DisplayObjectPtr>& items, double width,
                              double height) = 0;
};

using LayoutPtr = std::shared_ptr<Layout>;

}  // namespace vomp::ui
