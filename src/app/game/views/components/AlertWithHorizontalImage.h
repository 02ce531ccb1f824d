#pragma once

#include <memory>

#include "ui/Button.h"
#include "ui/ImageLoader.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"

namespace vomp::app {

// The rate-the-app pop-up: a title, five stars across half the stage, a heading line, and the
// rate and later buttons. Rate raises "rate_this" and closes; later only closes.
class AlertWithHorizontalImage : public ui::LayoutGroup {
 public:
  static constexpr const char* RATE_THIS = "rate_this";

  // `stageWidth` sizes the picture.
  static std::shared_ptr<AlertWithHorizontalImage> create(double stageWidth) {
    auto a = std::shared_ptr<AlertWithHorizontalImage>(new AlertWithHorizontalImage());
    a->build(stageWidth);
    return a;
  }

  // Takes the pop-up away and lets its picture go.
  void close();

  ui::LabelPtr title, heading;
  ui::ImageLoaderPtr picture;
  ui::ButtonPtr rateButton, laterButton;

 protected:
  AlertWithHorizontalImage() = default;

 private:
  void build(double stageWidth);
};

using AlertWithHorizontalImagePtr = std::shared_ptr<AlertWithHorizontalImage>;

}  // namespace vomp::app
