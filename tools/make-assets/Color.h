#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace vomp::makeassets {

// Straight (not premultiplied) colour, components 0..1.
struct Color {
  float r = 0, g = 0, b = 0, a = 0;

  Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
};

constexpr Color hex(uint32_t rgb, float a = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
          a};
}

inline Color mix(Color p, Color q, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
          p.a + (q.a - p.a) * t};
}

inline Color lighten(Color c, float t) {
  return mix(c, {1, 1, 1, c.a}, t);
}
inline Color darken(Color c, float t) {
  return mix(c, {0, 0, 0, c.a}, t);
}

// A paint gives the colour at a point in logical units of the texture.
using Paint = std::function<Color(float x, float y)>;

inline Paint solid(Color c) {
  return [c](float, float) { return c; };
}

// Colour from `from` at (x0, y0) to `to` at (x1, y1), clamped beyond the ends.
inline Paint linear(float x0, float y0, Color from, float x1, float y1, Color to) {
  float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
  return [=](float x, float y) {
    float t = len2 > 0 ? ((x - x0) * dx + (y - y0) * dy) / len2 : 0;
    return mix(from, to, t);
  };
}

inline Paint vertical(float y0, Color top, float y1, Color bottom) {
  return linear(0, y0, top, 0, y1, bottom);
}

inline Paint radial(float cx, float cy, float r, Color inner, Color outer) {
  return [=](float x, float y) {
    float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
    return mix(inner, outer, d / r);
  };
}

}  // namespace vomp::makeassets
