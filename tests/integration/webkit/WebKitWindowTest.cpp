// The WebKit page window over the client's own SDL window under an X server of its own, read off
// the X screen itself: the page lies over the client area below the header, follows the window
// when it moves, and steps aside while the client shows a note, so that the note can be seen.
// GTK keeps the first X display of its process: each test here runs in a process of its own, as
// ctest runs them.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "integration/http_amf/FakeServer.h"
#include "platform/ManualScheduler.h"
#include "platform/SdlRuntime.h"
#include "support/Pixels.h"
#include "support/Xvfb.h"

#if defined(VOMP_HAVE_WEBKIT) && defined(VOMP_HAVE_X11)
#include "platform/WebKitWebView.h"
#include "support/EngineProcesses.h"
#include "support/XScreen.h"
#endif

namespace {

#if defined(VOMP_HAVE_WEBKIT) && defined(VOMP_HAVE_X11)
using vomp::testing::near;

constexpr std::uint32_t kClient = 0xC80000;  // what the client window shows
constexpr std::uint32_t kPage = 0xF3F4F7;    // the fake server's page background
constexpr int kHeader = 50;

struct Scene {
  vomp::platform::SdlRuntime& runtime;
  vomp::platform::WebKitWebViewFactory& factory;
  // One turn of the client's loop: its window drawn again, the page engine run.
  void frame() {
    runtime.pumpEvents();
    SDL_SetRenderDrawColor(runtime.renderer(), 0xC8, 0, 0, 255);
    SDL_RenderClear(runtime.renderer());
    SDL_RenderPresent(runtime.renderer());
    factory.pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  bool until(const std::function<bool()>& done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      frame();
      if (done()) return true;
    }
    return done();
  }
};
#endif

TEST(WebKitWindow, ThePageCoversTheClientAreaBelowTheHeaderFollowsTheWindowAndStepsAsideForNotes) {
#if !defined(VOMP_HAVE_WEBKIT) || !defined(VOMP_HAVE_X11)
  GTEST_SKIP() << "built without WebKitGTK or Xlib";
#else
  const std::string xvfbBin = vomp::testing::findProgram("Xvfb");
  if (xvfbBin.empty()) GTEST_SKIP() << "no Xvfb";
  vomp::test::FakeServer server;
  ASSERT_TRUE(server.ok()) << server.error();
  vomp::testing::Xvfb x;
  ASSERT_TRUE(x.start(xvfbBin));
  setenv("DISPLAY", x.display().c_str(), 1);
  unsetenv("SDL_VIDEODRIVER");
  vomp::platform::ManualScheduler scheduler;
  vomp::platform::SdlRuntime::Options o;
  o.softwareRenderer = true;
  o.contentScale = 1;
  vomp::platform::SdlRuntime runtime(scheduler.clock(), o);
  ASSERT_TRUE(runtime.ok()) << runtime.error();
  ASSERT_NE(runtime.x11Window(), 0ul);
  vomp::platform::WebKitWebViewFactory factory(scheduler, [&] { return runtime.x11Window(); });
  ASSERT_TRUE(factory.load()) << factory.error();
  bool note = false;
  factory.setCoveredWhile([&] { return note; });
  vomp::testing::XScreen screen(x.display());
  ASSERT_TRUE(screen.ok());
  Scene scene{runtime, factory};

  auto view = factory.create(vomp::platform::WebViewSettings{});
  ASSERT_TRUE(view);
  bool finished = false;
  auto sub = view->pageFinished.connect([&](const std::string&) { finished = true; });
  const auto size = runtime.nativeSize();
  view->open(server.url("/pellix/help"), {0, kHeader, size.width, size.height - kHeader});

  int wx = 0, wy = 0;
  SDL_GetWindowPosition(runtime.window(), &wx, &wy);
  // Points of the client area: in the header, just below it, the middle, the bottom corner.
  auto at = [&](int px, int py) { return screen.pixel(wx + px, wy + py); };
  auto pageShown = [&] {
    return near(at(size.width / 2, size.height / 2), kPage, 6) &&
           near(at(4, kHeader + 2), kPage, 6) &&
           near(at(size.width - 4, size.height - 4), kPage, 6) &&
           near(at(size.width / 2, kHeader - 4), kClient, 6);
  };
  ASSERT_TRUE(scene.until([&] { return finished && pageShown(); }, 60000))
      << std::hex << at(size.width / 2, size.height / 2) << " " << at(size.width / 2, 10);
  // Nothing of the page outside the window.
  EXPECT_FALSE(near(screen.pixel(wx + size.width + 4, wy + size.height / 2), kPage, 6));
  EXPECT_FALSE(near(screen.pixel(wx + size.width / 2, wy + size.height + 4), kPage, 6));

  // The window moves: the page goes with it.
  SDL_SetWindowPosition(runtime.window(), wx + 90, wy + 60);
  ASSERT_TRUE(scene.until(
      [&] {
        int nx = 0, ny = 0;
        SDL_GetWindowPosition(runtime.window(), &nx, &ny);
        return nx == wx + 90 && ny == wy + 60;
      },
      5000));
  wx += 90;
  wy += 60;
  EXPECT_TRUE(scene.until(pageShown, 5000)) << std::hex << at(size.width / 2, size.height / 2);

  // A note is up: the client's window is seen where the page was, until the note is answered.
  note = true;
  EXPECT_TRUE(
      scene.until([&] { return near(at(size.width / 2, size.height / 2), kClient, 6); }, 5000));
  note = false;
  EXPECT_TRUE(scene.until(pageShown, 5000));
  EXPECT_TRUE(finished);
  view->dispose();
  view.reset();
  factory.pump();
#endif
}

}  // namespace

namespace {

// At exit the display (and the screens on it) may outlive the web view factory: a view dropped
// after its factory is gone closes quietly.
TEST(WebKitWindow, AViewMayOutliveItsFactory) {
#if !defined(VOMP_HAVE_WEBKIT) || !defined(VOMP_HAVE_X11)
  GTEST_SKIP() << "built without WebKitGTK or Xlib";
#else
  const std::string xvfbBin = vomp::testing::findProgram("Xvfb");
  if (xvfbBin.empty()) GTEST_SKIP() << "no Xvfb";
  vomp::test::FakeServer server;
  ASSERT_TRUE(server.ok()) << server.error();
  vomp::testing::Xvfb x;
  ASSERT_TRUE(x.start(xvfbBin));
  setenv("DISPLAY", x.display().c_str(), 1);
  vomp::platform::ManualScheduler scheduler;
  auto factory =
      std::make_unique<vomp::platform::WebKitWebViewFactory>(scheduler, [] { return 0ul; });
  ASSERT_TRUE(factory->load()) << factory->error();
  factory->setCoveredWhile([] { return false; });
  auto view = factory->create(vomp::platform::WebViewSettings{});
  ASSERT_TRUE(view);
  bool finished = false;
  auto sub = view->pageFinished.connect([&](const std::string&) { finished = true; });
  view->open(server.url("/pellix/help"), {0, 50, 480, 750});
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!finished && std::chrono::steady_clock::now() < end) {
    factory->pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(finished);
  factory.reset();
  view->place({0, 0, 480, 800});
  view->dispose();
  view.reset();
  SUCCEED();
#endif
}

}  // namespace

namespace {

// Under a window manager the client's window has a frame and a title bar: the page lies inside the
// client area below the header, never over the title bar.
TEST(WebKitWindow, UnderAWindowManagerThePageStaysInTheClientArea) {
#if !defined(VOMP_HAVE_WEBKIT) || !defined(VOMP_HAVE_X11)
  GTEST_SKIP() << "built without WebKitGTK or Xlib";
#else
  const std::string xvfbBin = vomp::testing::findProgram("Xvfb");
  const std::string wm = vomp::testing::findProgram("openbox");
  if (xvfbBin.empty() || wm.empty()) GTEST_SKIP() << "no Xvfb or no openbox";
  vomp::test::FakeServer server;
  ASSERT_TRUE(server.ok()) << server.error();
  vomp::testing::Xvfb x;
  ASSERT_TRUE(x.start(xvfbBin));
  setenv("DISPLAY", x.display().c_str(), 1);
  unsetenv("SDL_VIDEODRIVER");
  ASSERT_TRUE(x.startWindowManager(wm));
  vomp::testing::XScreen screen(x.display());
  ASSERT_TRUE(screen.ok());
  vomp::platform::ManualScheduler scheduler;
  vomp::platform::SdlRuntime::Options o;
  o.softwareRenderer = true;
  o.contentScale = 1;
  vomp::platform::SdlRuntime runtime(scheduler.clock(), o);
  ASSERT_TRUE(runtime.ok()) << runtime.error();
  vomp::platform::WebKitWebViewFactory factory(scheduler, [&] { return runtime.x11Window(); });
  ASSERT_TRUE(factory.load()) << factory.error();
  Scene scene{runtime, factory};
  // Framed: the client area lies below the title bar.
  int cx = 0, cy = 0;
  ASSERT_TRUE(scene.until(
      [&] {
        int top = 0;
        SDL_GetWindowBordersSize(runtime.window(), &top, nullptr, nullptr, nullptr);
        return top > 0 && screen.origin(runtime.x11Window(), cx, cy);
      },
      5000))
      << "the window manager put no frame around the window";

  auto view = factory.create(vomp::platform::WebViewSettings{});
  ASSERT_TRUE(view);
  bool finished = false;
  auto sub = view->pageFinished.connect([&](const std::string&) { finished = true; });
  const auto size = runtime.nativeSize();
  view->open(server.url("/pellix/help"), {0, kHeader, size.width, size.height - kHeader});
  auto at = [&](int px, int py) { return screen.pixel(cx + px, cy + py); };
  auto inPlace = [&] {
    screen.origin(runtime.x11Window(), cx, cy);
    return near(at(size.width / 2, kHeader + 2), kPage, 6) &&
           near(at(size.width / 2, size.height - 3), kPage, 6) &&
           near(at(size.width / 2, kHeader - 4), kClient, 6) &&
           !near(screen.pixel(cx + size.width / 2, cy - 4), kPage, 6);
  };
  EXPECT_TRUE(scene.until([&] { return finished && inPlace(); }, 60000))
      << std::hex << at(size.width / 2, kHeader + 2) << " " << at(size.width / 2, kHeader - 4)
      << " " << screen.pixel(cx + size.width / 2, cy - 4);
  view->dispose();
  view.reset();
  factory.pump();
#endif
}

}  // namespace

namespace {

// A window with a scale of its own is not fitted to the screen: framed on a screen too low for
// it, it reaches below the screen, and so does a page over its whole client area. Shown again
// after a note, the window manager would put such a page where it fits, over the title bar; the
// page goes back over the client area all the same.
TEST(WebKitWindow, UnderAWindowManagerAPageShownAgainAfterANoteIsBackOverTheClientArea) {
#if !defined(VOMP_HAVE_WEBKIT) || !defined(VOMP_HAVE_X11)
  GTEST_SKIP() << "built without WebKitGTK or Xlib";
#else
  const std::string xvfbBin = vomp::testing::findProgram("Xvfb");
  const std::string wm = vomp::testing::findProgram("openbox");
  if (xvfbBin.empty() || wm.empty()) GTEST_SKIP() << "no Xvfb or no openbox";
  vomp::test::FakeServer server;
  ASSERT_TRUE(server.ok()) << server.error();
  vomp::testing::Xvfb x;
  ASSERT_TRUE(x.start(xvfbBin, "1280x800x24"));
  setenv("DISPLAY", x.display().c_str(), 1);
  unsetenv("SDL_VIDEODRIVER");
  ASSERT_TRUE(x.startWindowManager(wm));
  vomp::testing::XScreen screen(x.display());
  ASSERT_TRUE(screen.ok());
  vomp::platform::ManualScheduler scheduler;
  vomp::platform::SdlRuntime::Options o;
  o.softwareRenderer = true;
  o.contentScale = 1;
  vomp::platform::SdlRuntime runtime(scheduler.clock(), o);
  ASSERT_TRUE(runtime.ok()) << runtime.error();
  vomp::platform::WebKitWebViewFactory factory(scheduler, [&] { return runtime.x11Window(); });
  ASSERT_TRUE(factory.load()) << factory.error();
  bool note = false;
  factory.setCoveredWhile([&] { return note; });
  Scene scene{runtime, factory};
  ASSERT_TRUE(scene.until(
      [&] {
        int top = 0;
        SDL_GetWindowBordersSize(runtime.window(), &top, nullptr, nullptr, nullptr);
        return top > 0;
      },
      5000))
      << "the window manager put no frame around the window";

  auto view = factory.create(vomp::platform::WebViewSettings{});
  ASSERT_TRUE(view);
  bool finished = false;
  auto sub = view->pageFinished.connect([&](const std::string&) { finished = true; });
  const auto size = runtime.nativeSize();
  view->open(server.url("/pellix/help"), {0, 0, size.width, size.height});
  using Area = vomp::testing::XScreen::Area;
  Area page, client;
  // The page's X window and the client area, as the X server has them now.
  auto pageShown = [&] {
    if (!screen.area(runtime.x11Window(), client)) return false;
    const auto pages = screen.managedWindows(vomp::testing::engineProcesses(), runtime.x11Window());
    return pages.size() == 1 && screen.area(pages[0], page);
  };
  auto overClient = [&] {
    return pageShown() && page.x == client.x && page.y == client.y && page.width == client.width &&
           page.height == client.height;
  };
  // Kept there for a while: not only on its way elsewhere.
  auto settled = [&] {
    if (!scene.until(overClient, 5000)) return false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < end) {
      scene.frame();
      if (!overClient()) return false;
    }
    return true;
  };
  auto where = [&] {
    return std::to_string(page.width) + "x" + std::to_string(page.height) + "+" +
           std::to_string(page.x) + "+" + std::to_string(page.y) + " over " +
           std::to_string(client.width) + "x" + std::to_string(client.height) + "+" +
           std::to_string(client.x) + "+" + std::to_string(client.y);
  };
  ASSERT_TRUE(scene.until([&] { return finished; }, 60000));
  EXPECT_TRUE(settled()) << where();
  // The case this is about: the client area reaches below the screen.
  EXPECT_GT(client.y + client.height, 800);

  note = true;
  EXPECT_TRUE(scene.until([&] { return !pageShown(); }, 5000)) << "the page did not step aside";
  note = false;
  EXPECT_TRUE(settled()) << where();
  view->dispose();
  view.reset();
  factory.pump();
#endif
}

}  // namespace
