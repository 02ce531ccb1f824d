// Draws the local player's overlay with the real atlas, theme and fonts into an SDL window under
// Xvfb: a hand of six cards with one raised and an open Kesta bet prompt with its slider. The
// picture is saved (build dir, hand-prompt.png) and checked by pixels.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/Constants.h"
#include "app/game/views/components/GameAlert.h"
#include "app/game/views/components/GameTable.h"
#include "app/game/views/components/Gamer.h"
#include "app/utils/Assets.h"
#include "app/utils/CurrencyFormatterEx.h"
#include "display/AssetManager.h"
#include "display/Image.h"
#include "display/Juggler.h"
#include "display/SdlRenderer.h"
#include "display/Stage.h"
#include "display/TtfFonts.h"
#include "platform/ManualScheduler.h"
#include "ui/MainTheme.h"
#include "ui/Root.h"
#include "ui/TextInputSource.h"

#include "support/Pixels.h"
#include "support/SceneWindow.h"

namespace vomp::app {
namespace {

using vomp::testing::atlasPixel;
using vomp::testing::brightness;
using vomp::testing::near;
using vomp::testing::pixelAt;

TEST(HandScreenshot, HandWithARaisedCardAndAKestaBetPrompt) {
  if (const auto why = vomp::testing::SceneWindow::unavailable(); !why.empty()) GTEST_SKIP() << why;
  vomp::testing::SceneWindow w;
  ASSERT_EQ(w.open("hand", 800, 480), "");
  {
    auto& scheduler = w.scheduler;
    auto& juggler = w.juggler;
    auto& stage = w.stage;
    auto& root = w.root;
    Constants::resetForTests();
    Constants::CURRENT_GAME = "kesta";
    CurrencyFormatterEx::currencySymbol = "$";
    Constants::GAMEAREA_SCALE_WIDTH = 800.0 / 320;
    // The table area under the overlay, with four players; the local player sits at the bottom.
    TableEnv env;
    env.juggler = &juggler;
    auto table = GameTable::create(env);
    root->addChild(table);
    table->addGamers(core::Value::object(
        {{"gamers", core::Value::list({"104", "102", "103", "101"})},
         {"gamers_data",
          core::Value::object(
              {{"104", core::Value::object({{"index", 1}, {"name", "Anna"}, {"balance", 5200}})},
               {"102", core::Value::object({{"index", 2}, {"name", "Boris"}, {"balance", 800}})},
               {"103", core::Value::object({{"index", 3}, {"name", "Vera"}, {"balance", 12000}})},
               {"101",
                core::Value::object({{"index", 4}, {"name", "You"}, {"balance", 4900}})}})}}));
    table->bank(1200);

    auto gamer = Gamer::create(scheduler);
    const char* texts[] = {"",     "", "", "", "",    "",         "",
                           "",     "", "", "", "",    "",         "",
                           "",     "", "", "", "Bet", "Exit",     "",
                           "Fold", "", "", "", "",    "Your bet", "Set the amount with the slider"};
    for (int n = 1; n <= 27; ++n) gamer->actionText[static_cast<std::size_t>(n)] = texts[n];
    gamer->exitButton->setBlabel("Exit");
    gamer->exitTempButton->setBlabel("Step away");
    gamer->infoLabel1->setText("Pot 1 200$");
    gamer->infoLabel2->setText("Bet 100$");
    gamer->myStatus("Your move");
    root->addChild(gamer);
    gamer->followTable(*table);
    gamer->setCards(core::Value::list({
        core::Value::list({6, "hearts"}),
        core::Value::list({10, "spades"}),
        core::Value::list({12, "diamonds"}),
        core::Value::list({14, "clubs"}),
        core::Value::list({9, "hearts"}),
        core::Value::list({11, "spades"}),
    }));
    gamer->infoLabel3->setText("Score: 31");
    gamer->enableCHANGEANSWER();
    root->validateNow();
    const display::Point raise = gamer->cardsImages[2]->localToGlobal({10, 30});
    stage->touchBegan(1, raise.x, raise.y);
    stage->touchEnded(1, raise.x, raise.y);
    for (int i = 0; i < 30; ++i) scheduler.advance(17);
    ASSERT_EQ(gamer->cardsImages[2]->y(), -Gamer::kRaise);
    // The Kesta help question with its bet slider replaces the change prompt.
    gamer->enableVOMPANSWER2(
        core::Value::object({{"stavka", 100}, {"startstavka", 20}, {"maxbet", 1000}}));
    gamer->alertInstance->addSlider->setValue(120);
    root->validateNow();

    auto& renderer = *w.renderer;
    renderer.render(*stage);
    const std::string shot = std::string(VOMP_BINARY_DIR) + "/hand-prompt.png";
    ASSERT_TRUE(renderer.saveScreenshot(shot));
    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_TRUE(png) << IMG_GetError();
    SDL_Surface* atlas =
        IMG_Load((std::string(VOMP_SOURCE_DIR) + "/assets/images/assets-2x-0.png").c_str());
    ASSERT_TRUE(atlas) << IMG_GetError();
    ASSERT_EQ(png->w, 800);
    ASSERT_EQ(png->h, 480);

    // The table published its anchors: the local seat's left and right edges.
    const double seatLeft = table->gameArea()->localToGlobal({133, 0}).x;
    const double seatRight = table->gameArea()->localToGlobal({187, 0}).x;
    EXPECT_EQ(Constants::CardsPanelRightPos, static_cast<int>(800 - seatLeft + 5));
    EXPECT_EQ(Constants::DialogLeftPos, static_cast<int>(seatRight + 5));
    // Six cards along the bottom, ending 5 points left of the local seat.
    ASSERT_EQ(gamer->cardsImages.size(), 6u);
    const display::Rect row = gamer->cardsPanel->getBounds(nullptr);
    EXPECT_NEAR(row.right(), 800 - Constants::CardsPanelRightPos, 1);
    const double w = gamer->cardWidth(), h = gamer->cardHeight();
    EXPECT_NEAR(w, (800.0 - Constants::CardsPanelRightPos - 6) / 6, 1e-6);
    for (int i = 0; i < 6; ++i) {
      const auto& card = gamer->cardsImages[static_cast<std::size_t>(i)];
      const auto t = card->picture()->texture();
      ASSERT_TRUE(t);
      // A point of the card's face where its picture is plain (no pip or letter next to it), in
      // the picture's colour.
      bool checked = false;
      for (const auto& [fx, fy] : std::vector<std::pair<double, double>>{
               {0.9, 0.3}, {0.88, 0.55}, {0.12, 0.6}, {0.5, 0.93}, {0.9, 0.75}}) {
        const std::uint32_t want = atlasPixel(atlas, *t, t->width() * fx, t->height() * fy);
        bool plain = true;
        for (double d : {-2.0, 2.0})
          plain = plain &&
                  near(atlasPixel(atlas, *t, t->width() * fx + d, t->height() * fy), want, 8) &&
                  near(atlasPixel(atlas, *t, t->width() * fx, t->height() * fy + d), want, 8);
        if (!plain) continue;
        const display::Point at = card->localToGlobal({w * fx, h * fy});
        EXPECT_TRUE(near(pixelAt(png, static_cast<int>(at.x), static_cast<int>(at.y)), want, 40))
            << "card " << i;
        checked = true;
        break;
      }
      EXPECT_TRUE(checked) << "card " << i;
    }
    // The raised card stands 10 points above the row: its face shows where its neighbours leave
    // the felt.
    {
      const int y = static_cast<int>(gamer->cardsPanel->y() - 5);
      const auto& raised = gamer->cardsImages[2];
      const auto t = raised->picture()->texture();
      const std::uint32_t face = atlasPixel(atlas, *t, t->width() * 0.5, 5 * t->height() / h);
      const int cx = static_cast<int>(raised->getBounds(nullptr).x + w / 2);
      EXPECT_TRUE(near(pixelAt(png, cx, y), face, 40)) << std::hex << pixelAt(png, cx, y);
      for (int n : {1, 3}) {
        const int nx = static_cast<int>(
            gamer->cardsImages[static_cast<std::size_t>(n)]->getBounds(nullptr).x + w / 2);
        EXPECT_FALSE(near(pixelAt(png, nx, y), face, 40)) << "neighbour " << n;
      }
    }
    // The prompt: a dark panel right of the local seat, 5 above the bottom edge, with light
    // text, the amount label and the slider's thumb.
    GameAlert* prompt = gamer->alertInstance.get();
    ASSERT_TRUE(prompt);
    const display::Rect panel = prompt->getBounds(nullptr);
    EXPECT_NEAR(panel.x, Constants::DialogLeftPos, 1e-6);
    EXPECT_NEAR(panel.bottom(), 480 - 5, 1e-6);
    EXPECT_LT(brightness(pixelAt(png, static_cast<int>(panel.x + 3),
                                 static_cast<int>(panel.y + panel.height / 2))),
              60);
    EXPECT_EQ(prompt->addLabel->text(), "120$");
    {
      const display::Rect label = prompt->messageLabel()->getBounds(nullptr);
      int light = 0;
      for (int py = static_cast<int>(label.y); py < label.bottom(); ++py)
        for (int px = static_cast<int>(label.x); px < label.right(); ++px)
          if (brightness(pixelAt(png, px, py)) > 180) ++light;
      EXPECT_GT(light, 20);
    }
    {
      const auto& thumb = prompt->addSlider->thumb();
      const auto t = thumb->texture();
      ASSERT_TRUE(t);
      const display::Rect tb = thumb->localBounds();
      const display::Point c = thumb->localToGlobal({tb.width / 2, tb.height / 2});
      const std::uint32_t want = atlasPixel(atlas, *t, t->width() / 2, t->height() / 2);
      EXPECT_TRUE(near(pixelAt(png, static_cast<int>(c.x), static_cast<int>(c.y)), want, 40));
    }
    EXPECT_EQ(prompt->buttons().size(), 2u);
    for (const auto& b : prompt->buttons()) EXPECT_GE(b->actualWidth(), 80);
    SDL_FreeSurface(atlas);
    SDL_FreeSurface(png);
    root->removeChildren();
    Assets::assetsManager() = nullptr;
    Constants::resetForTests();
  }
}

}  // namespace
}  // namespace vomp::app
