#pragma once

#include <vector>

#include "Color.h"
#include "Path.h"

namespace vomp::makeassets {

enum class FillRule { NonZero, EvenOdd };

// A coverage mask in device pixels (text glyphs, for example).
struct Mask {
  int width = 0;
  int height = 0;
  std::vector<float> alpha;
};

// A premultiplied RGBA raster of one texture. Drawing calls take logical units; the
// canvas multiplies them by its scale (2 or 3), so each texture is drawn once for both.
class Canvas {
 public:
  Canvas(int logicalWidth, int logicalHeight, float scale);

  int width() const { return width_; }
  int height() const { return height_; }
  float scale() const { return scale_; }
  int logicalWidth() const { return logicalWidth_; }
  int logicalHeight() const { return logicalHeight_; }

  void fill(const Path& path, const Paint& paint, FillRule rule = FillRule::NonZero);
  void fill(const Path& path, Color color, FillRule rule = FillRule::NonZero) {
    fill(path, solid(color), rule);
  }
  // Strokes every contour (closed ones closed) with round joins and caps.
  void stroke(const Path& path, float lineWidth, Color color, bool closed = true);
  // Paints through a device-pixel mask whose top-left lands on device pixel (px, py).
  void drawMask(const Mask& mask, int px, int py, const Paint& paint);
  // Source-over of another canvas of the same scale, offset in logical units.
  void draw(const Canvas& layer, float dx, float dy, float opacity = 1.0f);
  // Approximately Gaussian blur (three box passes), radius in logical units.
  void blur(float radius);
  // Replaces the colour of every pixel by `color`, keeping its coverage (for shadows).
  void tint(Color color);
  // Keeps only what lies inside the path (alpha multiplied by its coverage).
  void clip(const Path& path);

  // Premultiplied RGBA, row-major, 4 floats per pixel.
  const std::vector<float>& pixels() const { return px_; }

 private:
  // Calls fn(x, y, coverage) for each device pixel the path covers.
  template <typename Fn>
  void rasterize(const Path& path, FillRule rule, Fn&& fn) const;
  void blend(int x, int y, Color c, float coverage);
  void boxBlur(int radius);

  int logicalWidth_;
  int logicalHeight_;
  float scale_;
  int width_;
  int height_;
  std::vector<float> px_;
};

}  // namespace vomp::makeassets
