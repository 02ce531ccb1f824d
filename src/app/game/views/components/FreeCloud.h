#pragma once

#include <memory>

#include "ui/ImageLoader.h"
#include "ui/Label.h"

namespace vomp::app {

// The mark of a free seat in a lobby table picture: the cloud picture, and its caption, which the
// picture places beside it.
class FreeCloud : public ui::ImageLoader {
 public:
  static constexpr double kWidth = 70;
  static constexpr double kCaptionLeft = 20;
  static constexpr double kCaptionRightInset = 7;

  static std::shared_ptr<FreeCloud> create();

  ui::LabelPtr mlabel;

 protected:
  FreeCloud() = default;
};

using FreeCloudPtr = std::shared_ptr<FreeCloud>;

}  // namespace vomp::app
