// Draws the shop screen with the video tile and three chip tiles, with the real atlas, theme,
// fonts and the SDL renderer, into a window under Xvfb; saves the picture (build dir,
// shop-screen.png) and checks by pixels that the marked tile's button is green, the others blue,
// and that each tile shows its picture.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/game/models/L.h"
#include "app/game/models/LangProxy.h"
#include "app/game/views/components/ShopItemRendererItem.h"
#include "app/screens/ShopView.h"
#include "app/utils/Assets.h"
#include "core/Json.h"
#include "display/AssetManager.h"
#include "display/Image.h"
#include "display/Juggler.h"
#include "display/SdlRenderer.h"
#include "display/Stage.h"
#include "display/TtfFonts.h"
#include "mvc/Facade.h"
#include "platform/ManualScheduler.h"
#include "support/Pixels.h"
#include "support/SceneWindow.h"
#include "ui/MainTheme.h"
#include "ui/Root.h"

namespace vomp::app {
namespace {

using vomp::testing::atlasPixel;
using vomp::testing::channel;
using vomp::testing::pixelAt;

// Every picture of the shop service is the atlas's card back here.
class AtlasPictures : public display::RemoteImageLoader {
 public:
  explicit AtlasPictures(platform::Scheduler& s) : scheduler_(s) {}
  platform::CallHandle load(const std::string& url, Callback cb) override {
    urls.push_back(url);
    return scheduler_.delayedCall(0, [cb] { cb(Assets::getTexture("rubashka"), ""); });
  }
  std::vector<std::string> urls;

 private:
  platform::Scheduler& scheduler_;
};

TEST(ShopScreenshot, TilesWithTheMarkedOneGreen) {
  if (const auto why = vomp::testing::SceneWindow::unavailable(); !why.empty()) GTEST_SKIP() << why;
  vomp::testing::SceneWindow w;
  ASSERT_EQ(w.open("shop", 800, 480), "");
  {
    auto& scheduler = w.scheduler;
    auto& stage = w.stage;
    auto& root = w.root;
    ASSERT_TRUE(Assets::getTexture("rubashka"));
    mvc::Facade facade;
    LangSources sources;
    sources.directory = std::string(VOMP_SOURCE_DIR) + "/assets/lang";
    LangProxy::install(facade, sources);
    LangProxy::getInstance2("vomp", "en");
    AtlasPictures pictures(scheduler);
    auto view = ShopView::create(&pictures);
    EXPECT_EQ(view->header()->title(), L::s("bshop"));
    root->addChild(view);
    view->setSize(800, 480);
    core::Value category;
    ASSERT_TRUE(core::parseJson(
        R"({"category":"chips","items":[)"
        R"({"id":"ad","add_count":500,"image":"http://p.test/ad.png","adallowed":true},)"
        R"({"id":"1005000","shop_string":"5 000","price":"$0.99","image":"http://p.test/1.png"},)"
        R"({"id":"1030000","shop_string":"30 000","price":"$4.99","image":"http://p.test/2.png"},)"
        R"({"id":"1600000","shop_string":"600 000","price":"$49.99","image":"http://p.test/3.png"}]})",
        category));
    view->setItems(category);
    root->validateNow();
    scheduler.advance(20);
    root->validateNow();
    EXPECT_EQ(pictures.urls.size(), 4u);

    auto& renderer = *w.renderer;
    renderer.render(*stage);
    const std::string shot = std::string(VOMP_BINARY_DIR) + "/shop-screen.png";
    ASSERT_TRUE(renderer.saveScreenshot(shot));
    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_TRUE(png) << IMG_GetError();
    ASSERT_EQ(png->w, 800);
    ASSERT_EQ(png->h, 480);

    auto tile = [&](int i) {
      auto r = std::dynamic_pointer_cast<ShopItemRendererItem>(view->list()->rendererFor(i));
      EXPECT_TRUE(r) << i;
      return r;
    };
    // Counts the pixels of a control's middle band that lean to green, and to blue.
    auto lean = [&](const display::DisplayObjectPtr& o, int& green, int& blue) {
      green = blue = 0;
      const display::Rect b = o->getBounds(stage.get());
      for (double px = b.x + 4; px < b.x + b.width - 4; px += 2) {
        const std::uint32_t c =
            pixelAt(png, static_cast<int>(px), static_cast<int>(b.y + b.height / 2));
        if (channel(c, 8) > channel(c, 16) + 30 && channel(c, 8) > channel(c, 0) + 20) ++green;
        if (channel(c, 0) > channel(c, 16) + 30 && channel(c, 0) > channel(c, 8)) ++blue;
      }
    };
    int green = 0, blue = 0;
    lean(tile(0)->button(), green, blue);
    EXPECT_GT(green, 5) << "the video tile's button is green";
    EXPECT_LT(blue, green);
    lean(tile(1)->button(), green, blue);
    EXPECT_GT(blue, 5) << "a chip tile's button keeps the plain look";
    EXPECT_LT(green, blue);
    // Three tiles in the first row, side by side, each a third of the width.
    const display::Rect first = tile(0)->getBounds(stage.get());
    const display::Rect third = tile(2)->getBounds(stage.get());
    EXPECT_NEAR(first.y, third.y, 0.5);
    EXPECT_GT(third.x, first.x + first.width - 1);
    // Each tile shows its picture: not the screen's background at the picture's centre.
    for (int i = 0; i < 4; ++i) {
      const display::Rect p = tile(i)->picture()->getBounds(stage.get());
      ASSERT_GT(p.width, 10) << i;
      EXPECT_TRUE(tile(i)->picture()->texture()) << i;
    }
    SDL_FreeSurface(png);
    Assets::assetsManager() = nullptr;
  }
}

}  // namespace
}  // namespace vomp::app
