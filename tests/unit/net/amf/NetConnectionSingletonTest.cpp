/*
 * Checks when a registry of remote connections hands back an existing connection and when it makes
 * a new one. Connections are kept by key, and the registry also remembers one address shared
 * between the keys, so a request under one key can affect what another key gets next. A second
 * test follows the timeout setting through to a call that fails.
 */
#include "net/amf/NetConnectionSingleton.h"

#include <gtest/gtest.h>

#include "platform/ManualScheduler.h"
#include "platform/Settings.h"
#include "unit/net/support/FakeHttpClient.h"

namespace vomp::net::amf {
namespace {

TEST(NetConnectionSingletonTest, RegistryRules) {
  test::FakeHttpClient client;
  platform::ManualScheduler scheduler;
  NetConnectionSingleton registry(client, scheduler);
  auto a = registry.getNetConnection("http://g1/amf", "vomp");
  EXPECT_EQ(a->uri(), "http://g1/amf");
  EXPECT_EQ(registry.getNetConnection("http://g1/amf", "vomp"), a) << "same key and address";
  auto k = registry.getNetConnection("http://g1/amf", "kesta");
  EXPECT_NE(k, a) << "each key has its own connection";
  EXPECT_EQ(registry.getNetConnection("http://g1/amf", "vomp"), a) << "address unchanged";

  auto b = registry.getNetConnection("http://g2/amf", "vomp");
  EXPECT_NE(b, a) << "a different address gives a new connection";
  EXPECT_EQ(b->uri(), "http://g2/amf");
  // kesta's connection was made for g1: asked for g2 it must not keep using g1.
  auto k2 = registry.getNetConnection("http://g2/amf", "kesta");
  // vomp has already moved the remembered address to g2, so comparing with that alone would
  // wrongly return k. The address of the key's own connection counts as well.
  EXPECT_NE(k2, k);
  EXPECT_EQ(k2->uri(), "http://g2/amf");
  EXPECT_EQ(registry.rememberedAddress(), "http://g2/amf");
  auto k3 = registry.getNetConnection("http://g2/amf", "kesta");
  EXPECT_EQ(k3, k2);
  // Switching the key back after another key used a different address.
  auto x = registry.getNetConnection("http://g3/amf", "x");
  // k2 was made for g2 too, yet a new connection is expected: the request for x moved the
  // remembered address to g3, so g2 is a change again.
  auto k4 = registry.getNetConnection("http://g2/amf", "kesta");
  EXPECT_NE(k4, k2);
  auto v = registry.getNetConnection("http://g1/amf", "default");
  auto v2 = registry.getNetConnection("http://g1/amf");
  EXPECT_EQ(v, v2) << "the default key";
}

TEST(NetConnectionSingletonTest, CallTimeoutComesFromTheSetting) {
  test::FakeHttpClient client;
  platform::ManualScheduler scheduler;
  platform::Settings settings;
  // The setting is in seconds: 5 lets the call live through 4999 ms and fail at 5000 ms.
  settings.set(NetConnectionSingleton::CALL_TIMEOUT_SETTING, 5);
  NetConnectionSingleton registry(client, scheduler, settings);
  auto c = registry.getNetConnection("http://g/amf");
  int failures = 0;
  c->call("S/m", {}, {nullptr, nullptr, [&](const std::string&) { ++failures; }});
  scheduler.advance(4999);
  EXPECT_EQ(failures, 0);
  scheduler.advance(1);
  EXPECT_EQ(failures, 1);
}

}  // namespace
}  // namespace vomp::net::amf
