// When the WebKit engine comes into the process: not with its factory, only with the first view
// made; and when it cannot come (no module, no display), the views come from the fallback and
// why is told once. Each test runs in a process of its own (as ctest runs them), so what is
// mapped is this test's doing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/ManualScheduler.h"
#include "platform/ScriptedWebView.h"
#include "support/Xvfb.h"

#ifdef VOMP_HAVE_WEBKIT
#include "platform/WebKitWebView.h"
#endif

namespace {

// Whether a library whose file name holds `name` is mapped into this process.
bool mapped(const std::string& name) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find(name) != std::string::npos) return true;
  return false;
}

TEST(WebKitLoad, TheEngineIsMappedOnlyOnceTheFirstViewIsMade) {
#ifndef VOMP_HAVE_WEBKIT
  GTEST_SKIP() << "built without WebKitGTK";
#else
  const std::string xvfbBin = vomp::testing::findProgram("Xvfb");
  if (xvfbBin.empty()) GTEST_SKIP() << "no Xvfb";
  vomp::testing::Xvfb x;
  ASSERT_TRUE(x.start(xvfbBin));
  setenv("DISPLAY", x.display().c_str(), 1);
  vomp::platform::ManualScheduler scheduler;
  vomp::platform::WebKitWebViewFactory factory(scheduler, [] { return 0ul; });
  scheduler.advance(200);  // frames go by with no page
  EXPECT_FALSE(factory.ok());
  EXPECT_FALSE(mapped("libvomp_webkit")) << "the module came with its factory";
  EXPECT_FALSE(mapped("libgtk-3")) << "GTK came with the factory";
  EXPECT_FALSE(mapped("libwebkit2gtk")) << "WebKit came with the factory";

  auto view = factory.create(vomp::platform::WebViewSettings{});
  ASSERT_TRUE(view) << factory.error();
  EXPECT_TRUE(factory.ok());
  EXPECT_TRUE(mapped("libvomp_webkit"));
  EXPECT_TRUE(mapped("libwebkit2gtk"));
  view->dispose();
  view.reset();
  factory.pump();
#endif
}

#ifdef VOMP_HAVE_WEBKIT
// A factory whose engine cannot start: the scripted fallback makes its views.
struct Unloadable {
  vomp::platform::ManualScheduler scheduler;
  vomp::platform::ScriptedWebViewFactory fallback;
  std::vector<std::string> told;
  vomp::platform::WebKitWebViewFactory factory;

  explicit Unloadable(const std::string& module)
      : factory(scheduler, [&] {
          vomp::platform::WebKitWebViewFactory::Options o;
          o.fallback = &fallback;
          o.failed = [this](const std::string& why) { told.push_back(why); };
          o.module = module;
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

TEST(WebKitLoad, WithoutItsModuleThePagesComeFromTheFallbackAndWhyIsToldOnce) {
#ifndef VOMP_HAVE_WEBKIT
  GTEST_SKIP() << "built without WebKitGTK";
#else
  Unloadable u("/nonexistent/libvomp_webkit.so");
  u.twoViews();
  ASSERT_EQ(u.told.size(), 1u);
  EXPECT_EQ(u.told[0], "libvomp_webkit.so not found");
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
