/*
 * Builds outlines as lists of points, turning curves into short straight segments the moment they
 * are added. Points go to the last contour while open_ is set; once it is cleared, the next lineTo
 * starts a new contour. Whole shapes add their own contour and leave it closed, so several can be
 * chained on one Path.
 */
#include "Path.h"

#include <algorithm>
#include <cmath>

namespace vomp::makeassets {

namespace {
constexpr int kCurveSteps = 24;
}

Pt Path::last() const {
  return contours_.empty() || contours_.back().empty() ? Pt{} : contours_.back().back();
}

Path& Path::moveTo(float x, float y) {
  contours_.push_back({{x, y}});
  open_ = true;
  return *this;
}

Path& Path::lineTo(float x, float y) {
  if (!open_) return moveTo(x, y);
  contours_.back().push_back({x, y});
  return *this;
}

// The start point is read once before the loop, because every lineTo changes what last() returns.
Path& Path::quadTo(float cx, float cy, float x, float y) {
  Pt p0 = last();
  for (int i = 1; i <= kCurveSteps; ++i) {
    float t = static_cast<float>(i) / kCurveSteps, u = 1 - t;
    lineTo(u * u * p0.x + 2 * u * t * cx + t * t * x, u * u * p0.y + 2 * u * t * cy + t * t * y);
  }
  return *this;
}

Path& Path::cubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
  Pt p0 = last();
  for (int i = 1; i <= kCurveSteps; ++i) {
    float t = static_cast<float>(i) / kCurveSteps, u = 1 - t;
    float w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    lineTo(w0 * p0.x + w1 * c1x + w2 * c2x + w3 * x, w0 * p0.y + w1 * c1y + w2 * c2y + w3 * y);
  }
  return *this;
}

Path& Path::arcTo(float cx, float cy, float r, float a0, float a1) {
  // A full turn gets 96 segments and a quarter turn about 24; tiny arcs still get 4.
  int steps = std::max(4, static_cast<int>(std::ceil(std::fabs(a1 - a0) / (2 * kPi) * 96)));
  for (int i = 0; i <= steps; ++i) {
    float a = a0 + (a1 - a0) * static_cast<float>(i) / steps;
    lineTo(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  return *this;
}

// Adds no point; it only makes the next lineTo begin a new contour.
Path& Path::close() {
  open_ = false;
  return *this;
}

Path& Path::rect(float x, float y, float w, float h) {
  return moveTo(x, y).lineTo(x + w, y).lineTo(x + w, y + h).lineTo(x, y + h).close();
}

Path& Path::roundRect(float x, float y, float w, float h, float r) {
  // A radius over half the shorter side would make the corner arcs overlap, so it is cut to fit:
  // 100 by 20 allows at most 10.
  r = std::min({r, w / 2, h / 2});
  if (r <= 0) return rect(x, y, w, h);
  open_ = false;
  // An empty open contour lets the first arc's lineTo append here instead of calling moveTo. The
  // straight sides come from each arc lining to its own first point.
  contours_.emplace_back();
  open_ = true;
  arcTo(x + w - r, y + r, r, -kPi / 2, 0);
  arcTo(x + w - r, y + h - r, r, 0, kPi / 2);
  arcTo(x + r, y + h - r, r, kPi / 2, kPi);
  arcTo(x + r, y + r, r, kPi, 3 * kPi / 2);
  return close();
}

Path& Path::ellipse(float cx, float cy, float rx, float ry) {
  contours_.emplace_back();
  constexpr int kSteps = 128;
  // Stops one step short of the full turn, so the first point is not repeated.
  for (int i = 0; i < kSteps; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / kSteps;
    contours_.back().push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return close();
}

Path& Path::polygon(const std::vector<Pt>& pts) {
  contours_.push_back(pts);
  return close();
}

Path& Path::star(float cx, float cy, float outer, float inner, int n) {
  std::vector<Pt> pts;
  for (int i = 0; i < 2 * n; ++i) {
    // Points are pi / n apart, outer and inner in turn: for n = 5 that is 36 degrees, from
    // straight up.
    float a = -kPi / 2 + kPi * static_cast<float>(i) / n;
    float r = (i % 2 == 0) ? outer : inner;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return polygon(pts);
}

Path& Path::append(const Path& other) {
  contours_.insert(contours_.end(), other.contours_.begin(), other.contours_.end());
  open_ = false;
  return *this;
}

Path& Path::unify() {
  for (auto& c : contours_) {
    double area = 0;
    for (size_t i = 0; i < c.size(); ++i) {
      const Pt& p = c[i];
      const Pt& q = c[(i + 1) % c.size()];
      // Sums twice the signed area. With y downward a positive sum means clockwise: the unit
      // square (0,0), (1,0), (1,1), (0,1) gives 2 and keeps its order.
      area += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    if (area < 0) std::reverse(c.begin(), c.end());
  }
  return *this;
}

Path Path::transformed(const Affine& m) const {
  Path out;
  out.contours_ = contours_;
  for (auto& c : out.contours_)
    for (auto& p : c) p = m.apply(p);
  return out;
}

}  // namespace vomp::makeassets
