// The desktop window on a screen lower than the phone's 800 points, under an X server of its own,
// read off the X screen itself: the whole window, its bottom row included, is on the screen, with
// the phone's aspect, in both orientations; the stage keeps its points.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/ManualScheduler.h"
#include "platform/SdlRuntime.h"
#include "support/Pixels.h"
#include "support/Xvfb.h"

#ifdef VOMP_HAVE_X11
#include "support/XScreen.h"
#endif

namespace {

TEST(WindowFit, AWindowOnALowScreenIsScaledDownWhole) {
#ifndef VOMP_HAVE_X11
  GTEST_SKIP() << "built without Xlib";
#else
  const std::string xvfbBin = vomp::testing::findProgram("Xvfb");
  if (xvfbBin.empty()) GTEST_SKIP() << "no Xvfb";
  vomp::testing::Xvfb x;
  // A laptop's screen: 768 pixels high, less than the 800 points of the phone's portrait stage.
  ASSERT_TRUE(x.start(xvfbBin, "1366x768x24"));
  setenv("DISPLAY", x.display().c_str(), 1);
  unsetenv("SDL_VIDEODRIVER");
  vomp::platform::ManualScheduler scheduler;
  vomp::platform::SdlRuntime::Options o;
  o.softwareRenderer = true;
  vomp::platform::SdlRuntime runtime(scheduler.clock(), o);
  ASSERT_TRUE(runtime.ok()) << runtime.error();
  vomp::testing::XScreen screen(x.display());
  ASSERT_TRUE(screen.ok());
  using vomp::testing::near;

  for (const auto orientation :
       {vomp::platform::Orientation::Portrait, vomp::platform::Orientation::Landscape}) {
    const bool portrait = orientation == vomp::platform::Orientation::Portrait;
    SCOPED_TRACE(portrait ? "portrait" : "landscape");
    runtime.setOrientation(orientation);
    EXPECT_EQ(runtime.stageSize().width, portrait ? 480 : 800);
    EXPECT_EQ(runtime.stageSize().height, portrait ? 800 : 480);
    int w = 0, h = 0, wx = 0, wy = 0;
    // The frame: red, with a green last row, as the stage's bottom edge.
    auto draw = [&] {
      runtime.pumpEvents();
      SDL_GetWindowSize(runtime.window(), &w, &h);
      SDL_GetWindowPosition(runtime.window(), &wx, &wy);
      SDL_Renderer* r = runtime.renderer();
      SDL_SetRenderDrawColor(r, 0xC8, 0, 0, 255);
      SDL_RenderClear(r);
      SDL_SetRenderDrawColor(r, 0, 0xC8, 0, 255);
      const SDL_Rect bottom{0, h - 2, w, 2};
      SDL_RenderFillRect(r, &bottom);
      SDL_RenderPresent(r);
    };
    bool seen = false;
    for (int i = 0; i < 200 && !seen; ++i) {
      draw();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      seen = near(screen.pixel(wx + w / 2, wy + h - 1), 0x00C800, 8) &&
             near(screen.pixel(wx + w / 2, wy + h / 2), 0xC80000, 8);
    }
    EXPECT_TRUE(seen) << "the window's bottom row is not on the screen: " << w << "x" << h << " at "
                      << wx << "," << wy;
    EXPECT_GE(wx, 0);
    EXPECT_GE(wy, 0);
    EXPECT_LE(wx + w, 1366);
    EXPECT_LE(wy + h, 768);
    // Scaled down, not cut: the phone's aspect, one zoom in both orientations.
    EXPECT_EQ(portrait ? h : w, 768);
    EXPECT_NEAR(static_cast<double>(std::min(w, h)) / std::max(w, h), 480.0 / 800, 0.003);
  }
#endif
}

}  // namespace

namespace {

// Under a window manager the frame and title bar fit on the screen too.
TEST(WindowFit, UnderAWindowManagerTheFrameFitsToo) {
#ifndef VOMP_HAVE_X11
  GTEST_SKIP() << "built without Xlib";
#else
  const std::string xvfbBin = vomp::testing::findProgram("Xvfb");
  const std::string wm = vomp::testing::findProgram("openbox");
  if (xvfbBin.empty() || wm.empty()) GTEST_SKIP() << "no Xvfb or no openbox";
  vomp::testing::Xvfb x;
  ASSERT_TRUE(x.start(xvfbBin, "1366x768x24"));
  setenv("DISPLAY", x.display().c_str(), 1);
  unsetenv("SDL_VIDEODRIVER");
  ASSERT_TRUE(x.startWindowManager(wm));
  vomp::testing::XScreen screen(x.display());
  ASSERT_TRUE(screen.ok());
  vomp::platform::ManualScheduler scheduler;
  vomp::platform::SdlRuntime::Options o;
  o.softwareRenderer = true;
  vomp::platform::SdlRuntime runtime(scheduler.clock(), o);
  ASSERT_TRUE(runtime.ok()) << runtime.error();
  // The stage keeps its points; what lies over the window in its pixels hears of the new ones.
  int stageResizes = 0;
  vomp::platform::StageSize pixels;
  auto resized = runtime.resized.connect([&](vomp::platform::StageSize) { ++stageResizes; });
  auto nativeResized =
      runtime.nativeResized.connect([&](vomp::platform::StageSize s) { pixels = s; });
  int top = 0, left = 0, bottom = 0, right = 0, w = 0, h = 0, cx = 0, cy = 0;
  for (int i = 0; i < 100; ++i) {
    runtime.pumpEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(SDL_GetWindowBordersSize(runtime.window(), &top, &left, &bottom, &right), 0);
  ASSERT_GT(top, 0) << "no title bar";
  SDL_GetWindowSize(runtime.window(), &w, &h);
  ASSERT_TRUE(screen.origin(runtime.x11Window(), cx, cy));
  EXPECT_GE(cy - top, 0);
  EXPECT_LE(cy + h + bottom, 768);
  EXPECT_EQ(h + top + bottom, 768) << "scaled down just enough for the frame";
  EXPECT_NEAR(static_cast<double>(w) / h, 480.0 / 800, 0.003);
  EXPECT_EQ(runtime.stageSize().height, 800);
  EXPECT_EQ(stageResizes, 0);
  EXPECT_EQ(pixels.width, w);
  EXPECT_EQ(pixels.height, h);
  EXPECT_EQ(runtime.nativeSize().height, h);
#endif
}

}  // namespace
