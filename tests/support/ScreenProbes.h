#pragma once

// What a screenshot of the running client should show where, taken from the display tree and
// the atlas while the client runs and checked against the picture afterwards.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/VompMobile.h"
#include "app/screens/Main.h"
#include "display/AssetManager.h"
#include "display/Geometry.h"
#include "ui/Header.h"
#include "ui/Label.h"
#include "ui/PanelScreen.h"

#include "support/ClientWindow.h"
#include "support/Pixels.h"

namespace vomp::testing {

// The atlas the client draws from, read from its file.
class AtlasColours {
 public:
  explicit AtlasColours(app::VompMobile& c)
      : assets_(c.main()->assets),
        atlas_(std::string(VOMP_SOURCE_DIR) + "/" + c.main()->atlasBase() + ".png") {}

  bool ok() const { return static_cast<bool>(atlas_); }
  // The colour of a texture at a fraction of its size; black for a texture the atlas lacks.
  std::uint32_t at(const std::string& texture, double fx = 0.5, double fy = 0.5) const {
    const auto t = assets_.getTexture(texture);
    return t ? atlas_.at(*t, t->width() * fx, t->height() * fy) : 0;
  }

 private:
  display::AssetManager& assets_;
  Picture atlas_;
};

// A band of the area at a height (a fraction of it), a few pixels high, inset from its sides.
inline display::Rect band(const display::Rect& r, double fy, double fromX = 0.05,
                          double toX = 0.95) {
  return {r.x + r.width * fromX, r.y + r.height * fy - 2, r.width * (toX - fromX), 4};
}

// A share of an area's pixels, for thresholds.
inline int share(const display::Rect& r, double part) {
  return static_cast<int>(r.width * r.height * part);
}

// A panel screen's header: its skin across the band right of the title (where no control
// stands) and its title drawn as text on it.
struct HeaderProbe {
  display::Rect skin, title;
  std::uint32_t colour = 0;
  std::string titleText;
};

inline HeaderProbe headerProbe(const ui::PanelScreen& screen, const AtlasColours& atlas) {
  HeaderProbe p;
  const display::Rect h = globalRect(*screen.header());
  p.skin = band(h, 0.5, 0.8, 0.97);
  p.title = globalRect(*screen.header()->titleLabel());
  p.colour = atlas.at("header-background", 0.5, 0.5);
  p.titleText = screen.header()->title();
  return p;
}

inline void expectHeader(const Picture& shot, const HeaderProbe& p) {
  EXPECT_GT(shot.countNear(p.skin, p.colour, 40), share(p.skin, 0.8))
      << "header skin " << std::hex << p.colour;
  // The title's letters stand out from the skin.
  EXPECT_GT(shot.countOther(p.title, p.colour, 60), 25) << "title " << p.titleText;
  EXPECT_GT(p.title.width, 20) << p.titleText;
}

// A control's skin (a texture stretched over it) at a fraction of its height.
struct SkinProbe {
  std::string what;
  display::Rect area;
  std::uint32_t colour = 0;
};

inline SkinProbe skinProbe(const std::string& what, const display::DisplayObject& o,
                           const AtlasColours& atlas, const std::string& texture, double fy = 0.5) {
  return {what, band(globalRect(o), fy, 0.06, 0.16), atlas.at(texture, 0.5, fy)};
}

inline void expectSkin(const Picture& shot, const SkinProbe& p, double part = 0.7) {
  EXPECT_GT(shot.countNear(p.area, p.colour, 40), share(p.area, part))
      << p.what << " " << std::hex << p.colour << " at " << std::dec << p.area.x << "," << p.area.y;
}

// Text drawn inside a label: pixels that differ from the label's surroundings at its left edge.
inline void expectText(const Picture& shot, const std::string& what, const display::Rect& r,
                       int atLeast = 25) {
  const std::uint32_t around = shot.at(static_cast<int>(r.x) - 2, static_cast<int>(r.y) - 2);
  EXPECT_GT(shot.countOther(r, around, 60), atLeast) << what;
  EXPECT_GT(r.width, 8) << what;
}

}  // namespace vomp::testing

namespace vomp::testing {

// A picture (a texture drawn over an object, scaled to it): a grid of its points and the
// atlas colour each should show.
struct PictureProbe {
  std::string what;
  std::vector<std::pair<display::Point, std::uint32_t>> points;
};

inline PictureProbe pictureProbe(const std::string& what, const display::DisplayObject& o,
                                 const AtlasColours& atlas, const std::string& texture) {
  PictureProbe p{what, {}};
  const display::Rect r = globalRect(o);
  for (double fy = 0.2; fy < 0.85; fy += 0.15)
    for (double fx = 0.2; fx < 0.85; fx += 0.15)
      p.points.push_back({{r.x + r.width * fx, r.y + r.height * fy}, atlas.at(texture, fx, fy)});
  return p;
}

// Most of the grid shows the texture's colours (its clear parts show what lies behind).
inline void expectPicture(const Picture& shot, const PictureProbe& p, double part = 0.5) {
  int same = 0;
  for (const auto& [pt, colour] : p.points)
    same += near(shot.at(static_cast<int>(pt.x), static_cast<int>(pt.y)), colour, 40);
  EXPECT_GE(same, static_cast<int>(p.points.size() * part))
      << p.what << ": " << same << " of " << p.points.size();
}

}  // namespace vomp::testing
