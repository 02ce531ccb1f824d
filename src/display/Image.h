#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "display/DisplayObject.h"
#include "display/Texture.h"

namespace vomp::display {

// A texture drawn into a rectangle: stretched to any size, or cut into nine
// parts by a grid so that corners keep their size and edges stretch one way.
class Image : public DisplayObject {
 public:
  static std::shared_ptr<Image> create(TexturePtr texture) {
    return std::shared_ptr<Image>(new Image(std::move(texture)));
  }

  const TexturePtr& texture() const { return texture_; }
  // Keeps the current size; readjustSize() takes the new texture's size.
  void setTexture(TexturePtr t) {
    texture_ = std::move(t);
    markDirty();
  }
  void readjustSize();
  void setWidth(double w) override;
  void setHeight(double h) override;
  // Sets one side and the other in the texture's proportion.
  void setWidthKeepAspect(double w);
  void setHeightKeepAspect(double h);
  // Multiplies the texture's colours (0xFFFFFF leaves them as they are).
  std::uint32_t color() const { return color_; }
  void setColor(std::uint32_t rgb) { assign(color_, rgb); }
  // The grid's centre rectangle, in texture points.
  const std::optional<Rect>& scale9Grid() const { return grid_; }
  void setScale9Grid(std::optional<Rect> grid) {
    grid_ = grid;
    markDirty();
  }
  bool smoothing() const { return smoothing_; }
  void setSmoothing(bool s) { assign(smoothing_, s); }

  Rect localBounds() const override { return Rect{0, 0, w_, h_}; }

  // What to draw: source pixel rectangles and where they land (local points).
  struct Patch {
    Rect src;
    Rect dst;
  };
  std::vector<Patch> patches() const;

 protected:
  explicit Image(TexturePtr texture);

 private:
  TexturePtr texture_;
  double w_ = 0, h_ = 0;
  std::uint32_t color_ = 0xFFFFFF;
  std::optional<Rect> grid_;
  bool smoothing_ = true;
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace vomp::display
