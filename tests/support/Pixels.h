#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "display/Geometry.h"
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

inline int channel(std::uint32_t c, int shift) {
  return static_cast<int>((c >> shift) & 0xFF);
}

// Every channel of `a` within `tol` of `b`'s.
inline bool near(std::uint32_t a, std::uint32_t b, int tol) {
  for (int shift : {0, 8, 16})
    if (std::abs(channel(a, shift) - channel(b, shift)) > tol) return false;
  return true;
}

inline int brightness(std::uint32_t c) {
  return (channel(c, 16) + channel(c, 8) + channel(c, 0)) / 3;
}

// A PNG file (a screenshot, the atlas) read once as RGB; points outside read as black.
class Picture {
 public:
  explicit Picture(const std::string& path) {
    if (SDL_Surface* s = IMG_Load(path.c_str())) {
      rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB888, 0);
      SDL_FreeSurface(s);
    }
  }
  ~Picture() {
    if (rgb) SDL_FreeSurface(rgb);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  explicit operator bool() const { return rgb != nullptr; }
  int width() const { return rgb ? rgb->w : 0; }
  int height() const { return rgb ? rgb->h : 0; }
  std::uint32_t at(int x, int y) const {
    if (!rgb || x < 0 || y < 0 || x >= rgb->w || y >= rgb->h) return 0;
    const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
  }
  // The atlas pixel of a texture at a point of it (texture points).
  std::uint32_t at(const display::Texture& t, double px, double py) const {
    return at(static_cast<int>(t.region().x + px * t.scale()),
              static_cast<int>(t.region().y + py * t.scale()));
  }

  // How many pixels of the area are within `tol` of `colour`.
  int countNear(const display::Rect& area, std::uint32_t colour, int tol) const {
    int n = 0;
    forEach(area, [&](int x, int y) { n += near(at(x, y), colour, tol); });
    return n;
  }
  // How many pixels of the area differ from `colour` by more than `tol` (drawn text, pictures).
  int countOther(const display::Rect& area, std::uint32_t colour, int tol) const {
    int n = 0;
    forEach(area, [&](int x, int y) { n += !near(at(x, y), colour, tol); });
    return n;
  }
  // How many pixels of the area differ between this picture and `other`.
  int countChanged(const Picture& other, const display::Rect& area, int tol = 24) const {
    int n = 0;
    forEach(area, [&](int x, int y) { n += !near(at(x, y), other.at(x, y), tol); });
    return n;
  }

  SDL_Surface* rgb = nullptr;

 private:
  template <class Fn>
  void forEach(const display::Rect& area, Fn fn) const {
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y)
      for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x)
        fn(x, y);
  }
};

}  // namespace vomp::testing
