#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace vomp::platform {

// A decoded picture in memory, owned.
class Picture {
 public:
  Picture() = default;
  explicit Picture(SDL_Surface* surface);
  int width() const;
  int height() const;
  bool hasAlpha() const;
  explicit operator bool() const { return static_cast<bool>(surface_); }
  SDL_Surface* surface() const { return surface_.get(); }

 private:
  struct Free {
    void operator()(SDL_Surface* s) const;
  };
  std::unique_ptr<SDL_Surface, Free> surface_;
};

// Decodes a whole PNG or JPEG file held in memory; an empty picture when it is not one.
Picture decodePicture(std::string_view bytes);
// The picture drawn scaled into a new one of width x height, keeping whether it has alpha.
Picture scalePicture(const Picture& source, int width, int height);
// JPEG bytes at `quality` (1..100); nothing when encoding failed.
std::optional<std::string> encodeJpeg(const Picture& picture, int quality);

}  // namespace vomp::platform
