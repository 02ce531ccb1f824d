#pragma once

#include <string>
#include <string_view>

namespace vomp::display {

struct FontSpec {
  std::string name;  // a family the fonts know; empty for the default font
  double size = 12;  // points
  bool bold = false;
};

// Measures text in points. The real one asks SDL2_ttf with the font that will
// draw it; the approximate one keeps headless layout deterministic.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // Advance width of one line of UTF-8 text.
  virtual double lineWidth(const FontSpec& font, std::string_view text) = 0;
  // Distance from one line's top to the next.
  virtual double lineHeight(const FontSpec& font) = 0;
};

// Every code point 0.55 of the size wide (0.6 bold), lines 1.2 sizes apart.
class ApproximateTextMeasure : public TextMeasure {
 public:
  double lineWidth(const FontSpec& font, std::string_view text) override;
  double lineHeight(const FontSpec& font) override { return font.size * 1.2; }
};

}  // namespace vomp::display
