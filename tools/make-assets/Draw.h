#pragma once

#include "Canvas.h"
#include "Path.h"

// Small compositions shared by the art files.
namespace vomp::makeassets {

inline Path roundRectPath(float x, float y, float w, float h, float r) {
  Path p;
  p.roundRect(x, y, w, h, r);
  return p;
}

inline Path circlePath(float cx, float cy, float r) {
  Path p;
  p.circle(cx, cy, r);
  return p;
}

// An outline of a rounded rectangle as a filled ring: exact and much cheaper than a stroke.
inline void strokeRoundRect(Canvas& c, float x, float y, float w, float h, float r, float width,
                            const Paint& paint) {
  float hw = width / 2;
  Path ring;
  ring.roundRect(x - hw, y - hw, w + width, h + width, r + hw);
  ring.roundRect(x + hw, y + hw, w - width, h - width, r > hw ? r - hw : 0);
  c.fill(ring, paint, FillRule::EvenOdd);
}

inline void strokeCircle(Canvas& c, float cx, float cy, float r, float width, const Paint& paint) {
  Path ring;
  ring.circle(cx, cy, r + width / 2).circle(cx, cy, r - width / 2);
  c.fill(ring, paint, FillRule::EvenOdd);
}

// A soft shadow of `shape`, blurred by `radius` and moved by (dx, dy).
inline void dropShadow(Canvas& c, const Path& shape, float radius, float dx, float dy,
                       Color color) {
  Canvas layer(c.logicalWidth(), c.logicalHeight(), c.scale());
  layer.fill(shape, color);
  layer.blur(radius);
  c.draw(layer, dx, dy);
}

}  // namespace vomp::makeassets
