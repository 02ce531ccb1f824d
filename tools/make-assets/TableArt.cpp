/*
 * Paints the table, its backdrop, the panels and frames, the rating stars and the chips, each onto
 * a canvas whose logical size sets the proportions. Shapes are layered from back to front: shadow,
 * fill, then borders and text, so reordering calls changes what stays visible. Nested outlines
 * shrink their corner radius along with their inset to keep the curves parallel. The felt paint
 * and the chip colour and label come from small helpers that depend only on their arguments.
 */
#include "TableArt.h"

#include <cmath>

#include "Draw.h"
#include "Noise.h"
#include "Palette.h"

namespace vomp::makeassets {

namespace {
// Felt: a soft light in the middle and a fine woven grain.
Paint feltPaint(float cx, float cy, float radius) {
  // Captures by value, because the paint is called after feltPaint has returned.
  return [=](float x, float y) {
    float d = std::hypot(x - cx, y - cy) / radius;
    // Squaring d keeps the middle bright for longer: halfway out, the mix is only 0.25 towards
    // dark.
    Color base = mix(palette::feltLight, palette::feltDark, d * d);
    // Two noise scales add up with weights 0.6 and 0.4: a fine one for the threads and a broad one
    // for uneven patches.
    float grain =
        valueNoise(x * 1.7f, y * 1.7f, 7) * 0.6f + valueNoise(x * 0.25f, y * 0.25f, 9) * 0.4f;
    // The strength is zero at grain 0.5, so switching between lighter and darker leaves no visible
    // step. Grain 0.8 mixes 0.3 * 0.9 = 0.27 of the way to the lighter colour.
    return mix(base, grain > 0.5f ? lighten(base, 0.12f) : darken(base, 0.18f),
               std::fabs(grain - 0.5f) * 0.9f);
  };
}

std::string chipLabel(long d) {
  // The largest unit is tested first, and integer division drops the remainder: 10000 gives "10K"
  // and 2500 gives "2K".
  if (d >= 1000000) return std::to_string(d / 1000000) + "M";
  if (d >= 1000) return std::to_string(d / 1000) + "K";
  return std::to_string(d);
}

Color chipColor(long d) {
  // Matches exact values, not ranges; any other denomination, 1000000 included, gets the gold
  // default.
  switch (d) {
    case 1:
      return hex(0xE8E8E8);
    case 20:
      return hex(0xD9443C);
    case 50:
      return hex(0x2F7AD6);
    case 100:
      return hex(0x2E9A52);
    case 500:
      return hex(0x7D3CB5);
    case 1000:
      return hex(0x1F1F26);
    case 10000:
      return hex(0xF08A24);
    case 100000:
      return hex(0x1AA6A6);
    default:
      return hex(0xD4A72C);
  }
}
}  // namespace

void drawTable(Canvas& c, const Fonts&) {
  const float w = static_cast<float>(c.logicalWidth()), h = static_cast<float>(c.logicalHeight());
  // A radius of half the inner height turns the ends into semicircles; the margin m leaves room
  // for the shadow.
  const float m = 5, r = (h - 2 * m) / 2;
  dropShadow(c, roundRectPath(m, m, w - 2 * m, h - 2 * m, r), 3.0f, 0, 2.5f, palette::shadow);
  // Wooden rail, lit from above.
  c.fill(roundRectPath(m, m, w - 2 * m, h - 2 * m, r),
         vertical(m, palette::woodLight, h - m, palette::woodDark));
  strokeRoundRect(c, m + 1, m + 1, w - 2 * m - 2, h - 2 * m - 2, r - 1, 1.2f,
                  solid(hex(0xC98A4E, 0.8f)));
  const float rail = 15;
  // Inset and radius both change by the rail width, so the rail stays equally wide around the
  // curves.
  Path felt = roundRectPath(m + rail, m + rail, w - 2 * (m + rail), h - 2 * (m + rail), r - rail);
  // The light's radius, 0.55 of the width, is more than half of it, so d stays below 1 along the
  // long axis.
  c.fill(felt, feltPaint(w / 2, h / 2, w * 0.55f));
  // Inner shading where the felt meets the rail, and the painted line of the betting ring.
  strokeRoundRect(c, m + rail + 1, m + rail + 1, w - 2 * (m + rail) - 2, h - 2 * (m + rail) - 2,
                  r - rail - 1, 2.5f, solid(hex(0x000000, 0.25f)));
  // The inset is 5 + 15 + 14 = 34 and the radius r - 29 = h / 2 - 34, so the ring's ends are still
  // full semicircles.
  const float inset = m + rail + 14;
  strokeRoundRect(c, inset, inset, w - 2 * inset, h - 2 * inset, r - rail - 14, 1.2f,
                  solid(hex(0xF0C75E, 0.55f)));
}

void drawFeltBackground(Canvas& c, const Fonts&) {
  const float w = static_cast<float>(c.logicalWidth()), h = static_cast<float>(c.logicalHeight());
  Path all;
  all.rect(0, 0, w, h);
  c.fill(all, [w, h](float x, float y) {
    // Dividing by w and h shapes the glow to the canvas: at either side edge, level with its
    // centre, d is 0.5 * 1.6 = 0.8.
    float d = std::hypot((x - w / 2) / w, (y - h * 0.45f) / h) * 1.6f;
    return mix(hex(0x1B6E38), palette::feltDeep, d);
  });
}

void drawTextCloud(Canvas& c, const Fonts&) {
  const float w = static_cast<float>(c.logicalWidth()), h = static_cast<float>(c.logicalHeight());
  c.fill(roundRectPath(0.5f, 0.5f, w - 1, h - 1, 5), vertical(0, palette::white, h, hex(0xEDEFF2)));
  // Inset by a further 0.25 with a slightly smaller radius, so the border follows the edge of the
  // fill.
  strokeRoundRect(c, 0.75f, 0.75f, w - 1.5f, h - 1.5f, 4.8f, 0.8f, solid(hex(0x9AA3AD)));
}

void drawAlertBack(Canvas& c, const Fonts&) {
  // Borders stay inside 5 units, so any nine-slice grid that leaves 5 units on every side
  // keeps the corners whole.
  const float w = static_cast<float>(c.logicalWidth()), h = static_cast<float>(c.logicalHeight());
  // The corner curve ends at 0.5 + 4.5 = 5 units, and the border's at 1 + 4 = 5, just within the
  // limit above. A larger radius or inset would break it.
  c.fill(roundRectPath(0.5f, 0.5f, w - 1, h - 1, 4.5f), hex(0x0C1F14, 0.92f));
  strokeRoundRect(c, 1, 1, w - 2, h - 2, 4, 1.2f, solid(hex(0xF0C75E, 0.85f)));
}

void drawDeckInfoBox(Canvas& c, const Fonts&) {
  const float w = static_cast<float>(c.logicalWidth()), h = static_cast<float>(c.logicalHeight());
  // Corners end within 4.5 units of the edge; the alpha of 0.9 lets a little of the table through.
  c.fill(roundRectPath(0.5f, 0.5f, w - 1, h - 1, 4),
         vertical(0, hex(0x22382B, 0.9f), h, hex(0x0B1A11, 0.9f)));
  strokeRoundRect(c, 0.8f, 0.8f, w - 1.6f, h - 1.6f, 3.6f, 1.0f, solid(hex(0xF0C75E, 0.7f)));
}

void drawSeatBlock(Canvas& c, const Fonts&) {
  const float w = static_cast<float>(c.logicalWidth()), h = static_cast<float>(c.logicalHeight());
  c.fill(roundRectPath(0.5f, 0.5f, w - 1, h - 1, 5),
         vertical(0, hex(0x2A4A37, 0.95f), h, hex(0x0E2016, 0.95f)));
  strokeRoundRect(c, 0.9f, 0.9f, w - 1.8f, h - 1.8f, 4.5f, 1.2f, solid(hex(0x7DB68F, 0.9f)));
  strokeRoundRect(c, 2.2f, 2.2f, w - 4.4f, h - 4.4f, 3.4f, 0.6f, solid(hex(0x000000, 0.35f)));
}

void drawBlackCircle(Canvas& c, const Fonts&) {
  // Only the width is read, so the canvas has to be at least as tall as it is wide to hold the
  // whole circle.
  const float s = static_cast<float>(c.logicalWidth()), r = s / 2;
  // The gradient's centre sits above and left of the middle, which makes the disc look lit from
  // there.
  c.fill(circlePath(r, r, r - 0.5f), radial(r * 0.8f, r * 0.7f, r, hex(0x3A3A44), hex(0x0A0A0E)));
  strokeCircle(c, r, r, r - 1.5f, 1.4f, solid(palette::gold));
}

void drawTimerBack(Canvas& c, const Fonts&, bool blue) {
  const float w = static_cast<float>(c.logicalWidth()), h = static_cast<float>(c.logicalHeight());
  Color top = blue ? hex(0x5AA8FF) : hex(0x62E07A), bottom = blue ? hex(0x1D5FB8) : hex(0x1E9A3A);
  // A frame around the seat: the sweep wipes the frame away while the player stays in sight.
  constexpr float kBand = 3.0f;
  Path frame = roundRectPath(0, 0, w, h, 6);
  // Under the even-odd rule the inner outline cuts a hole, leaving a band 3 units wide. The faint
  // tint below fills exactly that hole, so the two don't overlap.
  frame.append(roundRectPath(kBand, kBand, w - 2 * kBand, h - 2 * kBand, 4));
  c.fill(frame, vertical(0, top, h, bottom), FillRule::EvenOdd);
  c.fill(roundRectPath(kBand, kBand, w - 2 * kBand, h - 2 * kBand, 4),
         solid(blue ? hex(0x5AA8FF, 0.12f) : hex(0x62E07A, 0.12f)));
}

void drawFreeCloud(Canvas& c, const Fonts&) {
  const float w = static_cast<float>(c.logicalWidth()), h = static_cast<float>(c.logicalHeight());
  // The radius is half the height of the filled shape, (h - 1) / 2, which makes a pill; the border
  // does the same with h - 2.
  c.fill(roundRectPath(0.5f, 0.5f, w - 1, h - 1, h / 2 - 0.5f),
         vertical(0, hex(0xFFFFFF, 0.22f), h, hex(0xFFFFFF, 0.1f)));
  strokeRoundRect(c, 1, 1, w - 2, h - 2, h / 2 - 1, 1.0f, solid(hex(0xFFFFFF, 0.55f)));
}

void drawStars(Canvas& c, const Fonts&) {
  const float w = static_cast<float>(c.logicalWidth()), h = static_cast<float>(c.logicalHeight());
  // The smaller of cell width and height limits the star. At 100 by 20 the step is 20 and r is
  // 9.4, so neighbours stay 1.2 apart.
  const float step = w / 5, r = std::min(step, h) * 0.47f;
  for (int i = 0; i < 5; ++i) {
    float cx = step * (static_cast<float>(i) + 0.5f), cy = h / 2 + 1;
    Path star;
    star.star(cx, cy, r, r * 0.45f, 5);
    dropShadow(c, star, 1.0f, 0, 1, hex(0x000000, 0.35f));
    c.fill(star, vertical(cy - r, hex(0xFFE58A), cy + r, hex(0xF2A81D)));
  }
  // Outlines wait for a second pass so that no neighbour's shadow falls on them; the geometry must
  // match the first loop.
  for (int i = 0; i < 5; ++i) {
    float cx = step * (static_cast<float>(i) + 0.5f), cy = h / 2 + 1;
    Path star;
    star.star(cx, cy, r, r * 0.45f, 5);
    c.stroke(star, 1.0f, hex(0xB36F0C));
  }
}

void drawChip(Canvas& c, const Fonts& fonts, long denomination) {
  const float s = static_cast<float>(c.logicalWidth()), r = s / 2 - 1, cx = s / 2, cy = s / 2;
  const Color base = chipColor(denomination);
  // The 1 chip is nearly white, so its inserts are blue; white ones would hardly show.
  const Color edge = denomination == 1 ? hex(0x2F7AD6) : palette::white;
  dropShadow(c, circlePath(cx, cy + 0.8f, r), 0.8f, 0, 0, hex(0x000000, 0.45f));
  c.fill(circlePath(cx, cy, r), base);
  // Edge spots: six light inserts around the rim, as on real chips.
  for (int k = 0; k < 6; ++k) {
    // Spots start every 60 degrees and span 360 / 14, about 25.7, leaving gaps of about 34.3.
    float a0 = 2 * kPi * static_cast<float>(k) / 6, a1 = a0 + 2 * kPi / 14;
    Path spot;
    spot.moveTo(cx + r * std::cos(a0), cy + r * std::sin(a0));
    spot.arcTo(cx, cy, r, a0, a1);
    // The inner arc runs backwards from a1 to a0, so the contour closes as a ring segment without
    // crossing itself.
    spot.arcTo(cx, cy, r * 0.72f, a1, a0);
    spot.close();
    c.fill(spot.unify(), edge);
  }
  // The disc ends at 0.68r and the spots at 0.72r, so a thin ring of the base colour separates
  // them.
  c.fill(circlePath(cx, cy, r * 0.68f), radial(cx - 2, cy - 3, r, lighten(base, 0.25f), base));
  strokeCircle(c, cx, cy, r * 0.68f, 0.8f, solid(edge.withAlpha(0.9f)));
  strokeCircle(c, cx, cy, r, 0.8f, solid(darken(base, 0.35f)));
  // Dark text suits the pale 1 chip and the gold ones from a million up; the near-black 1000 chip
  // is then switched to gold.
  Color text = denomination == 1 || denomination >= 1000000 ? palette::ink : palette::white;
  if (denomination == 1000) text = palette::gold;
  TextStyle style{Face::SansBold, 10.0f, 0.5f, 0.5f, r * 1.15f};
  drawText(c, fonts, chipLabel(denomination), style, cx, cy, solid(text));
}

}  // namespace vomp::makeassets
