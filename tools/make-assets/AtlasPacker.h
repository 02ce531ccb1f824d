#pragma once

#include <vector>

namespace vomp::makeassets {

struct PackItem {
  int width = 0;
  int height = 0;
};

struct PackPos {
  int x = 0;
  int y = 0;
};

struct PackResult {
  int width = 0;
  int height = 0;
  std::vector<PackPos> positions;  // top-left of each item, in input order
  bool ok = false;
};

// Skyline packing, tallest first, with `padding` transparent pixels around every item so
// that filtered sampling of one texture never picks up its neighbour. Tries atlases of
// growing power-of-two width; the height is what the items need (a multiple of 4).
PackResult packAtlas(const std::vector<PackItem>& items, int padding, int maxWidth = 4096);

}  // namespace vomp::makeassets
