#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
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

inline int red(std::uint32_t c) {
  return channel(c, 16);
}
inline int green(std::uint32_t c) {
  return channel(c, 8);
}
inline int blue(std::uint32_t c) {
  return channel(c, 0);
}

// A table's felt: green well above red and blue.
inline bool felt(std::uint32_t c) {
  return green(c) > red(c) + 20 && green(c) > blue(c) + 20;
}
// Light grey to white: every channel above `floor`.
inline bool lightGrey(std::uint32_t c, int floor) {
  return red(c) > floor && green(c) > floor && blue(c) > floor;
}
// A card face's paper.
inline bool paper(std::uint32_t c) {
  return lightGrey(c, 190);
}
// A button's blue: blue well above red and above green.
inline bool buttonBlue(std::uint32_t c) {
  return blue(c) > red(c) + 60 && blue(c) > green(c) + 20;
}

// Picture pixels per point of what was drawn (a window's size over its stage's).
struct PixelScale {
  double x = 1, y = 1;
};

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

  // The pixel under a point of what was drawn, scaled to the picture; a point past the picture's
  // edge reads the nearest edge pixel, as an object's area may reach over the window's border.
  std::uint32_t sample(const display::Point& p, const PixelScale& scale = {}) const {
    if (!rgb) return 0;
    return at(std::clamp(static_cast<int>(p.x * scale.x), 0, rgb->w - 1),
              std::clamp(static_cast<int>(p.y * scale.y), 0, rgb->h - 1));
  }
  // The share of a 7 by 7 grid of samples over the area (inset by a fraction of its size on
  // every side) that `pred` accepts.
  template <class Pred>
  double share(const display::Rect& area, Pred pred, const PixelScale& scale = {},
               double inset = 0.15) const {
    int yes = 0, all = 0;
    for (double fy = inset; fy <= 1 - inset + 1e-9; fy += (1 - 2 * inset) / 6) {
      for (double fx = inset; fx <= 1 - inset + 1e-9; fx += (1 - 2 * inset) / 6) {
        yes += pred(sample({area.x + area.width * fx, area.y + area.height * fy}, scale)) ? 1 : 0;
        ++all;
      }
    }
    return all ? static_cast<double>(yes) / all : 0;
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
