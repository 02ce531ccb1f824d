/*
 * Decodes, scales and encodes pictures through SDL surfaces. Each new surface is handed to a
 * Picture as soon as it is known to exist, so an early return frees it, and a failed step comes
 * back as an empty Picture or nullopt.
 */
#include "platform/PictureCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <vector>

namespace vomp::platform {

void Picture::Free::operator()(SDL_Surface* s) const {
  SDL_FreeSurface(s);
}

Picture::Picture(SDL_Surface* surface) : surface_(surface) {}

int Picture::width() const {
  return surface_ ? surface_->w : 0;
}
int Picture::height() const {
  return surface_ ? surface_->h : 0;
}
bool Picture::hasAlpha() const {
  return surface_ && surface_->format && SDL_ISPIXELFORMAT_ALPHA(surface_->format->format);
}

Picture decodePicture(std::string_view bytes) {
  // SDL takes the length as an int, so a larger input is refused rather than cut.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return {};
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return {};
  // The 1 has SDL_image close rw, on failure too; a null surface then makes an empty Picture.
  SDL_Surface* s = IMG_Load_RW(rw, 1);
  return Picture(s);
}

Picture scalePicture(const Picture& source, int width, int height) {
  if (!source || width <= 0 || height <= 0) return {};
  const Uint32 format = source.hasAlpha() ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(source.surface(), format, 0);
  if (!converted) return {};
  Picture from(converted);
  SDL_Surface* out =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32 - 8 * !source.hasAlpha(), format);
  if (!out) return {};
  Picture to(out);
  // Copies the alpha as it is; blending would mix the pixels into the blank target.
  SDL_SetSurfaceBlendMode(from.surface(), SDL_BLENDMODE_NONE);
  SDL_Rect dst{0, 0, width, height};
  if (SDL_BlitScaled(from.surface(), nullptr, to.surface(), &dst) != 0) return {};
  return to;
}

std::optional<std::string> encodeJpeg(const Picture& picture, int quality) {
  if (!picture) return std::nullopt;
  // A JPEG of a picture is far smaller than its raw pixels; this room is never outgrown.
  const std::size_t room =
      static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(picture.height()) * 4 +
      65536;
  if (room > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
  std::vector<unsigned char> buffer(room);
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  if (!rw) return std::nullopt;
  // The 0 keeps rw open, because its position, read next, is the length of the JPEG.
  const int rc = IMG_SaveJPG_RW(picture.surface(), rw, 0, std::clamp(quality, 1, 100));
  const Sint64 size = SDL_RWtell(rw);
  SDL_RWclose(rw);
  if (rc != 0 || size <= 0) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(size));
}

}  // namespace vomp::platform
