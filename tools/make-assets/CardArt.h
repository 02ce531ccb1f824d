#pragma once

#include <string>

#include "Canvas.h"
#include "Fonts.h"

namespace vomp::makeassets {

// Card pictures: 48 x 64 faces (rank 2..14, 11..14 shown as J Q K A) and the 64 x 48 back
// lying sideways. The rank and suit in the top-left corner stay readable at half size.
void drawCardFace(Canvas& c, const Fonts& fonts, const std::string& suit, int rank);
void drawCardBack(Canvas& c, const Fonts& fonts);
std::string rankLabel(int rank);

}  // namespace vomp::makeassets
