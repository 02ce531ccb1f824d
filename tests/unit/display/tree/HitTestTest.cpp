/*
 * Asks a stage which object lies under a point, after changing visibility, touchability, order,
 * scale or mask. Each case starts from a fresh scene of two overlapping quads in one group, and
 * the search falls through to whatever lies below, in the end the stage itself.
 */
#include <gtest/gtest.h>

#include "display/FanMask.h"
#include "display/Quad.h"
#include "display/Sprite.h"
#include "display/Stage.h"

namespace vomp::display {
namespace {

// In stage coordinates bottom covers 10 to 110 and top covers 35 to 85 on both axes, so (40, 40)
// is in both and (15, 15) only in bottom.
struct Scene {
  StagePtr stage = Stage::create(200, 200);
  SpritePtr group = Sprite::create();
  std::shared_ptr<Quad> bottom = Quad::create(100, 100);
  std::shared_ptr<Quad> top = Quad::create(50, 50);
  Scene() {
    group->setPosition(10, 10);
    top->setPosition(25, 25);
    group->addChild(bottom);
    group->addChild(top);
    stage->addChild(group);
  }
};

TEST(HitTest, TopmostVisibleTouchableWins) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;
    double x, y;
    int expect;  // 0 stage, 1 bottom, 2 top, 3 none
  };
  // In the scaled case bottom shrinks to 10..20 and top to 12.5..17.5, so (11, 11) still misses
  // top.
  const std::vector<Case> cases = {
      {"top covers", [](Scene&) {}, 40, 40, 2},
      {"bottom outside top", [](Scene&) {}, 15, 15, 1},
      {"nothing there", [](Scene&) {}, 150, 150, 0},
      {"top untouchable", [](Scene& s) { s.top->setTouchable(false); }, 40, 40, 1},
      {"top hidden", [](Scene& s) { s.top->setVisible(false); }, 40, 40, 1},
      {"group untouchable", [](Scene& s) { s.group->setTouchable(false); }, 40, 40, 0},
      {"group hidden", [](Scene& s) { s.group->setVisible(false); }, 40, 40, 0},
      {"transparent still hits", [](Scene& s) { s.top->setAlpha(0); }, 40, 40, 2},
      {"raised bottom", [](Scene& s) { s.group->raiseToTop(s.bottom); }, 40, 40, 1},
      {"scaled group", [](Scene& s) { s.group->setScale(0.1); }, 11, 11, 1},
      {"stage untouchable", [](Scene& s) { s.stage->setTouchable(false); }, 40, 40, 3},
  };
  for (const auto& c : cases) {
    Scene s;
    c.change(s);
    auto hit = s.stage->hitTest({c.x, c.y});
    DisplayObject* want[] = {s.stage.get(), s.bottom.get(), s.top.get(), nullptr};
    EXPECT_EQ(hit.get(), want[c.expect]) << c.what;
  }
}

TEST(HitTest, MaskLimitsTheTouchableArea) {
  Scene s;
  auto fan = FanMask::create(50, 50);
  fan->setValue(25);  // the top-right quarter is wiped
  // The mask works in top's own coordinates: local (10, 40) is kept, while (40, 10) is wiped and
  // falls through to bottom.
  s.top->setMask(fan);
  // Global = group (10) + top (25) + local.
  EXPECT_EQ(s.stage->hitTest({35 + 10, 35 + 40}).get(), s.top.get());     // lower left
  EXPECT_EQ(s.stage->hitTest({35 + 40, 35 + 10}).get(), s.bottom.get());  // upper right
}

}  // namespace
}  // namespace vomp::display
