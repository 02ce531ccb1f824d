/*
 * Paints the theme's control skins straight onto a canvas, in logical units taken from the canvas
 * size. Most skins layer a filled shape, usually with a vertical gradient, under one or more thin
 * outlines, so the order of the calls decides what stays visible. Push buttons share raised(),
 * which derives its shades from one base colour; the others carry their own colours. The Fonts
 * argument is accepted by every public function here but not read.
 */
#include "SkinArt.h"

#include <cmath>

#include "Draw.h"
#include "IconArt.h"
#include "Palette.h"

namespace vomp::makeassets {

namespace {
float widthOf(const Canvas& c) {
  return static_cast<float>(c.logicalWidth());
}
float heightOf(const Canvas& c) {
  return static_cast<float>(c.logicalHeight());
}

// A raised button: light top, darker lip at the bottom; pressed sinks and loses the lip.
void raised(Canvas& c, Color base, bool down, float radius) {
  float w = widthOf(c), h = heightOf(c);
  Color lip = darken(base, 0.45f);
  // The lip goes down first, and the face then covers all but its bottom edge. At h = 32 the lip
  // ends at 31.5 and the face at 28, leaving 3.5 units showing.
  if (!down) c.fill(roundRectPath(1, 2, w - 2, h - 2.5f, radius), lip);
  float bottom = down ? h - 1.5f : h - 4;
  // Pressed, the face moves from 1..h - 4 to 2.5..h - 1.5, so it sinks while the skin keeps its
  // outer size.
  float top = down ? 2.5f : 1;
  Color hi = down ? darken(base, 0.15f) : lighten(base, 0.22f);
  Color lo = down ? darken(base, 0.05f) : darken(base, 0.12f);
  c.fill(roundRectPath(1, top, w - 2, bottom - top, radius), vertical(top, hi, bottom, lo));
  // Inset by 0.4, half the line width, with the radius cut by the same amount, so a line centred
  // on this path ends flush with the face.
  strokeRoundRect(c, 1.4f, top + 0.4f, w - 2.8f, bottom - top - 0.8f, radius - 0.4f, 0.8f,
                  solid(darken(base, 0.35f).withAlpha(0.8f)));
  if (!down)
    strokeRoundRect(c, 2.4f, top + 1.4f, w - 4.8f, bottom - top - 2.8f, radius - 1.4f, 0.8f,
                    solid(hex(0xFFFFFF, 0.25f)));
}
}  // namespace

void drawButtonSkin(Canvas& c, const Fonts&, Color base, bool down) {
  raised(c, base, down, 8);
}

void drawTopBarButton(Canvas& c, const Fonts&, bool down) {
  float w = widthOf(c), h = heightOf(c);
  // Pressing swaps the direction of the gradient: normally light above dark, pressed dark above
  // light, which reads as sunken. The 0.9 opacity lets a little of the bar show through.
  c.fill(roundRectPath(1, 1, w - 2, h - 2, 7), vertical(0, hex(down ? 0x0E3A20 : 0x24633A, 0.9f), h,
                                                        hex(down ? 0x1A5230 : 0x0F3D22, 0.9f)));
  strokeRoundRect(c, 1.5f, 1.5f, w - 3, h - 3, 6.5f, 1.0f,
                  solid(down ? palette::gold : hex(0x6FB487, 0.9f)));
}

void drawTopBarBackground(Canvas& c, const Fonts&) {
  float w = widthOf(c), h = heightOf(c);
  Path all;
  all.rect(0, 0, w, h);
  c.fill(all, vertical(0, hex(0x0F3D22), h, hex(0x07261A)));
  Path line;
  line.rect(0, h - 1.5f, w, 1.5f);
  // Painted after the full-size gradient, which would otherwise hide this line along the bottom
  // edge.
  c.fill(line, palette::goldDark);
}

void drawLockButton(Canvas& c, const Fonts&, bool unlock, bool down) {
  float w = widthOf(c), h = heightOf(c);
  raised(c, unlock ? hex(0x3A8F5A) : hex(0x8E5A2B), down, 8);
  // The padlock drops by 1.5 units when pressed, the same distance raised() lowers the top of the
  // face, so the two move together.
  drawPadlock(c, w / 2, h / 2 + (down ? 0.5f : -1.0f), h * 0.5f, hex(0xFFF3D6), unlock);
}

void drawCheckBox(Canvas& c, const Fonts&, bool selected) {
  // Only the width is read, so the canvas is expected to be square.
  float s = widthOf(c);
  if (selected) {
    c.fill(roundRectPath(2, 2, s - 4, s - 4, 5), vertical(0, hex(0x57C46A), s, hex(0x2A8A3E)));
    Path tick;
    tick.moveTo(s * 0.27f, s * 0.52f).lineTo(s * 0.43f, s * 0.68f).lineTo(s * 0.74f, s * 0.33f);
    c.stroke(tick, s * 0.13f, palette::white, false);
  } else {
    c.fill(roundRectPath(2, 2, s - 4, s - 4, 5), vertical(0, hex(0xFFFFFF), s, hex(0xE3E6EA)));
  }
  strokeRoundRect(c, 2.5f, 2.5f, s - 5, s - 5, 4.5f, 1.2f,
                  solid(selected ? hex(0x1E6B30) : hex(0x7E8791)));
}

void drawRadio(Canvas& c, const Fonts&, bool selected) {
  float s = widthOf(c), r = s / 2;
  c.fill(circlePath(r, r, r - 2), vertical(0, hex(0xFFFFFF), s, hex(0xE3E6EA)));
  strokeCircle(c, r, r, r - 2.5f, 1.2f, solid(selected ? hex(0x1E6B30) : hex(0x7E8791)));
  // The dot's gradient spans the whole canvas, not the dot, so only its middle part is seen: at s
  // = 20 the dot covers y 5.5 to 14.5.
  if (selected) c.fill(circlePath(r, r, r * 0.45f), vertical(0, hex(0x57C46A), s, hex(0x2A8A3E)));
}

void drawToggleTrack(Canvas& c, const Fonts&, bool on) {
  float w = widthOf(c), h = heightOf(c);
  Color base = on ? hex(0x3CAF4E) : hex(0x6B737C);
  // The radius is half the inner height h - 2, which gives fully round ends. Dark above light is
  // the reverse of raised(), so the track looks recessed.
  c.fill(roundRectPath(1, 1, w - 2, h - 2, h / 2 - 1),
         vertical(0, darken(base, 0.15f), h, lighten(base, 0.1f)));
  strokeRoundRect(c, 1.5f, 1.5f, w - 3, h - 3, h / 2 - 1.5f, 1.0f, solid(darken(base, 0.4f)));
}

void drawThumb(Canvas& c, const Fonts&) {
  float s = widthOf(c), r = s / 2;
  // Drawn before the knob and centred one unit lower, so it shows mainly beneath it. The knob's
  // radius stops 2.5 short of the edge to leave room for this.
  dropShadow(c, circlePath(r, r + 1, r - 2.5f), 1.2f, 0, 0, hex(0x000000, 0.45f));
  c.fill(circlePath(r, r, r - 2.5f), vertical(0, hex(0xFFFFFF), s, hex(0xDADFE4)));
  strokeCircle(c, r, r, r - 2.8f, 0.8f, solid(hex(0x8A9099)));
}

void drawSliderTrack(Canvas& c, const Fonts&, bool filled) {
  float w = widthOf(c), h = heightOf(c);
  Color base = filled ? hex(0x3CAF4E) : hex(0x1A2A20);
  c.fill(roundRectPath(0.5f, 0.5f, w - 1, h - 1, h / 2 - 0.5f),
         vertical(0, darken(base, 0.2f), h, lighten(base, 0.1f)));
  strokeRoundRect(c, 1, 1, w - 2, h - 2, h / 2 - 1, 0.8f, solid(hex(0x000000, 0.4f)));
}

void drawPickerButton(Canvas& c, const Fonts&, bool down) {
  raised(c, hex(0xEDE6D3), down, 8);
}

void drawPickerArrow(Canvas& c, const Fonts&) {
  float w = widthOf(c), h = heightOf(c);
  Path p;
  // These corners already run clockwise on screen, so unify() leaves their order as it is.
  p.polygon({{1, 1.5f}, {w - 1, 1.5f}, {w / 2, h - 1.5f}});
  c.fill(p.unify(), palette::ink);
}

void drawListBackground(Canvas& c, const Fonts&) {
  float w = widthOf(c), h = heightOf(c);
  c.fill(roundRectPath(0.5f, 0.5f, w - 1, h - 1, 6), hex(0xFBF8EF));
  strokeRoundRect(c, 1, 1, w - 2, h - 2, 5.5f, 1.0f, solid(hex(0x9C9483)));
}

void drawListSelection(Canvas& c, const Fonts&) {
  Path all;
  all.rect(0, 0, widthOf(c), heightOf(c));
  // Square corners and partial opacity: the tint fills the whole canvas while what lies beneath
  // stays visible.
  c.fill(all, hex(0xF0C75E, 0.45f));
}

void drawTextInput(Canvas& c, const Fonts&, bool focused) {
  float w = widthOf(c), h = heightOf(c);
  // The gradient ends at y = 6 rather than at h, so the depth of the shading does not depend on
  // the height of the field.
  c.fill(roundRectPath(1, 1, w - 2, h - 2, 5), vertical(0, hex(0xF1F3F5), 6, hex(0xFFFFFF)));
  strokeRoundRect(c, 1.5f, 1.5f, w - 3, h - 3, 4.5f, focused ? 2.0f : 1.0f,
                  solid(focused ? hex(0x2E9A52) : hex(0x8A9099)));
}

void drawHeader(Canvas& c, const Fonts&) {
  float w = widthOf(c), h = heightOf(c);
  Path all;
  all.rect(0, 0, w, h);
  c.fill(all, vertical(0, hex(0x24633A), h, hex(0x0F3D22)));
  Path hi, lo;
  hi.rect(0, 0, w, 1);
  lo.rect(0, h - 2, w, 2);
  c.fill(hi, hex(0xFFFFFF, 0.18f));
  c.fill(lo, palette::goldDark);
}

void drawScrollThumb(Canvas& c, const Fonts&) {
  float w = widthOf(c), h = heightOf(c);
  // The radius comes from the width, so the ends are round when the thumb is taller than it is
  // wide.
  c.fill(roundRectPath(1, 1, w - 2, h - 2, w / 2 - 1), hex(0xFFFFFF, 0.55f));
}

void drawModalBackdrop(Canvas& c, const Fonts&) {
  Path all;
  all.rect(0, 0, widthOf(c), heightOf(c));
  c.fill(all, hex(0x000000, 0.6f));
}

void drawPanel(Canvas& c, const Fonts&) {
  float w = widthOf(c), h = heightOf(c);
  c.fill(roundRectPath(1, 1, w - 2, h - 2, 9), vertical(0, hex(0x1C4A2E), h, hex(0x0C2A18)));
  strokeRoundRect(c, 1.5f, 1.5f, w - 3, h - 3, 8.5f, 1.5f, solid(palette::gold));
  // Inset plus radius is 10 for the fill and both outlines (1 + 9, 1.5 + 8.5, 3.5 + 6.5), so their
  // corners share one centre and the gaps stay even. Change them together.
  strokeRoundRect(c, 3.5f, 3.5f, w - 7, h - 7, 6.5f, 0.8f, solid(hex(0xFFFFFF, 0.12f)));
}

void drawBackButton(Canvas& c, const Fonts&, bool down) {
  // The slanted part is a fixed 14 units whatever the width, so stretching the middle does not
  // distort the point.
  float w = widthOf(c), h = heightOf(c), r = 6, tip = 14;
  Path p;
  // Runs clockwise from the point along the top, round the two right corners and back along the
  // bottom.
  p.moveTo(1, h / 2).lineTo(tip, 1.5f).lineTo(w - 1.5f - r, 1.5f);
  p.arcTo(w - 1.5f - r, 1.5f + r, r, -kPi / 2, 0);
  p.arcTo(w - 1.5f - r, h - 1.5f - r, r, 0, kPi / 2);
  p.lineTo(tip, h - 1.5f).close();
  Color base = palette::green;
  c.fill(p, vertical(0, down ? darken(base, 0.15f) : lighten(base, 0.22f), h,
                     down ? darken(base, 0.05f) : darken(base, 0.15f)));
  c.stroke(p, 0.9f, darken(base, 0.4f));
}

void drawPageButton(Canvas& c, const Fonts&, bool left) {
  float s = widthOf(c), r = s / 2;
  c.fill(circlePath(r, r, r - 1), hex(0x0C1F14, 0.7f));
  strokeCircle(c, r, r, r - 1.6f, 1.2f, solid(palette::gold));
  // The sign mirrors the chevron about the centre. At s = 40 the right one has x 16.8, 24.8, 16.8
  // and the left one 23.2, 15.2, 23.2.
  float d = left ? -1.0f : 1.0f;
  Path chevron;
  chevron.moveTo(r - d * s * 0.08f, r - s * 0.2f)
      .lineTo(r + d * s * 0.12f, r)
      .lineTo(r - d * s * 0.08f, r + s * 0.2f);
  c.stroke(chevron, s * 0.1f, hex(0xFFF8E8), false);
}

void drawSpeaker(Canvas& c, const Fonts&, bool muted) {
  float s = widthOf(c), cy = s / 2;
  // The symbol gets a canvas of its own, same size and scale, because the halo is made from a copy
  // of the finished drawing.
  Canvas glyph(c.logicalWidth(), c.logicalHeight(), c.scale());
  const Color light = hex(0xFFF8E8);
  Path body;
  body.polygon({{s * 0.14f, cy - s * 0.12f},
                {s * 0.3f, cy - s * 0.12f},
                {s * 0.5f, cy - s * 0.3f},
                {s * 0.5f, cy + s * 0.3f},
                {s * 0.3f, cy + s * 0.12f},
                {s * 0.14f, cy + s * 0.12f}});
  glyph.fill(body.unify(), light);
  if (muted) {
    Path a, b;
    a.moveTo(s * 0.62f, cy - s * 0.12f).lineTo(s * 0.86f, cy + s * 0.12f);
    b.moveTo(s * 0.86f, cy - s * 0.12f).lineTo(s * 0.62f, cy + s * 0.12f);
    glyph.stroke(a, s * 0.08f, palette::red, false);
    glyph.stroke(b, s * 0.08f, palette::red, false);
  } else {
    for (float r : {s * 0.16f, s * 0.3f}) {
      Path wave;
      // Quarter arcs centred on the speaker's right edge. A new Path per wave matters: arcTo on an
      // open one would join the two with a line.
      wave.arcTo(s * 0.5f, cy, r, -kPi / 4, kPi / 4);
      glyph.stroke(wave, s * 0.07f, light, false);
    }
  }
  // Copy only after all strokes are done, or they get no halo. The halo must also be drawn before
  // the symbol, which it would otherwise darken.
  Canvas halo = glyph;
  halo.tint(palette::black);
  halo.blur(1.0f);
  c.draw(halo, 0, 0.5f, 0.6f);
  c.draw(glyph, 0, 0);
}

}  // namespace vomp::makeassets
