#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/utils/PendingRequests.h"
#include "core/Signal.h"
#include "core/Value.h"
#include "mvc/Proxy.h"
#include "platform/HttpClient.h"
#include "platform/Scheduler.h"
#include "platform/Settings.h"
#include "platform/Store.h"

namespace vomp::app {

// The shop's data and its server side: the item lists of the shop service, cached per category,
// and the store purchases, each verified by the shop service before the store is told to finish
// it. Purchases are queued and finished by their identity (token or transaction id), so an answer
// always finishes the purchase it verified.
class ShopItemsProxy : public mvc::Proxy {
 public:
  static constexpr const char* NAME = "ShopItemsProxy";
  static constexpr const char* UPDATESHOP_ITEMS = "updateshop_items";
  static constexpr const char* CHIPS = "chips";

  // The access key the shop service expects with every item list. A setting, never logged.
  static constexpr const char* SKEY_SETTING = "shop_skey";
  static constexpr const char* SKEY_DEFAULT = "vmshop";
  // A development override of the interface configuration's shop address.
  static constexpr const char* SHOP_URL_SETTING = "shop_service_url";

  struct Services {
    platform::Scheduler& scheduler;
    platform::HttpClient& http;
    const platform::Settings& settings;
    platform::Store* store = nullptr;  // none: the device has no store
    std::string platformName = "LNX";
  };

  ShopItemsProxy(mvc::Facade& facade, Services services);
  ~ShopItemsProxy() override;

  // A category from the cache, or from the shop service; "updateshop_items" when it is ready.
  void getItems(const std::string& category);
  // The language changed: every category is fetched again.
  void clearCache() { CatItems = core::Value::map(); }
  // The item texts of a language file; the shop takes its items from the shop service instead.
  static void SetItems(const std::string&) {}

  bool storeSupported() const;
  bool canMakePurchases() const;
  // Starts the store's payment of one product.
  void purchase(const std::string& productId);

  // Asks the store for the purchases it still holds unfinished and verifies them, so a purchase
  // paid in an earlier run is credited without the shop being opened. Needs the uid and the
  // shop address; does nothing without them.
  void resumePurchases();

  // Sends a purchase's JSON text for verification (sendBuyIOS on iOS, sendBuyGP elsewhere).
  void sendBuy(const std::string& text);
  // The reward request after a video watched to the end.
  void sendAdAdd();

  // The shop-service address, with its scheme; empty when the configuration has none.
  std::string shopServiceAddress() const;
  // Where the configured address comes from (the interface configuration of the session).
  std::function<std::string()> shopServiceURLSource;

  core::Value CatItems = core::Value::map();
  // The purchase queue: its head is the purchase whose answer is awaited first.
  std::vector<core::Value> existPurchases;
  // The account logged in: new purchases are made for it. A verification names the account that
  // paid, kept in the purchase record, and this one only for a record that keeps none.
  std::string uid;

 private:
  void onStoreReport(const platform::Store::Report& r);
  void onProductDetails(const std::string& text);
  void onPurchaseSucceeded(const std::string& text);
  void onPurchaseFinished(const std::string& identity);
  void sendBuyGP(const core::Value& record, const std::string& text);
  void sendBuyIOS(const core::Value& record);
  void verify(const core::Value& record, core::Value fields);
  // The account a verification names: the one that paid, kept in the record.
  std::string buyerOf(const core::Value& record) const;
  void sendHead();
  bool queued(const std::string& identity) const;
  bool takeDetailsAsk();
  bool isIOS() const { return services_.platformName == "IOS"; }
  // A form POST to the shop service; `answer` gets the text, or nothing on a failure.
  void post(const core::Value& fields, std::function<void(const std::string*)> answer);

  Services services_;
  PendingRequests pending_;
  core::Subscription storeReports_;
  // Verifications under way, by purchase identity: a purchase is not sent twice at once.
  std::set<std::string> verifying_;
  // The store's product-detail answers still to come: true for one the chips list waits for.
  std::deque<bool> detailsAsks_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace vomp::app
