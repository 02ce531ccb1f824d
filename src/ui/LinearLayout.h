#pragma once

#include "ui/Layout.h"

namespace vomp::ui {

// Items in one row or one column with a gap between them and padding around.
// Along the row, percentWidth shares out what the fixed items and gaps leave
// (scaled down when the shares pass 100); across it, percentHeight is a share
// of the padded height, and Justify gives every item the full padded size.
class LinearLayout : public Layout {
 public:
  enum class Direction { Horizontal, Vertical };
  explicit LinearLayout(Direction d) : direction_(d) {}

  double gap = 0;
  double paddingTop = 0, paddingRight = 0, paddingBottom = 0, paddingLeft = 0;
  HorizontalAlign horizontalAlign = HorizontalAlign::Left;
  VerticalAlign verticalAlign = VerticalAlign::Top;

  void setPadding(double p) { paddingTop = paddingRight = paddingBottom = paddingLeft = p; }
  Direction direction() const { return direction_; }

  LayoutResult layout(const std::vector<display::DisplayObjectPtr>& items, double width,
                      double height) override;

 private:
  Direction direction_;
};

class HorizontalLayout : public LinearLayout {
 public:
  HorizontalLayout() : LinearLayout(Direction::Horizontal) {}
};

class VerticalLayout : public LinearLayout {
 public:
  VerticalLayout() : LinearLayout(Direction::Vertical) {}
};

}  // namespace vomp::ui
