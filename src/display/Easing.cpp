/*
 * Cubic curves that take tween progress from 0 to 1, and a lookup from name to function pointer.
 */
#include "display/Easing.h"

namespace vomp::display {

namespace easing {
double linear(double t) {
  return t;
}
double easeIn(double t) {
  return t * t * t;
}
double easeOut(double t) {
  const double u = t - 1;
  return u * u * u + 1;
}
double easeInOut(double t) {
  // Two half-size cubics meet at 0.5: t = 0.25 gives 0.0625 and t = 0.75 gives 0.9375.
  return t < 0.5 ? 0.5 * easeIn(t * 2) : 0.5 * easeOut(t * 2 - 1) + 0.5;
}
double easeOutBack(double t) {
  const double u = t - 1;
  constexpr double s = 1.70158;
  // Overshoots before settling at 1: t = 0.5 gives about 1.088.
  return u * u * ((s + 1) * u + s) + 1;
}
}  // namespace easing

EasingFn easingByName(std::string_view name) {
  if (name == "easeIn") return easing::easeIn;
  if (name == "easeOut") return easing::easeOut;
  if (name == "easeInOut") return easing::easeInOut;
  if (name == "easeOutBack") return easing::easeOutBack;
  return easing::linear;
}

}  // namespace vomp::display
