/*
 * Makes card-back images: the overload without arguments looks up the texture, and the other gives
 * it the fixed size and turns touch off.
 */
#include "app/game/views/components/RubashkaImage.h"

#include "app/utils/Assets.h"

namespace vomp::app {

std::shared_ptr<RubashkaImage> RubashkaImage::create() {
  return create(Assets::getTexture("rubashka"));
}

std::shared_ptr<RubashkaImage> RubashkaImage::create(display::TexturePtr texture) {
  auto img = std::shared_ptr<RubashkaImage>(new RubashkaImage(std::move(texture)));
  img->setWidth(kWidth);
  img->setHeight(kHeight);
  img->setTouchable(false);
  return img;
}

}  // namespace vomp::app
