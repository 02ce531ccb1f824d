/*
 * Draws one hand card as a picture with a cover of the same size and answers touches for both.
 * build creates the two parts, and setCardWidth resizes them together so the cover always fits the
 * picture.
 */
#include "app/game/views/components/GamerOneCard.h"

#include <algorithm>
#include <cmath>

namespace vomp::app {

void GamerOneCard::build(display::TexturePtr picture) {
  picture_ = display::Image::create(std::move(picture));
  picture_->readjustSize();
  cover_ = display::Quad::create(0, 0, 0x000000);
  cover_->setAlpha(0.5);
  cover_->setVisible(false);
  // Touches land on the card, not on its parts, so the hand sees one target per card.
  picture_->setTouchable(false);
  cover_->setTouchable(false);
  addChild(picture_);
  addChild(cover_);
  setCardWidth(picture_->texture() ? picture_->texture()->width() : 0);
}

double GamerOneCard::aspect() const {
  const auto& t = picture_->texture();
  // Written as a negated comparison so that NaN sizes also fall back to the default and the
  // division never meets a zero width.
  if (!t || !(t->width() > 0) || !(t->height() > 0)) return kDefaultAspect;
  return t->height() / t->width();
}

void GamerOneCard::setCardWidth(double w) {
  if (!std::isfinite(w) || w < 0) w = 0;
  // With a 48 x 64 picture, a width of 30 gives a height of 40.
  const double h = w * aspect();
  picture_->setWidth(w);
  picture_->setHeight(h);
  cover_->setWidth(w);
  cover_->setHeight(h);
}

display::DisplayObjectPtr GamerOneCard::hitTest(display::Point local) {
  if (!visible() || !touchable()) return nullptr;
  return picture_->getBounds(this).contains(local) ? shared_from_this() : nullptr;
}

}  // namespace vomp::app
