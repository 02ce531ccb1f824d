#pragma once

// Whether a text shows whole in a screenshot: its letters are drawn inside the box the display
// tree gives its field, and nothing of them touches the box's left or right edge, where a text
// too wide for its box is cut.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "display/DisplayObject.h"
#include "display/Geometry.h"
#include "display/TextField.h"

#include "support/ClientWindow.h"
#include "support/Pixels.h"

namespace vomp::testing {

struct WindowSize {
  int w, h;
  std::string name() const { return std::to_string(w) + "x" + std::to_string(h); }
};
// The phone in landscape and in portrait, and the tablets of the layout tests.
inline constexpr WindowSize kFitSizes[] = {{800, 480}, {480, 800}, {768, 1024}, {1024, 768}};

// The field's box on the window, in picture pixels.
inline display::Rect fieldBox(const display::TextField& f, const PixelScale& scale = {}) {
  const display::Rect b = f.getBounds(nullptr);
  return {b.x * scale.x, b.y * scale.y, b.width * scale.x, b.height * scale.y};
}

// Letter pixels of an area: those far from the commonest colour of their row in it (the ground
// the text is drawn on, a gradient at most from row to row); how many, and the first and last
// columns that hold one.
struct TextInk {
  int count = 0;
  int left = -1, right = -1;
};

inline TextInk textInk(const Picture& shot, const display::Rect& area) {
  TextInk ink;
  const int x0 = static_cast<int>(area.x + 0.5), x1 = static_cast<int>(area.x + area.width + 0.5);
  const int y0 = static_cast<int>(area.y + 0.5), y1 = static_cast<int>(area.y + area.height + 0.5);
  for (int y = y0; y < y1; ++y) {
    std::map<std::uint32_t, int> counts;
    for (int x = x0; x < x1; ++x) ++counts[shot.at(x, y) & 0xF0F0F0];
    std::uint32_t ground = 0;
    int best = -1;
    for (const auto& [c, n] : counts) {
      if (n > best) {
        best = n;
        ground = c;
      }
    }
    for (int x = x0; x < x1; ++x) {
      if (near(shot.at(x, y) & 0xF0F0F0, ground, 56)) continue;
      ++ink.count;
      if (ink.left < 0 || x < ink.left) ink.left = x;
      ink.right = std::max(ink.right, x);
    }
  }
  return ink;
}

// The field's text shows whole: each line the tree holds lies inside the field's box, and the
// picture has its letters across the whole line, from its start to its end. A text wider than
// its box is cut by the box, so its letters stop short of where its line ends.
inline void expectWholeText(const Picture& shot, const std::string& what,
                            const display::TextField& f, const PixelScale& scale = {}) {
  const display::Rect box = f.getBounds(&f);
  ASSERT_FALSE(f.lines().empty()) << what;
  for (const auto& line : f.lines()) {
    const std::string said = what + ": \"" + line.text + "\"";
    EXPECT_GE(line.x, box.x - 0.5) << said << " starts left of its box";
    EXPECT_LE(line.x + line.width, box.right() + 0.5) << said << " ends right of its box";
    const display::Point a = f.localToGlobal({line.x, line.y});
    const display::Point b = f.localToGlobal({line.x + line.width, line.y + f.lineHeight()});
    const display::Rect r{a.x * scale.x, a.y * scale.y, (b.x - a.x) * scale.x,
                          (b.y - a.y) * scale.y};
    const TextInk ink = textInk(shot, r);
    EXPECT_GT(ink.count, 12) << said << " not drawn at " << r.x << "," << r.y;
    if (ink.count == 0) continue;
    // Letters sit a little inside their advance at either end, more in a larger font.
    const double slack = 1.5 + 0.15 * r.height;
    EXPECT_LE(ink.left - r.x, slack) << said << " drawn from " << ink.left << ", not " << r.x;
    EXPECT_LE(r.right() - 1 - ink.right, slack)
        << said << " drawn to " << ink.right << ", not " << r.right();
  }
}

// The object lies inside the area (stage points), to half a point.
inline void expectInside(const std::string& what, const display::DisplayObject& o,
                         const display::Rect& area) {
  const display::Rect b = o.getBounds(nullptr);
  EXPECT_GE(b.x, area.x - 0.5) << what;
  EXPECT_GE(b.y, area.y - 0.5) << what;
  EXPECT_LE(b.right(), area.right() + 0.5) << what << " right edge " << b.right();
  EXPECT_LE(b.bottom(), area.bottom() + 0.5) << what << " bottom edge " << b.bottom();
}

}  // namespace vomp::testing
