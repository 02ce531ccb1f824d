/*
 * Checks a value's card shape and derives the picture name from it.
 */
#include "app/game/views/components/Card.h"

#include "app/game/models/vo/PlayFields.h"

namespace vomp::app {

bool Card::isCard(const core::Value& card) {
  return fields::isCard(card);
}

std::string Card::textureName(const core::Value& card) {
  if (!isCard(card)) return {};
  // The list has the rank first, the name the suit: ["7", "spades"] gives "spades_7".
  return core::toText(card.at(1)) + "_" + core::toText(card.at(0));
}

}  // namespace vomp::app
