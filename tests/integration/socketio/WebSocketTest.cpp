#include "platform/WebSocket.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio/ip/tcp.hpp>

#include "integration/socketio/Loop.h"
#include "integration/socketio/NodePeer.h"

namespace {

using boost::asio::ip::tcp;
using vomp::platform::BeastWebSocketFactory;
using vomp::platform::WebSocket;
using Reason = WebSocket::CloseReason;

struct Probe {
  int opens = 0;
  int closes = 0;
  bool insideCall = false;
  bool signalInsideCall = false;
  std::vector<std::pair<bool, std::string>> messages;  // (text, data)
  WebSocket::CloseReason reason;
  WebSocket::Handlers handlers() {
    WebSocket::Handlers h;
    h.onOpen = [this] { ++opens; };
    h.onMessage = [this](std::string_view d, WebSocket::MessageKind k) {
      messages.emplace_back(k == WebSocket::MessageKind::Text, std::string(d));
    };
    h.onClosed = [this](const WebSocket::CloseReason& r) {
      signalInsideCall |= insideCall;
      ++closes;
      reason = r;
    };
    return h;
  }
  int indexOf(const std::string& text) const {
    for (std::size_t i = 0; i < messages.size(); ++i)
      if (messages[i].second == text) return static_cast<int>(i);
    return -1;
  }
};

class WebSocketTest : public ::testing::Test {
 protected:
  std::unique_ptr<WebSocket> open(const std::string& url, WebSocket::Options o = channel()) {
    probe.insideCall = true;
    auto ws = sockets.open(url, o, probe.handlers());
    probe.insideCall = false;
    return ws;
  }
  static WebSocket::Options channel() {
    WebSocket::Options o;
    o.origin = "*";
    o.subprotocol = "my-chat-protocol";
    return o;
  }
  std::string peerUrl() {
    return "ws://127.0.0.1:" + std::to_string(peer.port()) +
           "/socket.io/?EIO=3&transport=websocket";
  }
  void startPeer() { ASSERT_EQ(peer.start("peer.js", {"--version", "2", "--port", "0"}), ""); }

  vomp::test::Loop loop;
  BeastWebSocketFactory sockets{loop.io};
  Probe probe;
  vomp::test::NodePeer peer;
};

int closedPort(boost::asio::io_context& io) {
  tcp::acceptor a(io, tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0));
  return a.local_endpoint().port();
}

TEST_F(WebSocketTest, FailuresAreOneCloseOnALaterTurn) {
  const std::string refused = "ws://127.0.0.1:" + std::to_string(closedPort(loop.io)) + "/";
  const struct {
    std::string url;
    std::string stage;
    std::errc error;
  } cases[] = {
      {refused, Reason::CONNECT, std::errc::connection_refused},
      {"http://127.0.0.1:1/", Reason::ADDRESS, std::errc::invalid_argument},
      {"ws://", Reason::ADDRESS, std::errc::invalid_argument},
      {"not a url", Reason::ADDRESS, std::errc::invalid_argument},
      {"wss://127.0.0.1:1/", Reason::CONNECT, std::errc::connection_refused},
  };
  for (const auto& [url, stage, error] : cases) {
    probe = Probe();
    auto ws = open(url);
    EXPECT_EQ(probe.closes, 0) << url;
    ASSERT_TRUE(loop.runUntil([&] { return probe.closes > 0; })) << url;
    loop.runFor(50);
    EXPECT_EQ(probe.closes, 1) << url;
    EXPECT_EQ(probe.opens, 0) << url;
    EXPECT_FALSE(probe.signalInsideCall) << url;
    EXPECT_EQ(probe.reason.stage, stage) << url;
    EXPECT_TRUE(probe.reason.error == error) << url << ": " << probe.reason.text();
    EXPECT_FALSE(ws->isOpen());
    EXPECT_FALSE(ws->sendText("x"));
  }
}

TEST_F(WebSocketTest, SilentServerTimesOutTheHandshake) {
  tcp::acceptor acceptor(loop.io, tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0));
  tcp::socket held(loop.io);
  acceptor.async_accept(held, [](const boost::system::error_code&) {});
  auto o = channel();
  o.handshakeTimeoutMs = 300;
  const auto started = std::chrono::steady_clock::now();
  auto ws = open("ws://127.0.0.1:" + std::to_string(acceptor.local_endpoint().port()) + "/", o);
  ASSERT_TRUE(loop.runUntil([&] { return probe.closes > 0; }, 5000));
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - started)
                      .count();
  EXPECT_GE(ms, 290);
  EXPECT_EQ(probe.opens, 0);
  EXPECT_EQ(probe.reason.stage, Reason::UPGRADE);
  EXPECT_TRUE(probe.reason.error == std::errc::timed_out) << probe.reason.text();
  loop.runFor(50);
  EXPECT_EQ(probe.closes, 1);
}

TEST_F(WebSocketTest, UnansweredConnectTimesOut) {
  // A listener whose accept queue is full drops further SYNs, so that connect hangs.
  tcp::acceptor acceptor(loop.io);
  const tcp::endpoint ep(boost::asio::ip::make_address("127.0.0.1"), 0);
  acceptor.open(ep.protocol());
  acceptor.bind(ep);
  acceptor.listen(0);
  const auto target = acceptor.local_endpoint();
  // Plain non-blocking sockets: they start their handshakes and never wait for them.
  std::vector<int> fillers;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(target.port());
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  for (int i = 0; i < 4; ++i) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    (void)::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    fillers.push_back(fd);
  }
  auto o = channel();
  o.connectTimeoutMs = 300;
  o.handshakeTimeoutMs = 60000;
  const auto started = std::chrono::steady_clock::now();
  auto ws = open("ws://127.0.0.1:" + std::to_string(target.port()) + "/", o);
  ASSERT_TRUE(loop.runUntil([&] { return probe.closes > 0; }, 5000));
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - started)
                      .count();
  EXPECT_GE(ms, 290);
  EXPECT_LT(ms, 5000);
  EXPECT_EQ(probe.opens, 0);
  EXPECT_EQ(probe.reason.stage, Reason::CONNECT);
  EXPECT_TRUE(probe.reason.error == std::errc::timed_out) << probe.reason.text();
  for (int fd : fillers) ::close(fd);
}

TEST_F(WebSocketTest, CloseImmediatelyOrAfterTheServer) {
  startPeer();
  for (auto mode : {WebSocket::CloseMode::Immediate, WebSocket::CloseMode::WaitForServer}) {
    probe = Probe();
    auto ws = open(peerUrl());
    ASSERT_TRUE(loop.runUntil([&] { return probe.indexOf("40") >= 0; }));
    EXPECT_TRUE(ws->isOpen());
    probe.insideCall = true;
    ws->close(1000, mode);
    probe.insideCall = false;
    EXPECT_FALSE(ws->isOpen());
    EXPECT_FALSE(ws->sendText("42[\"echo\"]"));
    if (mode == WebSocket::CloseMode::Immediate) {
      EXPECT_EQ(probe.closes, 1);
    } else {
      EXPECT_EQ(probe.closes, 0);
      ASSERT_TRUE(loop.runUntil([&] { return probe.closes == 1; }));
    }
    EXPECT_EQ(probe.reason.stage, Reason::CLOSED);
    EXPECT_FALSE(probe.reason.error) << probe.reason.text();
    EXPECT_EQ(probe.reason.code, 1000);
    ws->close(1000);
    loop.runFor(100);
    EXPECT_EQ(probe.closes, 1);
  }
}

TEST_F(WebSocketTest, UrgentFrameOvertakesTheBacklog) {
  startPeer();
  auto ws = open(peerUrl());
  ASSERT_TRUE(loop.runUntil([&] { return probe.indexOf("40") >= 0; }));
  const int n = 300;
  for (int i = 0; i < n; ++i) ws->sendText("42[\"echo\"," + std::to_string(i) + "]");
  ws->sendText("2probe", WebSocket::Priority::Urgent);
  ASSERT_TRUE(loop.runUntil(
      [&] { return probe.indexOf("42[\"echo\"," + std::to_string(n - 1) + "]") >= 0; }));
  const int pong = probe.indexOf("3");
  ASSERT_GE(pong, 0);
  EXPECT_LT(pong, probe.indexOf("42[\"echo\",5]"));
  // Normal frames kept their order.
  for (int i = 1; i < n; ++i) {
    EXPECT_LT(probe.indexOf("42[\"echo\"," + std::to_string(i - 1) + "]"),
              probe.indexOf("42[\"echo\"," + std::to_string(i) + "]"));
  }
}

TEST_F(WebSocketTest, DestroyedSocketSignalsNothing) {
  startPeer();
  {
    auto ws = open(peerUrl());  // destroyed while opening
  }
  {
    auto ws = open(peerUrl());
    ASSERT_TRUE(loop.runUntil([&] { return probe.indexOf("40") >= 0; }));
  }  // destroyed while open
  const int opens = probe.opens;
  loop.runFor(300);
  EXPECT_EQ(probe.opens, opens);
  EXPECT_EQ(probe.closes, 0);
}

TEST_F(WebSocketTest, HandlerMayDestroyItsSocket) {
  startPeer();
  std::unique_ptr<WebSocket> ws;
  WebSocket::Handlers h;
  int closes = 0;
  h.onMessage = [&](std::string_view d, WebSocket::MessageKind) {
    if (d == "40") ws.reset();
  };
  h.onClosed = [&](const Reason&) { ++closes; };
  ws = sockets.open(peerUrl(), channel(), h);
  ASSERT_TRUE(loop.runUntil([&] { return !ws; }));
  // And from inside its own close.
  h.onMessage = [&](std::string_view d, WebSocket::MessageKind) {
    if (d == "40") ws->close(1000);
  };
  h.onClosed = [&](const Reason&) {
    ++closes;
    ws.reset();
  };
  ws = sockets.open(peerUrl(), channel(), h);
  ASSERT_TRUE(loop.runUntil([&] { return !ws; }));
  loop.runFor(100);
  EXPECT_EQ(closes, 1);
}

}  // namespace
