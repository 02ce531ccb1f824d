#include "AtlasPacker.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace vomp::makeassets {

namespace {
// Bottom-left skyline: each item goes where its top edge ends highest up (leftmost on ties),
// on top of the outline of what is already placed.
PackResult packInto(const std::vector<PackItem>& items, const std::vector<size_t>& order,
                    int padding, int width) {
  struct Segment {
    int x, y, w;
  };
  PackResult r;
  r.width = width;
  r.positions.resize(items.size());
  std::vector<Segment> sky = {{padding, padding, width - padding}};
  int bottom = 0;
  for (size_t i : order) {
    int w = items[i].width + padding, h = items[i].height + padding;
    int bestY = INT_MAX, bestX = 0;
    size_t bestIndex = 0;
    for (size_t s = 0; s < sky.size(); ++s) {
      int x = sky[s].x;
      if (x + w > width) break;
      int y = 0;
      for (size_t k = s; k < sky.size() && sky[k].x < x + w; ++k) y = std::max(y, sky[k].y);
      if (y < bestY) {
        bestY = y;
        bestX = x;
        bestIndex = s;
      }
    }
    if (bestY == INT_MAX) return r;
    r.positions[i] = {bestX, bestY};
    bottom = std::max(bottom, bestY + h);
    // Replace the covered part of the outline by the new top edge.
    std::vector<Segment> next(sky.begin(), sky.begin() + static_cast<long>(bestIndex));
    next.push_back({bestX, bestY + h, w});
    for (size_t k = bestIndex; k < sky.size(); ++k) {
      int end = sky[k].x + sky[k].w;
      if (end <= bestX + w) continue;
      int start = std::max(sky[k].x, bestX + w);
      next.push_back({start, sky[k].y, end - start});
    }
    sky.clear();
    for (const auto& seg : next) {
      if (!sky.empty() && sky.back().y == seg.y)
        sky.back().w += seg.w;
      else
        sky.push_back(seg);
    }
  }
  r.height = (bottom + 3) / 4 * 4;
  r.ok = true;
  return r;
}
}  // namespace

PackResult packAtlas(const std::vector<PackItem>& items, int padding, int maxWidth) {
  std::vector<size_t> order(items.size());
  std::iota(order.begin(), order.end(), 0);
  // Stable on ties, so equal inputs always give the same atlas.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (items[a].height != items[b].height) return items[a].height > items[b].height;
    return items[a].width > items[b].width;
  });
  // The narrowest power-of-two width whose atlas is no taller than it is wide.
  PackResult last;
  for (int width = 256; width <= maxWidth; width *= 2) {
    last = packInto(items, order, padding, width);
    if (last.ok && last.height <= width) return last;
  }
  return last.ok && last.height <= maxWidth ? last : PackResult{};
}

}  // namespace vomp::makeassets
