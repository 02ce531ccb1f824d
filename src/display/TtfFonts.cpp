/*
 * Opens SDL_ttf fonts on demand and measures text with them. The work centres on font(), which
 * resolves the family, rounds the size and caches the handle; ok() and both measuring methods go
 * through it. Without a usable font, measuring falls back to ApproximateTextMeasure.
 */
#include "display/TtfFonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace vomp::display {

TtfFonts::TtfFonts(std::string regularPath, std::string boldPath) {
  inited_ = TTF_Init() == 0;
  // font() falls back on this entry for unknown family names, so it must exist before any lookup.
  families_[""] = Family{std::move(regularPath), std::move(boldPath)};
}

TtfFonts::~TtfFonts() {
  // Fonts have to be closed before TTF_Quit(); failed opens are stored as null and skipped.
  for (auto& [k, f] : open_)
    if (f) TTF_CloseFont(f);
  if (inited_) TTF_Quit();
}

std::string TtfFonts::findSystemFont(bool bold) {
  const char* const dirs[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",
                              "/usr/share/fonts/TTF/", "/usr/local/share/fonts/"};
  const std::string file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  for (const char* d : dirs) {
    const std::string p = std::string(d) + file;
    if (std::ifstream(p).good()) return p;
  }
  return {};
}

void TtfFonts::addFamily(const std::string& name, std::string regularPath, std::string boldPath) {
  families_[name] = Family{std::move(regularPath), std::move(boldPath)};
}

bool TtfFonts::ok() const {
  // The const_cast is needed because font() may open a font and add it to the cache.
  return inited_ && const_cast<TtfFonts*>(this)->font(FontSpec{}) != nullptr;
}

TTF_Font* TtfFonts::font(const FontSpec& spec, double pixelScale) {
  if (!inited_) return nullptr;
  const double px = spec.size * (std::isfinite(pixelScale) && pixelScale > 0 ? pixelScale : 1);
  // Size 14 at pixel scale 1.5 opens at 21 pixels.
  const int size = std::clamp(static_cast<int>(std::lround(px)), 1, 512);
  auto fam = families_.find(spec.name);
  if (fam == families_.end()) fam = families_.find("");
  const std::string& family = fam->first;
  // The key uses the resolved family, so all unknown names share the default family's handles.
  const auto key = std::make_tuple(family, size, spec.bold);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  const bool haveBold = spec.bold && !fam->second.bold.empty();
  TTF_Font* f = TTF_OpenFont((haveBold ? fam->second.bold : fam->second.regular).c_str(), size);
  // The style belongs to the handle. Since the key includes bold, the regular font of this size is
  // a separate handle and stays unstyled.
  if (f && spec.bold && !haveBold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  // A null result is cached as well, so a font that cannot open is not tried again on every call.
  open_[key] = f;
  return f;
}

double TtfFonts::lineWidth(const FontSpec& spec, std::string_view text) {
  if (text.empty()) return 0;
  TTF_Font* f = font(spec);
  if (!f) return ApproximateTextMeasure().lineWidth(spec, text);
  int w = 0, h = 0;
  // TTF_SizeUTF8 needs a terminated string, which a string_view does not promise.
  const std::string s(text);
  if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

double TtfFonts::lineHeight(const FontSpec& spec) {
  TTF_Font* f = font(spec);
  if (!f) return ApproximateTextMeasure().lineHeight(spec);
  return TTF_FontLineSkip(f);
}

}  // namespace vomp::display
