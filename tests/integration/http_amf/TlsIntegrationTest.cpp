// A self-signed HTTPS peer is refused unless the test trusts its certificate.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <boost/asio/io_context.hpp>
#include <filesystem>

#include "integration/http_amf/FakeServer.h"
#include "integration/http_amf/Loop.h"
#include "net/http/HTTPService.h"
#include "platform/AsioScheduler.h"
#include "platform/CurlHttpClient.h"

namespace vomp {
namespace {

using platform::HttpResult;

// The certificates are made once for the whole suite, since generating RSA keys is slow, while
// each test starts a server of its own in SetUp().
class TlsIntegrationTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vomp-tls-XXXXXX").string();
    // mkdtemp writes the real name over the six X characters, so it needs a buffer that can be
    // changed, not a constant string.
    dir_ = mkdtemp(tmpl.data());
    const std::string cmd =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1,DNS:localhost -keyout '" +
        (dir_ / "key.pem").string() + "' -out '" + (dir_ / "cert.pem").string() +
        "' >/dev/null 2>&1";
    // A second certificate that names another host only.
    const std::string other =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=other.example "
        "-addext subjectAltName=DNS:other.example -keyout '" +
        (dir_ / "other-key.pem").string() + "' -out '" + (dir_ / "other-cert.pem").string() +
        "' >/dev/null 2>&1";
    // The outcome is only stored here and asserted in SetUp(), so each test fails with a clear
    // message if openssl is absent or fails.
    certOk_ = std::system(cmd.c_str()) == 0 && std::system(other.c_str()) == 0;
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(dir_); }

  void SetUp() override {
    ASSERT_TRUE(certOk_) << "openssl req failed";
    // The server is held by pointer because its constructor starts the process at once, which must
    // wait until the certificate files are known to exist.
    server = std::make_unique<test::FakeServer>(std::vector<std::string>{
        "--tls-cert", (dir_ / "cert.pem").string(), "--tls-key", (dir_ / "key.pem").string()});
    ASSERT_TRUE(server->ok()) << server->error();
  }

  // The client is a parameter because the tests differ in which certificates it trusts.
  HttpResult fetch(platform::HttpClient& c, const std::string& path) {
    HttpResult out;
    bool done = false;
    platform::HttpRequest req;
    req.url = server->url(path, "https");
    auto call = c.send(std::move(req), [&](const HttpResult& r) {
      out = r;
      done = true;
    });
    EXPECT_TRUE(test::runUntil(io, [&] { return done; }));
    return out;
  }

  static inline std::filesystem::path dir_;
  static inline bool certOk_ = false;
  std::unique_ptr<test::FakeServer> server;
  boost::asio::io_context io;
};

TEST_F(TlsIntegrationTest, UntrustedCertificateIsRefused) {
  platform::CurlHttpClient client(io);
  const HttpResult r = fetch(client, "/status/200");
  EXPECT_EQ(r.error, HttpResult::Error::Security);
  // The refusal comes during the TLS handshake, before any HTTP answer, so there is no status.
  EXPECT_EQ(r.response.status, 0);
}

TEST_F(TlsIntegrationTest, RefusalReachesTheServiceAsSecurityError) {
  platform::CurlHttpClient client(io);
  platform::AsioScheduler scheduler(io);
  net::http::HTTPService service(client, scheduler, server->url("/status/200", "https"));
  // The code stays empty if no fault arrives, so an accepted connection fails the final comparison
  // too.
  std::string code;
  auto f =
      service.onFault.connect([&](const net::http::FaultEvent& e) { code = e.fault.faultCode; });
  service.send();
  ASSERT_TRUE(test::runUntil(io, [&] { return !service.executing(); }));
  EXPECT_EQ(code, "SecurityError");
}

TEST_F(TlsIntegrationTest, TrustedCertificateIsAccepted) {
  platform::CurlHttpClient::Options options;
  // A self-signed certificate is its own issuer, so naming the file as an extra authority is
  // enough to trust it.
  options.extraCaFile = (dir_ / "cert.pem").string();
  platform::CurlHttpClient client(io, options);
  const HttpResult r = fetch(client, "/status/200");
  EXPECT_EQ(r.error, HttpResult::Error::None) << r.errorText;
  EXPECT_EQ(r.response.status, 200);
}

TEST_F(TlsIntegrationTest, HostNameIsChecked) {
  // A trusted certificate that names another host is refused all the same.
  test::FakeServer otherServer({"--tls-cert", (dir_ / "other-cert.pem").string(), "--tls-key",
                                (dir_ / "other-key.pem").string()});
  ASSERT_TRUE(otherServer.ok()) << otherServer.error();
  platform::CurlHttpClient::Options options;
  // This certificate is trusted on purpose. The only thing left to refuse is its name,
  // other.example, against the address 127.0.0.1.
  options.extraCaFile = (dir_ / "other-cert.pem").string();
  platform::CurlHttpClient client(io, options);
  HttpResult out;
  bool done = false;
  // The request is built by hand because fetch() takes its address from the fixture's server,
  // which shows the matching certificate.
  platform::HttpRequest req;
  req.url = otherServer.url("/status/200", "https");
  auto call = client.send(std::move(req), [&](const HttpResult& r) {
    out = r;
    done = true;
  });
  ASSERT_TRUE(test::runUntil(io, [&] { return done; }));
  EXPECT_EQ(out.error, HttpResult::Error::Security) << out.errorText;
  EXPECT_EQ(out.response.status, 0);
}

}  // namespace
}  // namespace vomp
