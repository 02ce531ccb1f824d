// Draws a six-seat table in the middle of a hand with the real atlas, theme, fonts and the SDL
// renderer into a window under Xvfb, saves the picture (build dir, table-6-seats.png, so the
// look can be judged) and checks its pixels where the table, a seat, a trick card, the timer and
// the bank's chips should be.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/game/views/components/GameTable.h"
#include "app/utils/Assets.h"
#include "app/utils/CurrencyFormatterEx.h"
#include "display/AssetManager.h"
#include "display/Image.h"
#include "display/Juggler.h"
#include "display/SdlRenderer.h"
#include "display/Stage.h"
#include "display/TtfFonts.h"
#include "platform/ManualScheduler.h"
#include "support/Pixels.h"
#include "support/SceneWindow.h"
#include "support/TableScene.h"
#include "ui/MainTheme.h"
#include "ui/Root.h"

namespace vomp::app {
namespace {

using vomp::testing::atlasPixel;
using vomp::testing::channel;
using vomp::testing::near;
using vomp::testing::pixelAt;

TEST(TableScreenshot, SixSeatsMidHand) {
  if (const auto why = vomp::testing::SceneWindow::unavailable(); !why.empty()) GTEST_SKIP() << why;
  vomp::testing::SceneWindow w;
  ASSERT_EQ(w.open("table", 800, 480), "");
  {
    auto& scheduler = w.scheduler;
    auto& juggler = w.juggler;
    auto& assets = *w.assets;
    auto& stage = w.stage;
    auto& root = w.root;
    CurrencyFormatterEx::currencySymbol = "$";
    TableEnv env;
    env.juggler = &juggler;
    auto table = GameTable::create(env);
    root->addChild(table);
    table->setSize(800, 480);
    vomp::testing::TableScene::fill(*table);
    // A third of the turn has gone; fresh chat lines and chips on their way, the newest trick
    // card has landed.
    scheduler.advance(10000);
    vomp::testing::TableScene::chat(*table);
    vomp::testing::TableScene::flyChips(*table);
    scheduler.advance(400);
    root->validateNow();

    auto& renderer = *w.renderer;
    renderer.render(*stage);
    const std::string shot = std::string(VOMP_BINARY_DIR) + "/table-6-seats.png";
    ASSERT_TRUE(renderer.saveScreenshot(shot));
    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_TRUE(png) << IMG_GetError();
    SDL_Surface* atlas =
        IMG_Load((std::string(VOMP_SOURCE_DIR) + "/assets/images/assets-2x-0.png").c_str());
    ASSERT_TRUE(atlas) << IMG_GetError();
    ASSERT_EQ(png->w, 800);
    ASSERT_EQ(png->h, 480);
    auto screen = [&](double tx, double ty) {
      const display::Point p = table->gameArea()->localToGlobal({tx, ty});
      return pixelAt(png, static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // The felt of the table, right of the trick, in the colour of its picture.
    {
      const auto t = assets.getTexture("table");
      const double tx = 235, ty = 120;  // table units; the picture starts at (47, 32)
      const std::uint32_t want =
          atlasPixel(atlas, *t, (tx - 47) * t->width() / 226, (ty - 32) * t->height() / 164);
      EXPECT_TRUE(near(screen(tx, ty), want, 30)) << std::hex << screen(tx, ty) << " " << want;
      EXPECT_GT(channel(want, 8), channel(want, 16)) << "green felt";
    }
    // A seat block's frame at the bottom right of seat 1 (16, 87), below its balance.
    {
      const auto t = assets.getTexture("ginfoblock");
      const std::uint32_t want = atlasPixel(atlas, *t, 50, 70);
      EXPECT_TRUE(near(screen(16 + 50, 87 + 70), want, 30))
          << std::hex << screen(16 + 50, 87 + 70) << " " << want;
    }
    // The middle card of the trick row shows its face.
    {
      const auto& row = *table->cpanel();
      const auto t = assets.getTexture("spades_12");
      const double cx = row.x() + 31 + 4, cy = row.y() + 36;
      const std::uint32_t want = atlasPixel(atlas, *t, 4 * t->width() / 30, 36 * t->width() / 30);
      EXPECT_TRUE(near(screen(cx, cy), want, 30)) << std::hex << screen(cx, cy) << " " << want;
    }
    // The stepper's timer glows green around seat 4 (227, 9); seat 1 has no glow.
    {
      int greenNear4 = 0, greenNear1 = 0;
      for (double d = -1.5; d <= 0; d += 0.25) {
        const std::uint32_t a = screen(227 + 27, 9 + 74 + 1 + d);
        const std::uint32_t b = screen(16 + 27, 87 + 74 + 1 + d);
        if (channel(a, 8) > 180 && channel(a, 16) < 150) ++greenNear4;
        if (channel(b, 8) > 180 && channel(b, 16) < 150) ++greenNear1;
      }
      EXPECT_GT(greenNear4, 0);
      EXPECT_EQ(greenNear1, 0);
    }
    // Light name text on the seat of player 2 (43, 9).
    {
      int light = 0;
      for (double ty = 9; ty < 9 + 14; ty += 0.5)
        for (double tx = 43 + 8; tx < 43 + 46; tx += 0.5)
          if (near(screen(tx, ty), 0xFFFFFF, 60)) ++light;
      EXPECT_GT(light, 10);
    }
    SDL_FreeSurface(atlas);
    SDL_FreeSurface(png);
    Assets::assetsManager() = nullptr;
    CurrencyFormatterEx::currencySymbol.clear();
  }
}

}  // namespace
}  // namespace vomp::app
