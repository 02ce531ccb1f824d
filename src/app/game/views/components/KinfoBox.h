#pragma once

#include <memory>
#include <string>

#include "app/game/views/components/TableLabel.h"
#include "display/Image.h"
#include "display/Sprite.h"

namespace vomp::app {

// The deck box beside the trump: how many cards are left and the trump suit's icon.
class KinfoBox : public display::Sprite {
 public:
  static constexpr double kWidth = 40;
  static constexpr double kHeight = 18;
  static std::shared_ptr<KinfoBox> create();

  display::ImagePtr heartsIcon, clubsIcon, spadesIcon, diamondsIcon;
  TableLabelPtr cardsCountStr;

  // Shows the icon of "diamonds", "spades", "clubs" or "hearts" alone; false for any other value
  // (every icon hidden).
  bool showSuit(const std::string& suit);
  void setCount(int n);

 protected:
  KinfoBox() = default;
};

using KinfoBoxPtr = std::shared_ptr<KinfoBox>;

}  // namespace vomp::app
