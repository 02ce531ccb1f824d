// Where the WebKit engine runs: never in the client's process, in a program of its own that is
// started with the first view, ends once the last view is disposed (its memory given back) and is
// started again for the next; a program killed under an open page takes nothing of the client
// with it. When the engine cannot start (no program, no display), the views come from the
// fallback and why is told once. Each test runs in a process of its own (as ctest runs them), so
// what is mapped and what runs beside it is this test's doing.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "integration/http_amf/FakeServer.h"
#include "platform/ManualScheduler.h"
#include "platform/ScriptedWebView.h"
#include "support/EngineProcesses.h"
#include "support/Xvfb.h"

#ifdef VOMP_HAVE_WEBKIT
#include "platform/WebKitWebView.h"
#endif

namespace {

using vomp::testing::engineProcesses;

// Whether a library whose file name holds `name` is mapped into this process.
bool mapped(const std::string& name) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find(name) != std::string::npos) return true;
  return false;
}

#ifdef VOMP_HAVE_WEBKIT
bool pumpUntil(vomp::platform::WebKitWebViewFactory& factory, const std::function<bool()>& done,
               int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done() && std::chrono::steady_clock::now() < end) {
    factory.pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

// A view of `factory` opened on `url`; whether its page finished.
bool opens(vomp::platform::WebKitWebViewFactory& factory,
           std::unique_ptr<vomp::platform::WebView>& view, const std::string& url) {
  view = factory.create(vomp::platform::WebViewSettings{});
  if (!view) return false;
  bool finished = false;
  auto sub = view->pageFinished.connect([&](const std::string&) { finished = true; });
  view->open(url, {0, 0, 320, 240});
  return pumpUntil(
      factory, [&] { return finished; }, 60000);
}

void clientMapsNoEngine(const char* when) {
  EXPECT_FALSE(mapped("libgtk-3")) << "GTK in the client " << when;
  EXPECT_FALSE(mapped("libwebkit2gtk")) << "WebKit in the client " << when;
  EXPECT_FALSE(mapped("libjavascriptcoregtk")) << "JavaScriptCore in the client " << when;
}
#endif

TEST(WebKitLoad, TheEngineRunsInAProgramOfItsOwnThatEndsWithTheLastViewAndStartsAgain) {
#ifndef VOMP_HAVE_WEBKIT
  GTEST_SKIP() << "built without WebKitGTK";
#else
  const std::string xvfbBin = vomp::testing::findProgram("Xvfb");
  if (xvfbBin.empty()) GTEST_SKIP() << "no Xvfb";
  vomp::test::FakeServer server;
  ASSERT_TRUE(server.ok()) << server.error();
  vomp::testing::Xvfb x;
  ASSERT_TRUE(x.start(xvfbBin));
  setenv("DISPLAY", x.display().c_str(), 1);
  vomp::platform::ManualScheduler scheduler;
  vomp::platform::WebKitWebViewFactory factory(scheduler, [] { return 0ul; });
  scheduler.advance(200);  // frames go by with no page
  EXPECT_FALSE(factory.ok());
  EXPECT_TRUE(engineProcesses().empty()) << "the engine came with its factory";
  clientMapsNoEngine("before any view");

  std::unique_ptr<vomp::platform::WebView> view;
  ASSERT_TRUE(opens(factory, view, server.url("/pellix/help"))) << factory.error();
  EXPECT_TRUE(factory.ok());
  const std::vector<long> first = engineProcesses();
  EXPECT_EQ(first.size(), 1u);
  clientMapsNoEngine("with a page open");

  // A second view shares the program; the program stays while one of them is left.
  std::unique_ptr<vomp::platform::WebView> silent;
  ASSERT_TRUE(opens(factory, silent, server.url("/pellix/help")));
  EXPECT_EQ(engineProcesses(), first);
  view->dispose();
  view.reset();
  scheduler.advance(100);
  EXPECT_EQ(engineProcesses(), first);
  silent->dispose();
  silent.reset();
  scheduler.advance(100);
  EXPECT_TRUE(engineProcesses().empty()) << "the engine stayed after its last view";
  clientMapsNoEngine("after the last view");

  ASSERT_TRUE(opens(factory, view, server.url("/pellix/help"))) << "no page after a new start";
  const std::vector<long> second = engineProcesses();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_NE(second, first);
  EXPECT_EQ(view->currentUrl(), server.url("/pellix/help"));
  view.reset();  // dropped without dispose: the view goes all the same
  scheduler.advance(100);
  EXPECT_TRUE(engineProcesses().empty());
#endif
}

TEST(WebKitLoad, AKilledEngineTakesNothingOfTheClientAndTheNextPageOpens) {
#ifndef VOMP_HAVE_WEBKIT
  GTEST_SKIP() << "built without WebKitGTK";
#else
  const std::string xvfbBin = vomp::testing::findProgram("Xvfb");
  if (xvfbBin.empty()) GTEST_SKIP() << "no Xvfb";
  vomp::test::FakeServer server;
  ASSERT_TRUE(server.ok()) << server.error();
  vomp::testing::Xvfb x;
  ASSERT_TRUE(x.start(xvfbBin));
  setenv("DISPLAY", x.display().c_str(), 1);
  vomp::platform::ManualScheduler scheduler;
  std::vector<std::string> told;
  vomp::platform::WebKitWebViewFactory factory(scheduler, [&] {
    vomp::platform::WebKitWebViewFactory::Options o;
    o.failed = [&](const std::string& why) { told.push_back(why); };
    return o;
  }());
  std::unique_ptr<vomp::platform::WebView> view;
  ASSERT_TRUE(opens(factory, view, server.url("/pellix/help"))) << factory.error();
  int reports = 0;
  auto sub = view->pageFinished.connect([&](const std::string&) { ++reports; });
  auto sub2 = view->backPressed.connect([&] { ++reports; });
  const std::vector<long> engine = engineProcesses();
  ASSERT_EQ(engine.size(), 1u);

  ASSERT_EQ(kill(static_cast<pid_t>(engine[0]), SIGKILL), 0);
  EXPECT_TRUE(pumpUntil(
      factory, [] { return engineProcesses().empty(); }, 5000))
      << "the killed engine was not reaped";
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("ended"), std::string::npos) << told[0];
  // The orphaned view does what it is asked without effect and reports nothing.
  view->place({0, 0, 200, 200});
  view->goBack();
  view->open(server.url("/pellix/help"), {0, 0, 200, 200});
  scheduler.advance(200);
  EXPECT_EQ(reports, 0);
  EXPECT_TRUE(engineProcesses().empty());
  view->dispose();
  view.reset();

  ASSERT_TRUE(opens(factory, view, server.url("/pellix/help"))) << "no page after the kill";
  EXPECT_EQ(engineProcesses().size(), 1u);
  view->dispose();
  view.reset();
  factory.pump();
  EXPECT_TRUE(engineProcesses().empty());
#endif
}

// A grant the provider's page left in a cookie is still held by the engine's next program: the
// silent check that comes later finds it.
TEST(WebKitLoad, TheNextProgramStartsWithTheCookiesOfTheOneBefore) {
#ifndef VOMP_HAVE_WEBKIT
  GTEST_SKIP() << "built without WebKitGTK";
#else
  const std::string xvfbBin = vomp::testing::findProgram("Xvfb");
  if (xvfbBin.empty()) GTEST_SKIP() << "no Xvfb";
  vomp::test::FakeServer server;
  ASSERT_TRUE(server.ok()) << server.error();
  vomp::testing::Xvfb x;
  ASSERT_TRUE(x.start(xvfbBin));
  setenv("DISPLAY", x.display().c_str(), 1);
  vomp::platform::ManualScheduler scheduler;
  vomp::platform::WebKitWebViewFactory factory(scheduler, [] { return 0ul; });
  std::unique_ptr<vomp::platform::WebView> view;
  ASSERT_TRUE(opens(factory, view, server.url("/cookie/set?name=grant_Google&value=4242")))
      << factory.error();
  view->dispose();
  view.reset();
  scheduler.advance(100);
  ASSERT_TRUE(engineProcesses().empty());

  ASSERT_TRUE(opens(factory, view, server.url("/users/applogin/Google?check=1")));
  EXPECT_NE(view->currentUrl().find("error=0"), std::string::npos) << view->currentUrl();
  EXPECT_NE(view->currentUrl().find("uid=4242"), std::string::npos) << view->currentUrl();
  view->dispose();
#endif
}

// A client that ends without letting its pages go (killed, or quitting at once) leaves no engine
// behind.
TEST(WebKitLoad, TheEngineEndsWithAClientThatEndsWithoutLettingItGo) {
#ifndef VOMP_HAVE_WEBKIT
  GTEST_SKIP() << "built without WebKitGTK";
#else
  const std::string xvfbBin = vomp::testing::findProgram("Xvfb");
  if (xvfbBin.empty()) GTEST_SKIP() << "no Xvfb";
  vomp::testing::Xvfb x;
  ASSERT_TRUE(x.start(xvfbBin));
  setenv("DISPLAY", x.display().c_str(), 1);
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t client = fork();
  ASSERT_GE(client, 0);
  if (client == 0) {
    // The client: a view made, then killed with everything still open.
    close(pipeFds[0]);
    vomp::platform::ManualScheduler scheduler;
    vomp::platform::WebKitWebViewFactory factory(scheduler, [] { return 0ul; });
    auto view = factory.create(vomp::platform::WebViewSettings{});
    const std::vector<long> engines = engineProcesses();
    long engine = view && engines.size() == 1 ? engines[0] : 0;
    if (write(pipeFds[1], &engine, sizeof engine) != sizeof engine) _exit(1);
    kill(getpid(), SIGKILL);
  }
  close(pipeFds[1]);
  long engine = 0;
  ASSERT_EQ(read(pipeFds[0], &engine, sizeof engine), static_cast<ssize_t>(sizeof engine));
  close(pipeFds[0]);
  waitpid(client, nullptr, 0);
  ASSERT_GT(engine, 0) << "the client made no engine";
  auto gone = [&] {
    std::ifstream in("/proc/" + std::to_string(engine) + "/stat");
    std::string stat;
    if (!std::getline(in, stat)) return true;
    const auto close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
  };
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!gone() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(gone()) << "the engine outlived its client";
#endif
}

#ifdef VOMP_HAVE_WEBKIT
// A factory whose engine cannot start: the scripted fallback makes its views.
struct Unloadable {
  vomp::platform::ManualScheduler scheduler;
  vomp::platform::ScriptedWebViewFactory fallback;
  std::vector<std::string> told;
  vomp::platform::WebKitWebViewFactory factory;

  explicit Unloadable(const std::string& program)
      : factory(scheduler, [&] {
          vomp::platform::WebKitWebViewFactory::Options o;
          o.fallback = &fallback;
          o.failed = [this](const std::string& why) { told.push_back(why); };
          o.program = program;
          return o;
        }()) {}

  void twoViews() {
    auto a = factory.create(vomp::platform::WebViewSettings{});
    scheduler.advance(100);
    auto b = factory.create(vomp::platform::WebViewSettings{});
    ASSERT_TRUE(a && b);
    a->open("http://127.0.0.1:1/a", {0, 0, 1, 1});
    ASSERT_EQ(fallback.views.size(), 2u);
    EXPECT_EQ(fallback.views[0]->opened, std::vector<std::string>{"http://127.0.0.1:1/a"});
    EXPECT_FALSE(factory.ok());
    EXPECT_FALSE(factory.load());
  }
};
#endif

TEST(WebKitLoad, WithoutItsProgramThePagesComeFromTheFallbackAndWhyIsToldOnce) {
#ifndef VOMP_HAVE_WEBKIT
  GTEST_SKIP() << "built without WebKitGTK";
#else
  Unloadable u("/nonexistent/vomp-webview");
  u.twoViews();
  ASSERT_EQ(u.told.size(), 1u);
  EXPECT_EQ(u.told[0], "vomp-webview not found");
  EXPECT_EQ(u.factory.error(), u.told[0]);
  EXPECT_FALSE(mapped("libwebkit2gtk"));
#endif
}

TEST(WebKitLoad, WithoutADisplayThePagesComeFromTheFallbackAndWhyIsToldOnce) {
#ifndef VOMP_HAVE_WEBKIT
  GTEST_SKIP() << "built without WebKitGTK";
#else
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  Unloadable u("");
  u.twoViews();
  ASSERT_EQ(u.told.size(), 1u);
  EXPECT_EQ(u.told[0], "GTK could not start");
#endif
}

}  // namespace
