/*
 * Runs the sandbox shop and the rewarded-ads simulator on a manual scheduler, so that delayed
 * results arrive when a test advances the time. A purchase is stored, reported as JSON text, and
 * stays unfinished until its receipt is handed back with the matching product. Storage is either a
 * file, to cross a restart, or in memory. Because a recorder keeps its reports in order, later
 * checks index into one growing list.
 */
#include "platform/SandboxStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/Json.h"
#include "platform/Crypto.h"
#include "platform/ManualScheduler.h"
#include "platform/RewardedAdsSimulator.h"

namespace {

using vomp::core::Value;
using vomp::platform::ManualScheduler;
using vomp::platform::RewardedAdsSimulator;
using vomp::platform::SandboxStore;
using vomp::platform::Storage;
using vomp::platform::Store;
using Kind = Store::Report::Kind;

SandboxStore::Options options(Store::Flavour flavour) {
  SandboxStore::Options o;
  o.flavour = flavour;
  // "p1" is the one product on sale; the tests use other ids to provoke refusals.
  o.products = Value::object({{"p1", Value::object({{"price", "$1"}})}});
  return o;
}

// The handler captures this object's address, so a recorder must stay where it was built. The list
// is declared before the subscription, so it exists before a report can arrive and outlives the
// connection.
struct Recorder {
  explicit Recorder(Store& s)
      : sub(s.reports.connect([this](const Store::Report& r) { all.push_back(r); })) {}
  std::vector<Store::Report> all;
  vomp::core::Subscription sub;
};

TEST(SandboxStore, FaultSwitchesFromText) {
  // Spaces around a name are ignored and an unknown name sets nothing, so the result is exactly
  // three switches.
  const auto f = SandboxStore::Faults::parse(" details-fail, cancel,consume-fail ,bogus");
  EXPECT_TRUE(f.detailsFail);
  EXPECT_TRUE(f.purchaseCancel);
  EXPECT_TRUE(f.consumeFail);
  EXPECT_FALSE(f.unsupported || f.cannotPay || f.startFail || f.detailsWithoutDetails);
  EXPECT_FALSE(SandboxStore::Faults::parse("").detailsFail);
}

TEST(SandboxStore, APaidPurchaseSurvivesUntilFinishedAndIsSignedForTheShop) {
  const std::string db = ::testing::TempDir() + "sandbox-store-" + std::to_string(::getpid());
  // A file left by an earlier run with the same process id would bring its purchases along.
  std::filesystem::remove(db);
  ManualScheduler scheduler;
  // Kept outside the block so that the purchase found after the restart can be compared with the
  // one paid for.
  std::string token;
  {
    // Storage, store and recorder all end with this block, so what the second store finds can come
    // only from the file.
    auto storage = Storage::open(db);
    SandboxStore store(scheduler, *storage, options(Store::Flavour::GooglePlay));
    Recorder rec(store);
    store.purchase("p1", "42");
    // Reports come on a later turn, never inside the call.
    EXPECT_TRUE(rec.all.empty());
    scheduler.advance(1);
    ASSERT_EQ(rec.all.size(), 1u);
    EXPECT_EQ(rec.all[0].kind, Kind::PurchaseSucceeded);
    Value record;
    ASSERT_TRUE(vomp::core::parseJson(rec.all[0].data, record));
    const Value receipt = record.get("receipt");
    token = receipt.get("purchaseToken").asString();
    EXPECT_EQ(rec.all[0].identity, token);
    EXPECT_EQ(record.get("uid").asString(), "42");
    // The signature is the SHA-1, in hex, of "sandbox|", the token, "|" and the product id, so it
    // can be recomputed from the receipt and product alone.
    EXPECT_EQ(receipt.get("signature").asString(),
              vomp::platform::sha1Hex("sandbox|" + token + "|p1"));
  }
  // A new run on the same file: the purchase comes back with the product details.
  auto storage = Storage::open(db);
  SandboxStore store(scheduler, *storage, options(Store::Flavour::GooglePlay));
  Recorder rec(store);
  // One report answers both questions: details for the ids it knows, leaving out the unknown one,
  // and the purchases still waiting to be finished.
  store.getProducts({"p1", "unknown"});
  scheduler.advance(1);
  ASSERT_EQ(rec.all.size(), 1u);
  Value details;
  ASSERT_TRUE(vomp::core::parseJson(rec.all[0].data, details));
  EXPECT_EQ(details.get("details").get("p1").get("price").asString(), "$1");
  EXPECT_FALSE(details.get("details").has("unknown"));
  ASSERT_EQ(details.get("purchases").size(), 1u);
  const Value again = details.get("purchases").at(0);
  EXPECT_EQ(again.get("uid").asString(), "42") << "the paying account is kept with the purchase";
  // Finishing with another product or receipt finishes nothing.
  store.finishPurchase("p2", vomp::core::toJson(again.get("receipt")));
  // The call above has the right receipt with the wrong product, and this one the reverse. Both
  // must match, so each fails and the purchase stays.
  store.finishPurchase("p1", R"({"purchaseToken":"other"})");
  scheduler.advance(1);
  // Index 0 is still the details report; results are added behind it in the order of the calls.
  EXPECT_EQ(rec.all.at(1).kind, Kind::ConsumeFailed);
  EXPECT_EQ(rec.all.at(2).kind, Kind::ConsumeFailed);
  EXPECT_EQ(store.unfinished().size(), 1u);
  store.finishPurchase("p1", vomp::core::toJson(again.get("receipt")));
  scheduler.advance(1);
  EXPECT_EQ(rec.all.at(3).kind, Kind::ConsumeSucceeded);
  EXPECT_EQ(rec.all.at(3).identity, token);
  EXPECT_EQ(store.unfinished().size(), 0u);
  // Finishing twice: the second finds nothing.
  store.finishPurchase("p1", vomp::core::toJson(again.get("receipt")));
  scheduler.advance(1);
  EXPECT_EQ(rec.all.at(4).kind, Kind::ConsumeFailed);
  std::filesystem::remove(db);
}

// With the App Store flavour the receipt is a string, not an object, and finishing reports a
// status carrying the transaction id where Google Play reports a consume.
TEST(SandboxStore, AppStoreEndsTheTransactionWithAStatus) {
  ManualScheduler scheduler;
  auto storage = Storage::open(":memory:");
  SandboxStore store(scheduler, *storage, options(Store::Flavour::AppStore));
  Recorder rec(store);
  store.purchase("p1", "42");
  scheduler.advance(1);
  Value record;
  ASSERT_TRUE(vomp::core::parseJson(rec.all.at(0).data, record));
  ASSERT_TRUE(record.get("receipt").isString());
  store.finishPurchase("p1", vomp::core::toJson(record.get("receipt")));
  scheduler.advance(1);
  EXPECT_EQ(rec.all.at(1).kind, Kind::Status);
  EXPECT_EQ(rec.all.at(1).level, "removeTransaction");
  EXPECT_EQ(rec.all.at(1).identity, record.get("transactionId").asString());
}

// A purchase stored before the store kept the paying account reads back and finishes as before.
TEST(SandboxStore, ARecordWithoutAnAccountReadsBackAndFinishes) {
  ManualScheduler scheduler;
  auto storage = Storage::open(":memory:");
  // The signature below is computed from this same token, so the hand-made record matches what the
  // store itself would have signed.
  const std::string token = "sbx-token-1-1";
  const Value old = Value::object(
      {{"productId", "p1"},
       {"receipt",
        Value::object({{"orderId", "GPA.SBX-1-1"},
                       {"productId", "p1"},
                       {"purchaseToken", token},
                       {"signature", vomp::platform::sha1Hex("sandbox|" + token + "|p1")}})}});
  // Written straight into the storage before the store is built, so that the store meets the
  // record as if an earlier run had left it.
  storage->data(SandboxStore::STORE_NAME).set("purchases", Value::list({old}));
  storage->flush(SandboxStore::STORE_NAME);
  SandboxStore store(scheduler, *storage, options(Store::Flavour::GooglePlay));
  Recorder rec(store);
  // An empty list of products still brings back the unfinished purchases.
  store.getProducts({});
  scheduler.advance(1);
  Value details;
  ASSERT_TRUE(vomp::core::parseJson(rec.all.at(0).data, details));
  ASSERT_EQ(details.get("purchases").size(), 1u);
  // The missing account stays missing; the store does not fill in a value for it.
  EXPECT_FALSE(details.get("purchases").at(0).has("uid"));
  store.finishPurchase("p1", vomp::core::toJson(old.get("receipt")));
  scheduler.advance(1);
  EXPECT_EQ(rec.all.at(1).kind, Kind::ConsumeSucceeded);
  EXPECT_EQ(store.unfinished().size(), 0u);
}

TEST(SandboxStore, FailuresOnDemand) {
  ManualScheduler scheduler;
  auto storage = Storage::open(":memory:");
  SandboxStore store(scheduler, *storage, options(Store::Flavour::GooglePlay));
  Recorder rec(store);
  // No switch is set yet: this fails because the product is not on sale.
  store.purchase("nope", "42");
  store.faults().purchaseCancel = true;
  store.purchase("p1", "42");
  store.faults().detailsFail = true;
  store.getProducts({"p1"});
  // Being unable to pay is separate from being unsupported, so just the first of the two answers
  // below turns false.
  store.faults().cannotPay = true;
  EXPECT_FALSE(store.canMakePurchases());
  EXPECT_TRUE(store.isSupported());
  scheduler.advance(1);
  // Three calls give three reports, in call order, once the scheduler moves. The last check makes
  // sure that neither failed purchase left a record.
  ASSERT_EQ(rec.all.size(), 3u);
  EXPECT_EQ(rec.all[0].kind, Kind::PurchaseFailed);
  EXPECT_EQ(rec.all[1].kind, Kind::PurchaseFailed);
  EXPECT_EQ(rec.all[2].kind, Kind::DetailsFailed);
  EXPECT_EQ(store.unfinished().size(), 0u);
}

// With default options a video loads 2000 after the game id is set: not at 1999, but 1 later.
// Showing it uses it up, so ready() is false after completion, and the next load comes within
// another 2000 without a new request.
TEST(RewardedAdsSimulator, LoadsAfterItsDelayAndAgainAfterEachVideo) {
  ManualScheduler scheduler;
  RewardedAdsSimulator ads(scheduler, {});
  int loaded = 0, errors = 0;
  std::vector<std::string> states;
  auto a = ads.loaded.connect([&] { ++loaded; });
  auto b = ads.error.connect([&](const std::string&) { ++errors; });
  auto c = ads.completed.connect([&](const std::string& s) { states.push_back(s); });
  ads.show();  // no game id yet: nothing loads, and showing fails on a later turn
  EXPECT_EQ(errors, 0);
  scheduler.advance(5000);
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(loaded, 0);
  ads.setGameId("g");
  scheduler.advance(1999);
  EXPECT_EQ(loaded, 0);
  scheduler.advance(1);
  EXPECT_EQ(loaded, 1);
  ads.options().completeState = "rewardedVideo_SKIPPED";
  ads.show();
  scheduler.advance(1000);
  EXPECT_EQ(states, (std::vector<std::string>{"rewardedVideo_SKIPPED"}));
  EXPECT_FALSE(ads.ready());
  // The next load is counted from the end of the video, not from the call that showed it.
  scheduler.advance(2000);
  EXPECT_EQ(loaded, 2);
}

}  // namespace
