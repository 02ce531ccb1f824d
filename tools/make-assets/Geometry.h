#pragma once

#include <cmath>

namespace vomp::makeassets {

constexpr float kPi = 3.14159265358979f;

struct Pt {
  float x = 0;
  float y = 0;
};

// A 2-D affine map: x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  Pt apply(Pt p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }

  // this after other: apply other first.
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,     a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
  }

  static Affine translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static Affine scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Affine rotate(float radians) {
    float cs = std::cos(radians), sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0, 0};
  }
  // Maps the unit square onto the box (x, y, w, h).
  static Affine box(float x, float y, float w, float h) { return {w, 0, 0, h, x, y}; }
};

}  // namespace vomp::makeassets
