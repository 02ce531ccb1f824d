#pragma once

#include <string>

#include "core/Value.h"

namespace vomp::app {

// A card as the server sends it: a two-element list, the rank and then the suit ("diamonds",
// "spades", "clubs", "hearts"). The client reads the rank only through the picture and the
// trick comparison.
class Card {
 public:
  // Whether `card` has the shape of a card (a list of a rank and a suit).
  static bool isCard(const core::Value& card);
  // The atlas picture of a card: suit + "_" + rank; empty for anything that is not a card.
  static std::string textureName(const core::Value& card);
};

}  // namespace vomp::app
