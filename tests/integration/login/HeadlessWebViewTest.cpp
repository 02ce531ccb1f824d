// The headless web view against the fake server: redirects followed hop by hop, cookies kept,
// a page's form sent, history for back, and a page whose certificate does not hold refused.
#include "platform/HeadlessWebView.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <boost/asio/io_context.hpp>
#include <filesystem>

#include "integration/http_amf/FakeServer.h"
#include "integration/http_amf/Loop.h"
#include "platform/AsioScheduler.h"
#include "platform/CurlHttpClient.h"

namespace {

using vomp::platform::HeadlessWebView;
using Strings = std::vector<std::string>;

// The subscription is declared last and so destroyed first, before the list that its callback
// writes to.
struct Pages : ::testing::Test {
  void SetUp() override {
    server = std::make_unique<vomp::test::FakeServer>();
    ASSERT_TRUE(server->ok()) << server->error();
    sub = view.pageFinished.connect([this](const std::string& u) { finished.push_back(u); });
  }
  // The count is the total since the test began, not the number of new pages, so each step of a
  // test waits for one more than the step before.
  bool waitFor(std::size_t n) {
    return vomp::test::runUntil(io, [&] { return finished.size() >= n; });
  }
  boost::asio::io_context io;
  vomp::platform::CurlHttpClient http{io};
  HeadlessWebView view{http, vomp::platform::WebViewSettings{"test-agent"}};
  std::unique_ptr<vomp::test::FakeServer> server;
  Strings finished;
  vomp::core::Subscription sub;
};

TEST_F(Pages, FormLogInFollowsRedirectsKeepsTheCookieAndGoesBack) {
  view.open(server->url("/pellix/login?app=vomp&hl=en"), {0, 0, 480, 800});
  ASSERT_TRUE(waitFor(1));
  EXPECT_EQ(finished[0], server->url("/pellix/login?app=vomp&hl=en"));
  ASSERT_EQ(view.page().forms.size(), 1u);
  EXPECT_EQ(view.page().title, "Pellix");
  EXPECT_EQ(view.page().forms[0].method, "POST");
  // The link leads to another page; back returns to the form.
  ASSERT_TRUE(view.followLink(0));
  ASSERT_TRUE(waitFor(2));
  EXPECT_EQ(finished[1], server->url("/pellix/help"));
  EXPECT_TRUE(view.canGoBack());
  // Going back loads the page again and reports it, which is why the login address turns up as the
  // third entry.
  view.goBack();
  ASSERT_TRUE(waitFor(3));
  EXPECT_EQ(finished[2], server->url("/pellix/login?app=vomp&hl=en"));
  // The form was the first page opened, so nothing lies before it in the history.
  EXPECT_FALSE(view.canGoBack());

  ASSERT_TRUE(view.submitForm(0, {{"login", "player@example.com"}, {"password", "secret12"}}));
  ASSERT_TRUE(waitFor(4));
  // Only the page that ends the redirect chain is reported.
  EXPECT_EQ(finished[3].rfind(server->url("/login/answer/hinfo?error=0&uid=5001"), 0), 0u)
      << finished[3];
  // The session cookie of the answer is sent with the next check.
  view.navigate(server->url("/pellix/login?app=vomp&check=1"));
  // The entry must again carry uid=5001, although this time no form was sent.
  ASSERT_TRUE(waitFor(5));
  EXPECT_NE(finished[4].find("hinfo?error=0&uid=5001"), std::string::npos) << finished[4];
}

TEST_F(Pages, RedirectsToOtherSchemesAreNotFollowed) {
  // The last segment y is dropped, which leaves /x/, and the two dots then climb to the root: the
  // result is /z?q=1.
  EXPECT_EQ(HeadlessWebView::resolve("http://a.test/x/y", "../z?q=1"), "http://a.test/z?q=1");
  EXPECT_EQ(HeadlessWebView::resolve("http://a.test/x", "https://b.test/"), "https://b.test/");
  // An empty string is the answer for a scheme that may not be followed.
  EXPECT_EQ(HeadlessWebView::resolve("http://a.test/x", "file:///etc/passwd"), "");
  EXPECT_EQ(HeadlessWebView::resolve("http://a.test/x", "javascript:alert(1)"), "");
  view.open(server->url("/redirect?to=file:///etc/passwd"), {0, 0, 1, 1});
  ASSERT_TRUE(waitFor(1));
  // The redirect answer itself ends the load.
  EXPECT_EQ(finished[0], server->url("/redirect?to=file:///etc/passwd"));
  // The status is that of the redirect itself, as no further request was made.
  EXPECT_EQ(view.status(), 302);
}

// The answer is due after 200 ms, so a view that still listened would report it well within the
// 600 ms of the wait.
TEST_F(Pages, DisposedViewReportsNothing) {
  view.open(server->url("/delay/200"), {0, 0, 1, 1});
  // The view is disposed before the loop has run at all, with the load still open.
  view.dispose();
  EXPECT_FALSE(vomp::test::runUntil(
      io, [&] { return !finished.empty(); }, std::chrono::milliseconds(600)));
}

TEST(HeadlessWebViewTls, APageWithABadCertificateIsRefused) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "vomp-wv-XXXXXX").string();
  // mkdtemp fills in the X characters in place and returns the same buffer, which is copied into
  // the path here.
  const std::filesystem::path dir = mkdtemp(tmpl.data());
  const std::string cmd =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
      "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
      (dir / "key.pem").string() + "' -out '" + (dir / "cert.pem").string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  vomp::test::FakeServer server(std::vector<std::string>{"--tls-cert", (dir / "cert.pem").string(),
                                                         "--tls-key", (dir / "key.pem").string()});
  ASSERT_TRUE(server.ok()) << server.error();
  boost::asio::io_context io;
  // No extra authority is given, so the client has no reason to trust the self-signed certificate,
  // even though it names the right address.
  vomp::platform::CurlHttpClient http{io};
  HeadlessWebView view{http, {}};
  Strings finished;
  auto sub = view.pageFinished.connect([&](const std::string& u) { finished.push_back(u); });
  view.open(server.url("/login/answer/hinfo?error=0&uid=1", "https"), {0, 0, 1, 1});
  // The wait is expected to run out: a true result would mean that the page was reported as
  // finished.
  EXPECT_FALSE(vomp::test::runUntil(
      io, [&] { return !finished.empty(); }, std::chrono::milliseconds(1500)));
  // This tells a refusal from a hang, because a load that was still waiting would also have
  // reported nothing.
  EXPECT_FALSE(view.loading());
  std::filesystem::remove_all(dir);
}

}  // namespace
