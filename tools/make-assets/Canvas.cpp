/*
 * Turns paths, strokes and masks into premultiplied float RGBA pixels. Filling and clipping share
 * one scanline rasterizer that reports coverage per device pixel, while strokes take their
 * coverage from the distance to the nearest segment. Filled paths, strokes and masks end in the
 * same source-over blend, and whole canvases are composited with the same arithmetic. Geometry is
 * scaled to device pixels on entry, and paints are sampled at pixel centres converted back to
 * logical units. Blurring, tinting and clipping rewrite the whole buffer in place, so they affect
 * everything drawn so far.
 */
#include "Canvas.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace vomp::makeassets {

namespace {
// Sub-scanlines per pixel row; spans are measured exactly along x, so edges get
// eight vertical and continuous horizontal coverage levels.
constexpr int kSubRows = 8;
}  // namespace

// width_ and height_ are declared before px_, so they are already set when the buffer is sized. A
// 48 x 64 canvas at scale 2 gets 96 x 128 pixels of four floats, all transparent.
Canvas::Canvas(int logicalWidth, int logicalHeight, float scale)
    : logicalWidth_(logicalWidth),
      logicalHeight_(logicalHeight),
      scale_(scale),
      width_(static_cast<int>(std::lround(logicalWidth * scale))),
      height_(static_cast<int>(std::lround(logicalHeight * scale))),
      px_(static_cast<size_t>(width_) * height_ * 4, 0.0f) {}

// Contours are closed implicitly by joining the last point to the first. fn runs at most once per
// pixel, only inside the canvas and only where coverage is noticeable, so a caller must treat
// pixels it never hears about as uncovered.
template <typename Fn>
void Canvas::rasterize(const Path& path, FillRule rule, Fn&& fn) const {
  struct Edge {
    float x0, y0, x1, y1;
    int dir;
  };
  std::vector<Edge> edges;
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (const auto& c : path.contours()) {
    size_t n = c.size();
    if (n < 2) continue;
    for (size_t i = 0; i < n; ++i) {
      Pt p{c[i].x * scale_, c[i].y * scale_};
      Pt q{c[(i + 1) % n].x * scale_, c[(i + 1) % n].y * scale_};
      minX = std::min({minX, p.x, q.x});
      maxX = std::max({maxX, p.x, q.x});
      minY = std::min({minY, p.y, q.y});
      maxY = std::max({maxY, p.y, q.y});
      // No sub-scanline can cross a horizontal edge, but its ends have already widened the bounds.
      if (p.y == q.y) continue;
      // Edges are stored top to bottom so that y0 < y1 holds below; dir keeps the original
      // direction for the winding count.
      if (p.y < q.y)
        edges.push_back({p.x, p.y, q.x, q.y, 1});
      else
        edges.push_back({q.x, q.y, p.x, p.y, -1});
    }
  }
  if (edges.empty()) return;
  int x0 = std::max(0, static_cast<int>(std::floor(minX)));
  int x1 = std::min(width_, static_cast<int>(std::ceil(maxX)));
  int y0 = std::max(0, static_cast<int>(std::floor(minY)));
  int y1 = std::min(height_, static_cast<int>(std::ceil(maxY)));
  if (x0 >= x1 || y0 >= y1) return;

  std::vector<float> cov(static_cast<size_t>(x1 - x0) + 1);
  std::vector<std::pair<float, int>> xs;
  const float weight = 1.0f / kSubRows;
  // Adds one sub-row's share of the span [a, b) to each column it touches. A span from 2.25 to 4.5
  // gives columns 2, 3 and 4 the fractions 0.75, 1 and 0.5, each times weight.
  auto addSpan = [&](float a, float b) {
    a = std::clamp(a, static_cast<float>(x0), static_cast<float>(x1));
    b = std::clamp(b, static_cast<float>(x0), static_cast<float>(x1));
    if (b <= a) return;
    int ia = static_cast<int>(std::floor(a)), ib = static_cast<int>(std::floor(b));
    if (ia == ib) {
      cov[ia - x0] += (b - a) * weight;
      return;
    }
    cov[ia - x0] += (static_cast<float>(ia + 1) - a) * weight;
    for (int i = ia + 1; i < ib; ++i) cov[i - x0] += weight;
    // After clamping, b may equal x1, which is one past the last column and has nothing to
    // receive.
    if (ib < x1) cov[ib - x0] += (b - static_cast<float>(ib)) * weight;
  };
  for (int y = y0; y < y1; ++y) {
    std::fill(cov.begin(), cov.end(), 0.0f);
    for (int s = 0; s < kSubRows; ++s) {
      // Samples at sub-row centres: y + 1/16, y + 3/16 and so on to y + 15/16.
      float ys = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) * weight;
      xs.clear();
      for (const auto& e : edges) {
        // The half-open range counts a vertex shared by two stacked edges once; counting it twice
        // would upset the winding.
        if (ys < e.y0 || ys >= e.y1) continue;
        xs.emplace_back(e.x0 + (ys - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.dir);
      }
      std::sort(xs.begin(), xs.end());
      int wind = 0;
      float start = 0;
      for (const auto& [x, dir] : xs) {
        // Every crossing changes wind by one either way, so its lowest bit is the parity that the
        // even-odd rule needs.
        bool before = rule == FillRule::NonZero ? wind != 0 : (wind & 1) != 0;
        wind += dir;
        bool after = rule == FillRule::NonZero ? wind != 0 : (wind & 1) != 0;
        if (!before && after) start = x;
        if (before && !after) addSpan(start, x);
      }
    }
    for (int x = x0; x < x1; ++x) {
      float c = std::min(cov[x - x0], 1.0f);
      if (c > 0.0005f) fn(x, y, c);
    }
  }
}

// Takes a straight colour and premultiplies it here. White at half coverage over opaque black
// leaves 0.5 in each colour channel and alpha 1. Nothing checks x and y, so callers must keep them
// inside the canvas.
void Canvas::blend(int x, int y, Color c, float coverage) {
  float a = c.a * coverage;
  if (a <= 0) return;
  float* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
  float keep = 1 - a;
  p[0] = c.r * a + p[0] * keep;
  p[1] = c.g * a + p[1] * keep;
  p[2] = c.b * a + p[2] * keep;
  p[3] = a + p[3] * keep;
}

void Canvas::fill(const Path& path, const Paint& paint, FillRule rule) {
  const float inv = 1.0f / scale_;
  rasterize(path, rule, [&](int x, int y, float c) {
    blend(x, y, paint((static_cast<float>(x) + 0.5f) * inv, (static_cast<float>(y) + 0.5f) * inv),
          c);
  });
}

// Each pixel near the path is blended once, with its distance to the closest segment, so a
// translucent colour does not build up where segments meet. The work grows with pixels times
// segments.
void Canvas::stroke(const Path& path, float lineWidth, Color color, bool closed) {
  struct Seg {
    Pt a, b;
  };
  std::vector<Seg> segs;
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (const auto& c : path.contours()) {
    size_t n = c.size();
    if (n == 0) continue;
    size_t count = closed ? n : n - 1;
    // A lone point becomes a zero-length segment, drawn as a round dot, even when the path is
    // open.
    if (n == 1) count = 1;
    for (size_t i = 0; i < count; ++i) {
      Pt a{c[i].x * scale_, c[i].y * scale_};
      Pt b{c[(i + 1) % n].x * scale_, c[(i + 1) % n].y * scale_};
      segs.push_back({a, b});
      minX = std::min({minX, a.x, b.x});
      maxX = std::max({maxX, a.x, b.x});
      minY = std::min({minY, a.y, b.y});
      maxY = std::max({maxY, a.y, b.y});
    }
  }
  if (segs.empty()) return;
  float hw = lineWidth * scale_ / 2;
  int x0 = std::max(0, static_cast<int>(std::floor(minX - hw - 1)));
  int x1 = std::min(width_, static_cast<int>(std::ceil(maxX + hw + 1)));
  int y0 = std::max(0, static_cast<int>(std::floor(minY - hw - 1)));
  int y1 = std::min(height_, static_cast<int>(std::ceil(maxY + hw + 1)));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      float best = 1e18f;
      for (const auto& s : segs) {
        float dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
        float len2 = dx * dx + dy * dy;
        float t = len2 > 0 ? std::clamp(((px - s.a.x) * dx + (py - s.a.y) * dy) / len2, 0.0f, 1.0f)
                           : 0.0f;
        float ex = s.a.x + t * dx - px, ey = s.a.y + t * dy - py;
        best = std::min(best, ex * ex + ey * ey);
      }
      // Coverage ramps over one pixel centred on the stroke's edge: with hw = 4, distances 3.5, 4
      // and 4.5 give 1, 0.5 and 0. The bounds above are padded by an extra pixel to hold this
      // ramp.
      float cov = std::clamp(hw + 0.5f - std::sqrt(best), 0.0f, 1.0f);
      if (cov > 0) blend(x, y, color, cov);
    }
  }
}

void Canvas::drawMask(const Mask& mask, int px, int py, const Paint& paint) {
  const float inv = 1.0f / scale_;
  for (int j = 0; j < mask.height; ++j) {
    int y = py + j;
    if (y < 0 || y >= height_) continue;
    for (int i = 0; i < mask.width; ++i) {
      int x = px + i;
      if (x < 0 || x >= width_) continue;
      float c = mask.alpha[static_cast<size_t>(j) * mask.width + i];
      if (c <= 0) continue;
      blend(x, y, paint((static_cast<float>(x) + 0.5f) * inv, (static_cast<float>(y) + 0.5f) * inv),
            c);
    }
  }
}

void Canvas::draw(const Canvas& layer, float dx, float dy, float opacity) {
  // The offset is rounded to whole device pixels, so the layer is copied without resampling.
  int ox = static_cast<int>(std::lround(dx * scale_));
  int oy = static_cast<int>(std::lround(dy * scale_));
  for (int j = 0; j < layer.height_; ++j) {
    int y = oy + j;
    if (y < 0 || y >= height_) continue;
    for (int i = 0; i < layer.width_; ++i) {
      int x = ox + i;
      if (x < 0 || x >= width_) continue;
      const float* s = &layer.px_[(static_cast<size_t>(j) * layer.width_ + i) * 4];
      float sa = s[3] * opacity;
      if (sa <= 0) continue;
      float* d = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
      float keep = 1 - sa;
      // The layer's colours are already premultiplied, so opacity must scale them along with
      // alpha.
      for (int k = 0; k < 3; ++k) d[k] = s[k] * opacity + d[k] * keep;
      d[3] = sa + d[3] * keep;
    }
  }
}

// Keeps a running sum per channel, so the cost does not depend on r. The divisor stays 2r + 1 even
// at the borders, which makes content fade there: with r = 1, the first pixel is (p0 + p1) / 3.
void Canvas::boxBlur(int r) {
  std::vector<float> tmp(px_.size());
  const float norm = 1.0f / static_cast<float>(2 * r + 1);
  // Horizontal pass into tmp, vertical pass back; outside the canvas counts as transparent.
  for (int y = 0; y < height_; ++y) {
    for (int k = 0; k < 4; ++k) {
      float sum = 0;
      for (int i = -r; i <= r; ++i)
        if (i >= 0 && i < width_) sum += px_[(static_cast<size_t>(y) * width_ + i) * 4 + k];
      for (int x = 0; x < width_; ++x) {
        tmp[(static_cast<size_t>(y) * width_ + x) * 4 + k] = sum * norm;
        // Slides the window for the next column: the leftmost sample leaves and the one beyond the
        // right end enters.
        int out = x - r, in = x + r + 1;
        if (out >= 0) sum -= px_[(static_cast<size_t>(y) * width_ + out) * 4 + k];
        if (in < width_) sum += px_[(static_cast<size_t>(y) * width_ + in) * 4 + k];
      }
    }
  }
  for (int x = 0; x < width_; ++x) {
    for (int k = 0; k < 4; ++k) {
      float sum = 0;
      for (int j = -r; j <= r; ++j)
        if (j >= 0 && j < height_) sum += tmp[(static_cast<size_t>(j) * width_ + x) * 4 + k];
      for (int y = 0; y < height_; ++y) {
        px_[(static_cast<size_t>(y) * width_ + x) * 4 + k] = sum * norm;
        int out = y - r, in = y + r + 1;
        if (out >= 0) sum -= tmp[(static_cast<size_t>(out) * width_ + x) * 4 + k];
        if (in < height_) sum += tmp[(static_cast<size_t>(in) * width_ + x) * 4 + k];
      }
    }
  }
}

void Canvas::blur(float radius) {
  // At least one pixel, so small radii still soften. Radius 1.5 at scale 2 gives r = 2.
  int r = std::max(1, static_cast<int>(std::lround(radius * scale_ / 2.0f)));
  for (int pass = 0; pass < 3; ++pass) boxBlur(r);
}

void Canvas::tint(Color color) {
  for (size_t i = 0; i < px_.size(); i += 4) {
    // The colour's own alpha scales the coverage too, so a half-transparent colour halves it.
    float a = px_[i + 3] * color.a;
    px_[i] = color.r * a;
    px_[i + 1] = color.g * a;
    px_[i + 2] = color.b * a;
    px_[i + 3] = a;
  }
}

void Canvas::clip(const Path& path) {
  // Starts at zero because uncovered pixels are never reported; a path that covers nothing
  // therefore clears the canvas.
  std::vector<float> cov(static_cast<size_t>(width_) * height_, 0.0f);
  rasterize(path, FillRule::NonZero,
            [&](int x, int y, float c) { cov[static_cast<size_t>(y) * width_ + x] = c; });
  for (size_t i = 0; i < cov.size(); ++i)
    for (int k = 0; k < 4; ++k) px_[i * 4 + k] *= cov[i];
}

}  // namespace vomp::makeassets
