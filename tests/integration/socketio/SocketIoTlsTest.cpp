#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "integration/socketio/Loop.h"
#include "integration/socketio/NodePeer.h"
#include "net/socketio/SocketIoClient.h"

namespace {

using vomp::core::Subscription;
using vomp::core::Value;
using vomp::net::socketio::SocketIoClient;
using vomp::net::socketio::SocketIoEvent;
using vomp::platform::BeastWebSocketFactory;

// A wss peer with a self-signed certificate for "localhost", made afresh for the run.
class SocketIoTlsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::filesystem::temp_directory_path() / ("vomp-sio-tls-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    const std::string cmd =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=localhost"
        " -addext subjectAltName=DNS:localhost -keyout '" +
        (dir_ / "key.pem").string() + "' -out '" + (dir_ / "cert.pem").string() +
        "' >/dev/null 2>&1";
    ok_ = std::system(cmd.c_str()) == 0;
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(dir_); }

  void SetUp() override {
    ASSERT_TRUE(ok_) << "openssl req failed";
    ASSERT_EQ(peer.start("peer.js", {"--version", "2", "--port", "0", "--scenario", "tls", "--cert",
                                     cert(), "--key", (dir_ / "key.pem").string()}),
              "");
  }
  static std::string cert() { return (dir_ / "cert.pem").string(); }

  // Connects and reports whether "connect" came; counts the closes.
  bool tryConnect(BeastWebSocketFactory& sockets, const std::string& host) {
    SocketIoClient client("https://" + host + ":" + std::to_string(peer.port()), Value::map(),
                          loop.scheduler, sockets);
    int connects = 0;
    closes = 0;
    Subscription a = client.addEventListener("connect", [&](const SocketIoEvent&) { ++connects; });
    Subscription b = client.addEventListener("close", [&](const SocketIoEvent& e) {
      ++closes;
      closed = e.data;
    });
    loop.runUntil([&] { return connects > 0 || closes > 0; });
    if (connects > 0) {
      client.emit("echo", Value("secure"));
      int echoes = 0;
      Subscription c = client.addEventListener("echo", [&](const SocketIoEvent&) { ++echoes; });
      loop.runUntil([&] { return echoes > 0; });
      return echoes == 1;
    }
    loop.runFor(100);
    return false;
  }

  static inline std::filesystem::path dir_;
  static inline bool ok_ = false;
  vomp::test::NodePeer peer;
  vomp::test::Loop loop;
  int closes = 0;
  Value closed;  // the data of the last "close"
};

// The refusal is the certificate check's, not a broken connection.
void expectCertificateRefused(const Value& closed) {
  EXPECT_EQ(closed.get("stage").asString(), "tls");
  EXPECT_NE(closed.get("error").asString().find("certificate verify failed"), std::string::npos)
      << closed.get("reason").asString();
  EXPECT_FALSE(closed.get("timedOut").asBool());
}

TEST_F(SocketIoTlsTest, SelfSignedPeerIsRefused) {
  BeastWebSocketFactory sockets(loop.io);
  EXPECT_FALSE(tryConnect(sockets, "localhost"));
  EXPECT_EQ(closes, 1);
  expectCertificateRefused(closed);
}

TEST_F(SocketIoTlsTest, TrustedCertificateConnects) {
  BeastWebSocketFactory sockets(loop.io, cert());
  EXPECT_TRUE(tryConnect(sockets, "localhost"));
  EXPECT_EQ(closes, 0);
}

TEST_F(SocketIoTlsTest, TrustedCertificateForAnotherNameIsRefused) {
  BeastWebSocketFactory sockets(loop.io, cert());
  EXPECT_FALSE(tryConnect(sockets, "127.0.0.1"));
  EXPECT_EQ(closes, 1);
  expectCertificateRefused(closed);
}

TEST_F(SocketIoTlsTest, MissingTrustFileFailsTheAttempt) {
  BeastWebSocketFactory sockets(loop.io, (dir_ / "absent.pem").string());
  EXPECT_FALSE(tryConnect(sockets, "localhost"));
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(closed.get("stage").asString(), "trust");
}

}  // namespace
