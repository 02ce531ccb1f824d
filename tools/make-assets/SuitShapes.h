#pragma once

#include <string>

#include "Path.h"

namespace vomp::makeassets {

// The outline of a suit ("hearts", "diamonds", "clubs", "spades") filling the box
// (x, y, w, h); an unknown suit gives an empty path.
Path suitShape(const std::string& suit, float x, float y, float w, float h);
bool isRedSuit(const std::string& suit);

}  // namespace vomp::makeassets
