/*
 * Follows a purchase from the tap to its end. The store reports it, its record joins the shop's
 * queue existPurchases, a POST asks the service to verify it, and only the right answer makes the
 * store finish it. Two lists must agree throughout: the shop's queue and the store's unfinished(),
 * which lives in storage and outlasts a run. The store works through the scheduler, so an
 * advance() has to follow a purchase or an answer before either list is read.
 */
#include <gtest/gtest.h>

#include "ShopHarness.h"
#include "app/game/models/AuthProxy.h"
#include "app/game/models/vo/PurchaseRecord.h"
#include "platform/Crypto.h"

namespace {

using vomp::app::ShopItemsProxy;
using vomp::app::test::ShopShell;
using vomp::core::Value;
using vomp::platform::SandboxStore;
using vomp::platform::Store;

// Taps the tile of `productId` as the screen would.
void tap(ShopShell& s, const std::string& productId) {
  // This is the command a tile's button leads to, so no tile has to be laid out. The store reports
  // the payment through the scheduler, hence the advance.
  s.facade->sendNotification("fillbuywindow_command", Value(productId), "BUY");
  s.scheduler.advance(1);
}

TEST(ShopPurchase, GooglePlayPurchaseIsVerifiedOnceThenConsumed) {
  ShopShell s;
  s.shop()->uid = "42";
  s.openWithChips();
  // Opening the shop also looks for unfinished purchases; with none stored, nothing may be sent.
  EXPECT_TRUE(s.shopRequests("POST").empty());
  tap(s, "1005000");
  auto posts = s.shopRequests("POST");
  ASSERT_EQ(posts.size(), 1u);
  ASSERT_EQ(s.queueIds(), (std::vector<std::string>{"1005000"}));
  // Exactly these fields, in this order; the record as the store gave it.
  std::vector<std::string> names;
  for (const auto& [k, v] : s.fields(posts[0])) names.push_back(k);
  EXPECT_EQ(names, (std::vector<std::string>{"product", "store", "key", "uid"}));
  // The field is decoded again to show that the record survives its way into the form, with its
  // receipt still a map and not flattened to text.
  const Value sent = vomp::app::PurchaseRecord::decode(s.field(posts[0], "product"));
  EXPECT_EQ(sent.get("productId").asString(), "1005000");
  EXPECT_TRUE(sent.get("receipt").isMap());
  EXPECT_EQ(s.field(posts[0], "store"), "GP");
  EXPECT_EQ(s.field(posts[0], "key"), "TESTKEY");
  EXPECT_EQ(s.field(posts[0], "uid"), "42");
  EXPECT_EQ(s.facade->names.back(), "show_loading_state");
  // Until the answer comes the purchase stays unfinished in the store, so that a run that ends
  // here leaves it for the next one.
  ASSERT_EQ(s.store.unfinished().size(), 1u);

  s.answer(posts[0], R"("success")");
  s.scheduler.advance(1);
  EXPECT_TRUE(s.shop()->existPurchases.empty());
  EXPECT_EQ(s.store.unfinished().size(), 0u);
  // Finishing must not set off another verification of the same purchase.
  EXPECT_EQ(s.shopRequests("POST").size(), 1u);
}

// The body is compared as it stands, quotes included. Bare success, a trailing space, a capital S
// and the word inside an array all fail, and so does the right body with any status but 200, as
// 500 and 302 show. In each case the purchase stays in both lists and the overlay goes.
TEST(ShopPurchase, OnlyTheExactJsonSuccessFinishesAPurchase) {
  struct Case {
    std::string body;
    int status;
  } cases[] = {
      {"success", 200}, {R"("success" )", 200},  {R"("Success")", 200}, {R"("fail")", 200},
      {"", 200},        {R"(["success"])", 200}, {R"("success")", 500}, {R"("success")", 302}};
  for (const auto& c : cases) {
    ShopShell s;
    s.openWithChips();
    tap(s, "1030000");
    const auto posts = s.shopRequests("POST");
    ASSERT_EQ(posts.size(), 1u);
    s.answer(posts[0], c.body, c.status);
    // Leaves the store time to finish the purchase, so that a wrong finish would show in the
    // checks below.
    s.scheduler.advance(5);
    EXPECT_EQ(s.queueIds(), (std::vector<std::string>{"1030000"})) << c.body << " " << c.status;
    EXPECT_EQ(s.store.unfinished().size(), 1u) << c.body;
    EXPECT_EQ(s.facade->names.back(), "hide_loading_state") << c.body;
  }
}

TEST(ShopPurchase, TwoUnfinishedPurchasesAreVerifiedOneAfterTheOther) {
  ShopShell s;
  {
    // An earlier run paid twice and was never told the answers.
    SandboxStore earlier(s.scheduler, *s.storage,
                         vomp::app::test::storeOptions(Store::Flavour::GooglePlay));
    // A second store works on the same storage and is destroyed at the end of the block. Only what
    // it wrote there reaches the shell's own store, as after a restart.
    earlier.purchase("1005000", "42");
    earlier.purchase("1600000", "42");
    s.scheduler.advance(1);
  }
  ASSERT_EQ(s.store.unfinished().size(), 2u);
  s.openWithChips();
  // Restored purchases are queued in the order they were paid, and only the one at the head is
  // sent; the next waits for its answer.
  EXPECT_EQ(s.queueIds(), (std::vector<std::string>{"1005000", "1600000"}));
  auto posts = s.shopRequests("POST");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_NE(s.field(posts[0], "product").find("1005000"), std::string::npos);

  // Reopening the shop after a language change names them again: nothing is queued twice and
  // the purchase under way is not sent a second time.
  s.nav().popScreen();
  // Empties the cached list, so the opening below asks for it again and with it for the store's
  // details, which is where unfinished purchases are named.
  s.facade->sendNotification("update_lang");
  auto v = s.openShop();
  // back() is the GET of this second opening; the first one has been answered already.
  s.answer(s.shopRequests("GET").back(), ShopShell::chipsAnswer());
  s.scheduler.advance(1);
  EXPECT_EQ(s.queueIds(), (std::vector<std::string>{"1005000", "1600000"}));
  EXPECT_EQ(s.shopRequests("POST").size(), 1u);

  s.answer(posts[0], R"("success")");
  s.scheduler.advance(1);
  EXPECT_EQ(s.queueIds(), (std::vector<std::string>{"1600000"}));
  // Once the first purchase is finished the queue moves on by itself, without a new opening or a
  // tap.
  posts = s.shopRequests("POST");
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_NE(s.field(posts[1], "product").find("1600000"), std::string::npos);
  s.answer(posts[1], R"("success")");
  s.scheduler.advance(1);
  EXPECT_TRUE(s.shop()->existPurchases.empty());
  EXPECT_EQ(s.store.unfinished().size(), 0u);
  EXPECT_EQ(s.shopRequests("POST").size(), 2u);
}

// Purchases made in this run go to the front of the queue and are each sent at once, unlike
// restored ones, which go one by one. An answer must therefore be tied to its own record: the
// queue is 1030000, 1005000 while the requests went out as 1005000, 1030000.
TEST(ShopPurchase, EachAnswerFinishesThePurchaseItVerified) {
  ShopShell s;
  s.openWithChips();
  tap(s, "1005000");
  tap(s, "1030000");
  // The newer purchase is at the head; both are under way.
  EXPECT_EQ(s.queueIds(), (std::vector<std::string>{"1030000", "1005000"}));
  auto posts = s.shopRequests("POST");
  ASSERT_EQ(posts.size(), 2u);
  // The older one is answered first: it, not the head, is finished.
  s.answer(posts[0], R"("success")");
  s.scheduler.advance(1);
  EXPECT_EQ(s.queueIds(), (std::vector<std::string>{"1030000"}));
  // The store must agree with the queue: a finish of the head would have left 1005000 here, a
  // payment whose own answer was then lost.
  ASSERT_EQ(s.store.unfinished().size(), 1u);
  EXPECT_EQ(s.store.unfinished().at(0).get("productId").asString(), "1030000");
  // 1030000 is already under way, so becoming the only one left must not send it again.
  EXPECT_EQ(s.shopRequests("POST").size(), 2u);
  s.answer(posts[1], R"("success")");
  s.scheduler.advance(1);
  EXPECT_TRUE(s.shop()->existPurchases.empty());
  EXPECT_EQ(s.store.unfinished().size(), 0u);
}

TEST(ShopPurchase, AppStoreReceiptTravelsAsBase64AndTheTransactionEnds) {
  // The platform and the kind of store are set together: the first picks the form's fields, the
  // second the shape of the receipt.
  ShopShell s("IOS", Store::Flavour::AppStore);
  s.shop()->uid = "9";
  s.openWithChips();
  tap(s, "1600000");
  const auto posts = s.shopRequests("POST");
  ASSERT_EQ(posts.size(), 1u);
  std::vector<std::string> names;
  for (const auto& [k, v] : s.fields(posts[0])) names.push_back(k);
  // There is no "key" here, and the product id travels in "pid", because the receipt is plain text
  // and not a record that names its product.
  EXPECT_EQ(names, (std::vector<std::string>{"product", "store", "uid", "pid"}));
  // Read before the answer, since the finished transaction leaves unfinished().
  const std::string receipt = s.store.unfinished().at(0).get("receipt").asString();
  EXPECT_EQ(s.field(posts[0], "product"), vomp::platform::base64Encode(receipt));
  EXPECT_EQ(s.field(posts[0], "store"), "IOS");
  EXPECT_EQ(s.field(posts[0], "uid"), "9");
  EXPECT_EQ(s.field(posts[0], "pid"), "1600000");
  s.answer(posts[0], R"("success")");
  s.scheduler.advance(1);
  EXPECT_TRUE(s.shop()->existPurchases.empty());
  EXPECT_EQ(s.store.unfinished().size(), 0u);
}

TEST(ShopPurchase, RemoveTransactionCountsOnlyOnIos) {
  ShopShell s;  // Google Play, desktop platform
  s.openWithChips();
  tap(s, "1005000");
  // The identity tells one queued record from another. It is the real one of the queued purchase,
  // so the report is ignored because of the platform and not because nothing matches.
  const std::string identity = vomp::app::PurchaseRecord::identity(s.shop()->existPurchases[0]);
  s.store.reports.emit({Store::Report::Kind::Status, "", "removeTransaction", identity});
  EXPECT_EQ(s.queueIds(), (std::vector<std::string>{"1005000"}));
}

TEST(ShopPurchase, WithoutAShopAddressTheIosPurchaseStaysQueued) {
  ShopShell s("IOS", Store::Flavour::AppStore);
  // The list is loaded while the address is still there; it is emptied afterwards, so that the
  // purchase alone meets the missing address.
  s.openWithChips();
  s.settings.set(ShopItemsProxy::SHOP_URL_SETTING, Value(""));
  s.facade->names.clear();
  tap(s, "1005000");
  EXPECT_TRUE(s.shopRequests("POST").empty());
  // No request goes out, so the overlay must not come up: no answer would take it down again.
  EXPECT_EQ(s.facade->count("show_loading_state"), 0);
  EXPECT_EQ(s.queueIds(), (std::vector<std::string>{"1005000"}));
  EXPECT_EQ(s.store.unfinished().size(), 1u);
}

TEST(ShopPurchase, ATransportFailureKeepsThePurchaseForTheNextDetails) {
  ShopShell s;
  auto v = s.openWithChips();
  tap(s, "1005000");
  // A transport failure gives no answer at all. It is treated like a refusal: the overlay goes and
  // both lists keep the purchase.
  s.fail(s.shopRequests("POST").at(0));
  EXPECT_EQ(s.facade->names.back(), "hide_loading_state");
  EXPECT_EQ(s.queueIds(), (std::vector<std::string>{"1005000"}));
  EXPECT_EQ(s.store.unfinished().size(), 1u);
  // The next product details send it again.
  s.nav().popScreen();
  // Without this the list would come from the cache, and the details that lead to the second POST
  // would not be asked for.
  s.facade->sendNotification("update_lang");
  s.openShop();
  s.answer(s.shopRequests("GET").back(), ShopShell::chipsAnswer());
  s.scheduler.advance(1);
  const auto posts = s.shopRequests("POST");
  // The failure released the purchase, so it may be sent again; one still under way would have
  // been skipped.
  ASSERT_EQ(posts.size(), 2u);
  s.answer(posts[1], R"("success")");
  s.scheduler.advance(1);
  EXPECT_EQ(s.store.unfinished().size(), 0u);
}

TEST(ShopPurchase, ADeviceThatCannotBuyGetsTheNoteOnEveryTile) {
  // Two ways of being unable to buy: the store is there but payment is not allowed, or it is not
  // supported at all. Both must give the same note.
  for (const bool unsupported : {false, true}) {
    ShopShell s;
    if (unsupported)
      s.store.faults().unsupported = true;
    else
      s.store.faults().cannotPay = true;
    // A video is made ready at once, so the "ad" tile is refused because of the payments and not
    // for want of a video.
    s.ads.options().loadSeconds = 0;
    s.scheduler.advance(1);
    s.openWithChips();
    // The video tile goes through the same check: the note appears and no ad request is sent.
    for (const char* id : {"1005000", "ad"}) {
      s.facade->names.clear();
      tap(s, id);
      EXPECT_EQ(s.topMessage(), "Payments are not supported") << id;
      EXPECT_EQ(s.facade->count("AdCommand:adview_request"), 0) << id;
      // The note is closed so that the next tile has to bring up its own.
      s.topDialog()->pressButton(0);
    }
    EXPECT_TRUE(s.shopRequests("POST").empty());
    EXPECT_EQ(s.store.unfinished().size(), 0u);
  }
}

TEST(ShopPurchase, ACancelledPaymentShowsNothingAndQueuesNothing) {
  ShopShell s;
  s.openWithChips();
  // Set after the shop has opened, so only the payment is affected and the list and its prices
  // load as usual.
  s.store.faults().purchaseCancel = true;
  tap(s, "1005000");
  EXPECT_TRUE(s.shop()->existPurchases.empty());
  EXPECT_TRUE(s.shopRequests("POST").empty());
  // Cancelling is the player's own choice, so unlike a payment that cannot be made it brings up no
  // dialog.
  EXPECT_FALSE(s.topDialog());
}

TEST(ShopPurchase, AFailedConsumptionKeepsThePurchase) {
  ShopShell s;
  s.openWithChips();
  // The service says "success" but the store cannot consume the purchase. The queue follows the
  // store: dropping the record here would leave a purchase unfinished in the store that the shop
  // no longer knows of.
  s.store.faults().consumeFail = true;
  tap(s, "1005000");
  s.answer(s.shopRequests("POST").at(0), R"("success")");
  s.scheduler.advance(1);
  EXPECT_EQ(s.queueIds(), (std::vector<std::string>{"1005000"}));
  EXPECT_EQ(s.store.unfinished().size(), 1u);
}

TEST(ShopPurchase, TheNetworkStartGivesTheShopItsUid) {
  ShopShell s;
  auto auth = s.facade->retrieve<vomp::app::AuthProxy>(vomp::app::AuthProxy::NAME);
  // Set before the notification, because the start copies the uid from the login data to the shop,
  // which names it in its forms.
  auth->getData()->uid = "314";
  s.facade->sendNotification("StartNetworkCommand",
                             Value::object({{"api_url", "http://127.0.0.1:9/amf"},
                                            {"socket_url", "http://127.0.0.1"},
                                            {"socket_port", "9"},
                                            {"network", "guest"}}));
  EXPECT_EQ(s.shop()->uid, "314");
}

}  // namespace

namespace {

TEST(ShopPurchase, ATileButtonBuysThroughTheScreenAndTheVideoTileAsksForAVideo) {
  ShopShell s;
  s.scheduler.advance(2000);  // a video has loaded
  auto v = s.openWithChips();
  ASSERT_TRUE(v);
  // Unlike tap(), this goes the whole way: tile, event, mediator, command, store. Index 1 is the
  // first item after the video tile.
  s.tile(v, 1)->button()->dispatchEventWith("triggered");
  s.scheduler.advance(1);
  EXPECT_EQ(s.queueIds(), (std::vector<std::string>{"1005000"}));
  const auto posts = s.shopRequests("POST");
  ASSERT_EQ(posts.size(), 1u);
  s.answer(posts[0], R"("success")");
  s.scheduler.advance(1);
  EXPECT_EQ(s.store.unfinished().size(), 0u);
  // The video tile: the ad command with an empty record, and the video plays.
  s.tile(v, 0)->button()->dispatchEventWith("triggered");
  EXPECT_TRUE(s.facade->count("AdCommand:adview_request") == 1);
  EXPECT_EQ(s.ads.shown(), 1);
  // The hardware back key closes the screen and unbinds the mediator.
  bool consumed = false;
  // The flag is passed to the handlers of the key, which can mark the press as used.
  s.runtime.backKey.emit(consumed);
  EXPECT_FALSE(s.shopMediator()->bar());
}

}  // namespace

namespace {

TEST(ShopPurchase, APurchaseOfAnEarlierRunIsVerifiedAtTheNetworkStart) {
  ShopShell s;
  {
    // The payment is made by a store that is gone before the network starts, so the purchase is
    // known from storage alone.
    SandboxStore earlier(s.scheduler, *s.storage,
                         vomp::app::test::storeOptions(Store::Flavour::GooglePlay));
    earlier.purchase("1030000", "77");
    s.scheduler.advance(1);
  }
  auto auth = s.facade->retrieve<vomp::app::AuthProxy>(vomp::app::AuthProxy::NAME);
  auth->getData()->uid = "77";
  s.facade->sendNotification("StartNetworkCommand",
                             Value::object({{"api_url", "http://127.0.0.1:9/amf"},
                                            {"socket_url", "http://127.0.0.1"},
                                            {"socket_port", "9"},
                                            {"network", "guest"}}));
  // The shop was never opened; its list is not asked for, the purchase is.
  s.scheduler.advance(1);
  // The start verifies the purchase without opening the shop, so a player who never returns there
  // still gets what was paid for.
  EXPECT_TRUE(s.shopRequests("GET").empty());
  auto posts = s.shopRequests("POST");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(s.field(posts[0], "uid"), "77");
  // The shop opened while that answer is awaited: the list still gets the store's prices, and
  // the purchase under way is not sent again.
  auto v = s.openWithChips();
  ASSERT_EQ(v->list()->itemCount(), 4u);
  // The store's details serve two ends, prices and unfinished purchases. Holding back the purchase
  // that is under way must not hold back the prices.
  EXPECT_EQ(vomp::core::toText(s.cachedItems().at(1).get("price")), "$0.99");
  EXPECT_EQ(s.shopRequests("POST").size(), 1u);
  s.answer(posts[0], R"("success")");
  s.scheduler.advance(1);
  EXPECT_TRUE(s.shop()->existPurchases.empty());
  EXPECT_EQ(s.store.unfinished().size(), 0u);
  // A later interface configuration finds nothing left.
  s.facade->sendNotification("update_interface_config", Value::map());
  s.scheduler.advance(1);
  // Finished purchases leave the storage, so another look at the store finds none and the count
  // stays at one.
  EXPECT_EQ(s.shopRequests("POST").size(), 1u);
}

// A purchase is credited to the account that paid: its record keeps that account, and every
// verification of it names it, whoever is logged in by then. A record stored before the store
// kept the account names the account logged in.
TEST(ShopPurchase, EveryVerificationNamesTheAccountThatPaid) {
  struct Case {
    const char* name;
    const char* payer;  // nullptr: a record stored before the store kept the account
    const char* expected;
  };
  // The logged-in account is 202 throughout. "101" shows that the record's account wins over it,
  // "202" that the same account changes nothing, and nullptr that the login fills in when the
  // record names nobody.
  const Case cases[] = {{"paid by another account", "101", "101"},
                        {"paid by this account", "202", "202"},
                        {"stored without an account", nullptr, "202"}};
  for (const auto& c : cases) {
    // The checks below carry no text of their own; this adds the case's name to each failure.
    SCOPED_TRACE(c.name);
    ShopShell s;
    if (c.payer) {
      SandboxStore earlier(s.scheduler, *s.storage,
                           vomp::app::test::storeOptions(Store::Flavour::GooglePlay));
      earlier.purchase("1030000", c.payer);
      s.scheduler.advance(1);
    } else {
      const std::string token = "sbx-token-1-1";
      // Written by hand because purchase() would store the account with it. Neither the record nor
      // its receipt has a "uid", and the signature is made with the store's own sign(), so that
      // nothing else sets it apart.
      const Value old = Value::object(
          {{"productId", "1030000"},
           {"receipt",
            Value::object({{"productId", "1030000"},
                           {"purchaseToken", token},
                           {"signature", SandboxStore::sign("sandbox", token, "1030000")}})}});
      // Goes straight into the store's storage under "purchases", where the shell's store finds it
      // as if an earlier run had left it.
      s.storage->data(SandboxStore::STORE_NAME).set("purchases", Value::list({old}));
    }
    // Account 202 logs in (a Pellix account); the network start verifies the purchase.
    auto auth = s.facade->retrieve<vomp::app::AuthProxy>(vomp::app::AuthProxy::NAME);
    // Must come before the network start, which hands this uid to the shop and looks for purchases
    // in the same go.
    auth->getData()->uid = "202";
    auth->getData()->network = "pellix";
    s.facade->sendNotification("StartNetworkCommand",
                               Value::object({{"api_url", "http://127.0.0.1:9/amf"},
                                              {"socket_url", "http://127.0.0.1"},
                                              {"socket_port", "9"},
                                              {"network", "pellix"}}));
    s.scheduler.advance(1);
    auto posts = s.shopRequests("POST");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(s.field(posts[0], "uid"), c.expected);
    // No answer: the next try sends it again, still for the account that paid.
    s.answer(posts[0], "", 500);
    s.scheduler.advance(1);
    // Asks for the next try directly, with no new opening or login. It can send the purchase again
    // because the answer with status 500 has ended the first attempt.
    s.shop()->resumePurchases();
    s.scheduler.advance(1);
    posts = s.shopRequests("POST");
    ASSERT_EQ(posts.size(), 2u);
    // For the record without an account the second try falls back to the login again, so "202" is
    // expected both times.
    EXPECT_EQ(s.field(posts[1], "uid"), c.expected);
    s.answer(posts[1], R"("success")");
    s.scheduler.advance(1);
    EXPECT_TRUE(s.shop()->existPurchases.empty());
    EXPECT_EQ(s.store.unfinished().size(), 0u);
  }
}

// A purchase made in this run keeps its account when another one logs in before it is verified.
TEST(ShopPurchase, APurchaseKeepsItsAccountAcrossALogIn) {
  ShopShell s;
  // The account has to be known before the payment: it is written into the record when the
  // purchase is made.
  s.shop()->uid = "101";
  s.openWithChips();
  tap(s, "1005000");
  auto posts = s.shopRequests("POST");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(s.field(posts[0], "uid"), "101");
  // The account is part of the stored record itself, not only a field of the form, which is how it
  // outlasts the change below.
  EXPECT_NE(s.field(posts[0], "product").find(R"("uid":"101")"), std::string::npos);
  s.answer(posts[0], "", 500);
  s.scheduler.advance(1);
  // Stands for another login between the two tries. A form filled from the shop's current uid
  // would now say "202" and credit the wrong account.
  s.shop()->uid = "202";
  s.shop()->resumePurchases();
  s.scheduler.advance(1);
  posts = s.shopRequests("POST");
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(s.field(posts[1], "uid"), "101");
}

}  // namespace
