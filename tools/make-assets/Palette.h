/*
 * Compile-time colours shared by the drawing code, grouped by felt, wood, gold, cards, panels and
 * controls.
 */
#pragma once

#include "Color.h"

// One palette for every texture, so cards, table, chips and controls look like one set.
namespace vomp::makeassets::palette {

constexpr Color feltLight = hex(0x2E9A52);
constexpr Color felt = hex(0x1E7A3E);
constexpr Color feltDark = hex(0x0F5229);
constexpr Color feltDeep = hex(0x07331A);

constexpr Color wood = hex(0x7A4220);
constexpr Color woodLight = hex(0xA8652F);
constexpr Color woodDark = hex(0x3F200E);

// The outline of the panel, the page buttons and the pressed top-bar button in SkinArt.cpp.
constexpr Color gold = hex(0xF0C75E);
constexpr Color goldDark = hex(0xB4862C);

constexpr Color cream = hex(0xFFFDF7);
constexpr Color cardEdge = hex(0xB9B2A2);
constexpr Color suitRed = hex(0xD01F2B);
constexpr Color suitBlack = hex(0x1B1B24);
constexpr Color cardBack = hex(0x8C1C2B);
constexpr Color cardBackDark = hex(0x5C0F1B);

constexpr Color panel = hex(0x10281A);
constexpr Color panelEdge = hex(0x4C8C62);
// Equal to suitBlack but a constant of its own, so changing one leaves the other alone.
constexpr Color ink = hex(0x1B1B24);
constexpr Color white = hex(0xFFFFFF);
constexpr Color black = hex(0x000000);
constexpr Color shadow = hex(0x000000, 0.45f);

// The back button's face; the toggle and slider tracks write this value as a literal and won't
// follow a change.
constexpr Color green = hex(0x3CAF4E);
constexpr Color blue = hex(0x2F7AD6);
constexpr Color red = hex(0xD9443C);
constexpr Color orange = hex(0xF08A24);
constexpr Color grey = hex(0x8A9099);

}  // namespace vomp::makeassets::palette
