#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "platform/Scheduler.h"
#include "platform/Storage.h"
#include "platform/Store.h"

namespace vomp::platform {

// A local store for the desktop and for tests, in either flavour. Products come from a JSON
// settings file ({id: {"price": "...", "title": "..."}}); a bought product is paid at once (no
// dialog) and its purchase is kept in the "sandbox_store" storage until it is finished, so an
// unfinished purchase survives a killed client and comes back with the next product details.
// A record keeps the paying account as `uid`; records stored before that carry none.
// Receipts are signed with a key the fake shop shares; the fault switches make each store
// failure happen on demand.
class SandboxStore : public Store {
 public:
  struct Faults {
    bool unsupported = false;  // no store on the device
    bool cannotPay = false;    // the store exists but purchases are off
    bool startFail = false;
    bool detailsFail = false;
    bool detailsWithoutDetails = false;  // an answer that lacks "details"
    bool purchaseCancel = false;         // the user cancels the payment dialog
    bool consumeFail = false;
    // "unsupported,cannot-pay,start-fail,details-fail,no-details,cancel,consume-fail".
    static Faults parse(std::string_view text);
  };

  struct Options {
    Flavour flavour = Flavour::GooglePlay;
    core::Value products = core::Value::map();
    std::string packageName = "org.vomp.mobile";
    // Signs the receipts; the fake shop checks the signature with the same key.
    std::string signingKey = "sandbox";
    Faults faults;
  };

  static constexpr const char* STORE_NAME = "sandbox_store";

  SandboxStore(Scheduler& scheduler, Storage& storage, Options options);

  // The product table of a settings file; an empty map when it cannot be read.
  static core::Value loadProducts(const std::string& path, std::string* error = nullptr);
  // The signature of a receipt's identity and product, as the fake shop computes it.
  static std::string sign(const std::string& key, const std::string& identity,
                          const std::string& productId);

  Flavour flavour() const override { return options_.flavour; }
  void init(const std::string& publicKey, bool debugLog) override;
  bool isSupported() const override { return !options_.faults.unsupported; }
  bool canMakePurchases() const override;
  void getProducts(const std::vector<std::string>& productIds) override;
  void purchase(const std::string& productId, const std::string& accountId) override;
  void finishPurchase(const std::string& productId, const std::string& receiptJson) override;

  Faults& faults() { return options_.faults; }
  // Purchases paid and not yet finished, oldest first.
  core::Value unfinished();
  // Where the extension's diagnostics go while its debug logging is on; never receipts or tokens.
  std::function<void(const std::string&)> debugSink;

 private:
  void report(Report r);
  void debug(const std::string& line) const;
  std::string nextIdentity();

  Scheduler& scheduler_;
  Storage& storage_;
  Options options_;
  bool started_ = false;
  bool debugLog_ = false;
  // Reports still queued when the store goes away are dropped.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace vomp::platform
