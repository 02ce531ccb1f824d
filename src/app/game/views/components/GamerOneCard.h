#pragma once

#include <memory>

#include "display/Image.h"
#include "display/Quad.h"
#include "display/Sprite.h"
#include "display/Texture.h"

namespace vomp::app {

// One card of the local player's hand: the card's picture with a cover on top, a black
// rectangle at half opacity over the whole card that marks a card that may not be played.
class GamerOneCard : public display::Sprite {
 public:
  // Height over width of a card whose picture is missing (the atlas' cards are 48 x 64).
  static constexpr double kDefaultAspect = 64.0 / 48.0;

  static std::shared_ptr<GamerOneCard> create(display::TexturePtr picture) {
    auto c = std::shared_ptr<GamerOneCard>(new GamerOneCard());
    c->build(std::move(picture));
    return c;
  }

  // False shows the cover, true hides it. A new card is uncovered.
  void setAvailable(bool available) { cover_->setVisible(!available); }
  bool covered() const { return cover_->visible(); }

  // Height over width of the picture, or the default for a missing or empty one.
  double aspect() const;
  // The card becomes `w` wide (never less than 0) and as high as its picture's proportion says.
  void setCardWidth(double w);
  double cardWidth() const { return picture_->width(); }
  double cardHeight() const { return picture_->height(); }

  const display::ImagePtr& picture() const { return picture_; }
  const std::shared_ptr<display::Quad>& cover() const { return cover_; }

  // The whole card is the target of a touch on it, covered or not.
  display::DisplayObjectPtr hitTest(display::Point local) override;

 protected:
  GamerOneCard() = default;

 private:
  void build(display::TexturePtr picture);
  display::ImagePtr picture_;
  std::shared_ptr<display::Quad> cover_;
};

using GamerOneCardPtr = std::shared_ptr<GamerOneCard>;

}  // namespace vomp::app
