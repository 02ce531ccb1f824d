/*
 * Estimates width without a font: five code points at size 10 give 27.5.
 */
#include "display/TextMeasure.h"

#include "core/Text.h"

namespace vomp::display {

double ApproximateTextMeasure::lineWidth(const FontSpec& font, std::string_view text) {
  return static_cast<double>(core::utf8Length(text)) * font.size * (font.bold ? 0.6 : 0.55);
}

}  // namespace vomp::display
