/*
 * Splits a point list into a fan of triangles and tests hits against those same triangles, so a
 * hit follows the shape and not its bounding box.
 */
#include "display/Polygon.h"

namespace vomp::display {

Rect Polygon::localBounds() const {
  return boundsOf(points_);
}

std::vector<Point> Polygon::triangles() const {
  std::vector<Point> out;
  // Five points give three triangles; fewer than three give none.
  for (std::size_t i = 2; i < points_.size(); ++i) {
    out.push_back(points_[0]);
    out.push_back(points_[i - 1]);
    out.push_back(points_[i]);
  }
  return out;
}

namespace {
double cross(Point o, Point a, Point b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Mixed signs put p outside. Testing for both signs accepts either winding, and a point on an edge
// counts as inside.
bool inTriangle(Point p, Point a, Point b, Point c) {
  const double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
  const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
  const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}
}  // namespace

bool Polygon::containsPoint(Point local) const {
  const auto tri = triangles();
  for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
    // Skip degenerate slivers: a zero-area triangle would claim its whole edge line.
    if (cross(tri[i], tri[i + 1], tri[i + 2]) == 0) continue;
    if (inTriangle(local, tri[i], tri[i + 1], tri[i + 2])) return true;
  }
  return false;
}

}  // namespace vomp::display
