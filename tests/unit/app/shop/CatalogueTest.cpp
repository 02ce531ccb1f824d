/*
 * Follows the shop's list from the service's JSON through the cache in CatItems to the tiles on
 * the screen. Opening a category sends a GET unless it is cached; the answer is checked, reworked
 * and cached, and updateshop_items then fills the list. The chips category also waits for the
 * store's prices, which arrive through the scheduler. Hence the usual order in the tests:
 * answer(), advance(1) for the store, and validateNow() before tiles are looked at.
 */
#include <gtest/gtest.h>

#include "ShopHarness.h"
#include "app/game/models/L.h"
#include "app/game/models/ServiceProxy.h"

namespace {

using vomp::app::L;
using vomp::app::ServiceProxy;
using vomp::app::ShopItemRendererItem;
using vomp::app::ShopItemsProxy;
using vomp::app::test::ShopShell;
using vomp::core::Value;

TEST(ShopCatalogue, AsksTheServiceOnceWithEncodedFieldsAndPrefixesPicturesOnce) {
  ShopShell s;
  // "&" and "=" are the separators of a query string. field() must give the text back whole, while
  // the raw address carries them as %26 and %3D.
  ServiceProxy::static_network = "guest&x=1";
  auto v = s.openShop();
  ASSERT_TRUE(v);
  EXPECT_EQ(s.shopMediator()->bar(), v);
  auto gets = s.shopRequests("GET");
  ASSERT_EQ(gets.size(), 1u);
  EXPECT_EQ(s.field(gets[0], "cat"), "chips");
  EXPECT_EQ(s.field(gets[0], "network"), "guest&x=1");
  EXPECT_EQ(s.field(gets[0], "lang"), "en");
  EXPECT_EQ(s.field(gets[0], "skey"), ShopItemsProxy::SKEY_DEFAULT);
  // The value travels encoded, so it cannot add a field of its own.
  EXPECT_NE(s.http.requests[gets[0]].url.find("network=guest%26x%3D1"), std::string::npos);
  // The overlay is the last thing raised, and it stays up while the answer is awaited.
  EXPECT_EQ(s.facade->names.back(), "show_loading_state");
  s.answer(gets[0], ShopShell::chipsAnswer());
  s.scheduler.advance(1);
  s.validateNow();
  const Value items = s.cachedItems();
  // The video tile first, then the service's items with their pictures' full addresses.
  EXPECT_EQ(s.ids(items), (std::vector<std::string>{"ad", "1005000", "1030000", "1600000"}));
  EXPECT_EQ(vomp::core::toText(items.at(1).get("image")), "http://img.test/p/c1.png");
  EXPECT_EQ(v->list()->itemCount(), 4u);
  EXPECT_EQ(s.shop()->CatItems.get("chips").get("category").asString(), "chips");

  // Again in the same language: from the cache, no request, the overlay hidden at once.
  v->backButton()->dispatchEventWith("triggered");
  // Going back unbinds the view from the mediator, so the second opening gets a view of its own
  // and must be filled afresh.
  EXPECT_FALSE(s.shopMediator()->bar());
  s.facade->names.clear();
  auto again = s.openShop();
  EXPECT_EQ(s.shopRequests("GET").size(), 1u);
  EXPECT_EQ(s.facade->count("updateshop_items:chips"), 1);
  // The overlay may go only after the list has been announced, or an empty screen would show in
  // between.
  EXPECT_GE(s.facade->indexOf("hide_loading_state"), s.facade->indexOf("updateshop_items:chips"));
  EXPECT_EQ(s.ids(s.cachedItems()),
            (std::vector<std::string>{"ad", "1005000", "1030000", "1600000"}));
  // The cached items already hold full addresses; adding the prefix on each opening would double
  // it.
  EXPECT_EQ(vomp::core::toText(s.cachedItems().at(1).get("image")), "http://img.test/p/c1.png");
  EXPECT_EQ(again->list()->itemCount(), 4u);
}

TEST(ShopCatalogue, AppidReplacesTheIdOnlyWhenItsIntegerValueIsNotZero) {
  // The choice is made on the integer value, whether the JSON holds text or a number. "abc" and ""
  // come to 0 and leave the id at "7", while "1005000" and the bare 1030000 replace it.
  struct Case {
    const char* appid;  // JSON text of the field, or nullptr for none
    const char* id;
  } cases[] = {{R"("0")", "7"},
               {R"("")", "7"},
               {nullptr, "7"},
               {R"("abc")", "7"},
               {R"("1005000")", "1005000"},
               {"1030000", "1030000"},
               {"0", "7"}};
  for (const auto& c : cases) {
    ShopShell s;
    s.store.faults().unsupported = true;  // the list shows at once, without store prices
    s.openShop();
    // For the fifth case this gives {"id":"7","image":"i.png","appid":"1005000"}; a nullptr leaves
    // the field out altogether.
    const std::string item = std::string(R"({"id":"7","image":"i.png")") +
                             (c.appid ? std::string(R"(,"appid":)") + c.appid : "") + "}";
    s.answer(s.shopRequests("GET").at(0), R"({"ipath":"p/","items":[)" + item + "]}");
    const Value items = s.cachedItems();
    // Two items, because the video tile is put in front of the single one from the service; the
    // item under test is therefore at index 1.
    ASSERT_EQ(items.size(), 2u) << (c.appid ? c.appid : "none");
    EXPECT_EQ(vomp::core::toText(items.at(1).get("id")), c.id) << (c.appid ? c.appid : "none");
  }
}

TEST(ShopCatalogue, TheVideoTileIsAddedOnceAndTheFirstTileIsMarked) {
  ShopShell s;
  s.store.faults().unsupported = true;
  auto v = s.openShop();
  s.answer(s.shopRequests("GET").at(0),
           R"({"ipath":"","items":[{"id":"5","shop_string":"five"},{"id":"ad","add_count":300}]})");
  // Tiles exist only after the list has been laid out, so this comes before tile() is used.
  s.validateNow();
  // The service's own video item stays where it is; none is added, and the first is marked.
  const Value items = s.cachedItems();
  EXPECT_EQ(s.ids(items), (std::vector<std::string>{"5", "ad"}));
  // The mark goes by position and not by kind: item "5" gets it although the video item stands
  // second.
  EXPECT_TRUE(items.at(0).get("adallowed").asBool());
  auto first = s.tile(v, 0);
  auto second = s.tile(v, 1);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->button()->styleName(), "green-button");
  EXPECT_EQ(second->button()->styleName(), "");
  // The number on the video tile is the item's own add_count, here 300.
  EXPECT_EQ(second->label()->text(), "300 " + L::s("lsfreeprice"));
  EXPECT_EQ(second->button()->label(), L::s("lsviewad"));
  // A tile reused for an unmarked item loses the green look.
  first->setData(items.at(1), 0);
  EXPECT_EQ(first->button()->styleName(), "");
}

TEST(ShopCatalogue, TilesShowTheStorePricesAndRaiseTheirIds) {
  ShopShell s;
  auto v = s.openWithChips();
  ASSERT_TRUE(v);
  // Index 0 is the video tile; 1 and 3 are the cheapest and the dearest chips, enough to show that
  // prices are matched by product id.
  auto video = s.tile(v, 0), chips = s.tile(v, 1), big = s.tile(v, 3);
  ASSERT_TRUE(video && chips && big);
  EXPECT_EQ(video->label()->text(), "500 " + L::s("lsfreeprice"));
  EXPECT_EQ(video->button()->styleName(), "green-button");
  EXPECT_EQ(video->imageUrl(), "http://x/ad.png");
  EXPECT_EQ(chips->label()->text(), "5 000 chips");
  // The price is the store's text and replaces the service's own "99 r" for the same item.
  EXPECT_EQ(chips->button()->label(), L::s("lbuyfor") + " $0.99");
  EXPECT_EQ(big->button()->label(), L::s("lbuyfor") + " $49.99");
  // Three tiles share a width of 480, so each takes about 160; the half unit allows for rounding.
  EXPECT_NEAR(chips->actualWidth(), 480.0 / 3, 0.5);
  Value raised;
  // The listener sits on the screen, not on the tile: the event raised by a tile has to reach the
  // view, where the mediator hears it as well.
  auto id = v->addEventListener(ShopItemRendererItem::BUY_CLICKED,
                                [&](vomp::display::Event& e) { raised = e.data(); });
  chips->button()->dispatchEventWith("triggered");
  EXPECT_EQ(vomp::core::toText(raised), "1005000");
  // The handler holds a reference to the local "raised", so it is taken off before that variable
  // goes out of scope.
  v->removeEventListener(ShopItemRendererItem::BUY_CLICKED, id);
  EXPECT_EQ(s.facade->count("fillbuywindow_command:BUY"), 1);
}

TEST(ShopCatalogue, AnAnswerAfterTheScreenClosedIsOnlyCached) {
  ShopShell s;
  auto v = s.openShop();
  // The request's index is kept before the screen closes, so that its answer can be given
  // afterwards.
  const auto get = s.shopRequests("GET").at(0);
  v->backButton()->dispatchEventWith("triggered");
  EXPECT_FALSE(s.shopMediator()->bar());
  s.answer(get, ShopShell::chipsAnswer());
  s.scheduler.advance(10);
  EXPECT_TRUE(s.shop()->CatItems.get("chips").isMap());
  // The test still holds the closed view, which shows that the late answer did not fill it.
  EXPECT_EQ(v->list()->itemCount(), 0u);
  auto again = s.openShop();
  EXPECT_EQ(s.shopRequests("GET").size(), 1u);
  EXPECT_EQ(again->list()->itemCount(), 4u);
}

// Covers an empty body, text that is not JSON, an array in place of an object, an object without
// items, and a list that comes with an error. Each must still hide the overlay, exactly once.
TEST(ShopCatalogue, UnusableListsAreNeitherCachedNorShown) {
  for (const std::string& body :
       {std::string(""), std::string("<html>"), std::string("[]"), std::string(R"({"ipath":"x"})"),
        std::string(R"({"items":[],"error":"busy"})")}) {
    ShopShell s;
    auto v = s.openShop();
    // Cleared after the opening, so the counts below cover the answer alone.
    s.facade->names.clear();
    s.answer(s.shopRequests("GET").at(0), body);
    EXPECT_FALSE(s.shop()->CatItems.get("chips").isMap()) << body;
    EXPECT_EQ(s.facade->count("hide_loading_state"), 1) << body;
    EXPECT_EQ(s.facade->count("updateshop_items:chips"), 0) << body;
    EXPECT_EQ(v->list()->itemCount(), 0u);
  }
  // A failed request hides the overlay too, and the next opening asks again.
  ShopShell s;
  auto v = s.openShop();
  s.fail(s.shopRequests("GET").at(0));
  EXPECT_EQ(s.facade->names.back(), "hide_loading_state");
  v->backButton()->dispatchEventWith("triggered");
  s.openShop();
  // Nothing was cached by the failure, so the second opening has to send a second GET.
  EXPECT_EQ(s.shopRequests("GET").size(), 2u);
}

TEST(ShopCatalogue, WithoutAShopAddressNothingIsAsked) {
  ShopShell s;
  // The address is emptied after the shell is built, so it has to be read when the shop opens. The
  // overlay must not come up either, since no answer would ever take it down.
  s.settings.set(ShopItemsProxy::SHOP_URL_SETTING, Value(""));
  s.facade->names.clear();
  auto v = s.openShop();
  EXPECT_TRUE(s.shopRequests().empty());
  EXPECT_EQ(s.facade->count("show_loading_state"), 0);
  EXPECT_EQ(v->list()->itemCount(), 0u);
}

TEST(ShopCatalogue, ALanguageChangeEmptiesTheCache) {
  ShopShell s;
  auto v = s.openWithChips();
  v->backButton()->dispatchEventWith("triggered");
  s.facade->sendNotification("update_lang");
  // The whole cache goes, not one category: the list was asked for with a "lang" field, so its
  // texts belong to the old language.
  EXPECT_EQ(s.shop()->CatItems.size(), 0u);
  s.openShop();
  EXPECT_EQ(s.shopRequests("GET").size(), 2u);
}

TEST(ShopCatalogue, WithoutStoreDetailsTheServicePricesShowAndTheOverlayGoes) {
  // Variant 0 makes the store's details query fail; variant 1 lets it answer without any details.
  // Both must release the list that waits for prices, with the service's "99 r" on the tile.
  for (int variant = 0; variant < 2; ++variant) {
    ShopShell s;
    if (variant == 0) s.store.faults().detailsFail = true;
    if (variant == 1) s.store.faults().detailsWithoutDetails = true;
    auto v = s.openShop();
    s.answer(s.shopRequests("GET").at(0), ShopShell::chipsAnswer());
    s.scheduler.advance(1);
    s.validateNow();
    EXPECT_EQ(s.facade->names.back(), "hide_loading_state") << variant;
    ASSERT_EQ(v->list()->itemCount(), 4u) << variant;
    EXPECT_EQ(s.tile(v, 1)->button()->label(), L::s("lbuyfor") + " 99 r") << variant;
  }
}

TEST(ShopCatalogue, TheGiftWindowKeepsItsRecipientAndLoadsItsCategory) {
  ShopShell s;
  // The body is the recipient's uid and the type is the category to load.
  s.facade->sendNotification("fillgiftwindow_command", Value(77), "gifts");
  EXPECT_EQ(vomp::core::toInt(s.mediator()->lastToGiftUid), 77);
  const auto gets = s.shopRequests("GET");
  ASSERT_EQ(gets.size(), 1u);
  EXPECT_EQ(s.field(gets[0], "cat"), "gifts");
  // No advance() follows this answer: the list is announced at once, without a round through the
  // store.
  s.answer(gets[0], R"({"ipath":"","items":[{"id":"g1"}]})");
  // Only the chips category asks the store for prices.
  EXPECT_EQ(s.facade->count("updateshop_items:gifts"), 1);
}

}  // namespace
