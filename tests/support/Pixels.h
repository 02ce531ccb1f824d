#pragma once

#include <SDL.h>

#include <cstdint>

#include "display/Texture.h"

namespace vomp::testing {

// The RGB of one pixel of a surface, whatever its format.
inline std::uint32_t pixelAt(SDL_Surface* s, int x, int y) {
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB888, 0);
  const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch;
  const std::uint32_t v = reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
  SDL_FreeSurface(rgb);
  return v;
}

// The atlas pixel of a texture at a point of it (texture points).
inline std::uint32_t atlasPixel(SDL_Surface* atlas, const display::Texture& t, double px,
                                double py) {
  return pixelAt(atlas, static_cast<int>(t.region().x + px * t.scale()),
                 static_cast<int>(t.region().y + py * t.scale()));
}

}  // namespace vomp::testing
