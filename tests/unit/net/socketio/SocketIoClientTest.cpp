/*
 * Drives a Socket.IO client with the test speaking as the server over a fake WebSocket and time
 * moved by hand. A connection comes up in three steps: the transport is accepted, an open packet
 * starting with 0 brings session id and ping interval, and the packet 40 raises connect. After
 * each ping the client counts silent one-second checks; any frame from the server in these tests
 * resets the count, and the tenth silent check raises pong_timeout and then close. The recorder
 * logs the watched events in order, and most tests compare that log with the exact list expected.
 */
#include "net/socketio/SocketIoClient.h"
#include "support/SocketIoRecorder.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/Json.h"
#include "platform/ManualScheduler.h"
#include "unit/net/socketio/FakeWebSocket.h"

namespace {

using vomp::core::Subscription;
using vomp::core::toJson;
using vomp::core::Value;
using vomp::net::socketio::SocketIoClient;
using vomp::net::socketio::SocketIoEvent;
using vomp::platform::ManualScheduler;
using vomp::platform::WebSocket;
using vomp::test::FakeWebSocketFactory;

// The pingTimeout of 5000 does not limit the wait: tests using this packet expect the connection
// to survive nine silent seconds after a ping.
const char* kOpen = R"(0{"sid":"S1","upgrades":[],"pingInterval":25000,"pingTimeout":5000})";

using Recorder = vomp::testing::SocketIoRecorder;

class SocketIoClientTest : public ::testing::Test {
 protected:
  void make(const char* address = "127.0.0.1:3000", Value query = Value::map()) {
    // Emplacing destroys an earlier client first, so tests that loop can call this again. The
    // recorder has to be attached anew each time, as its listeners belong to the client.
    client.emplace(address, query, clock, sockets);
    rec.watch(*client, {"connect", "disconnect", "close", "pong_timeout", "tables_data", "x",
                        "ioError", "connectError", "securityError"});
  }
  // Connected: transport open, open packet and "40" seen.
  void makeConnected(const char* open = kOpen) {
    make();
    sockets.socket().accept();
    sockets.socket().deliver(open);
    sockets.socket().deliver("40");
    // Drops the connect event, so tests see just what happens after the connection is up.
    rec.log.clear();
  }
  // Looks at the newest connection alone; pings of an earlier wire do not count.
  int probes() const {
    int n = 0;
    for (const auto& s : sockets.wires.back()->sent) n += s == "2probe";
    return n;
  }

  ManualScheduler clock;
  FakeWebSocketFactory sockets;
  // Declared after the clock and the socket factory it uses, so it is destroyed before them.
  std::optional<SocketIoClient> client;
  Recorder rec;
};

TEST_F(SocketIoClientTest, AddressAndQueryTable) {
  struct Case {
    const char* address;
    Value query;
    const char* url;
    bool secure;
  };
  // The scheme decides between wss and ws, a bare host means ws, and a path in the address is
  // replaced by /socket.io/. A null query and an empty one both add nothing. A space becomes %20
  // here.
  const Case cases[] = {
      {"https://game.example.com:443", Value::object({{"a", 1}, {"uid", "42"}, {"uid_hash", "ab"}}),
       "wss://game.example.com:443/socket.io/?EIO=3&transport=websocket&a=1&uid=42&uid_hash=ab",
       true},
      {"http://game.example.com:8080/some/path", Value::object({{"uid", 7}}),
       "ws://game.example.com:8080/socket.io/?EIO=3&transport=websocket&uid=7", false},
      {"wss://h.example:9443", Value::map(),
       "wss://h.example:9443/socket.io/?EIO=3&transport=websocket", true},
      {"ws://h.example:81", Value::map(), "ws://h.example:81/socket.io/?EIO=3&transport=websocket",
       false},
      {"127.0.0.1:3000", Value(), "ws://127.0.0.1:3000/socket.io/?EIO=3&transport=websocket",
       false},
      // Values that would otherwise add or change parameters stay one value.
      {"h:1", Value::object({{"uid", "1&admin=1"}, {"n", "a b=c#d"}}),
       "ws://h:1/socket.io/?EIO=3&transport=websocket&uid=1%26admin%3D1&n=a%20b%3Dc%23d", false},
      {"h:1", Value::object({{"nick", "Жора"}, {"v", 1.5}}),
       "ws://h:1/socket.io/?EIO=3&transport=websocket&nick=%D0%96%D0%BE%D1%80%D0%B0&v=1.5", false},
  };
  for (const auto& c : cases) {
    // The constructor starts connecting by itself, so the address can be checked without a call to
    // connect().
    SocketIoClient io(c.address, c.query, clock, sockets);
    EXPECT_EQ(sockets.last().url, c.url) << c.address;
    EXPECT_EQ(io.url(), c.url);
    EXPECT_EQ(io.secure(), c.secure) << c.address;
    EXPECT_TRUE(io.connecting());
    EXPECT_FALSE(io.connected());
    EXPECT_EQ(sockets.last().options.origin, "*");
    EXPECT_EQ(sockets.last().options.subprotocol, "my-chat-protocol");
    EXPECT_EQ(sockets.last().options.connectTimeoutMs, 10000);
    EXPECT_EQ(sockets.last().options.handshakeTimeoutMs, 10000);
  }
}

TEST_F(SocketIoClientTest, IncomingPacketTable) {
  struct Case {
    const char* frame;
    std::vector<std::string> events;
    bool connected;
  };
  // In a 42 frame a namespace such as /lobby, and a number such as 17 are skipped; the first array
  // element is the event name and the rest are its arguments. Frames of other types, or with a
  // body that does not fit, raise nothing and leave the connection up.
  const Case cases[] = {
      {R"(42["tables_data",{"7":{"bank":1}}])", {R"(tables_data:[{"7":{"bank":1}}])"}, true},
      {R"(42["x"])", {"x:[]"}, true},
      {R"(42["x",1,"two",null])", {R"(x:[1,"two",null])"}, true},
      {R"(42/lobby,["x",1])", {"x:[1]"}, true},
      {R"(4217["x",2])", {"x:[2]"}, true},
      {"41", {"disconnect"}, false},
      {"40", {"connect"}, true},
      {"3", {}, true},
      {"3probe", {}, true},
      {"2", {}, true},
      {"1", {}, true},
      {"5", {}, true},
      {"6", {}, true},
      {"9zzz", {}, true},
      {"", {}, true},
      {"4", {}, true},
      {R"(42[1,2])", {}, true},
      {"42not json", {}, true},
      {R"(42{"x":1})", {}, true},
      {R"(43["x"])", {}, true},
      {R"(44"denied")", {}, true},
      {R"(451-["x",{"_placeholder":true,"num":0}])", {}, true},
      {R"(46["x"])", {}, true},
      {R"(47["x"])", {}, true},
  };
  for (const auto& c : cases) {
    rec = Recorder();
    sockets.wires.clear();
    makeConnected();
    sockets.socket().deliver(c.frame);
    EXPECT_EQ(rec.log, c.events) << c.frame;
    EXPECT_EQ(client->connected(), c.connected) << c.frame;
  }
}

TEST_F(SocketIoClientTest, BinaryFramesAreIgnored) {
  makeConnected();
  // The same text raises x when it comes as a text frame, so the frame kind alone decides here.
  sockets.socket().deliver(R"(42["x",1])", WebSocket::MessageKind::Binary);
  sockets.socket().deliver("41", WebSocket::MessageKind::Binary);
  EXPECT_TRUE(rec.log.empty());
  EXPECT_TRUE(client->connected());
}

TEST_F(SocketIoClientTest, OpenPacketKeepsSessionId) {
  make();
  sockets.socket().accept();
  sockets.socket().deliver(kOpen);
  EXPECT_EQ(client->sessionID(), "S1");
  EXPECT_DOUBLE_EQ(client->pingIntervalMs(), 25000);
  // The open packet alone does not connect: the client keeps connecting until 40 arrives.
  EXPECT_TRUE(client->connecting());
  EXPECT_FALSE(client->connected());
  sockets.socket().deliver("40");
  EXPECT_TRUE(client->connected());
  EXPECT_FALSE(client->connecting());
  EXPECT_EQ(rec.log, std::vector<std::string>{"connect"});
}

TEST_F(SocketIoClientTest, EmitOnlyWhileConnected) {
  make();
  sockets.socket().accept();
  sockets.socket().deliver(kOpen);
  client->emit("early", Value::object({{"k", 1}}));
  // An early emit is dropped, not queued: after 40 the first message on the wire is connectToGame.
  EXPECT_TRUE(sockets.last().sent.empty());
  sockets.socket().deliver("40");
  client->emit("connectToGame", Value::object({{"uid", "5"}, {"game_id", 9}}));
  ASSERT_EQ(sockets.last().sent.size(), 1u);
  EXPECT_EQ(sockets.last().sent[0], R"(42["connectToGame",{"uid":"5","game_id":9}])");
  EXPECT_EQ(sockets.last().priorities[0], WebSocket::Priority::Normal);
  // The transport stays open after 41, but emit goes by the Socket.IO state and sends nothing.
  sockets.socket().deliver("41");
  client->emit("late", Value::map());
  EXPECT_EQ(sockets.last().sent.size(), 1u);
}

TEST_F(SocketIoClientTest, PingsFollowTheServerInterval) {
  makeConnected();
  clock.advance(24999);
  EXPECT_EQ(probes(), 0);
  clock.advance(1);
  EXPECT_EQ(probes(), 1);
  EXPECT_EQ(sockets.last().priorities.back(), WebSocket::Priority::Urgent);
  // Each ping needs an answer before the clock moves a full interval again; left silent, the ping
  // at 25000 ms would end the connection at 35000 ms.
  sockets.socket().deliver("3");
  clock.advance(25000);
  EXPECT_EQ(probes(), 2);
  sockets.socket().deliver("3");
  for (int i = 0; i < 4; ++i) {
    clock.advance(25000);
    sockets.socket().deliver("3");
  }
  EXPECT_EQ(probes(), 6);
  EXPECT_TRUE(rec.log.empty());
}

// Missing, non-numeric, zero and tiny intervals, even a valid 5 ms, give the 25000 ms default
// instead of a flood of pings. An unreadable open packet does the same and does not stop the
// connection.
TEST_F(SocketIoClientTest, UnusableIntervalFallsBackTo25Seconds) {
  for (const char* open :
       {R"(0{"sid":"a"})", R"(0{"sid":"a","pingInterval":"x"})", R"(0{"sid":"a","pingInterval":0})",
        R"(0{"sid":"a","pingInterval":1e-300})", R"(0{"sid":"a","pingInterval":5})", "0garbage"}) {
    sockets.wires.clear();
    makeConnected(open);
    clock.advance(24999);
    EXPECT_EQ(probes(), 0) << open;
    clock.advance(1);
    EXPECT_EQ(probes(), 1) << open;
    client.reset();
  }
}

TEST_F(SocketIoClientTest, TenSilentChecksGiveUp) {
  makeConnected(R"(0{"sid":"a","pingInterval":1000})");
  clock.advance(1000);  // ping
  ASSERT_EQ(probes(), 1);
  // Pings go out each second here, and sending one must not reset the count, or silence would
  // never be noticed.
  clock.advance(9000);  // nine checks; more pings, the count goes on
  EXPECT_EQ(client->missCount(), 9);
  EXPECT_TRUE(rec.log.empty());
  clock.advance(1000);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"pong_timeout", "close"}));
  // The client closes the transport itself with code 1000, yet the close event below names the
  // heartbeat as its stage, so listeners can tell this from a normal close.
  EXPECT_EQ(sockets.last().closeCode, 1000);
  EXPECT_EQ(rec.closed.get("stage").asString(), SocketIoEvent::HEARTBEAT_STAGE);
  EXPECT_TRUE(rec.closed.get("timedOut").asBool());
  EXPECT_FALSE(client->connected());
  EXPECT_FALSE(client->connecting());
  EXPECT_EQ(client->missCount(), 0);
  // Timers are gone with the connection.
  clock.advance(60000);
  EXPECT_EQ(rec.log.size(), 2u);
  EXPECT_EQ(clock.pendingCount(), 0u);
}

TEST_F(SocketIoClientTest, SignOfLifeAfterNineChecksKeepsIt) {
  // Any frame counts as life, even one that cannot be parsed, and so does 41, which ends the
  // session but not the transport.
  for (const char* life : {"3", R"(42["x"])", "40", "41", "6", "42garbage"}) {
    rec = Recorder();
    sockets.wires.clear();
    makeConnected();
    clock.advance(25000);
    clock.advance(9000);
    EXPECT_EQ(client->missCount(), 9) << life;
    // The clock stands at 34000 ms here. The next ping is due at 50000, which is 16000 later, and
    // nine more checks end at 59000; the tenth, at 60000, gives up.
    sockets.socket().deliver(life);
    EXPECT_EQ(client->missCount(), 0) << life;
    // Until the next ping nothing counts; then a fresh ten.
    clock.advance(16000 + 9000);
    EXPECT_EQ(rec.count("pong_timeout"), 0) << life;
    EXPECT_EQ(client->missCount(), 9) << life;
    clock.advance(1000);
    EXPECT_EQ(rec.count("pong_timeout"), 1) << life;
    EXPECT_EQ(rec.count("close"), 1) << life;
  }
}

// The listener connects again while the client is still handling the timeout. The client then has
// to notice that its attempt was replaced; going on to close would hit the new connection.
TEST_F(SocketIoClientTest, PongTimeoutListenerMayReconnect) {
  makeConnected(R"(0{"sid":"a","pingInterval":1000})");
  auto sub = client->addEventListener("pong_timeout",
                                      [&](const SocketIoEvent&) { client->connect(Value::map()); });
  clock.advance(11000);
  // The listener's new attempt replaced the old one; its end raises nothing.
  EXPECT_EQ(rec.log, std::vector<std::string>{"pong_timeout"});
  EXPECT_TRUE(client->connecting());
  EXPECT_EQ(sockets.wires.size(), 2u);
  EXPECT_TRUE(sockets.wires[0]->destroyed);
}

TEST_F(SocketIoClientTest, FailureBeforeOpenIsOneClose) {
  make();
  clock.runPending();
  EXPECT_TRUE(rec.log.empty());
  sockets.socket().drop(
      {WebSocket::CloseReason::TLS, std::make_error_code(std::errc::permission_denied), 0});
  EXPECT_EQ(rec.log, std::vector<std::string>{"close"});
  EXPECT_EQ(rec.closed.get("stage").asString(), "tls");
  // Compared with the library's own message, since the wording of system errors differs between
  // platforms.
  EXPECT_EQ(rec.closed.get("error").asString(),
            std::make_error_code(std::errc::permission_denied).message());
  EXPECT_EQ(rec.closed.get("reason").asString(),
            "tls: " + std::make_error_code(std::errc::permission_denied).message());
  EXPECT_FALSE(rec.closed.get("timedOut").asBool());
  EXPECT_FALSE(client->connecting());
}

// The transport fails while the client's constructor is still running, before anybody can listen.
// The close must wait for a later scheduler turn, or the listener added below would miss it.
TEST_F(SocketIoClientTest, FailureReportedInsideOpenArrivesOnALaterTurn) {
  sockets.failInsideOpen = true;
  int closes = 0;
  bool inside = true;
  SocketIoClient io("h:1", Value::map(), clock, sockets);
  auto sub = io.addEventListener("close", [&](const SocketIoEvent&) {
    EXPECT_FALSE(inside);
    ++closes;
  });
  // Cleared after the listener is added, so a close raised any earlier would fail the check inside
  // it.
  inside = false;
  EXPECT_EQ(closes, 0);
  clock.runPending();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(io.connecting());
}

TEST_F(SocketIoClientTest, DisconnectOfOpenConnectionClosesBeforeReturning) {
  makeConnected();
  // The close event is raised inside this call, without a scheduler turn. The second disconnect
  // finds nothing to close and stays silent.
  client->disconnect();
  EXPECT_EQ(rec.log, std::vector<std::string>{"close"});
  EXPECT_EQ(sockets.last().closeCode, 1000);
  EXPECT_EQ(rec.closed.get("reason").asString(), "closed (code 1000)");
  EXPECT_FALSE(client->connected());
  client->disconnect();
  EXPECT_EQ(rec.count("close"), 1);
  EXPECT_EQ(clock.pendingCount(), 0u);
}

// A connection that never opened ends without a close event; the attempt is simply abandoned.
TEST_F(SocketIoClientTest, DisconnectWhileOpeningIsSilent) {
  make();
  client->disconnect();
  EXPECT_TRUE(rec.log.empty());
  EXPECT_TRUE(sockets.last().abandoned);
  EXPECT_FALSE(client->connecting());
}

TEST_F(SocketIoClientTest, ReconnectFromCloseListenerKeepsConnecting) {
  makeConnected();
  auto sub = client->addEventListener("close", [&](const SocketIoEvent&) {
    client->connect(Value::object({{"uid", 1}}));
  });
  // The listener starts a new attempt before this call returns, so disconnect must not reset the
  // client's state after raising close, or it would wipe out that attempt.
  client->disconnect();
  EXPECT_EQ(rec.count("close"), 1);
  EXPECT_TRUE(client->connecting());
  EXPECT_EQ(sockets.wires.size(), 2u);
  EXPECT_TRUE(sockets.wires[0]->destroyed);
  // The new attempt has a close of its own.
  sub.reset();
  // The listener is gone by now; otherwise this close would start a third attempt. The drop comes
  // before the transport is accepted and still raises close.
  sockets.socket().drop();
  EXPECT_EQ(rec.count("close"), 2);
}

TEST_F(SocketIoClientTest, NewConnectDropsThePreviousTransportQuietly) {
  makeConnected();
  // Replacing a live connection raises neither disconnect nor close for the old one. The single
  // close at the end of the test belongs to the new one.
  client->connect(Value::map());
  EXPECT_TRUE(sockets.wires[0]->destroyed);
  EXPECT_TRUE(rec.log.empty());
  EXPECT_TRUE(client->connecting());
  EXPECT_FALSE(client->connected());
  // The heartbeat of the old connection stopped with it.
  clock.advance(100000);
  EXPECT_EQ(clock.pendingCount(), 0u);
  sockets.socket().accept();
  sockets.socket().drop();
  EXPECT_EQ(rec.log, std::vector<std::string>{"close"});
}

// 41 ends the Socket.IO session alone. Pings go on over the open transport, so a silent server is
// still noticed: ping at 1000 ms, tenth check at 11000 ms.
TEST_F(SocketIoClientTest, DisconnectPacketKeepsTransportAndHeartbeat) {
  makeConnected(R"(0{"sid":"a","pingInterval":1000})");
  sockets.socket().deliver("41");
  EXPECT_EQ(rec.log, std::vector<std::string>{"disconnect"});
  EXPECT_FALSE(sockets.last().destroyed);
  clock.advance(1000);
  EXPECT_EQ(probes(), 1);
  clock.advance(10000);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"disconnect", "pong_timeout", "close"}));
}

TEST_F(SocketIoClientTest, DisposeSilencesEverything) {
  makeConnected();
  client->dispose();
  EXPECT_TRUE(sockets.last().destroyed);
  EXPECT_EQ(clock.pendingCount(), 0u);
  // Dispose is final: a later connect opens no new wire, and disconnect raises nothing.
  client->connect(Value::map());
  client->disconnect();
  EXPECT_EQ(sockets.wires.size(), 1u);
  EXPECT_TRUE(rec.log.empty());
}

// In each row the client is destroyed from inside its own event, so it must not use its members
// after a listener returns. For pong_timeout this comes before the close that would normally
// follow.
TEST_F(SocketIoClientTest, ListenerMayDestroyTheClient) {
  for (const char* name : {"close", "pong_timeout", "x", "connect"}) {
    sockets.wires.clear();
    rec = Recorder();
    makeConnected(R"(0{"sid":"a","pingInterval":1000})");
    auto sub = client->addEventListener(name, [&](const SocketIoEvent&) { client.reset(); });
    if (std::string(name) == "x") {
      sockets.socket().deliver(R"(42["x"])");
    } else if (std::string(name) == "connect") {
      // The listener was added after the first connect, so a second 40 is needed to raise the
      // event again.
      sockets.socket().deliver("40");
    } else {
      clock.advance(11000);
    }
    EXPECT_FALSE(client.has_value()) << name;
    // A timer that outlived the client would fire here into a destroyed object.
    clock.advance(30000);
  }
}

TEST_F(SocketIoClientTest, ClientOwnEventsAreNotRaised) {
  makeConnected(R"(0{"sid":"a","pingInterval":1000})");
  sockets.socket().drop();
  EXPECT_EQ(rec.log, std::vector<std::string>{"close"});
  // The recorder listens for these names, so a zero count means that they were not raised, not
  // that nobody was listening.
  EXPECT_EQ(rec.count("ioError"), 0);
  EXPECT_EQ(rec.count("connectError"), 0);
  EXPECT_EQ(rec.count("securityError"), 0);
}

}  // namespace
