/*
 * Draws the small interface icons from paths, text labels and suit shapes. Dimensions mostly
 * derive from the canvas width, so the canvases are expected to be square, though some insets and
 * line widths are fixed logical units. Status and network icons look up their colours by name,
 * paint a badge and put a mark on top, with fallbacks for unknown names. Top-bar icons and the
 * guest portrait are composed on a temporary canvas first, because the halo and the clip must act
 * on the figure alone.
 */
#include "IconArt.h"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "Draw.h"
#include "Palette.h"
#include "SuitShapes.h"

namespace vomp::makeassets {

namespace {
constexpr Color kGlyph = hex(0xFFF8E8);

float sizeOf(const Canvas& c) {
  return static_cast<float>(c.logicalWidth());
}

// The head takes the top 0.44 of the height and the shoulders start at 0.5, leaving a small gap
// for the neck. The body is 0.72 of the height wide, and the figure's lowest edge is at top +
// height.
Path person(float cx, float top, float height) {
  Path p;
  float head = height * 0.22f;
  p.circle(cx, top + head, head);
  float sy = top + height * 0.5f, sw = height * 0.36f;
  p.moveTo(cx - sw, top + height)
      .cubicTo(cx - sw, sy + height * 0.05f, cx - sw * 0.6f, sy, cx, sy)
      .cubicTo(cx + sw * 0.6f, sy, cx + sw, sy + height * 0.05f, cx + sw, top + height)
      .close();
  return p.unify();
}

void badge(Canvas& c, Color color) {
  float s = sizeOf(c), r = s / 2;
  // The shadow's downward shift is built into the circle's centre, so dropShadow gets no offset.
  // The disc painted next hides all but its soft rim.
  dropShadow(c, circlePath(r, r + 1, r - 2), 1.2f, 0, 0, hex(0x000000, 0.5f));
  c.fill(circlePath(r, r, r - 2), vertical(0, lighten(color, 0.25f), s, darken(color, 0.2f)));
  strokeCircle(c, r, r, r - 2.6f, 1.6f, solid(hex(0xFFFFFF, 0.9f)));
}

void roundBadge(Canvas& c, Color color) {
  float s = sizeOf(c);
  c.fill(roundRectPath(2, 2, s - 4, s - 4, s * 0.2f),
         vertical(0, lighten(color, 0.12f), s, darken(color, 0.12f)));
}

void gear(Canvas& c, float cx, float cy, float r, Color color) {
  // Eight trapezoid teeth on a ring, with a round hole in the middle.
  std::vector<Pt> pts;
  const int teeth = 8;
  const float root = r * 0.76f;
  for (int k = 0; k < teeth; ++k) {
    float a = 2 * kPi * static_cast<float>(k) / teeth;
    // Each tooth runs root, tip, tip, root in rising angle. Teeth are about 0.785 rad apart and
    // 0.6 wide at the root, so neighbours do not overlap and the outline never crosses itself.
    for (auto [da, rr] : {std::pair{-0.3f, root}, {-0.17f, r}, {0.17f, r}, {0.3f, root}})
      pts.push_back({cx + rr * std::cos(a + da), cy + rr * std::sin(a + da)});
  }
  Path p;
  p.polygon(pts);
  // The even-odd fill turns this inner circle into the hole.
  p.circle(cx, cy, r * 0.34f);
  c.fill(p, color, FillRule::EvenOdd);
}
}  // namespace

// The body fills the lower 0.52 of size and the shackle rises from its top edge. For size 100 the
// body is 72 x 52 and the shackle's radius is 21.6.
void drawPadlock(Canvas& c, float cx, float cy, float size, Color color, bool open) {
  float bw = size * 0.72f, bh = size * 0.52f, top = cy + size / 2 - bh;
  float sr = bw * 0.3f, lift = open ? size * 0.14f : 0;
  Path shackle;
  float sx = cx, syc = top - lift;
  // The leg starts one unit inside the body, so the body drawn later covers its round cap.
  shackle.moveTo(sx - sr, top + 1);
  shackle.lineTo(sx - sr, syc);
  // With y growing downwards, the angles from pi to 2 pi pass over the top.
  shackle.arcTo(sx, syc, sr, kPi, 2 * kPi);
  // When open, the right leg stops 0.09 of size above the body. Its round cap takes 0.06 of that,
  // which leaves a visible gap of 0.03.
  shackle.lineTo(sx + sr, open ? syc + size * 0.05f : top + 1);
  c.stroke(shackle, size * 0.12f, color, false);
  c.fill(roundRectPath(cx - bw / 2, top, bw, bh, size * 0.08f), color);
  Path hole;
  hole.circle(cx, top + bh * 0.42f, size * 0.07f);
  hole.rect(cx - size * 0.025f, top + bh * 0.42f, size * 0.05f, bh * 0.34f);
  c.fill(hole.unify(), darken(color, 0.55f));
}

void drawSuitIcon(Canvas& c, const Fonts&, const std::string& suit) {
  float s = sizeOf(c), r = s / 2;
  c.fill(circlePath(r, r, r - 0.3f), palette::cream);
  strokeCircle(c, r, r, r - 0.7f, 0.7f, solid(palette::cardEdge));
  // The suit takes 66% of the icon, centred but lowered by 0.2 units.
  float g = s * 0.66f;
  c.fill(suitShape(suit, r - g / 2, r - g / 2 + 0.2f, g, g),
         isRedSuit(suit) ? palette::suitRed : palette::suitBlack);
}

void drawGuest(Canvas& c, const Fonts&) {
  float s = sizeOf(c);
  Path bg = roundRectPath(0, 0, s, s, s * 0.12f);
  c.fill(bg, vertical(0, hex(0x8FA3B8), s, hex(0x4E6174)));
  Canvas figure(c.logicalWidth(), c.logicalHeight(), c.scale());
  // The figure ends at 1.11 s, below the canvas, so its lower edge is cut off and it reads as a
  // bust.
  figure.fill(person(s / 2, s * 0.16f, s * 0.95f), hex(0xE6ECF2));
  // Clipping acts on every pixel of a canvas, which is why the figure has a layer of its own.
  figure.clip(bg);
  c.draw(figure, 0, 0);
}

void drawLockIcon(Canvas& c, const Fonts&) {
  float s = sizeOf(c), r = s / 2;
  c.fill(circlePath(r, r, r - 1), hex(0x0C1F14, 0.75f));
  strokeCircle(c, r, r, r - 2, 2.0f, solid(palette::gold));
  drawPadlock(c, r, r + 1, s * 0.56f, palette::gold, false);
}

void drawAlertIcon(Canvas& c, const Fonts& fonts) {
  float s = sizeOf(c), r = s / 2;
  c.fill(circlePath(r, r, r - 0.5f), vertical(0, hex(0xFF5A4E), s, hex(0xC81E1E)));
  strokeCircle(c, r, r, r - 1.2f, 1.4f, solid(palette::white));
  drawText(c, fonts, "!", {Face::SansBold, s * 0.62f, 0.5f, 0.5f, 0}, r, r, solid(palette::white));
}

void drawStatusIcon(Canvas& c, const Fonts& fonts, const std::string& move) {
  float s = sizeOf(c), r = s / 2;
  static const std::map<std::string, Color> kColors = {
      {"vomp", hex(0x2E9A52)},   {"fold", hex(0x9A3A34)},  {"help", hex(0x2F7AD6)},
      {"help5", hex(0x2F7AD6)},  {"help6", hex(0x2F7AD6)}, {"verto", hex(0x7D3CB5)},
      {"vomptuz", hex(0xC9941F)}};
  auto it = kColors.find(move);
  // A move missing from the table still gets a badge, in grey, and falls through to the letter
  // branch below.
  badge(c, it == kColors.end() ? palette::grey : it->second);
  const float lw = s * 0.12f;
  if (move == "vomp") {
    Path tick;
    tick.moveTo(s * 0.3f, s * 0.52f).lineTo(s * 0.44f, s * 0.66f).lineTo(s * 0.7f, s * 0.36f);
    c.stroke(tick, lw, kGlyph, false);
  } else if (move == "fold") {
    Path a, b;
    a.moveTo(s * 0.34f, s * 0.34f).lineTo(s * 0.66f, s * 0.66f);
    b.moveTo(s * 0.66f, s * 0.34f).lineTo(s * 0.34f, s * 0.66f);
    c.stroke(a, lw, kGlyph, false);
    c.stroke(b, lw, kGlyph, false);
  } else if (move == "help") {
    Path plus;
    plus.rect(r - lw / 2, s * 0.3f, lw, s * 0.4f).rect(s * 0.3f, r - lw / 2, s * 0.4f, lw);
    c.fill(plus.unify(), kGlyph);
  } else if (move == "verto") {
    // Rotor seen from above: three blades round a hub.
    for (int k = 0; k < 3; ++k) {
      // The first blade points straight up, and the others follow at 120-degree steps.
      float a = -kPi / 2 + 2 * kPi * static_cast<float>(k) / 3;
      Path blade;
      blade.ellipse(0, 0, s * 0.17f, s * 0.055f);
      // The rightmost transform applies first: push the blade out along x, turn it about the
      // origin, then move it to the icon's centre. Its inner end overshoots the centre by 0.02 s,
      // hidden by the hub of radius 0.08 s.
      c.fill(blade.transformed(Affine::translate(r, r) * Affine::rotate(a) *
                               Affine::translate(s * 0.15f, 0)),
             kGlyph);
    }
    c.fill(circlePath(r, r, s * 0.08f), kGlyph);
  } else {
    // "vomptuz" and any unknown move end up with "A".
    std::string label = move == "help5" ? "5" : move == "help6" ? "6" : "A";
    drawText(c, fonts, label, {Face::SansBold, s * 0.5f, 0.5f, 0.5f, 0}, r, r, solid(kGlyph));
  }
}

void drawNetworkIcon(Canvas& c, const Fonts& fonts, const std::string& network) {
  float s = sizeOf(c), r = s / 2;
  struct Look {
    Color back;
    Color text;
    const char* label;
  };
  static const std::map<std::string, Look> kLooks = {
      {"vk", {hex(0x4A76A8), palette::white, "VK"}},
      {"ok", {hex(0xEE8208), palette::white, "OK"}},
      {"fb", {hex(0x3B5998), palette::white, "f"}},
      {"google", {hex(0xFFFFFF), hex(0x4285F4), "G"}},
      {"mailru", {hex(0x168DE2), hex(0xFFA930), "@"}},
      {"pellix", {hex(0x6A3FB5), palette::white, "P"}}};
  auto it = kLooks.find(network);
  Look look = it == kLooks.end() ? Look{palette::grey, palette::white, "?"} : it->second;
  roundBadge(c, look.back);
  if (network == "google")
    strokeRoundRect(c, 2.5f, 2.5f, s - 5, s - 5, s * 0.2f, 1.0f, solid(hex(0xC9CED6)));
  // Single characters are set larger than pairs; the width limit of 0.74 s still shrinks a label
  // that is too wide.
  float size = std::string(look.label).size() > 1 ? s * 0.4f : s * 0.62f;
  drawText(c, fonts, look.label, {Face::SansBold, size, 0.5f, 0.5f, s * 0.74f}, r, r,
           solid(look.text));
}

// The glyph is drawn on its own layer so that a halo of the same shape can go underneath. An
// unknown icon name leaves the layer empty, and the target canvas stays unchanged.
void drawTopBarIcon(Canvas& c, const Fonts& fonts, const std::string& icon) {
  float s = sizeOf(c), r = s / 2;
  Canvas glyph(c.logicalWidth(), c.logicalHeight(), c.scale());
  if (icon == "cards") {
    for (int k = 0; k < 2; ++k) {
      float a = k == 0 ? -0.28f : 0.22f;
      // The card shapes are built around the origin, so each card turns about its own centre
      // before it is moved. The left card leans left and is drawn first, with the right one
      // overlapping it.
      Affine m = Affine::translate(r + (k == 0 ? -7.0f : 7.0f), r + 1) * Affine::rotate(a);
      Path card;
      card.roundRect(-15, -21, 30, 42, 3.5f);
      glyph.fill(card.transformed(m), k == 0 ? hex(0xE9E3D3) : kGlyph);
      Path edge;
      // Two nested outlines 1.2 units apart become a thin frame under the even-odd rule.
      edge.roundRect(-15, -21, 30, 42, 3.5f).roundRect(-13.8f, -19.8f, 27.6f, 39.6f, 2.5f);
      glyph.fill(edge.transformed(m), palette::cardEdge, FillRule::EvenOdd);
      glyph.fill(suitShape(k == 0 ? "spades" : "hearts", -9, -10, 18, 20).transformed(m),
                 k == 0 ? palette::suitBlack : palette::suitRed);
    }
  } else if (icon == "group") {
    // The smaller, darker person goes first so that the front one overlaps it.
    glyph.fill(person(r + 9, s * 0.22f, s * 0.5f), hex(0xD8D2C4));
    glyph.fill(person(r - 5, s * 0.18f, s * 0.62f), kGlyph);
  } else if (icon == "shop") {
    Path handle;
    handle.moveTo(r - 8, s * 0.36f).arcTo(r, s * 0.36f, 8, kPi, 2 * kPi);
    glyph.stroke(handle, 3.5f, kGlyph, false);
    Path bag;
    bag.moveTo(s * 0.22f, s * 0.36f)
        .lineTo(s * 0.78f, s * 0.36f)
        .lineTo(s * 0.82f, s * 0.84f)
        .lineTo(s * 0.18f, s * 0.84f)
        .close();
    // Filled after the handle, so the bag covers the handle's round ends at its top edge.
    glyph.fill(bag, kGlyph);
    drawText(glyph, fonts, "$", {Face::SansBold, s * 0.3f, 0.5f, 0.5f, 0}, r, s * 0.61f,
             solid(palette::felt));
  } else if (icon == "info") {
    strokeCircle(glyph, r, r, s * 0.36f, 4.0f, solid(kGlyph));
    drawText(glyph, fonts, "i", {Face::SerifBold, s * 0.46f, 0.5f, 0.5f, 0}, r, r + 1,
             solid(kGlyph));
  } else if (icon == "settings") {
    gear(glyph, r, r, s * 0.38f, kGlyph);
  } else if (icon == "exit") {
    Path arc;
    // The start must match the arc's first angle, or a stray line would join them. The arc sweeps
    // 300 degrees from -60 to 240, leaving a 60-degree gap at the top for the bar.
    arc.moveTo(r + s * 0.3f * std::cos(-kPi / 3), r + 2 + s * 0.3f * std::sin(-kPi / 3));
    arc.arcTo(r, r + 2, s * 0.3f, -kPi / 3, kPi * 4 / 3);
    glyph.stroke(arc, 4.5f, kGlyph, false);
    Path bar;
    bar.moveTo(r, s * 0.16f).lineTo(r, s * 0.48f);
    glyph.stroke(bar, 4.5f, kGlyph, false);
  }
  // A soft dark halo keeps the light glyphs readable on any button skin.
  Canvas halo = glyph;
  // The halo is a full copy of the glyph, so recolouring and blurring it leaves the original
  // intact.
  halo.tint(palette::black);
  halo.blur(1.5f);
  // Half opacity, one unit lower, and painted before the glyph so that only the spill around its
  // edges darkens the button.
  c.draw(halo, 0, 1, 0.5f);
  c.draw(glyph, 0, 0);
}

}  // namespace vomp::makeassets
