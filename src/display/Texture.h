#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/Geometry.h"

namespace vomp::display {

// The pixels a texture draws from: an image file (loaded by the renderer when
// first drawn) or decoded RGBA pixels held in memory (remote pictures).
struct TextureSource {
  std::string path;
  int pixelWidth = 0;
  int pixelHeight = 0;
  std::vector<std::uint8_t> rgba;  // pixelWidth * pixelHeight * 4 when in memory

  static std::shared_ptr<TextureSource> file(std::string path, int w, int h);
  static std::shared_ptr<TextureSource> pixels(int w, int h, std::vector<std::uint8_t> rgba);
};

// A rectangle of a source, measured in points: pixels divided by the scale
// factor the source was made for. A trimmed sub-texture keeps its untrimmed
// frame, so it lays out at its full size.
class Texture {
 public:
  // `region` and `frame` in source pixels; frame.x/y are the (non-positive)
  // offsets of the untrimmed frame from the region, as atlases write them.
  Texture(std::shared_ptr<const TextureSource> source, Rect region, double scale,
          std::optional<Rect> frame = std::nullopt);
  static std::shared_ptr<Texture> whole(std::shared_ptr<const TextureSource> source,
                                        double scale = 1);

  double width() const { return (frame_ ? frame_->width : region_.width) / scale_; }
  double height() const { return (frame_ ? frame_->height : region_.height) / scale_; }
  const Rect& region() const { return region_; }
  const std::optional<Rect>& frame() const { return frame_; }
  double scale() const { return scale_; }
  const std::shared_ptr<const TextureSource>& source() const { return source_; }

 private:
  std::shared_ptr<const TextureSource> source_;
  Rect region_;
  double scale_;
  std::optional<Rect> frame_;
};

using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace vomp::display
