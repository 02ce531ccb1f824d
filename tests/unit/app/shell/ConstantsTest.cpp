/*
 * Checks the scale and left padding that computeLayout derives from a screen size.
 */
#include "app/Constants.h"

#include <gtest/gtest.h>

namespace {

using vomp::app::Constants;

TEST(Constants, LayoutScaleAndSideMargin) {
  struct Case {
    double w, h, scale, padding;
  };
  // The scale is the smaller of width/480 and height/800, taken upright: 768x1024 gives 1024/800 =
  // 1.28, not 768/480 = 1.6.
  const Case cases[] =
      {
          {360, 760, 0.75, 40}, {412, 915, 0.858333, 57}, {360, 640, 0.75, 0},
          {768, 1024, 1.28, 0}, {360, 720, 0.75, 30},     {480, 800, 1, 0},
          {760, 360, 0.75, 40},  // launched in landscape: same result
      };
  for (const auto& c : cases) {
    auto l = Constants::computeLayout(c.w, c.h);
    EXPECT_NEAR(l.scale, c.scale, 1e-6) << c.w << "x" << c.h;
    EXPECT_EQ(l.paddingLeft, c.padding) << c.w << "x" << c.h;
  }
  auto none = Constants::computeLayout(0, 0);
  EXPECT_EQ(none.scale, 1);
}

}  // namespace
