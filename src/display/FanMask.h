#pragma once

#include <memory>
#include <vector>

#include "display/Polygon.h"

namespace vomp::display {

// The turn timer's pie: an eight-sided fan over a picture that empties as
// `value` (0..100) rises, in steps of about a point at the picture's rim. Corners lie on a circle
// of radius h / cos(pi/8) around the picture's centre, so the fan covers the whole picture. The fan
// is built clockwise from 12 o'clock (y grows downward) and mirrored left to right by a negative
// scaleX, so on screen the remaining part runs counter-clockwise from 12 o'clock and the wiped part
// grows clockwise.
class FanMask : public Polygon {
 public:
  static std::shared_ptr<FanMask> create(double pictureWidth, double pictureHeight) {
    return std::shared_ptr<FanMask>(new FanMask(pictureWidth, pictureHeight));
  }

  double value() const { return value_; }
  void setValue(double v);
  void setPictureSize(double w, double h);

  bool getProperty(std::string_view name, double& out) const override;
  bool setProperty(std::string_view name, double value) override;

  // The fan's points (hub first) for `value`, around `centre`, unmirrored.
  static std::vector<Point> fanPoints(double value, Point centre, double pictureHeight);

 private:
  FanMask(double w, double h);
  void rebuild();
  // `value_` in the steps the shape follows.
  double shownValue() const;
  double w_, h_;
  double value_ = 0;
  double shown_ = 0;
};

}  // namespace vomp::display
