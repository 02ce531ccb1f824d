/*
 * Runs the shop of a headless client against a simulated store and simulated ads, with the test
 * itself playing the server. The constructor hooks both simulators into the shell's services
 * before the client starts, openShop brings up the screen, and shopRequests finds what the client
 * sent. The indexes it returns are positions in the whole HTTP log, and fields, field, answer and
 * fail take the same kind of index. Both answer and fail advance the scheduler after replying, so
 * the effects are in place when they return.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../shell/ShellHarness.h"
#include "app/game/models/AuthProxy.h"
#include "app/game/models/ShopItemsProxy.h"
#include "app/game/models/UnityAdProxy.h"
#include "app/game/views/ShopMediator.h"
#include "app/game/views/components/ShopItemRendererItem.h"
#include "app/screens/ShopView.h"
#include "core/Json.h"
#include "core/Text.h"
#include "platform/RewardedAdsSimulator.h"
#include "platform/SandboxStore.h"

namespace vomp::app::test {

// The product ids must agree with chipsAnswer: 1005000 and 1030000 appear there as an item's
// appid, 1600000 as an item's own id. Change both places together.
inline platform::SandboxStore::Options storeOptions(platform::Store::Flavour flavour) {
  platform::SandboxStore::Options o;
  o.flavour = flavour;
  o.products = core::Value::object({{"1005000", core::Value::object({{"price", "$0.99"}})},
                                    {"1030000", core::Value::object({{"price", "$4.99"}})},
                                    {"1600000", core::Value::object({{"price", "$49.99"}})}});
  return o;
}

// The headless client with the sandbox store and the video simulator, the shop address set and
// the server list's video item in place. Nothing answers until the test says so.
struct ShopShell : Shell {
  static constexpr const char* kShop = "http://127.0.0.1:9/shop";

  // With startNow false the test can still change settings or services, and must then call start()
  // itself before opening the shop.
  explicit ShopShell(const std::string& platformName = "LNX",
                     platform::Store::Flavour flavour = platform::Store::Flavour::GooglePlay,
                     bool startNow = true)
      : Shell("en", 1, {480, 800}, platformName),
        store(scheduler, *storage, storeOptions(flavour)),
        ads(scheduler, {}) {
    // The services hold plain pointers to members of this struct, so they are good only while the
    // harness lives.
    services->store = &store;
    services->ads = &ads;
    settings.set(ShopItemsProxy::SHOP_URL_SETTING, core::Value(kShop));
    settings.set("google_key", core::Value("TESTKEY"));
    // This value lives outside the harness: it outlasts the object and stays until something, such
    // as the next ShopShell, assigns it again.
    Constants::SERVERS_DATA = core::Value::object(
        {{"free5",
          core::Value::object({{"aditem", core::Value::object({{"id", "ad"},
                                                               {"image", "http://x/ad.png"},
                                                               {"add_count", 500},
                                                               {"viewlimit", 5}})}})}});
    if (startNow) start();
  }

  std::shared_ptr<ShopItemsProxy> shop() {
    return facade->retrieve<ShopItemsProxy>(ShopItemsProxy::NAME);
  }
  std::shared_ptr<UnityAdProxy> adProxy() {
    return facade->retrieve<UnityAdProxy>(UnityAdProxy::NAME);
  }
  std::shared_ptr<ShopMediator> shopMediator() {
    return facade->retrieveMediatorAs<ShopMediator>(ShopMediator::NAME);
  }
  // The shop of a logged-in player (without an account the button opens the log-in screen).
  std::shared_ptr<ShopView> openShop() {
    // The token is written only if the proxy reports no login, so an account that a test has set
    // up beforehand is kept.
    if (auto auth = facade->retrieve<AuthProxy>(AuthProxy::NAME);
        auth && !auth->isLoggedInProvider())
      auth->getData()->access_token = "shop-test-token";
    main().lobby->dispatchEventWith(Main::SHOW_SHOP, true);
    // The cast yields null when another screen is active, for example a log-in screen, so callers
    // have to check the result.
    auto v = std::dynamic_pointer_cast<ShopView>(nav().activeScreen());
    if (v) validateNow();
    return v;
  }
  void validateNow() { app->root()->validateNow(); }

  // Indexes of the requests to the shop address, in order.
  std::vector<std::size_t> shopRequests(const std::string& method = "") const {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < http.requests.size(); ++i) {
      const auto& r = http.requests[i];
      // A prefix match, so the bare address counts and so does the address followed by a query
      // string.
      if (!core::startsWith(r.url, kShop)) continue;
      if (!method.empty() && r.method != method) continue;
      // If requests 0 and 2 went to the shop and 1 went elsewhere, the result is {0, 2}, not {0,
      // 1}.
      out.push_back(i);
    }
    return out;
  }
  std::vector<std::pair<std::string, std::string>> fields(std::size_t i) const {
    const auto& r = http.requests.at(i);
    if (r.method == "POST") return core::formDecode(r.body);
    const auto q = r.url.find('?');
    // decltype only names the return type here and does not evaluate the call, so there is no
    // recursion. An address without '?' gives an empty list.
    return q == std::string::npos ? decltype(fields(0)){} : core::formDecode(r.url.substr(q + 1));
  }
  std::string field(std::size_t i, const std::string& name) const {
    for (const auto& [k, v] : fields(i))
      if (k == name) return v;
    // The marker lets a test tell a field that was not sent from one sent with an empty value. If
    // a name occurs twice, the first value wins.
    return "<absent>";
  }
  // Answers request i and lets the loop deliver everything that follows.
  void answer(std::size_t i, const std::string& body, int status = 200) {
    http.reply(i, status, body);
    scheduler.advance(1);
  }
  void fail(std::size_t i) {
    // Status 0 with a transfer error stands for a request that got no HTTP response; for a
    // server's error status, use answer with its status argument.
    http.reply(i, 0, "", platform::HttpResult::Error::Transfer);
    scheduler.advance(1);
  }

  // The chips list of the shop service.
  static std::string chipsAnswer() {
    // The third item has appid "0" and carries the store product in its id, unlike the first two,
    // so both ways of naming a product are covered.
    return R"({"ipath":"http://img.test/p/","items":[)"
           R"({"id":"11","appid":"1005000","image":"c1.png","shop_string":"5 000 chips","price":"99 r"},)"
           R"({"id":"12","appid":"1030000","image":"c2.png","shop_string":"30 000 chips","price":"449 r"},)"
           R"({"id":"1600000","appid":"0","image":"c5.png","shop_string":"600 000 chips","price":"4490 r"}]})";
  }

  // Opens the shop and answers its item list.
  std::shared_ptr<ShopView> openWithChips() {
    auto v = openShop();
    const auto gets = shopRequests("GET");
    // The newest GET is answered, so earlier shop requests in the log stay untouched. With no GET
    // at all, nothing is answered and the view comes back without this list.
    if (!gets.empty()) answer(gets.back(), chipsAnswer());
    scheduler.advance(1);
    validateNow();
    return v;
  }

  core::Value cachedItems(const std::string& category = "chips") {
    return shop()->CatItems.get(category).get("items");
  }
  std::vector<std::string> ids(const core::Value& items) {
    std::vector<std::string> out;
    for (const auto& i : items.items()) out.push_back(core::toText(i.get("id")));
    return out;
  }
  std::vector<std::string> queueIds() {
    std::vector<std::string> out;
    // Order and duplicates are kept, so a purchase queued twice shows up twice.
    for (const auto& r : shop()->existPurchases) out.push_back(core::toText(r.get("productId")));
    return out;
  }
  std::shared_ptr<ShopItemRendererItem> tile(const std::shared_ptr<ShopView>& v, int index) {
    // Null if the renderer at that index is of another type; v itself must not be null.
    return std::dynamic_pointer_cast<ShopItemRendererItem>(v->list()->rendererFor(index));
  }
  // The message of the top dialog, or "" when none is shown.
  std::string topMessage() {
    auto d = topDialog();
    return d ? d->message() : std::string();
  }

  // Both are built after the Shell base, whose scheduler and storage they take in the constructor.
  platform::SandboxStore store;
  platform::RewardedAdsSimulator ads;
};

}  // namespace vomp::app::test
