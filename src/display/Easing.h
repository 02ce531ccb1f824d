#pragma once

#include <string_view>

namespace vomp::display {

using EasingFn = double (*)(double);

namespace easing {
double linear(double t);
double easeIn(double t);
double easeOut(double t);
double easeInOut(double t);
double easeOutBack(double t);
}  // namespace easing

// "linear", "easeIn", "easeOut", "easeInOut", "easeOutBack"; an unknown name
// moves linearly.
EasingFn easingByName(std::string_view name);

}  // namespace vomp::display
