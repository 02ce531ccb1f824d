#pragma once

#include <string>
#include <vector>

#include "core/Signal.h"

namespace vomp::platform {

// The phone's in-app purchase extension: Google Play on Android, the App Store on iOS. Every
// outcome arrives as a report on a later turn of the loop, never inside the call that caused it.
class Store {
 public:
  enum class Flavour { GooglePlay, AppStore };

  struct Report {
    enum class Kind {
      StartSucceeded,
      StartFailed,
      DetailsReceived,  // data: {"details": {id: {"price"...}}, "purchases": [record...]}
      DetailsFailed,
      PurchaseSucceeded,  // data: the purchase record's JSON text
      PurchaseFailed,     // data: the store's reason (a cancelled dialog included)
      PurchasesEnabled,
      PurchasesDisabled,
      ConsumeSucceeded,  // Google Play: the purchase named by `identity` is consumed
      ConsumeFailed,
      Status,  // `level` "removeTransaction": the App Store ended `identity`
      RestoreReceived,
      RestoreFailed,
    };
    Kind kind;
    std::string data;
    std::string level;
    // The purchase token (Google Play) or transaction id (App Store) the report is about.
    std::string identity;
  };

  virtual ~Store() = default;

  virtual Flavour flavour() const = 0;
  // Starts the store connection; `debugLog` turns on the extension's own diagnostics.
  virtual void init(const std::string& publicKey, bool debugLog) = 0;
  virtual bool isSupported() const = 0;
  virtual bool canMakePurchases() const = 0;
  virtual void getProducts(const std::vector<std::string>& productIds) = 0;
  // Starts the payment of one product for the account `accountId` (the user id). The store keeps
  // the account with the purchase and gives it back in every record of it as `uid` (Google
  // Play's obfuscated account id, the App Store's application user name), so the purchase is
  // credited to the account that paid, whoever is logged in when it is verified.
  virtual void purchase(const std::string& productId, const std::string& accountId) = 0;
  // Consumes (Google Play) or ends (App Store) the purchase whose receipt this is.
  virtual void finishPurchase(const std::string& productId, const std::string& receiptJson) = 0;

  core::Signal<const Report&> reports;
};

}  // namespace vomp::platform
