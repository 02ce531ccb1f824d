/*
 * Paints the start-up background and logo in logical units taken from the canvas, so the same
 * numbers serve any scale. Both routines pick suits from one name list and get their outlines from
 * suitShape. Painting order is the layering: the glow goes under the faint suits, and in the logo
 * the cards come first, then the blurred shadow, then the gold name.
 */
#include "SplashArt.h"

#include <cmath>
#include <string>

#include "Draw.h"
#include "Palette.h"
#include "SuitShapes.h"

namespace vomp::makeassets {

namespace {
const char* const kSuits[] = {"spades", "hearts", "clubs", "diamonds"};
}

void drawSplashBackground(Canvas& c, const Fonts&) {
  const float w = static_cast<float>(c.logicalWidth()), h = static_cast<float>(c.logicalHeight());
  Path all;
  all.rect(0, 0, w, h);
  c.fill(all, [w, h](float x, float y) {
    float d = std::hypot((x - w / 2) / w, (y - h * 0.42f) / h) * 1.5f;
    return mix(hex(0x23864A), palette::feltDeep, d);
  });
  const float step = 30;
  int i = 0;
  for (float y = 12; y < h; y += step) {
    // Odd rows start half a step later, at 27 instead of 12, to stagger the grid. x / step
    // truncates to the column, so row 1, column 0 takes entry 1, hearts.
    for (float x = (i % 2 == 0) ? 12 : 27; x < w; x += step) {
      c.fill(suitShape(kSuits[(i + static_cast<int>(x / step)) % 4], x - 5, y - 5, 10, 10),
             hex(0xFFFFFF, 0.06f));
    }
    ++i;
  }
}

void drawSplashLogo(Canvas& c, const Fonts& fonts) {
  const float w = static_cast<float>(c.logicalWidth()), h = static_cast<float>(c.logicalHeight());
  const float cx = w / 2, pivotY = h * 0.62f;
  for (int k = 0; k < 4; ++k) {
    // The angles are -0.54, -0.18, 0.18 and 0.54 radians, symmetric about upright.
    float a = (static_cast<float>(k) - 1.5f) * 0.36f;
    // The card is centred on the origin, lifted 56 units and then turned, so all four swing about
    // one pivot.
    Affine m = Affine::translate(cx, pivotY) * Affine::rotate(a) * Affine::translate(0, -56);
    Path card;
    card.roundRect(-20, -28, 40, 56, 4);
    dropShadow(c, card.transformed(m), 2.0f, 1, 2, hex(0x000000, 0.4f));
    c.fill(card.transformed(m), palette::cream);
    Path edge;
    edge.roundRect(-20, -28, 40, 56, 4).roundRect(-18.8f, -26.8f, 37.6f, 53.6f, 3);
    c.fill(edge.transformed(m), palette::cardEdge, FillRule::EvenOdd);
    // The corner pip is the part of each card that the fan leaves visible.
    std::string suit = kSuits[k];
    Color ink = isRedSuit(suit) ? palette::suitRed : palette::suitBlack;
    c.fill(suitShape(suit, -16, -24, 11, 12).transformed(m), ink);
    c.fill(suitShape(suit, -10, -10, 20, 23).transformed(m), ink);
  }
  // The name in gold with a dark shadow, across the foot of the fan.
  TextStyle style{Face::SerifBold, 58, 0.5f, 0.5f, w * 0.9f};
  // A canvas of its own keeps the blur off the cards already painted.
  Canvas shade(c.logicalWidth(), c.logicalHeight(), c.scale());
  drawText(shade, fonts, "VOMP", style, cx, h * 0.74f, solid(palette::black));
  shade.blur(2.5f);
  c.draw(shade, 0, 2, 0.85f);
  drawText(c, fonts, "VOMP", style, cx, h * 0.74f,
           vertical(h * 0.58f, hex(0xFFF0B0), h * 0.9f, hex(0xD09A2A)));
}

}  // namespace vomp::makeassets
