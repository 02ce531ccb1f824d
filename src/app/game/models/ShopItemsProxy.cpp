/*
 * Fetches shop item lists over HTTP, caches them by category and carries paid purchases through
 * server verification until the store finishes them. With a supported store, a freshly fetched
 * CHIPS list waits for the store's prices; other lists are shown straight away. Store reports
 * enter through onStoreReport, which fills existPurchases, a queue that holds each purchase by its
 * identity. A server answer alone does not shorten that queue: a record leaves when the store
 * reports it consumed or, on iOS, its transaction removed. Each getProducts call needs its
 * detailsAsks_ entry pushed first, because answers are matched to requests by order.
 */
#include "app/game/models/ShopItemsProxy.h"

#include <algorithm>

#include "app/game/ApplicationFacade.h"
#include "app/game/models/LangProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/models/vo/PurchaseRecord.h"
#include "app/utils/D.h"
#include "app/utils/Keys.h"
#include "app/utils/Utils.h"
#include "core/Json.h"
#include "mvc/Facade.h"
#include "net/http/HTTPService.h"
#include "platform/Crypto.h"

namespace vomp::app {

using core::Value;
using Kind = platform::Store::Report::Kind;

namespace {

#ifdef NDEBUG
constexpr bool kDevelopmentBuild = false;
#else
constexpr bool kDevelopmentBuild = true;
#endif

// The JSON form of the string success, nine characters: the only answer that verifies.
constexpr std::string_view kVerified = "\"success\"";

// The switch has no default label, so a compiler that checks enum switches can point out a new
// kind; the final return serves a value that matches no case.
const char* kindName(Kind k) {
  switch (k) {
    case Kind::StartSucceeded:
      return "start succeeded";
    case Kind::StartFailed:
      return "start failed";
    case Kind::DetailsReceived:
      return "details received";
    case Kind::DetailsFailed:
      return "details failed";
    case Kind::PurchaseSucceeded:
      return "purchase succeeded";
    case Kind::PurchaseFailed:
      return "purchase failed";
    case Kind::PurchasesEnabled:
      return "purchases enabled";
    case Kind::PurchasesDisabled:
      return "purchases disabled";
    case Kind::ConsumeSucceeded:
      return "consumption succeeded";
    case Kind::ConsumeFailed:
      return "consumption failed";
    case Kind::Status:
      return "status";
    case Kind::RestoreReceived:
      return "restore information received";
    case Kind::RestoreFailed:
      return "restore failed";
  }
  return "report";
}

}  // namespace

// pending_ is built from services_.scheduler, so services_ has to be declared before it in the
// class. The parameter has been moved from by then; the body reads services_ only.
ShopItemsProxy::ShopItemsProxy(mvc::Facade& facade, Services services)
    : mvc::Proxy(facade, NAME), services_(std::move(services)), pending_(services_.scheduler) {
  // The lambda captures this pointer instead of the proxy, so the settings object must live as
  // long as shopServiceURLSource can be called.
  const platform::Settings* settings = &services_.settings;
  // The interface configuration names the shop; the setting serves until it has arrived.
  shopServiceURLSource = [settings] {
    // Read on every call, so a configuration that arrives after construction takes effect with the
    // next request.
    const std::string& configured = ServiceProxy::static_interfaceConfig.shopServiceURL;
    return configured.empty() ? settings->getString(SHOP_URL_SETTING) : configured;
  };
  // The handler is connected before init, so a report raised during init already reaches
  // onStoreReport.
  if (platform::Store* store = services_.store) {
    storeReports_ =
        store->reports.connect([this](const platform::Store::Report& r) { onStoreReport(r); });
    // The extension's own diagnostics stay off outside development builds.
    store->init(Keys::GOOGLE_KEY(services_.settings), kDevelopmentBuild);
  }
}

ShopItemsProxy::~ShopItemsProxy() = default;

// An empty result means that no address is known. The prefix helper is skipped in that case, so
// callers can test for emptiness before they send.
std::string ShopItemsProxy::shopServiceAddress() const {
  const std::string url = shopServiceURLSource ? shopServiceURLSource() : std::string();
  return url.empty() ? url : Utils::addHttpToUrlForShopService(url);
}

bool ShopItemsProxy::storeSupported() const {
  return services_.store && services_.store->isSupported();
}

bool ShopItemsProxy::canMakePurchases() const {
  return storeSupported() && services_.store->canMakePurchases();
}

// The outcome does not come back from this call but later as a store report. The uid goes along so
// that the purchase can be tied to the account that paid, which buyerOf looks for in the record.
void ShopItemsProxy::purchase(const std::string& productId) {
  D::infoch("STORE", "purchase of", productId,
            services_.store ? "asked for" : "impossible: no store");
  if (services_.store) services_.store->purchase(productId, uid);
}

// ---- the catalogue -----------------------------------------------------------------------------

void ShopItemsProxy::getItems(const std::string& category) {
  // A cached category is shown without asking the service or the store again. Failed or unusable
  // answers are not cached below, so the next call for that category sends a new request.
  const Value cached = CatItems.get(category);
  if (cached.isMap()) {
    sendNotification(UPDATESHOP_ITEMS, cached, category);
    sendNotification(ServiceProxy::HIDE_LOADING_STATE);
    return;
  }
  const std::string address = shopServiceAddress();
  if (address.empty()) {
    D::warn("shop: no shop-service address; no item list asked for");
    return;
  }
  auto lang = LangProxy::getInstance();
  std::string langCode = lang && !lang->curlang.empty() ? lang->curlang : std::string();
  // The default prefix covers both a missing LangProxy instance and one whose curlang is still
  // empty.
  if (langCode.empty()) langCode = LangProxy::getDefaultLangPrefixFor();
  // The values are percent-encoded into the query by the request itself.
  const Value fields =
      Value::object({{"cat", Value(category)},
                     {"network", Value(ServiceProxy::static_network)},
                     {"lang", Value(langCode)},
                     {"skey", Value(services_.settings.getString(SKEY_SETTING, SKEY_DEFAULT))}});
  auto request =
      std::make_shared<net::http::HTTPService>(services_.http, services_.scheduler, address);
  // The request and its subscriptions must outlive this function. The pointer given to pending_
  // has a deleter that captures both, so they stay until the id is released; the handlers capture
  // the id and not the request, which avoids an ownership cycle.
  auto subs = std::make_shared<std::vector<core::Subscription>>();
  const std::uint64_t id =
      pending_.keep(std::shared_ptr<void>(request.get(), [request, subs](void*) {}));
  // Expires together with the proxy's alive_, so a late handler can return before it touches any
  // member.
  std::weak_ptr<int> alive = alive_;
  subs->push_back(
      request->onResult.connect([this, alive, id, category](const net::http::ResultEvent& e) {
        if (!alive.lock()) return;
        pending_.release(id);
        Value answer;
        const std::string text = core::defined(e.result) ? core::toText(e.result) : std::string();
        // An empty list is a valid answer: {"items":[]} passes, while {"items":[],"error":1} is
        // refused.
        if (!core::parseJson(text, answer) || !answer.isMap() || !answer.get("items").isList() ||
            core::truthy(answer.get("error"))) {
          D::warn("shop: the item list of ", category, " is not usable");
          sendNotification(ServiceProxy::HIDE_LOADING_STATE);
          return;
        }
        const std::string ipath =
            core::defined(answer.get("ipath")) ? core::toText(answer.get("ipath")) : std::string();
        std::vector<std::string> ids;
        for (const Value& item : answer.get("items").items()) {
          if (!item.isMap()) continue;
          const Value image = item.get("image");
          // With ipath "img/" and image "a.png" the item gets "img/a.png"; an item without an
          // image gets just "img/".
          item.set("image", Value(ipath + (core::defined(image) ? core::toText(image) : "")));
          // A non-zero appid replaces the id before the id is collected: id 7 with appid 42
          // becomes 42. The store is asked with that id, and onProductDetails looks prices up by
          // the same one.
          if (core::toInt(item.get("appid")) != 0) item.set("id", item.get("appid"));
          ids.push_back(core::toText(item.get("id")));
        }
        answer.set("category", Value(category));
        // Must precede the store request, since the handling of both a details answer and a
        // details failure takes the chips list from CatItems.
        CatItems.set(category, answer);
        D::infoch("STORE", "item list of", category, "has", ids.size(), "items");
        if (storeSupported() && category == CHIPS) {
          // The store's answer shows the list, with its own prices.
          detailsAsks_.push_back(true);
          // The loading overlay stays up on this branch; the store's details answer or failure
          // takes it down.
          services_.store->getProducts(ids);
        } else {
          sendNotification(UPDATESHOP_ITEMS, answer, category);
          sendNotification(ServiceProxy::HIDE_LOADING_STATE);
        }
      }));
  subs->push_back(request->onFault.connect([this, alive, id](const net::http::FaultEvent& e) {
    if (!alive.lock()) return;
    pending_.release(id);
    D::warn("shop: the item list failed: ", e.fault.faultString);
    sendNotification(ServiceProxy::HIDE_LOADING_STATE);
  }));
  D::infoch("STORE", "item list of", category, "asked for");
  request->send(fields);
  sendNotification(ServiceProxy::SHOW_LOADING_STATE, Value(LangProxy::getString("lloading")));
}

// ---- store reports -----------------------------------------------------------------------------

void ShopItemsProxy::onStoreReport(const platform::Store::Report& r) {
  // Only the kind reaches the log: the data may hold receipts and tokens.
  if (r.level.empty()) D::infoch("STORE", kindName(r.kind));
  if (!r.level.empty()) D::infoch("STORE", kindName(r.kind), r.level);
  // Kinds without a case are only logged. A failed purchase or consumption therefore leaves the
  // queue as it is.
  switch (r.kind) {
    case Kind::DetailsReceived:
      onProductDetails(r.data);
      break;
    case Kind::DetailsFailed: {
      // The entry is taken on failure too, or each later answer would be matched with the request
      // before it. A failed request from resumePurchases yields false and shows nothing.
      if (!takeDetailsAsk()) break;
      // The list still shows, with the service's own prices, and the overlay goes.
      const Value chips = CatItems.get(CHIPS);
      if (chips.isMap()) sendNotification(UPDATESHOP_ITEMS, chips, CHIPS);
      sendNotification(ServiceProxy::HIDE_LOADING_STATE);
      break;
    }
    case Kind::PurchaseSucceeded:
      onPurchaseSucceeded(r.data);
      break;
    case Kind::ConsumeSucceeded:
      onPurchaseFinished(r.identity);
      break;
    case Kind::Status:
      // On iOS a removed transaction ends the purchase in the same way as a consumption; other
      // status reports go no further than the log.
      if (r.level == "removeTransaction" && isIOS()) onPurchaseFinished(r.identity);
      break;
    default:
      break;
  }
}

// One answer serves two purposes: prices for the chips list and the store's unfinished purchases.
// Text that is not a JSON map supplies neither, yet a waiting list is still shown and the queue's
// head is still tried.
void ShopItemsProxy::onProductDetails(const std::string& text) {
  Value answer;
  core::parseJson(text, answer);
  const Value chips = CatItems.get(CHIPS);
  const Value details = answer.isMap() ? answer.get("details") : Value();
  // Only the answer the chips list asked for shows it; one asked for by resumePurchases does not.
  if (takeDetailsAsk() && chips.isMap()) {
    if (details.isMap()) {
      for (const Value& item : chips.get("items").items()) {
        const Value entry = details.get(core::toText(item.get("id")));
        // Items the store does not name, or names without a price, keep the service's price.
        if (entry.isMap() && core::defined(entry.get("price")))
          item.set("price", entry.get("price"));
      }
    }
    // Without details the list shows with the service's prices; the overlay never stays up.
    sendNotification(UPDATESHOP_ITEMS, chips, CHIPS);
    sendNotification(ServiceProxy::HIDE_LOADING_STATE);
  }
  const Value purchases = answer.isMap() ? answer.get("purchases") : Value();
  for (const Value& record : purchases.items()) {
    const std::string identity = PurchaseRecord::identity(record);
    // The store names every unfinished purchase again with each answer: each is queued once.
    if (!record.isMap() || identity.empty() || queued(identity)) continue;
    // Rediscovered purchases join at the back, whereas a purchase just paid goes to the front in
    // onPurchaseSucceeded.
    existPurchases.push_back(record);
  }
  // Runs even when nothing was added, which gives a head whose earlier verification failed another
  // try.
  sendHead();
}

void ShopItemsProxy::onPurchaseSucceeded(const std::string& text) {
  const Value record = PurchaseRecord::decode(text);
  const std::string identity = PurchaseRecord::identity(record);
  if (identity.empty()) {
    D::warn("shop: a purchase without an identity was reported; it cannot be verified");
    return;
  }
  // Any older record with this identity goes first, so a repeated report replaces the entry
  // instead of doubling it.
  std::erase_if(existPurchases,
                [&](const Value& r) { return PurchaseRecord::identity(r) == identity; });
  existPurchases.insert(existPurchases.begin(), record);
  D::infoch("STORE", "purchase of", PurchaseRecord::productId(record), "paid; verifying");
  if (isIOS()) {
    sendBuyIOS(record);
  } else {
    sendBuyGP(record, text);
  }
}

// Removes the finished purchase and moves on to the next: with A and B queued, the report for A
// sends B. An identity that is not queued changes nothing and sends nothing.
void ShopItemsProxy::onPurchaseFinished(const std::string& identity) {
  const auto before = existPurchases.size();
  std::erase_if(existPurchases,
                [&](const Value& r) { return PurchaseRecord::identity(r) == identity; });
  if (existPurchases.size() == before) return;
  sendHead();
}

bool ShopItemsProxy::queued(const std::string& identity) const {
  return std::any_of(existPurchases.begin(), existPurchases.end(),
                     [&](const Value& r) { return PurchaseRecord::identity(r) == identity; });
}

void ShopItemsProxy::sendHead() {
  if (existPurchases.empty()) return;
  const Value head = existPurchases.front();
  // A head whose request is still unanswered is not sent a second time; verify marks the identity
  // and its answer clears it.
  if (verifying_.count(PurchaseRecord::identity(head))) return;
  sendBuy(core::toJson(head));
}

// Does nothing unless there is a supported store, a logged-in uid and a service address. The empty
// product list asks for no prices; the unfinished purchases in the answer are what gets queued,
// and the false entry keeps the chips list from being shown.
void ShopItemsProxy::resumePurchases() {
  if (!storeSupported() || uid.empty() || shopServiceAddress().empty()) return;
  detailsAsks_.push_back(false);
  services_.store->getProducts({});
}

// A chips request followed by resumePurchases leaves true, false: the first answer shows the list,
// the second does not. An answer with no entry waiting counts as false.
bool ShopItemsProxy::takeDetailsAsk() {
  // The store answers its product-detail requests in the order they were made.
  if (detailsAsks_.empty()) return false;
  const bool forList = detailsAsks_.front();
  detailsAsks_.pop_front();
  return forList;
}

// ---- verification ------------------------------------------------------------------------------

void ShopItemsProxy::sendBuy(const std::string& text) {
  const Value record = PurchaseRecord::decode(text);
  if (!record.isMap()) return;
  if (isIOS()) {
    sendBuyIOS(record);
  } else {
    sendBuyGP(record, text);
  }
}

// The account that paid wins over the current one: a record paid by "7" is sent for "7" even while
// "9" is logged in.
std::string ShopItemsProxy::buyerOf(const Value& record) const {
  const std::string paid = PurchaseRecord::uid(record);
  // A record from before the store kept the account names none: the account logged in now.
  return paid.empty() ? uid : paid;
}

// The product field carries the whole record as JSON text: as the store reported it for a new
// purchase, or serialized again by sendHead for a queued one.
void ShopItemsProxy::sendBuyGP(const Value& record, const std::string& text) {
  verify(record, Value::object({{"product", Value(text)},
                                {"store", Value("GP")},
                                {"key", Value(Keys::GOOGLE_KEY(services_.settings))},
                                {"uid", Value(buyerOf(record))}}));
}

void ShopItemsProxy::sendBuyIOS(const Value& record) {
  verify(record,
         Value::object(
             {{"product", Value(platform::base64Encode(PurchaseRecord::receiptText(record)))},
              {"store", Value("IOS")},
              {"uid", Value(buyerOf(record))},
              {"pid", Value(PurchaseRecord::productId(record))}}));
}

// The address is checked before the identity is marked. Marked without a request, the identity
// would never be cleared, and sendHead would pass over that purchase from then on.
void ShopItemsProxy::verify(const Value& record, Value fields) {
  if (shopServiceAddress().empty()) {
    D::warn("shop: no shop-service address; the purchase stays queued");
    return;
  }
  const std::string identity = PurchaseRecord::identity(record);
  verifying_.insert(identity);
  std::weak_ptr<int> alive = alive_;
  sendNotification(ServiceProxy::SHOW_LOADING_STATE);
  post(fields, [this, alive, record, identity](const std::string* answer) {
    if (!alive.lock()) return;
    // Cleared before the outcome is looked at, so a failed or refused purchase can be sent again.
    verifying_.erase(identity);
    sendNotification(ServiceProxy::HIDE_LOADING_STATE);
    if (!answer) return;  // a failed request keeps the purchase for the next product details
    // The raw text is compared, quotes included: success without quotes, or with a line break
    // after the closing quote, does not match.
    if (*answer != kVerified) {
      D::warn("shop: the purchase was not verified; it stays queued");
      return;
    }
    // The record stays in existPurchases here. It goes when the store's own report reaches
    // onPurchaseFinished, which then sends the next one.
    D::infoch("STORE", "purchase of", PurchaseRecord::productId(record), "verified; finishing");
    // The answer finishes the purchase it verified, whatever the queue's head is now.
    if (services_.store)
      services_.store->finishPurchase(PurchaseRecord::productId(record),
                                      PurchaseRecord::receiptJson(record));
  });
}

// Any non-empty answer counts as a reward, unlike the exact match in verify; an empty answer or a
// failed request gives none.
void ShopItemsProxy::sendAdAdd() {
  if (shopServiceAddress().empty()) {
    D::warn("shop: no shop-service address; no reward asked for");
    return;
  }
  sendNotification(ServiceProxy::SHOW_LOADING_STATE);
  D::infoch("AD", "reward asked for");
  std::weak_ptr<int> alive = alive_;
  post(Value::object({{"adadd", Value("1")}, {"uid", Value(uid)}}),
       [this, alive](const std::string* answer) {
         if (!alive.lock()) return;
         D::infoch("AD", answer && !answer->empty() ? "reward given" : "no reward");
         sendNotification(ServiceProxy::HIDE_LOADING_STATE);
         if (answer && !answer->empty())
           sendNotification(ApplicationFacade::AD_COMMAND, {}, "adview_rewarded");
       });
}

// Calls answer with the response text, or with null on a fault; a result without a value arrives
// as an empty string, not null. The pointer refers to a local of the handler, so a callback that
// needs the text later must copy it. Callers check the address for emptiness beforehand.
void ShopItemsProxy::post(const Value& fields, std::function<void(const std::string*)> answer) {
  auto request = std::make_shared<net::http::HTTPService>(
      services_.http, services_.scheduler, shopServiceAddress(),
      net::http::HTTPService::REQUEST_METHOD_POST);
  request->setContentType(net::http::HTTPService::CONTENT_TYPE_URL_ENCODED);
  auto subs = std::make_shared<std::vector<core::Subscription>>();
  const std::uint64_t id =
      pending_.keep(std::shared_ptr<void>(request.get(), [request, subs](void*) {}));
  // Only a 2xx answer is a result; any other status is a fault.
  subs->push_back(request->onResult.connect([this, id, answer](const net::http::ResultEvent& e) {
    pending_.release(id);
    const std::string text = core::defined(e.result) ? core::toText(e.result) : std::string();
    answer(&text);
  }));
  subs->push_back(request->onFault.connect([this, id, answer](const net::http::FaultEvent& e) {
    pending_.release(id);
    D::warn("shop: request failed: ", e.fault.faultString);
    answer(nullptr);
  }));
  // Sent only after both handlers are connected, so no outcome can arrive unheard.
  request->send(fields);
}

}  // namespace vomp::app
