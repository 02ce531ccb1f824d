#include <gtest/gtest.h>

#include <optional>

#include "core/Json.h"
#include "integration/socketio/Loop.h"
#include "integration/socketio/NodePeer.h"
#include "net/socketio/SocketIoClient.h"
#include "support/SocketIoRecorder.h"

namespace {

using vomp::core::Subscription;
using vomp::core::toJson;
using vomp::core::Value;
using vomp::net::socketio::SocketIoClient;
using vomp::net::socketio::SocketIoEvent;
using vomp::platform::BeastWebSocketFactory;

using Events = vomp::testing::SocketIoRecorder;

// Both a socket.io 2 server and a socket.io 4 server speaking Engine.IO 3 for old clients.
class SocketIoPeerTest : public ::testing::TestWithParam<const char*> {
 protected:
  void startPeer(const std::string& scenario, const std::string& pingMs = "25000") {
    const auto err = peer.start("peer.js", {"--version", GetParam(), "--port", "0", "--scenario",
                                            scenario, "--ping-interval", pingMs});
    ASSERT_EQ(err, "");
  }
  void makeClient() {
    client.emplace("http://127.0.0.1:" + std::to_string(peer.port()),
                   Value::object({{"a", 1}, {"uid", "17"}, {"uid_hash", "a b&c"}}), loop.scheduler,
                   tap);
    events.watch(*client,
                 {"connect", "disconnect", "close", "pong_timeout", "welcome", "echo", "bin"});
  }

  vomp::test::NodePeer peer;
  vomp::test::Loop loop;
  BeastWebSocketFactory sockets{loop.io};
  vomp::test::TapFactory tap{sockets};
  Events events;
  std::optional<SocketIoClient> client;
};

TEST_P(SocketIoPeerTest, ConnectsAndEventsFlowBothWays) {
  startPeer("echo");
  makeClient();
  EXPECT_TRUE(client->connecting());
  ASSERT_TRUE(loop.runUntil([&] { return client->connected(); }));
  EXPECT_EQ(tap.opens(), 1);  // the handshake only succeeds when the subprotocol was echoed
  EXPECT_TRUE(tap.received("40"));
  EXPECT_FALSE(client->sessionID().empty());
  ASSERT_TRUE(loop.runUntil([&] { return events.countPrefix("welcome") == 1; }));
  EXPECT_EQ(events.log[0], "connect");
  EXPECT_EQ(events.log[1], std::string("welcome:[{\"version\":") + GetParam() + "}]");

  const Value payload = Value::object({{"text", "Привет, \"мир\"\n"},
                                       {"n", 42},
                                       {"x", 1.5},
                                       {"list", Value::list({1, "2", nullptr})}});
  client->emit("echo", payload);
  ASSERT_TRUE(loop.runUntil([&] { return events.countPrefix("echo") == 1; }));
  EXPECT_EQ(events.log.back(), "echo:[" + toJson(payload) + "]");
  EXPECT_EQ(events.countPrefix("close"), 0);

  // An event with a binary attachment arrives as a text packet and a binary frame; both ignored.
  client->emit("send_binary", Value::map());
  client->emit("echo", Value("after"));
  ASSERT_TRUE(loop.runUntil([&] { return events.countPrefix("echo") == 2; }));
  EXPECT_EQ(events.countPrefix("bin"), 0);
  bool sawBinary = false;
  for (const auto& f : tap.frames()) sawBinary |= !f.sent && !f.text;
  EXPECT_TRUE(sawBinary);

  // The query values reached the server encoded, and it read them back.
  client->emit("query", Value::map());
  ASSERT_TRUE(loop.runUntil([&] { return events.countPrefix("echo:[{\"a\"") == 1; }));
  EXPECT_EQ(events.log.back(), R"(echo:[{"a":"1","uid":"17","uid_hash":"a b&c"}])");

  client->emit("headers", Value::map());
  ASSERT_TRUE(loop.runUntil([&] { return events.countPrefix("echo:[{\"origin\"") == 1; }));
  EXPECT_EQ(events.log.back(), R"(echo:[{"origin":"*","protocol":"my-chat-protocol"}])");

  client->disconnect();
  EXPECT_EQ(events.countPrefix("close"), 1);  // before disconnect returned
  EXPECT_FALSE(client->connected());
  loop.runFor(200);
  EXPECT_EQ(events.countPrefix("close"), 1);
}

TEST_P(SocketIoPeerTest, ProbeGetsAPong) {
  startPeer("echo", "300");
  makeClient();
  ASSERT_TRUE(loop.runUntil([&] { return client->connected(); }));
  EXPECT_DOUBLE_EQ(client->pingIntervalMs(), 300);
  ASSERT_TRUE(loop.runUntil([&] {
    bool probed = false;
    for (const auto& f : tap.frames()) {
      if (f.sent && f.data == "2probe") probed = true;
      if (probed && !f.sent && f.data[0] == '3') return true;
    }
    return false;
  }));
  // A few rounds later the heartbeat is still content.
  loop.runFor(1500);
  EXPECT_EQ(events.countPrefix("pong_timeout"), 0);
  EXPECT_EQ(events.countPrefix("close"), 0);
  EXPECT_TRUE(client->connected());
}

TEST_P(SocketIoPeerTest, DroppedPongsTimeOutWithOneClose) {
  startPeer("drop-pongs", "500");
  makeClient();
  ASSERT_TRUE(loop.runUntil([&] { return client->connected(); }));
  ASSERT_TRUE(loop.runUntil([&] { return events.countPrefix("close") == 1; }, 20000));
  const auto n = events.log.size();
  ASSERT_GE(n, 2u);
  EXPECT_EQ(events.log[n - 2], "pong_timeout");
  EXPECT_EQ(events.log[n - 1], "close");
  EXPECT_EQ(events.countPrefix("pong_timeout"), 1);
  EXPECT_FALSE(client->connected());
  loop.runFor(300);
  EXPECT_EQ(events.countPrefix("close"), 1);
}

TEST_P(SocketIoPeerTest, RefusedSubprotocolGivesOneCloseAndNoConnect) {
  startPeer("refuse-subprotocol");
  makeClient();
  ASSERT_TRUE(loop.runUntil([&] { return events.countPrefix("close") == 1; }));
  loop.runFor(300);
  EXPECT_EQ(events.log, std::vector<std::string>{"close"});
  EXPECT_EQ(tap.opens(), 0);
  EXPECT_FALSE(client->connecting());
}

TEST_P(SocketIoPeerTest, ServerDisconnectAndReconnect) {
  startPeer("echo");
  makeClient();
  ASSERT_TRUE(loop.runUntil([&] { return client->connected(); }));
  // Reconnects from inside "close", as the session does.
  auto sub = client->addEventListener("close", [&](const SocketIoEvent&) {
    if (events.countPrefix("close") == 1) client->connect(Value::object({{"again", 1}}));
  });
  client->emit("server_disconnect", Value::map());
  ASSERT_TRUE(loop.runUntil([&] { return events.countPrefix("connect") == 2; }));
  EXPECT_EQ(events.countPrefix("disconnect"), 1);
  EXPECT_EQ(events.countPrefix("close"), 1);
  EXPECT_TRUE(client->connected());
}

INSTANTIATE_TEST_SUITE_P(Servers, SocketIoPeerTest, ::testing::Values("2", "4"),
                         [](const auto& info) { return std::string("socketio_v") + info.param; });

}  // namespace
