/*
 * Compares what AuthProxy holds in memory with what it writes to storage. Each test gets a fresh
 * in-memory Storage, a manual clock set to a fixed time and a proxy built on both, so expiry is
 * judged against a known moment. Changing the record handed out by getData() touches memory only,
 * while setData() also writes, and the tests read the raw store through store() to tell the two
 * apart.
 */
#include "app/game/models/AuthProxy.h"

#include <gtest/gtest.h>

#include "mvc/Facade.h"
#include "platform/ManualScheduler.h"

namespace {

using vomp::app::AuthData;
using vomp::app::AuthProxy;
using vomp::core::Value;

class AuthProxyTest : public ::testing::Test {
 protected:
  // The proxy member is already built when this runs, so the expiry checks need it to read the
  // clock at call time. This value in milliseconds is the 1'700'000'000 seconds that the expiry
  // test calls now.
  void SetUp() override { sched.setEpochMs(1'700'000'000'000); }
  vomp::mvc::Facade facade;
  std::unique_ptr<vomp::platform::Storage> storage = vomp::platform::Storage::open(":memory:");
  vomp::platform::ManualScheduler sched;
  AuthProxy proxy{facade, *storage, sched.clock()};
  Value store() { return storage->data(AuthProxy::STORE); }
};

TEST_F(AuthProxyTest, GetDataHoldsOneRecordAndHandsOutTheSameOne) {
  auto a = proxy.getData();
  EXPECT_EQ(a->type, 0);
  EXPECT_EQ(a->network, "");
  EXPECT_EQ(proxy.getData(), a);
  a->network = "vk";
  EXPECT_EQ(proxy.getData()->network, "vk");
}

TEST_F(AuthProxyTest, SetDataStoresEightKeysWithSecretsEmpty) {
  auto d = std::make_shared<AuthData>();
  d->type = 1;
  d->login = "bob@example.com";
  d->pass = "hunter2";
  d->uid = "42";
  d->access_token = "tok";
  d->refresh_token = "ref";
  d->expire_date = 1700003600.5;
  d->nick = "Bobby";
  proxy.setData(d);
  Value s = store();
  // The nick is the ninth field set above and is not stored. The three secrets keep their keys but
  // with empty values.
  EXPECT_EQ(s.keys().size(), 8u);
  EXPECT_EQ(s.get("pass").asString(), "");
  EXPECT_EQ(s.get("access_token").asString(), "");
  EXPECT_EQ(s.get("refresh_token").asString(), "");
  EXPECT_EQ(s.get("login").asString(), "bob@example.com");
  EXPECT_EQ(s.get("uid").asString(), "42");
  EXPECT_EQ(s.get("type").asInt(), 1);
  EXPECT_DOUBLE_EQ(s.get("expire_date").asDouble(), 1700003600.5);
  EXPECT_FALSE(s.has("nick"));
  // The held record keeps its secrets for this run.
  EXPECT_EQ(proxy.getData()->access_token, "tok");
  EXPECT_TRUE(proxy.isLoggedInProvider());
}

TEST_F(AuthProxyTest, ResetAfterServerListLeavesPellixInMemoryOnly) {
  proxy.reset();
  proxy.getData()->network = "pellix";
  EXPECT_EQ(store().get("network").asString(), "");
  EXPECT_EQ(store().get("type").asInt(), 0);
  EXPECT_FALSE(proxy.isFreeGame());
}

TEST_F(AuthProxyTest, IsFreeGameForEveryNetworkButPellix) {
  for (const char* n : {"", "guest", "vk", "od", "fb", "mailru", "google", "other"}) {
    proxy.getData()->network = n;
    EXPECT_TRUE(proxy.isFreeGame()) << n;
  }
  proxy.getData()->network = "pellix";
  EXPECT_FALSE(proxy.isFreeGame());
}

TEST_F(AuthProxyTest, IsLoggedInHonoursTheMinuteBeforeExpiry) {
  EXPECT_FALSE(proxy.isLoggedIn());  // nothing held, nothing stored
  auto d = std::make_shared<AuthData>();
  d->access_token = "t";
  const double now = 1'700'000'000;
  struct Case {
    double expire;
    bool loggedIn;
  };
  // A token counts while at least 60 seconds remain: now + 60 passes and now + 59.9 fails.
  for (auto c : {Case{now + 3600, true}, Case{now + 60, true}, Case{now + 59.9, false},
                 Case{now, false}, Case{0, false}}) {
    d->expire_date = c.expire;
    proxy.setData(d);
    EXPECT_EQ(proxy.isLoggedIn(), c.loggedIn) << c.expire - now;
  }
}

TEST_F(AuthProxyTest, StoredRecordWithTokenLoadsBeforeTheFirstReset) {
  // A store written by an older client that kept the token.
  Value s = store();
  // The Value shares its contents with the storage, so these writes are seen by the proxy built
  // below.
  s.set("access_token", "old");
  s.set("network", "fb");
  s.set("type", "1");
  s.set("expire_date", "oops");
  AuthProxy fresh{facade, *storage, sched.clock()};
  // True although the expiry reads as 0, so this check does not weigh the expiry date as
  // isLoggedIn() does.
  EXPECT_TRUE(fresh.isLoggedInProvider());
  EXPECT_EQ(fresh.getData()->network, "fb");
  EXPECT_EQ(fresh.getData()->type, 1);
  EXPECT_EQ(fresh.getData()->expire_date, 0);
  EXPECT_EQ(fresh.getData()->uid, "");
}

}  // namespace
