#pragma once

#include <vector>

#include "Geometry.h"

namespace vomp::makeassets {

// An outline made of closed or open polylines; curves are flattened as they are added,
// finely enough for a 3x raster of a texture drawn in logical units.
class Path {
 public:
  using Contour = std::vector<Pt>;

  Path& moveTo(float x, float y);
  Path& lineTo(float x, float y);
  Path& quadTo(float cx, float cy, float x, float y);
  Path& cubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y);
  // Points along a circular arc from angle a0 to a1 (radians, y downward = clockwise).
  Path& arcTo(float cx, float cy, float r, float a0, float a1);
  Path& close();

  Path& rect(float x, float y, float w, float h);
  Path& roundRect(float x, float y, float w, float h, float r);
  Path& ellipse(float cx, float cy, float rx, float ry);
  Path& circle(float cx, float cy, float r) { return ellipse(cx, cy, r, r); }
  Path& polygon(const std::vector<Pt>& pts);
  // A star of n points between the outer and the inner radius, first point straight up.
  Path& star(float cx, float cy, float outer, float inner, int n);
  Path& append(const Path& other);
  // Turns every contour clockwise on screen, so a non-zero fill draws the union of all of
  // them whichever way they were written (holes then need the even-odd rule).
  Path& unify();

  Path transformed(const Affine& m) const;
  const std::vector<Contour>& contours() const { return contours_; }
  bool empty() const { return contours_.empty(); }

 private:
  Pt last() const;
  std::vector<Contour> contours_;
  bool open_ = false;
};

}  // namespace vomp::makeassets
