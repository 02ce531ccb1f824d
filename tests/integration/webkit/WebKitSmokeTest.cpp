// The desktop's real web view under an X server of its own: a page of the fake server loads in
// WebKitGTK and its final address (after the redirect) is reported; a page behind a certificate
// that does not hold is refused and reports nothing.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "integration/http_amf/FakeServer.h"
#include "platform/ManualScheduler.h"
#include "support/Xvfb.h"

#ifdef VOMP_HAVE_WEBKIT
#include "platform/WebKitWebView.h"
#endif

namespace {

#ifdef VOMP_HAVE_WEBKIT
// Drives the factory by hand until `done` holds or `ms` milliseconds have passed. `done` is asked
// before the first pump, so a condition already met returns at once, and again after the loop, so
// one met by the last pump still counts.
bool pumpUntil(vomp::platform::WebKitWebViewFactory& factory, const std::function<bool()>& done,
               int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done() && std::chrono::steady_clock::now() < end) {
    factory.pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}
#endif

TEST(WebKitSmoke, AFakeServerPageLoadsAndItsFinalAddressIsReported) {
#ifndef VOMP_HAVE_WEBKIT
  GTEST_SKIP() << "built without WebKitGTK";
#else
  const std::string xvfbBin = vomp::testing::findProgram("Xvfb");
  if (xvfbBin.empty()) GTEST_SKIP() << "no Xvfb";
  vomp::test::FakeServer server;
  ASSERT_TRUE(server.ok()) << server.error();
  vomp::testing::Xvfb x;
  ASSERT_TRUE(x.start(xvfbBin));
  // Must come before the factory loads its engine, which would otherwise look for whatever display
  // the test was started with; the last argument replaces a value already set.
  setenv("DISPLAY", x.display().c_str(), 1);
  vomp::platform::ManualScheduler scheduler;
  vomp::platform::WebKitWebViewFactory factory(scheduler, [] { return 0ul; });
  ASSERT_TRUE(factory.load()) << factory.error();
  vomp::platform::WebViewSettings settings;
  settings.userAgent = "vomp-smoke";
  auto view = factory.create(settings);
  ASSERT_TRUE(view);
  std::vector<std::string> finished;
  // Connected before `open`, so that no report can be missed.
  auto sub = view->pageFinished.connect([&](const std::string& u) { finished.push_back(u); });
  // `%3F` and `%3D` keep the target a single value of `to`: decoded it is
  // `/pellix/login?app=vomp`, the address expected below.
  view->open(server.url("/redirect?to=/pellix/login%3Fapp%3Dvomp"), {0, 0, 480, 800});
  ASSERT_TRUE(pumpUntil(
      factory, [&] { return !finished.empty(); }, 60000));
  EXPECT_EQ(finished.back(), server.url("/pellix/login?app=vomp"));
  EXPECT_EQ(view->currentUrl(), server.url("/pellix/login?app=vomp"));
  view->dispose();
  view.reset();
  factory.pump();

  // A self-signed page: the load fails and nothing is reported.
  std::string tmpl = (std::filesystem::temp_directory_path() / "vomp-wk-XXXXXX").string();
  const std::filesystem::path dir = mkdtemp(tmpl.data());
  const std::string cmd =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
      "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
      (dir / "key.pem").string() + "' -out '" + (dir / "cert.pem").string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  vomp::test::FakeServer tls(std::vector<std::string>{"--tls-cert", (dir / "cert.pem").string(),
                                                      "--tls-key", (dir / "key.pem").string()});
  ASSERT_TRUE(tls.ok()) << tls.error();
  auto refused = factory.create(settings);
  std::vector<std::string> seen;
  auto sub2 = refused->pageFinished.connect([&](const std::string& u) { seen.push_back(u); });
  refused->open(tls.url("/login/answer/hinfo?error=0&uid=1", "https"), {0, 0, 1, 1});
  // Silence can only be shown by waiting: when the test passes, the full 4 seconds go by here, and
  // a single reported address ends the wait early and fails it.
  EXPECT_FALSE(pumpUntil(
      factory, [&] { return !seen.empty(); }, 4000));
  refused->dispose();
  std::filesystem::remove_all(dir);
#endif
}

}  // namespace
