#pragma once

// Small pictures and atlases made inside tests, written with SDL2_image.

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace vomp::testing {

// 0xRRGGBB for each pixel, fully opaque unless `alpha` says otherwise.
using PixelFn = std::function<std::uint32_t(int x, int y)>;

inline bool writePng(const std::string& path, int w, int h, const PixelFn& rgb,
                     const std::function<std::uint8_t(int, int)>& alpha = nullptr) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < w; ++x) {
      const std::uint32_t c = rgb(x, y);
      row[x * 4] = (c >> 16) & 0xFF;
      row[x * 4 + 1] = (c >> 8) & 0xFF;
      row[x * 4 + 2] = c & 0xFF;
      row[x * 4 + 3] = alpha ? alpha(x, y) : 255;
    }
  }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

inline void writeText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A fresh directory under the system's temp folder, removed with the object.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vomp-test-XXXXXX").string();
    if (mkdtemp(tmpl.data())) path_ = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& rel) const { return path_ + "/" + rel; }

 private:
  std::string path_;
};

// Reads one pixel of a surface as 0xRRGGBB.
inline std::uint32_t pixelAt(SDL_Surface* s, int x, int y) {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  const int bpp = s->format->BytesPerPixel;
  const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * bpp;
  std::uint32_t v = 0;
  std::memcpy(&v, p, static_cast<std::size_t>(std::min(bpp, 4)));
  SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
  return (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | b;
}

// Each channel within `tol` of the expected colour.
inline bool near(std::uint32_t got, std::uint32_t want, int tol = 24) {
  for (int shift : {16, 8, 0}) {
    const int a = static_cast<int>((got >> shift) & 0xFF),
              b = static_cast<int>((want >> shift) & 0xFF);
    if (std::abs(a - b) > tol) return false;
  }
  return true;
}

}  // namespace vomp::testing
