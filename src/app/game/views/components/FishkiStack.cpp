/*
 * Shows one chip picture of fixed size and keeps the count as a number beside it.
 */
#include "app/game/views/components/FishkiStack.h"

#include "app/utils/Assets.h"

namespace vomp::app {

void FishkiStack::buildVerticalStack(const std::string& texture, int count) {
  // Clearing sets the count to 0, so it has to come before the new count is stored.
  clearStack();
  texture_ = texture;
  count_ = count;
  picture_ = display::Image::create(Assets::getTexture(texture));
  picture_->setWidth(kSize);
  picture_->setHeight(kSize);
  picture_->setTouchable(false);
  addChild(picture_);
}

void FishkiStack::clearStack() {
  if (picture_) removeChild(picture_);
  picture_.reset();
  // The texture name is left as it was, so textureName still gives the last one.
  count_ = 0;
}

}  // namespace vomp::app
