#pragma once

#include <algorithm>
#include <cmath>
#include <span>

namespace vomp::display {

struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point&) const = default;
};

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  double right() const { return x + width; }
  double bottom() const { return y + height; }
  bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < right() && p.y < bottom(); }
  bool empty() const { return width <= 0 || height <= 0; }
  // Smallest rectangle holding both; an empty side does not count.
  Rect united(const Rect& o) const {
    if (o.width <= 0 && o.height <= 0) return *this;
    if (width <= 0 && height <= 0) return o;
    const double l = std::min(x, o.x), t = std::min(y, o.y);
    return Rect{l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
  }
};

// Smallest rectangle holding every point; empty for none.
inline Rect boundsOf(std::span<const Point> points) {
  if (points.empty()) return {};
  double l = points[0].x, t = points[0].y, r = l, b = t;
  for (const auto& p : points) {
    l = std::min(l, p.x);
    t = std::min(t, p.y);
    r = std::max(r, p.x);
    b = std::max(b, p.y);
  }
  return Rect{l, t, r - l, b - t};
}

// 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this applied after `first`.
  Matrix after(const Matrix& first) const {
    return Matrix{a * first.a + c * first.b,        b * first.a + d * first.b,
                  a * first.c + c * first.d,        b * first.c + d * first.d,
                  a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
  }
  // A singular matrix (zero scale) inverts to the identity's translation-free
  // collapse, so a point test against it simply misses.
  Matrix inverted() const {
    const double det = a * d - b * c;
    if (det == 0 || !std::isfinite(det)) return Matrix{0, 0, 0, 0, NAN, NAN};
    return Matrix{
        d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
  }
  // Bounds of a local rectangle after this transform.
  Rect transform(const Rect& r) const {
    const Point corners[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                              apply({r.right(), r.bottom()})};
    return boundsOf(corners);
  }
};

}  // namespace vomp::display
