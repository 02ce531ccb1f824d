/*
 * Converts requested sizes to unscaled ones: 100 at scale -2 stores 50.
 */
#include "display/Quad.h"

#include <cmath>

namespace vomp::display {

double unscaledSize(double wanted, double scale) {
  // Negative, infinite and NaN sizes become 0; a zero scale leaves the size undivided.
  if (!std::isfinite(wanted) || wanted < 0) return 0;
  const double s = std::abs(scale);
  return s > 0 ? wanted / s : wanted;
}

void Quad::setWidth(double w) {
  assign(w_, unscaledSize(w, scaleX()));
}
void Quad::setHeight(double h) {
  assign(h_, unscaledSize(h, scaleY()));
}

}  // namespace vomp::display
