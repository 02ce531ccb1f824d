/*
 * Checks how LoginProxy recognises the platform, obtains a device id, builds login addresses and
 * restores guest data. Tests prepare the runtime or the store first and then call make(), because
 * the platform, the id request and the saved guest are settled on construction. ScriptedDeviceId
 * holds the proxy's callback until the test fires it, so the state before and after the answer can
 * both be checked.
 */
#include "app/game/models/LoginProxy.h"

#include <gtest/gtest.h>

#include "mvc/Facade.h"
#include "platform/HeadlessRuntime.h"

namespace {

using vomp::app::GuestData;
using vomp::app::LoginProxy;

// Answers when the test says so, as the phone extensions do.
class ScriptedDeviceId : public vomp::platform::DeviceId {
 public:
  // Keeps the callback instead of calling it, so the test decides when the id arrives. An empty
  // pending means no id was requested.
  void request(Kind k, std::function<void(std::string)> done) override {
    kind = k;
    pending = std::move(done);
  }
  Kind kind = Kind::Vendor;
  std::function<void(std::string)> pending;
};

class LoginProxyTest : public ::testing::Test {
 protected:
  void SetUp() override { settings.set("web_host", "https://host.example"); }
  std::unique_ptr<LoginProxy> make() {
    return std::make_unique<LoginProxy>(facade, *storage, runtime, settings, &device);
  }
  vomp::mvc::Facade facade;
  std::unique_ptr<vomp::platform::Storage> storage = vomp::platform::Storage::open(":memory:");
  vomp::platform::HeadlessRuntime runtime;
  vomp::platform::Settings settings;
  ScriptedDeviceId device;
};

TEST_F(LoginProxyTest, DesktopGetsItsIdAtOnce) {
  auto p = make();
  EXPECT_FALSE(p->isAndroid);
  EXPECT_FALSE(p->isiOS);
  EXPECT_EQ(p->device_id, "desktop");
  EXPECT_EQ(p->getDeviceNetworkString(), "desktop:::desktop");
  // On a desktop the id is settled without asking the device.
  EXPECT_FALSE(device.pending);
}

TEST_F(LoginProxyTest, PhoneIdArrivesLaterAndIsEncodedInTheGuestAddress) {
  runtime.maker = "Samsung Android 14";
  auto p = make();
  EXPECT_TRUE(p->isAndroid);
  EXPECT_EQ(device.kind, vomp::platform::DeviceId::Kind::Android);
  EXPECT_EQ(p->device_id, "");
  EXPECT_EQ(p->getDeviceNetworkString(), "android:::");
  device.pending("ab&c=d 1");
  EXPECT_EQ(p->getDeviceNetworkString(), "android:::ab&c=d 1");
  // Only the id is escaped here: & becomes %26, = becomes %3D and the space %20, while the colons
  // stay. getDeviceNetworkString() returns the same id raw.
  EXPECT_EQ(p->getGuestOauthUrl("vk"),
            "https://host.example/users/applogin/guest?u=android:::ab%26c%3Dd%201");
  EXPECT_EQ(p->getGuestOauthUrl("guest"), p->getGuestOauthUrl("vk"));
}

TEST_F(LoginProxyTest, LateAnswerAfterTheProxyIsGoneIsHarmless) {
  runtime.maker = "iOS";
  auto p = make();
  EXPECT_EQ(device.kind, vomp::platform::DeviceId::Kind::Vendor);
  p.reset();
  // The callback outlives the proxy that made it, so it must not reach into the destroyed object.
  device.pending("late");
}

TEST_F(LoginProxyTest, SocialAddresses) {
  auto p = make();
  // This address is static state shared by all LoginProxy objects, so the test assigns it again at
  // the end to keep its value out of other tests.
  LoginProxy::CASH_GAME_OAUTH_URL() = "";
  EXPECT_EQ(p->getSocialOauthUrl("pellix"), "");
  LoginProxy::CASH_GAME_OAUTH_URL() = "https://pellix.example/login?app=1";
  struct Case {
    const char* network;
    const char* url;
  };
  const Case cases[] = {
      {"vk", "https://host.example/users/applogin/vkontakte"},
      {"od", "https://host.example/users/applogin/Odnoklassniki"},
      {"fb", "https://host.example/users/applogin/Facebook"},
      {"mailru", "https://host.example/users/applogin/Mailru"},
      {"google", "https://host.example/users/applogin/Google"},
      {"pellix", "https://pellix.example/login?app=1"},
      {"guest", ""},
      {"", ""},
      {"twitter", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(p->getSocialOauthUrl(c.network), c.url) << c.network;
  LoginProxy::CASH_GAME_OAUTH_URL() = "";
}

TEST_F(LoginProxyTest, GuestDataNeedsANameToBeRead) {
  storage->data(LoginProxy::GUEST_STORE).set("avatar_url", "https://a/1.jpg");
  // A stored avatar without a name does not count as a saved guest.
  EXPECT_FALSE(make()->savedGuestData.has_value());

  auto p = make();
  GuestData g;
  g.name = "Вася";
  p->savedGuestData = g;
  p->setSavedGuestData(g);
  // A second proxy on the same storage shows that setSavedGuestData() wrote the record, replacing
  // the avatar stored above too.
  auto next = make();
  ASSERT_TRUE(next->savedGuestData.has_value());
  EXPECT_EQ(next->savedGuestData->name, "Вася");
  EXPECT_EQ(next->savedGuestData->avatar_url, "");
}

}  // namespace
