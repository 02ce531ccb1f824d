// Pictures from the web through the real HTTP client, served by the fake server on 127.0.0.1.
#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>

#include "display/HttpRemoteImageLoader.h"
#include "integration/http_amf/FakeServer.h"
#include "integration/http_amf/Loop.h"
#include "platform/AsioScheduler.h"
#include "platform/CurlHttpClient.h"

namespace {

using vomp::display::HttpRemoteImageLoader;
using vomp::display::TexturePtr;

// The scheduler and the HTTP client are built from io, so io must stay declared before them.
class RemoteImage : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.ok()) << server.error(); }
  // The done flag tells a load that was refused from one that never called back; both leave the
  // texture empty.
  struct Outcome {
    bool done = false;
    TexturePtr texture;
    std::string error;
  };
  // The handle h has to live until the loop has finished, because letting it go cancels the load.
  // On a time-out the outcome comes back with done still false.
  Outcome load(HttpRemoteImageLoader& loader, const std::string& url) {
    Outcome o;
    auto h = loader.load(url, [&](TexturePtr t, const std::string& e) {
      o.done = true;
      o.texture = std::move(t);
      o.error = e;
    });
    vomp::test::runUntil(io, [&] { return o.done; });
    return o;
  }

  boost::asio::io_context io;
  vomp::platform::AsioScheduler scheduler{io};
  vomp::platform::CurlHttpClient http{io};
  vomp::test::FakeServer server;
};

TEST_F(RemoteImage, AvatarArrivesAsATextureOfItsSize) {
  HttpRemoteImageLoader loader(http, scheduler);
  Outcome o = load(loader, server.url("/image/40/30.png?rgb=ff0000"));
  ASSERT_TRUE(o.texture) << o.error;
  EXPECT_DOUBLE_EQ(o.texture->width(), 40);
  EXPECT_DOUBLE_EQ(o.texture->height(), 30);
  const auto& px = o.texture->source()->rgba;
  // Four bytes per pixel: 40 * 30 * 4 = 4800. The colour ff0000 gives a first pixel with red 0xff,
  // green 0 and full alpha.
  ASSERT_EQ(px.size(), 40u * 30u * 4u);
  EXPECT_EQ(px[0], 0xff);
  EXPECT_EQ(px[1], 0x00);
  EXPECT_EQ(px[3], 0xff);
}

TEST_F(RemoteImage, RefusalsTable) {
  HttpRemoteImageLoader::Limits limits;
  // The cap is 65536 bytes, so the 300000 byte answer is over it, while the 200 byte one passes
  // and fails only as a picture.
  limits.maxBytes = 64 * 1024;
  limits.maxSide = 512;
  // One loader serves all the cases, so a refusal must not spoil the loads after it.
  HttpRemoteImageLoader loader(http, scheduler, limits);
  struct Case {
    std::string url;
    const char* why;
  };
  const Case cases[] = {
      {server.url("/status/404"), "HTTP status 404"},
      {server.url("/bytes/200"), "not a picture"},
      {server.url("/bytes/300000"), "too large"},      // over the byte cap
      {server.url("/image/1024/8.png"), "too large"},  // over the side cap once decoded
      {"file:///etc/passwd", "only http and https"},
      {"javascript:alert(1)", "only http and https"},
  };
  for (const auto& c : cases) {
    Outcome o = load(loader, c.url);
    ASSERT_TRUE(o.done) << c.url;
    EXPECT_FALSE(o.texture) << c.url;
    EXPECT_NE(o.error.find(c.why), std::string::npos) << c.url << ": " << o.error;
  }
}

TEST_F(RemoteImage, CancelledLoadNeverCallsBack) {
  HttpRemoteImageLoader loader(http, scheduler);
  bool called = false;
  {
    auto h = loader.load(server.url("/image/8/8.png"),
                         [&](TexturePtr, const std::string&) { called = true; });
  }  // the handle goes: the load is cancelled
  // The loop runs for the full 300 ms, which gives a load that was not cancelled time to call
  // back.
  vomp::test::runUntil(
      io, [] { return false; }, std::chrono::milliseconds(300));
  EXPECT_FALSE(called);
}

}  // namespace
