// Atlas descriptions come from files on disk that anyone could have replaced;
// parsing any text must neither crash nor hand out a texture outside the image.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "display/TextureAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vomp::display;
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  static const auto source = TextureSource::file("fuzz.png", 512, 512);
  std::string error;
  auto atlas = TextureAtlas::parse(xml, source, 2, &error);
  if (!atlas) return 0;
  for (const auto& name : atlas->names()) {
    auto t = atlas->getTexture(name);
    if (!t) __builtin_trap();
    const Rect& r = t->region();
    if (r.x < 0 || r.y < 0 || r.right() > 512 || r.bottom() > 512) __builtin_trap();
    if (!(t->width() >= 0 && t->height() >= 0)) __builtin_trap();
  }
  return 0;
}
