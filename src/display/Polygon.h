#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "display/DisplayObject.h"

namespace vomp::display {

// A filled triangle fan: the first point is the hub, each further point joins
// the previous one. Used as a mask as often as it is drawn.
class Polygon : public DisplayObject {
 public:
  static std::shared_ptr<Polygon> create(std::vector<Point> fan = {},
                                         std::uint32_t rgb = 0xFFFFFF) {
    return std::shared_ptr<Polygon>(new Polygon(std::move(fan), rgb));
  }
  const std::vector<Point>& points() const { return points_; }
  void setPoints(std::vector<Point> p) {
    points_ = std::move(p);
    markDirty();
  }
  std::uint32_t color() const { return color_; }
  void setColor(std::uint32_t rgb) { assign(color_, rgb); }

  Rect localBounds() const override;
  bool containsPoint(Point local) const override;
  // The fan as triangles, three points each.
  std::vector<Point> triangles() const;

 protected:
  Polygon(std::vector<Point> fan, std::uint32_t rgb) : points_(std::move(fan)), color_(rgb) {}

 private:
  std::vector<Point> points_;
  std::uint32_t color_;
};

}  // namespace vomp::display
