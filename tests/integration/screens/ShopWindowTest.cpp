// A purchase in the whole client's window, against the fake server: after the Pellix log-in and
// the change to an e-mail account (a Pellix account's shop button opens the Pellix add-money page
// instead), the lobby's shop button opens the shop, the chip tiles arrive from the shop service at
// the address the interface configuration gave, and a tap on a chip tile's button buys it from the
// desktop's sandbox store; the shop service verifies the signed receipt once and the purchase is
// finished. The shop's picture is checked by pixels (shop-window.png).
#include <gtest/gtest.h>

#include <string>

#include "app/AppServices.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/models/L.h"
#include "app/game/models/ShopItemsProxy.h"
#include "app/game/views/components/ShopItemRendererItem.h"
#include "app/screens/Main.h"
#include "app/screens/ShopView.h"
#include "integration/http_amf/FakeServer.h"
#include "platform/SandboxStore.h"

#include "support/ClientScreens.h"
#include "support/ClientWindow.h"
#include "support/KeptOnFailure.h"
#include "support/Pixels.h"
#include "support/ScreenProbes.h"
#include "support/ServerLog.h"

namespace {

using namespace vomp;
using namespace vomp::testing;

std::shared_ptr<app::ShopView> shop(app::VompMobile& c) {
  return activeScreen<app::ShopView>(c);
}

std::shared_ptr<app::ShopItemsProxy> shopProxy(app::VompMobile& c) {
  return c.facade()->retrieve<app::ShopItemsProxy>(app::ShopItemsProxy::NAME);
}

TEST(ShopWindow, TheLobbysShopButtonBuysChipsVerifiedOnce) {
  if (const auto why = ClientWindow::unavailable(); !why.empty()) GTEST_SKIP() << why;
  KeptOnFailure kept;  // before the server, which writes its log until it stops
  const std::string log = kept.add((std::filesystem::temp_directory_path() /
                                    ("vomp-shopwindow-" + std::to_string(getpid()) + ".log"))
                                       .string());
  test::FakeServer server({"--log", log});
  ASSERT_TRUE(server.ok()) << server.error();
  ClientWindow window;
  ASSERT_EQ(window.start("shopwindow", server.url("")), "");
  const std::string shot = ClientWindow::picture("shop-window.png");

  HeaderProbe header;
  SkinProbe buy;
  display::Rect tilePicture;
  std::string uid, item;
  bool shotTaken = false, bought = false;
  ClientSteps steps(
      then(then(pellixLogInSteps(), emailLogInSteps()),
           {
               {"the lobby's shop button", [](app::VompMobile&) { return true; },
                [](app::ClientFrame& f) {
                  tap(*f.client.main()->lobby->buttonHolder->shop->button());
                }},
               {"the shop with its chip tiles",
                [](app::VompMobile& c) {
                  auto tile = chipTile(c);
                  return tile && tile->picture()->texture() && !loadingShown(c);
                },
                [&](app::ClientFrame& f) {
                  auto s = shop(f.client);
                  EXPECT_EQ(s->header()->title(), app::L::s("bshop"));
                  AtlasColours atlas(f.client);
                  header = headerProbe(*s, atlas);
                  auto tile = chipTile(f.client);
                  buy = skinProbe("the buy button", *tile->button(), atlas, "button-blue-up");
                  tilePicture = globalRect(*tile->picture());
                  uid = gamer(f.client)->gamerUid;
                }},
               // The frame drawn after the pictures arrived.
               {"the shop drawn with its pictures", [](app::VompMobile&) { return true; },
                [&](app::ClientFrame& f) {
                  auto s = shop(f.client);
                  auto tile = chipTile(f.client);
                  shotTaken = f.saveScreenshot(shot);
                  const core::Value items = s->list()->dataProvider();
                  for (std::size_t i = 0; i < items.size(); ++i) {
                    if (s->list()->rendererFor(int(i)) == tile) {
                      item = core::toText(items.at(i).get("id"));
                    }
                  }
                  tap(*tile->button());
                }},
               {"the purchase verified and finished",
                [&](app::VompMobile& c) {
                  auto p = shopProxy(c);
                  auto* store = dynamic_cast<platform::SandboxStore*>(c.services().store);
                  return !serverEvents(log, "shop verify").empty() && p &&
                         p->existPurchases.empty() && !loadingShown(c) && store &&
                         store->unfinished().size() == 0;
                },
                [&](app::ClientFrame& f) {
                  bought = true;
                  f.runtime.quit();
                }},
           }),
      60 * 30);
  EXPECT_EQ(ClientWindow::run([&](app::ClientFrame& f) { steps(f); }), 0);
  EXPECT_TRUE(steps.finished()) << steps.waitingFor();
  EXPECT_TRUE(bought);
  ASSERT_TRUE(shotTaken);
  ASSERT_FALSE(item.empty());

  // The shop service listed the chips for the right key and verified one genuine receipt of this
  // player, once.
  const auto lists = serverEvents(log, "shop items");
  ASSERT_FALSE(lists.empty());
  EXPECT_EQ(core::toText(lists[0].get("skey")), "ok");
  const auto verified = serverEvents(log, "shop verify");
  ASSERT_EQ(verified.size(), 1u);
  EXPECT_TRUE(core::truthy(verified[0].get("valid")));
  EXPECT_EQ(core::toText(verified[0].get("uid")), uid);

  Picture a(shot);
  ASSERT_TRUE(a);
  expectHeader(a, header);
  // The price on the button covers part of its skin.
  expectSkin(a, buy, 0.5);
  // The tile shows the shop service's picture, not the screen's background behind it.
  ASSERT_GT(tilePicture.width, 10);
  const std::uint32_t behind = a.at(static_cast<int>(tilePicture.x - 4),
                                    static_cast<int>(tilePicture.y + tilePicture.height / 2));
  EXPECT_LT(a.countNear(tilePicture, behind, 25), share(tilePicture, 0.5)) << std::hex << behind;
}

}  // namespace
