#include "display/FanMask.h"

#include <gtest/gtest.h>

#include <vector>

#include <cmath>

namespace vomp::display {
namespace {

TEST(FanMask, PointCountFollowsTheRemainingPart) {
  struct Case {
    double value;
    std::size_t points;  // hub included
  };
  // f = (100 - value) / 100; corners k = 0..floor(8 f), plus one when 8 f is not whole.
  for (auto c : {Case{0, 10}, Case{12.5, 9}, Case{25, 8}, Case{30, 8}, Case{50, 6}, Case{99, 3},
                 Case{100, 2}}) {
    EXPECT_EQ(FanMask::fanPoints(c.value, {0, 0}, 10).size(), c.points) << c.value;
  }
}

TEST(FanMask, CornersStartAtTwelveOnTheCircleThatCoversThePicture) {
  const double h = 40;
  const auto pts = FanMask::fanPoints(30, {20, 20}, h);
  const double r = h / std::cos(M_PI / 8);
  EXPECT_DOUBLE_EQ(pts[0].x, 20);
  EXPECT_NEAR(pts[1].x, 20, 1e-9);
  EXPECT_NEAR(pts[1].y, 20 - r, 1e-9);
  // Next corner an eighth clockwise (y down): to the right of 12 o'clock.
  EXPECT_GT(pts[2].x, 20);
  // Last point at f of the turn: 0.7 * 360 = 252 degrees clockwise from 12.
  const double a = -M_PI / 2 + 0.7 * 2 * M_PI;
  EXPECT_NEAR(pts.back().x, 20 + r * std::cos(a), 1e-9);
  EXPECT_NEAR(pts.back().y, 20 + r * std::sin(a), 1e-9);
  for (std::size_t i = 1; i < pts.size(); ++i)
    EXPECT_NEAR(std::hypot(pts[i].x - 20, pts[i].y - 20), r, 1e-9);
}

TEST(FanMask, OnScreenTheWipedPartGrowsClockwiseFromTwelve) {
  auto fan = FanMask::create(40, 40);
  EXPECT_DOUBLE_EQ(fan->scaleX(), -1);
  auto covered = [&](double clock) {  // clock hours, 12 = 0
    const double a = -M_PI / 2 + clock / 12 * 2 * M_PI;
    const Point picture{20 + 15 * std::cos(a), 20 + 15 * std::sin(a)};
    return fan->containsPoint(fan->transformationMatrix().inverted().apply(picture));
  };
  fan->setValue(0);
  for (double h : {1.5, 4.5, 7.5, 10.5}) EXPECT_TRUE(covered(h)) << h;
  fan->setValue(25);
  EXPECT_FALSE(covered(1.5));
  EXPECT_TRUE(covered(4.5));
  EXPECT_TRUE(covered(10.5));
  fan->setValue(60);
  EXPECT_FALSE(covered(4.5));
  EXPECT_FALSE(covered(6.5));
  EXPECT_TRUE(covered(10.5));
  fan->setValue(100);
  EXPECT_FALSE(covered(10.5));
}

TEST(FanMask, ValueIsATweenableProperty) {
  auto fan = FanMask::create(10, 10);
  EXPECT_TRUE(fan->setProperty("value", 150));
  double v = 0;
  EXPECT_TRUE(fan->getProperty("value", v));
  EXPECT_DOUBLE_EQ(v, 100);
}

TEST(FanMask, TheShapeFollowsTheValueInStepsOfAboutAPointAtTheRim) {
  auto fan = FanMask::create(40, 40);
  // A 40-point picture: the rim is about 126 points round, so a sweep has that many steps or a
  // few more (160: a multiple of 40).
  int rebuilds = 0;
  std::vector<Point> last = fan->points();
  for (int i = 1; i <= 6000; ++i) {
    fan->setValue(i / 60.0);
    if (fan->points() != last) ++rebuilds;
    last = fan->points();
  }
  EXPECT_GE(rebuilds, 120);
  EXPECT_LE(rebuilds, 170);
  EXPECT_DOUBLE_EQ(fan->value(), 100);
  EXPECT_EQ(fan->points(), FanMask::fanPoints(100, {20, 20}, 40)) << "the end is exact";
  fan->setValue(0);
  EXPECT_EQ(fan->points(), FanMask::fanPoints(0, {20, 20}, 40)) << "so is the start";
}

}  // namespace
}  // namespace vomp::display
