#pragma once

#include <map>
#include <string>
#include <utility>

#include "Canvas.h"

struct _TTF_Font;

namespace vomp::makeassets {

enum class Face { Sans, SansBold, SerifBold };

// The DejaVu faces opened through SDL2_ttf at the pixel sizes asked for, kept open for the
// whole run. Text comes back as a coverage mask cropped to its ink.
class Fonts {
 public:
  explicit Fonts(std::string directory);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // Empty when the face cannot be opened; error() then says why.
  Mask render(Face face, int pixelSize, const std::string& utf8) const;
  const std::string& error() const { return error_; }

 private:
  _TTF_Font* open(Face face, int pixelSize) const;

  std::string directory_;
  bool initialised_ = false;
  mutable std::string error_;
  mutable std::map<std::pair<Face, int>, _TTF_Font*> cache_;
};

// Where a text's ink box is placed: the point (anchorX, anchorY) of the box, each 0..1,
// lands on (x, y). Sizes and positions are logical units.
struct TextStyle {
  Face face = Face::SansBold;
  float size = 12;
  float anchorX = 0.5f;
  float anchorY = 0.5f;
  float maxWidth = 0;     // 0: no limit; a wider text is set smaller until it fits
  bool condense = false;  // fit a wider text by narrowing it instead, keeping its height
};

void drawText(Canvas& canvas, const Fonts& fonts, const std::string& text, const TextStyle& style,
              float x, float y, const Paint& paint);

}  // namespace vomp::makeassets
