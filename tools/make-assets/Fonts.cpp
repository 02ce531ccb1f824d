/*
 * Renders short labels through SDL2_ttf and paints them as coverage masks. Opened fonts are cached
 * by face and pixel size, and each rendering is cropped to its visible ink, so placement works on
 * what is seen instead of on font metrics. Drawing a text renders it at device size, narrows or
 * shrinks it if it exceeds the width limit, then anchors the ink box and hands the mask to the
 * canvas. Failures yield an empty mask, which draws nothing.
 */
#include "Fonts.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace vomp::makeassets {

namespace {
const char* fileOf(Face face) {
  switch (face) {
    case Face::Sans:
      return "DejaVuSans.ttf";
    case Face::SansBold:
      return "DejaVuSans-Bold.ttf";
    case Face::SerifBold:
      return "DejaVuSerif-Bold.ttf";
  }
  return "DejaVuSans.ttf";
}
}  // namespace

Fonts::Fonts(std::string directory) : directory_(std::move(directory)) {
  initialised_ = TTF_Init() == 0;
  if (!initialised_) error_ = TTF_GetError();
}

// Fonts must be closed before TTF_Quit shuts the library down.
Fonts::~Fonts() {
  for (auto& [key, font] : cache_) TTF_CloseFont(font);
  if (initialised_) TTF_Quit();
}

// The cache owns the returned font, so callers must not close it. Failed opens are not cached and
// are tried again on the next request.
TTF_Font* Fonts::open(Face face, int pixelSize) const {
  auto key = std::make_pair(face, pixelSize);
  auto it = cache_.find(key);
  if (it != cache_.end()) return it->second;
  if (!initialised_) return nullptr;
  std::string file = directory_ + "/" + fileOf(face);
  TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
  if (!font) {
    error_ = file + ": " + TTF_GetError();
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  cache_[key] = font;
  return font;
}

Mask Fonts::render(Face face, int pixelSize, const std::string& utf8) const {
  Mask mask;
  TTF_Font* font = open(face, std::max(1, pixelSize));
  if (!font || utf8.empty()) return mask;
  // The text is rendered white because only its alpha is kept; the colour comes later from the
  // paint.
  SDL_Surface* raw = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!raw) {
    error_ = TTF_GetError();
    return mask;
  }
  // A fixed 32-bit format puts alpha in the top byte, which alphaAt relies on.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return mask;
  SDL_LockSurface(s);
  // The bounds start inverted, so text without ink, such as a space, leaves maxX at -1 and the
  // mask empty.
  int minX = s->w, minY = s->h, maxX = -1, maxY = -1;
  // Rows are stepped by pitch, in bytes, since a surface row may be padded beyond its pixels.
  auto alphaAt = [s](int x, int y) {
    auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    return static_cast<float>((row[x] >> 24) & 0xFF) / 255.0f;
  };
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (alphaAt(x, y) > 0) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
  if (maxX >= 0) {
    mask.width = maxX - minX + 1;
    mask.height = maxY - minY + 1;
    mask.alpha.resize(static_cast<size_t>(mask.width) * mask.height);
    for (int y = 0; y < mask.height; ++y)
      for (int x = 0; x < mask.width; ++x)
        mask.alpha[static_cast<size_t>(y) * mask.width + x] = alphaAt(minX + x, minY + y);
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return mask;
}

namespace {
// Narrows a mask to `width` columns by averaging the source area under each new column.
Mask narrowed(const Mask& in, int width) {
  Mask out;
  out.width = width;
  out.height = in.height;
  out.alpha.assign(static_cast<size_t>(width) * in.height, 0.0f);
  // Source columns per new column. Going from 30 to 20 gives 1.5: new column 0 takes all of source
  // column 0 and half of column 1, divided by 1.5, so solid ink stays solid.
  const float ratio = static_cast<float>(in.width) / static_cast<float>(width);
  for (int x = 0; x < width; ++x) {
    float a = static_cast<float>(x) * ratio, b = a + ratio;
    for (int sx = static_cast<int>(a); sx < in.width && static_cast<float>(sx) < b; ++sx) {
      float part = std::min(b, static_cast<float>(sx + 1)) - std::max(a, static_cast<float>(sx));
      if (part <= 0) continue;
      for (int y = 0; y < in.height; ++y)
        out.alpha[static_cast<size_t>(y) * width + x] +=
            in.alpha[static_cast<size_t>(y) * in.width + sx] * part / ratio;
    }
  }
  return out;
}
}  // namespace

void drawText(Canvas& canvas, const Fonts& fonts, const std::string& text, const TextStyle& style,
              float x, float y, const Paint& paint) {
  float s = canvas.scale();
  int pixelSize = static_cast<int>(std::lround(style.size * s));
  Mask mask = fonts.render(style.face, pixelSize, text);
  if (style.maxWidth > 0 && style.condense) {
    // At least one column, because narrowed divides by the width.
    int limit = std::max(1, static_cast<int>(std::lround(style.maxWidth * s)));
    if (mask.width > limit) mask = narrowed(mask, limit);
  } else if (style.maxWidth > 0) {
    // Shrink in steps until the ink fits; a few steps suffice for the short labels drawn here.
    for (int i = 0; i < 8 && static_cast<float>(mask.width) > style.maxWidth * s; ++i) {
      // Scales the size by the overshoot: ink 50 wide at size 40 with a limit of 40 gives 32.
      // Rounding down helps it fit, and the text is rendered again because glyph widths do not
      // scale exactly.
      pixelSize =
          std::max(1, static_cast<int>(std::floor(pixelSize * style.maxWidth * s / mask.width)));
      mask = fonts.render(style.face, pixelSize, text);
    }
  }
  if (mask.width == 0) return;
  // Anchors apply to the final mask, after any fitting. With x * s = 48, a 20-pixel mask anchored
  // at 0.5 starts at 38.
  int left = static_cast<int>(std::lround(x * s - style.anchorX * mask.width));
  int top = static_cast<int>(std::lround(y * s - style.anchorY * mask.height));
  canvas.drawMask(mask, left, top, paint);
}

}  // namespace vomp::makeassets
