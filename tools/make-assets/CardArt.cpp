/*
 * Paints card faces and the card back onto a canvas supplied by the caller, layering fills from
 * back to front. Both sides share the cream rounded base and edge ring, sized from the canvas,
 * while the pips, index and court panel sit at fixed logical positions. A face picks its ink from
 * the suit and its centre motif from the rank; the back gets its pattern from a paint evaluated
 * per pixel.
 */
#include "CardArt.h"

#include <algorithm>
#include <cmath>

#include "Draw.h"
#include "Palette.h"
#include "SuitShapes.h"

namespace vomp::makeassets {

std::string rankLabel(int rank) {
  switch (rank) {
    case 11:
      return "J";
    case 12:
      return "Q";
    case 13:
      return "K";
    case 14:
      return "A";
    default:
      return std::to_string(rank);
  }
}

namespace {
// Three points on a flat base: the middle one reaches top, the outer ones start a quarter of the
// way down. With w = 14 the crown is 7.7 high, so at top = 25 it ends at 32.7, clear of the court
// pip at 36.
void drawCrown(Canvas& c, float cx, float top, float w, Color color) {
  float h = w * 0.55f, l = cx - w / 2;
  Path p;
  p.moveTo(l, top + h)
      .lineTo(l, top + h * 0.25f)
      .lineTo(l + w * 0.25f, top + h * 0.6f)
      .lineTo(cx, top)
      .lineTo(l + w * 0.75f, top + h * 0.6f)
      .lineTo(l + w, top + h * 0.25f)
      .lineTo(l + w, top + h)
      .close();
  c.fill(p.unify(), color);
}
}  // namespace

void drawCardFace(Canvas& c, const Fonts& fonts, const std::string& suit, int rank) {
  const float w = static_cast<float>(c.logicalWidth()), h = static_cast<float>(c.logicalHeight());
  const Color ink = isRedSuit(suit) ? palette::suitRed : palette::suitBlack;
  c.fill(roundRectPath(0.5f, 0.5f, w - 1, h - 1, 4.5f),
         vertical(0, palette::cream, h, hex(0xF3EEE2)));
  strokeRoundRect(c, 0.75f, 0.75f, w - 1.5f, h - 1.5f, 4.3f, 1.2f, solid(palette::cardEdge));

  // Corner index: big rank over a suit, the part that shows in a fanned hand.
  // "10" is narrowed rather than shrunk, so it stands as tall as the other ranks.
  TextStyle rankStyle{Face::SansBold, 22.0f, 0.5f, 0.0f, 20.0f, true};
  // The style anchors the ink by its top centre. At x = 12 a "10" of the full 20 units spans 2 to
  // 22.
  drawText(c, fonts, rankLabel(rank), rankStyle, rank == 10 ? 12.0f : 11.5f, 4.0f, solid(ink));
  c.fill(suitShape(suit, 5.0f, 25.0f, 13.0f, 13.0f), ink);

  if (rank >= 11 && rank <= 13) {
    // Court cards: a gilt panel with a crown over the pip.
    Path panel = roundRectPath(20.0f, 22.0f, 24.5f, 38.0f, 3.0f);
    // Gradient ends are canvas coordinates, so 22 and 60 must follow the panel's top and bottom if
    // it moves.
    c.fill(panel, vertical(22, hex(0xFFF3D1), 60, hex(0xF6DC9A)));
    strokeRoundRect(c, 20.0f, 22.0f, 24.5f, 38.0f, 3.0f, 1.0f, solid(palette::goldDark));
    // 32.25 is the panel's centre, 20 + 24.5 / 2; the pip below is centred there too.
    drawCrown(c, 32.25f, 25.0f, 14.0f, palette::goldDark);
    c.fill(suitShape(suit, 23.5f, 36.0f, 17.5f, 20.0f), ink);
  } else if (rank == 14) {
    c.fill(suitShape(suit, 17.0f, 24.0f, 28.0f, 34.0f), ink);
  } else {
    // Ranks 2 to 10 show one large pip, not a count, so only the index tells them apart.
    c.fill(suitShape(suit, 19.0f, 27.0f, 25.0f, 30.0f), ink);
  }
}

void drawCardBack(Canvas& c, const Fonts&) {
  const float w = static_cast<float>(c.logicalWidth()), h = static_cast<float>(c.logicalHeight());
  c.fill(roundRectPath(0.5f, 0.5f, w - 1, h - 1, 4.5f), palette::cream);
  strokeRoundRect(c, 0.75f, 0.75f, w - 1.5f, h - 1.5f, 4.3f, 1.2f, solid(palette::cardEdge));
  // A diagonal lattice of fine gold lines on burgundy.
  const Color back = palette::cardBack, dark = palette::cardBackDark, line = hex(0xD9A94E);
  // u and v change by one from one diagonal line to the next, so their distance to the nearest
  // integer, times 5, is the offset in x + y or x - y. Multiplying by 0.7071 turns that into
  // perpendicular distance.
  Paint lattice = [=](float x, float y) {
    float u = (x + y) / 5.0f, v = (x - y) / 5.0f;
    float du = std::fabs(u - std::round(u)) * 5.0f, dv = std::fabs(v - std::round(v)) * 5.0f;
    float d = std::min(du, dv) * 0.7071f;
    Color base = mix(back, dark, std::hypot(x - w / 2, y - h / 2) / (w * 0.6f));
    // Pure line colour up to 0.25 units away, fading to the base at 0.6.
    return mix(line, base, std::clamp((d - 0.25f) / 0.35f, 0.0f, 1.0f));
  };
  c.fill(roundRectPath(3.5f, 3.5f, w - 7, h - 7, 2.5f), lattice);
  strokeRoundRect(c, 3.5f, 3.5f, w - 7, h - 7, 2.5f, 0.8f, solid(palette::gold));
  Path oval;
  oval.ellipse(w / 2, h / 2, 12.0f, 9.0f);
  c.fill(oval, radial(w / 2, h / 2, 12, lighten(back, 0.1f), dark));
  Path ring;
  // Radii 0.6 either side of the oval's leave a 1.2-wide band under the even-odd rule.
  ring.ellipse(w / 2, h / 2, 12.6f, 9.6f).ellipse(w / 2, h / 2, 11.4f, 8.4f);
  c.fill(ring, palette::gold, FillRule::EvenOdd);
  Path diamondPip;
  diamondPip.polygon(
      {{w / 2, h / 2 - 5}, {w / 2 + 3.5f, h / 2}, {w / 2, h / 2 + 5}, {w / 2 - 3.5f, h / 2}});
  c.fill(diamondPip, palette::gold);
}

}  // namespace vomp::makeassets
