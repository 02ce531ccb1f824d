#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "display/TextMeasure.h"

namespace vomp::display {

struct TextLine {
  std::string text;
  double width = 0;
};

// Breaks text into lines. Line feeds always break. With `wrap`, lines also
// break at spaces before they pass maxWidth, and a word wider than maxWidth is
// cut between code points.
std::vector<TextLine> layoutLines(TextMeasure& measure, const FontSpec& font, std::string_view text,
                                  double maxWidth, bool wrap);

}  // namespace vomp::display
