#pragma once

#include <memory>

#include "display/Image.h"

namespace vomp::app {

// One flying card back of the deal, lying sideways.
class RubashkaImage : public display::Image {
 public:
  static constexpr double kWidth = 32;
  static constexpr double kHeight = 24;
  // The back "rubashka" of the atlas at 32 x 24 (none drawn when the atlas lacks it).
  static std::shared_ptr<RubashkaImage> create();
  static std::shared_ptr<RubashkaImage> create(display::TexturePtr texture);

 protected:
  explicit RubashkaImage(display::TexturePtr texture) : Image(std::move(texture)) {}
};

}  // namespace vomp::app
