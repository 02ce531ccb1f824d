#pragma once

#include "Canvas.h"
#include "Fonts.h"

namespace vomp::makeassets {

// The start-up pictures: a felt background with faint suits (stretched to the screen) and
// the logo, a fan of four cards over the name.
void drawSplashBackground(Canvas& c, const Fonts& fonts);
void drawSplashLogo(Canvas& c, const Fonts& fonts);

}  // namespace vomp::makeassets
