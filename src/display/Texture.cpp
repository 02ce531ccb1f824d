/*
 * Creates pixel sources and the textures that view them. Textures share ownership of their source,
 * so several regions can be cut from one picture.
 */
#include "display/Texture.h"

#include <cmath>

namespace vomp::display {

std::shared_ptr<TextureSource> TextureSource::file(std::string path, int w, int h) {
  auto s = std::make_shared<TextureSource>();
  s->path = std::move(path);
  s->pixelWidth = w;
  s->pixelHeight = h;
  return s;
}

std::shared_ptr<TextureSource> TextureSource::pixels(int w, int h, std::vector<std::uint8_t> rgba) {
  auto s = std::make_shared<TextureSource>();
  s->pixelWidth = w;
  s->pixelHeight = h;
  s->rgba = std::move(rgba);
  return s;
}

// A scale that is zero, negative or not finite becomes 1, because width() and height() divide by
// it. A 96-pixel region at scale 2 measures 48 points.
Texture::Texture(std::shared_ptr<const TextureSource> source, Rect region, double scale,
                 std::optional<Rect> frame)
    : source_(std::move(source)),
      region_(region),
      scale_(std::isfinite(scale) && scale > 0 ? scale : 1),
      frame_(frame) {}

std::shared_ptr<Texture> Texture::whole(std::shared_ptr<const TextureSource> source, double scale) {
  // A null source yields a 0 by 0 region.
  const Rect r{0, 0, source ? static_cast<double>(source->pixelWidth) : 0,
               source ? static_cast<double>(source->pixelHeight) : 0};
  return std::make_shared<Texture>(std::move(source), r, scale);
}

}  // namespace vomp::display
