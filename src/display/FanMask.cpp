#include "display/FanMask.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vomp::display {

FanMask::FanMask(double w, double h) : Polygon({}, 0xFFFFFF), w_(w), h_(h) {
  rebuild();
}

void FanMask::setValue(double v) {
  const double next = std::isfinite(v) ? std::clamp(v, 0.0, 100.0) : 0.0;
  if (next == value_) return;
  value_ = next;
  // The shape follows the value in steps that move the fan's edge by about a point at the
  // picture's rim: a finer change shows nothing, and every rebuild costs a whole frame.
  if (shownValue() != shown_) rebuild();
}

void FanMask::setPictureSize(double w, double h) {
  if (sameValue(w_, w) && sameValue(h_, h)) return;
  w_ = w;
  h_ = h;
  rebuild();
}

double FanMask::shownValue() const {
  // A multiple of 40, so that whole eighths and tenths of the sweep land on a step exactly.
  const double steps = std::max(40.0, std::ceil(std::numbers::pi * std::min(w_, h_) / 40) * 40);
  return std::round(value_ / 100 * steps) / steps * 100;
}

void FanMask::rebuild() {
  shown_ = shownValue();
  setPoints(fanPoints(shown_, {w_ / 2, h_ / 2}, h_));
  // Mirror about the picture's vertical centre line.
  setScaleX(-1);
  setX(w_);
}

std::vector<Point> FanMask::fanPoints(double value, Point centre, double pictureHeight) {
  constexpr double kPi = std::numbers::pi;
  const double f = (100 - std::clamp(value, 0.0, 100.0)) / 100;
  const double r = pictureHeight / std::cos(kPi / 8);
  const double a0 = -kPi / 2;  // straight up
  std::vector<Point> pts{centre};
  const double eighths = 8 * f;
  // Values reached by a tween are rarely exact; a hair from whole counts as whole.
  const double whole = std::floor(eighths + 1e-9);
  for (int k = 0; k <= static_cast<int>(whole); ++k) {
    const double a = a0 + k * (2 * kPi / 8);
    pts.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
  }
  if (eighths - whole > 1e-9) {
    const double a = a0 + f * 2 * kPi;
    pts.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
  }
  return pts;
}

bool FanMask::getProperty(std::string_view name, double& out) const {
  if (name == "value") {
    out = value_;
    return true;
  }
  return Polygon::getProperty(name, out);
}

bool FanMask::setProperty(std::string_view name, double v) {
  if (name == "value") {
    setValue(v);
    return true;
  }
  return Polygon::setProperty(name, v);
}

}  // namespace vomp::display
