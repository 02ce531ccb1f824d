// The shop against the fake shop service on 127.0.0.1: the catalogue, store purchases with their
// verification (Google Play and App Store receipts), a rewarded view, and a client killed between
// payment and verification that finishes its purchase on the next start, once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio/io_context.hpp>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "app/AppServices.h"
#include "app/Constants.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/LangProxy.h"
#include "app/game/models/ShopItemsProxy.h"
#include "app/game/models/UnityAdProxy.h"
#include "core/Text.h"
#include "integration/http_amf/FakeServer.h"
#include "integration/http_amf/Loop.h"
#include "platform/AsioScheduler.h"
#include "platform/CurlHttpClient.h"
#include "platform/HeadlessRuntime.h"
#include "platform/RewardedAdsSimulator.h"
#include "platform/SandboxStore.h"
#include "platform/WebSocket.h"
#include "support/KeptOnFailure.h"
#include "support/RecordingFacade.h"

namespace {

using vomp::app::ApplicationFacade;
using vomp::app::ShopItemsProxy;
using vomp::app::UnityAdProxy;
using vomp::core::Value;
using vomp::platform::SandboxStore;
using vomp::platform::Store;

using RecordingFacade = vomp::testing::RecordingFacade<ApplicationFacade>;

// These variables carry the storage path, shop address and uid across the exec in payAndGetKilled,
// where the new process image keeps none of the parent's objects.
constexpr const char* kChildDb = "VOMP_SHOP_CHILD_DB";
constexpr const char* kChildShop = "VOMP_SHOP_CHILD_URL";
constexpr const char* kChildUid = "VOMP_SHOP_CHILD_UID";

// AppServices takes a socket factory by reference, so one must exist. This one connects nowhere
// and hands back null.
class NoSockets : public vomp::platform::WebSocketFactory {
 public:
  std::unique_ptr<vomp::platform::WebSocket> open(const std::string&,
                                                  const vomp::platform::WebSocket::Options&,
                                                  vomp::platform::WebSocket::Handlers) override {
    return nullptr;
  }
};

// A file that cannot be opened reads as an empty string, so polling a log before it exists counts
// no lines instead of failing.
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Both texts must stand on the same line: a log with `a` on one line and `b` on the next counts 0.
// The search is for plain substrings, so a pattern must match the log's spacing and quotes
// exactly.
int countLines(const std::string& text, const std::string& a, const std::string& b = "") {
  int n = 0;
  for (const std::string& line : vomp::core::split(text, '\n'))
    n += line.find(a) != std::string::npos && line.find(b) != std::string::npos;
  return n;
}

// The shop's part of the client on a real loop: curl, a storage file, the sandbox store.
struct Client {
  // The order follows the dependencies: settings are filled before the proxies that receive them,
  // storage is opened before the store and services that dereference it, and the facade has its
  // services before a proxy is registered.
  Client(const std::string& shopUrl, const std::string& dbPath,
         Store::Flavour flavour = Store::Flavour::GooglePlay, const std::string& platform = "LNX") {
    runtime.platform = platform;
    settings.set(ShopItemsProxy::SHOP_URL_SETTING, Value(shopUrl));
    settings.set("google_key", Value("TESTKEY"));
    // A file path lets a later Client find the purchase an earlier one left behind, which the kill
    // tests rely on. The other tests pass ":memory:" and share nothing.
    storage = vomp::platform::Storage::open(dbPath);
    SandboxStore::Options o;
    o.flavour = flavour;
    o.products =
        SandboxStore::loadProducts(std::string(VOMP_SOURCE_DIR) + "/assets/store/products.json");
    store = std::make_unique<SandboxStore>(scheduler, *storage, o);
    vomp::platform::RewardedAdsSimulator::Options ao;
    // Loading and watching take 0.05 s each, so a rewarded view fits easily into the 8 s that
    // run() allows by default.
    ao.loadSeconds = 0.05;
    ao.watchSeconds = 0.05;
    ads = std::make_unique<vomp::platform::RewardedAdsSimulator>(scheduler, ao);
    services = std::make_unique<vomp::app::AppServices>(scheduler, runtime, settings, *storage,
                                                        http, sockets);
    facade.setServices(services.get());
    vomp::app::LangSources sources;
    sources.directory = std::string(VOMP_SOURCE_DIR) + "/assets/lang";
    vomp::app::LangProxy::install(facade, sources);
    vomp::app::LangProxy::getInstance2("vomp", "en");
    facade.registerProxy(std::make_shared<vomp::app::GamerProxy>(facade, scheduler));
    // The proxy gets a bare pointer to the store, which stays owned by this Client, and the same
    // platform string as the runtime and the ad proxy.
    shop = std::make_shared<ShopItemsProxy>(
        facade, ShopItemsProxy::Services{scheduler, http, settings, store.get(), platform});
    // The payer's uid, which the tests look for in the server's log. The kill tests overwrite it
    // before they pay or resume.
    shop->uid = "4242";
    facade.registerProxy(shop);
    adProxy = std::make_shared<UnityAdProxy>(facade, ads.get(), settings, platform);
    facade.registerProxy(adProxy);
    adProxy->init();
  }
  // Requests and timers advance only while the loop runs, so a test must call this after each
  // action it wants carried out. With a predicate that stays false it is a plain wait of `ms`,
  // which gives an unwanted extra event time to show up; the false result is then ignored.
  bool run(const std::function<bool()>& done, int ms = 8000) {
    return vomp::test::runUntil(io, done, std::chrono::milliseconds(ms));
  }
  // Loading and buying share one notification name and differ in its last argument: a category
  // here, "BUY" with the item's id as the body in tap().
  void loadChips() { facade.sendNotification("fillbuywindow_command", {}, "chips"); }
  void tap(const std::string& id) {
    facade.sendNotification("fillbuywindow_command", Value(id), "BUY");
  }
  // Looks at both sides of a purchase, the proxy's pending list and the store's open transactions,
  // since one may be cleared while the other still holds the purchase.
  bool settled() { return shop->existPurchases.empty() && store->unfinished().size() == 0; }

  // The member order matters. The scheduler and the HTTP client are built on `io`, and destruction
  // runs in reverse, so the proxies and facade go first, then services, store and storage, and the
  // loop last.
  boost::asio::io_context io;
  vomp::platform::AsioScheduler scheduler{io};
  vomp::platform::CurlHttpClient http{io};
  NoSockets sockets;
  vomp::platform::HeadlessRuntime runtime;
  vomp::platform::Settings settings;
  std::unique_ptr<vomp::platform::Storage> storage;
  std::unique_ptr<SandboxStore> store;
  std::unique_ptr<vomp::platform::RewardedAdsSimulator> ads;
  std::unique_ptr<vomp::app::AppServices> services;
  RecordingFacade facade;
  std::shared_ptr<ShopItemsProxy> shop;
  std::shared_ptr<UnityAdProxy> adProxy;
};

// Runs a fake server with a log of its own, from which the tests read what the service really
// received, apart from what the client believes.
struct Server {
  explicit Server(const std::string& scenario = "default") {
    // The process id separates parallel runs and the counter separates servers within one: the
    // second server of process 812 logs to vomp-shop-812-2.log. The kill tests need this, as they
    // start two servers each.
    log = kept.add(::testing::TempDir() + "vomp-shop-" + std::to_string(::getpid()) + "-" +
                   std::to_string(++count()) + ".log");
    fake = std::make_unique<vomp::test::FakeServer>(
        std::vector<std::string>{"--scenario", scenario, "--log", log});
  }
  static int& count() {
    static int n = 0;
    return n;
  }
  std::string shopUrl() const { return fake->url("/shop"); }
  // Reads the file afresh on each call, so a predicate passed to run() sees lines as the server
  // adds them.
  std::string text() const { return readFile(log); }
  vomp::testing::KeptOnFailure kept;  // before the server, which writes its log until it stops
  std::unique_ptr<vomp::test::FakeServer> fake;
  std::string log;
};

TEST(ShopIntegration, GooglePlayPurchaseIsVerifiedAndConsumed) {
  Server server;
  ASSERT_TRUE(server.fake->ok()) << server.fake->error();
  Client c(server.shopUrl(), ":memory:");
  c.loadChips();
  ASSERT_TRUE(c.run([&] { return c.facade.sent("updateshop_items:chips"); }));
  const Value items = c.shop->CatItems.get("chips").get("items");
  ASSERT_GE(items.size(), 5u);
  // The store's prices replace the service's; appid "0" keeps the item's own id.
  EXPECT_EQ(items.at(0).get("id").asString(), "1005000");
  EXPECT_EQ(items.at(0).get("price").asString(), "$0.99");
  EXPECT_EQ(items.at(4).get("id").asString(), "1600000");
  // The server's address is known only at run time, so just the start of the image address is
  // compared.
  EXPECT_TRUE(
      vomp::core::startsWith(items.at(0).get("image").asString(), server.fake->url("/shop/img/")));
  EXPECT_EQ(countLines(server.text(), "\"shop items\"", "\"skey\":\"ok\""), 1);

  c.tap("1005000");
  // The catalogue load may already have sent hide_loading_state, so that alone does not prove the
  // purchase ended; the wait also asks for a settled client and a logged verification.
  ASSERT_TRUE(c.run([&] {
    return c.facade.sent("hide_loading_state") && c.settled() &&
           countLines(server.text(), "\"shop verify\"") == 1;
  }));
  const std::string log = server.text();
  EXPECT_EQ(countLines(log, "\"shop verify\"", "\"valid\":true"), 1);
  EXPECT_EQ(countLines(log, "\"shop verify\"", "\"uid\":\"4242\""), 1);
}

TEST(ShopIntegration, AppStoreReceiptIsVerifiedAndTheTransactionEnds) {
  Server server;
  ASSERT_TRUE(server.fake->ok()) << server.fake->error();
  // The store's flavour and the platform string are separate arguments and must agree: the first
  // shapes the receipt, the second is what the log is checked for as the store.
  Client c(server.shopUrl(), ":memory:", Store::Flavour::AppStore, "IOS");
  c.loadChips();
  ASSERT_TRUE(c.run([&] { return c.facade.sent("updateshop_items:chips"); }));
  c.tap("1600000");
  ASSERT_TRUE(
      c.run([&] { return c.settled() && countLines(server.text(), "\"shop verify\"") == 1; }));
  EXPECT_EQ(countLines(server.text(), "\"store\":\"IOS\"", "\"valid\":true"), 1);
}

TEST(ShopIntegration, AReceiptTheShopRejectsStaysUnfinished) {
  Server server("shop-verify=plain");
  ASSERT_TRUE(server.fake->ok()) << server.fake->error();
  Client c(server.shopUrl(), ":memory:");
  c.loadChips();
  ASSERT_TRUE(c.run([&] { return c.facade.sent("updateshop_items:chips"); }));
  // A hide_loading_state from the catalogue load may already be recorded, hence the wait below for
  // a second one.
  c.tap("1030000");
  // The service says success without the quotation marks: not a verification.
  ASSERT_TRUE(c.run([&] { return c.facade.count("hide_loading_state") >= 2; }));
  // Leaves 200 ms for a late finish, which would bring the counts below from 1 to 0.
  c.run([] { return false; }, 200);
  EXPECT_EQ(c.shop->existPurchases.size(), 1u);
  EXPECT_EQ(c.store->unfinished().size(), 1u);
}

TEST(ShopIntegration, AWrongAccessKeyGetsNoList) {
  Server server;
  ASSERT_TRUE(server.fake->ok()) << server.fake->error();
  Client c(server.shopUrl(), ":memory:");
  // The proxy was built with this same settings object, so the key must be changed before
  // loadChips() sends the request.
  c.settings.set(ShopItemsProxy::SKEY_SETTING, Value("wrong"));
  c.loadChips();
  ASSERT_TRUE(c.run([&] { return c.facade.sent("hide_loading_state"); }));
  EXPECT_FALSE(c.shop->CatItems.get("chips").isMap());
  EXPECT_FALSE(c.facade.sent("updateshop_items:chips"));
}

TEST(ShopIntegration, ARewardedViewIsCreditedAndAnotherOffered) {
  Server server;
  ASSERT_TRUE(server.fake->ok()) << server.fake->error();
  Client c(server.shopUrl(), ":memory:");
  // The constructor's init() started loading an ad; the request below has to wait until one is
  // ready.
  ASSERT_TRUE(c.run([&] { return c.adProxy->isReceived; }));
  c.facade.sendNotification("AdCommand", Value::map(), "adview_request");
  ASSERT_TRUE(c.run([&] { return c.facade.sent("show_note_window:SHOW_AD_REVIEW"); }));
  EXPECT_EQ(countLines(server.text(), "\"shop adadd\"", "\"uid\":\"4242\""), 1);
}

// The first run of the kill test: pays, sends the verification (which the shop holds) and waits
// to be killed. Runs only as the child process the kill test starts.
TEST(ShopKillChild, DISABLED_PaysAndWaits) {
  const char* db = std::getenv(kChildDb);
  const char* url = std::getenv(kChildShop);
  // Stops a run that enables disabled tests without the parent's variables, before a null pointer
  // could become a string.
  ASSERT_TRUE(db && url);
  Client c(url, db);
  if (const char* uid = std::getenv(kChildUid)) c.shop->uid = uid;
  c.loadChips();
  ASSERT_TRUE(c.run([&] { return c.facade.sent("updateshop_items:chips"); }));
  c.tap("1075000");
  // Keeps the loop turning so that the verification goes out. The parent's kill normally ends this
  // wait; the 30 s limit keeps an abandoned child from lingering.
  c.run([] { return false; }, 30000);
}

// A child client logged in as `uid` pays into the storage file `db` and is killed once its
// verification has reached the shop, which holds it: paid, not yet verified.
void payAndGetKilled(const std::string& db, const std::string& uid) {
  // SQLite's side files go with the database, so that leftovers of an earlier run cannot be
  // replayed into the new one. Removing a missing file is no error.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db + suffix);
  Server stalled("shop-verify=stall");
  ASSERT_TRUE(stalled.fake->ok()) << stalled.fake->error();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setenv(kChildDb, db.c_str(), 1);
    setenv(kChildShop, stalled.shopUrl().c_str(), 1);
    setenv(kChildUid, uid.c_str(), 1);
    execl("/proc/self/exe", "shop-kill-child", "--gtest_filter=ShopKillChild.*",
          "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit skips the destructors and exit handlers copied from the
    // parent, which still owns the server.
    _exit(127);
  }
  bool reached = false;
  // Polls for at most 400 times 25 ms, about 10 s, well within the child's own 30 s wait.
  for (int i = 0; i < 400 && !reached; ++i) {
    reached = countLines(stalled.text(), "\"shop verify\"") > 0;
    if (!reached) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  // SIGKILL cannot be caught, so the child runs no cleanup and the storage stays as the payment
  // left it. The child is killed and reaped before the assertion on `reached`, so a failure leaves
  // no process behind.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(reached) << "the child never sent its verification";
  EXPECT_TRUE(WIFSIGNALED(status));
}

TEST(ShopKill, APurchasePaidButNotVerifiedIsFinishedOnTheNextStartOnce) {
  const std::string db =
      ::testing::TempDir() + "vomp-shop-kill-" + std::to_string(::getpid()) + ".db";
  // A failed ASSERT inside the helper returns from the helper alone; this wrapper ends the test as
  // well.
  ASSERT_NO_FATAL_FAILURE(payAndGetKilled(db, "4242"));
  Server server;
  ASSERT_TRUE(server.fake->ok()) << server.fake->error();
  Client next(server.shopUrl(), db);
  ASSERT_EQ(next.store->unfinished().size(), 1u);
  // The network start resumes the purchase; the shop is not opened.
  next.shop->resumePurchases();
  // Waits for one verification or more, so that a second one reaches the exact count below instead
  // of hanging the wait.
  ASSERT_TRUE(next.run(
      [&] { return next.settled() && countLines(server.text(), "\"shop verify\"") >= 1; }));
  EXPECT_FALSE(next.facade.sent("updateshop_items:chips"));
  // Opening the shop afterwards finds nothing left to verify.
  next.loadChips();
  next.run([&] { return next.facade.sent("updateshop_items:chips"); });
  next.run([] { return false; }, 300);
  const std::string log = server.text();
  EXPECT_EQ(countLines(log, "\"shop verify\""), 1);
  EXPECT_EQ(countLines(log, "\"shop verify\"", "\"valid\":true"), 1);
  EXPECT_EQ(countLines(log, "\"shop verify\"", "\"duplicate\":false"), 1);
  EXPECT_TRUE(next.settled());
  // Lets go of the database file before the third client opens it. The store was built on this
  // storage, so `next` must not be used from here on.
  next.storage.reset();
  // A third start has nothing left.
  Client third(server.shopUrl(), db);
  EXPECT_EQ(third.store->unfinished().size(), 0u);
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db + suffix);
}

// A free account pays and the client is killed before the verification; the next start logs in a
// Pellix account. The shop service credits the account that paid, once, and the other nothing,
// and the store finishes the purchase.
TEST(ShopKill, APurchaseIsCreditedToTheAccountThatPaidWhoeverLogsInNext) {
  const std::string db =
      ::testing::TempDir() + "vomp-shop-payer-" + std::to_string(::getpid()) + ".db";
  ASSERT_NO_FATAL_FAILURE(payAndGetKilled(db, "6101"));
  Server server;
  ASSERT_TRUE(server.fake->ok()) << server.fake->error();
  {
    // The inner scope destroys this client, and with it its hold on the file, before the third one
    // opens the same path.
    Client next(server.shopUrl(), db);
    ASSERT_EQ(next.store->unfinished().size(), 1u);
    // The network start of the Pellix account player@example.com (uid 5001).
    next.shop->uid = "5001";
    next.shop->resumePurchases();
    ASSERT_TRUE(next.run(
        [&] { return next.settled() && countLines(server.text(), "\"shop verify\"") >= 1; }));
    next.run([] { return false; }, 300);
    const std::string log = server.text();
    // The uid must come from the stored purchase: 6101 paid, while the client now carries 5001.
    EXPECT_EQ(countLines(log, "\"shop credit\"", "\"uid\":\"6101\""), 1);
    EXPECT_EQ(countLines(log, "\"shop credit\"", "\"uid\":\"5001\""), 0);
    EXPECT_EQ(countLines(log, "\"shop verify\"", "\"uid\":\"5001\""), 0);
    EXPECT_TRUE(next.settled()) << "the purchase was not finished";
  }
  Client third(server.shopUrl(), db);
  EXPECT_EQ(third.store->unfinished().size(), 0u);
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db + suffix);
}

}  // namespace
