#pragma once

#include "Canvas.h"
#include "Color.h"
#include "Fonts.h"

namespace vomp::makeassets {

// Control skins for the theme. Every stretchable skin keeps its corners and edges inside a
// fixed border (listed with the table of textures) and a flat middle, so it nine-slices.
void drawButtonSkin(Canvas& c, const Fonts& fonts, Color base, bool down);
void drawTopBarButton(Canvas& c, const Fonts& fonts, bool down);
void drawTopBarBackground(Canvas& c, const Fonts& fonts);
void drawLockButton(Canvas& c, const Fonts& fonts, bool unlock, bool down);
void drawCheckBox(Canvas& c, const Fonts& fonts, bool selected);
void drawRadio(Canvas& c, const Fonts& fonts, bool selected);
void drawToggleTrack(Canvas& c, const Fonts& fonts, bool on);
void drawThumb(Canvas& c, const Fonts& fonts);
void drawSliderTrack(Canvas& c, const Fonts& fonts, bool filled);
void drawPickerButton(Canvas& c, const Fonts& fonts, bool down);
void drawPickerArrow(Canvas& c, const Fonts& fonts);
void drawListBackground(Canvas& c, const Fonts& fonts);
void drawListSelection(Canvas& c, const Fonts& fonts);
void drawTextInput(Canvas& c, const Fonts& fonts, bool focused);
void drawHeader(Canvas& c, const Fonts& fonts);
void drawScrollThumb(Canvas& c, const Fonts& fonts);
void drawModalBackdrop(Canvas& c, const Fonts& fonts);
void drawPanel(Canvas& c, const Fonts& fonts);
// A header back button pointing left; its point stays inside the left border.
void drawBackButton(Canvas& c, const Fonts& fonts, bool down);
// Round page buttons with a chevron.
void drawPageButton(Canvas& c, const Fonts& fonts, bool left);
// The mute toggle's two faces: a speaker with waves, or crossed out.
void drawSpeaker(Canvas& c, const Fonts& fonts, bool muted);

}  // namespace vomp::makeassets
