#pragma once

#include <string>

#include "Canvas.h"
#include "Fonts.h"

namespace vomp::makeassets {

// The table and what lies on it: felt, speech clouds, seat and deck boxes, chips.
void drawTable(Canvas& c, const Fonts& fonts);
void drawTextCloud(Canvas& c, const Fonts& fonts);
void drawAlertBack(Canvas& c, const Fonts& fonts);
void drawDeckInfoBox(Canvas& c, const Fonts& fonts);
void drawSeatBlock(Canvas& c, const Fonts& fonts);
void drawBlackCircle(Canvas& c, const Fonts& fonts);
void drawTimerBack(Canvas& c, const Fonts& fonts, bool blue);
void drawFreeCloud(Canvas& c, const Fonts& fonts);
void drawStars(Canvas& c, const Fonts& fonts);
void drawChip(Canvas& c, const Fonts& fonts, long denomination);
void drawFeltBackground(Canvas& c, const Fonts& fonts);

}  // namespace vomp::makeassets
