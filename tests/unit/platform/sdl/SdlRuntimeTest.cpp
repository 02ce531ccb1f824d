/*
 * Drives a real SDL runtime on the dummy video driver by pushing synthetic SDL events and checking
 * the signals that come out. The fixture builds the runtime on a manual clock, so idle time passes
 * just when a test advances it, and records lifecycle events for the tests to compare. Derived
 * fixtures change the window scale by overriding the options. Tests skip when SDL video cannot
 * start.
 */
#include "platform/SdlRuntime.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ManualScheduler.h"

namespace vomp::platform {
namespace {

// SDL's dummy video driver: a real window and renderer without a display.
class SdlRuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads this variable when its video part starts, so it has to be set before the runtime
    // is built.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The options come from a virtual call made here and not in a constructor, so a derived
    // fixture's override is in effect.
    rt = std::make_unique<SdlRuntime>(clock.clock(), opts());
    if (!rt->ok()) GTEST_SKIP() << "no SDL video: " << rt->error();
    // Connected after construction, so `events` holds nothing that was sent while the runtime was
    // being built.
    life = rt->lifecycle.connect([this](LifecycleEvent e) { events.push_back(e); });
  }
  virtual SdlRuntime::Options opts() {
    SdlRuntime::Options o;
    o.softwareRenderer = true;
    o.hidden = true;
    // One window unit per point, whatever the dummy display's size.
    o.contentScale = 1;
    return o;
  }
  // SDL copies the event into its queue, and pumping at once delivers it, so handlers have run by
  // the time this returns and a test can check right after.
  void push(SDL_Event e) {
    SDL_PushEvent(&e);
    rt->pumpEvents();
  }
  void key(SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.repeat = repeat;
    push(e);
  }
  void window(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    e.window.windowID = SDL_GetWindowID(rt->window());
    push(e);
  }

  ManualScheduler clock;
  std::unique_ptr<SdlRuntime> rt;
  std::vector<LifecycleEvent> events;
  // Declared last and so destroyed first: the subscription goes before the event list its handler
  // writes to and before the runtime it listens to.
  core::Subscription life;
};

// The zoom the window takes on a display whose usable area is `usable`: at most one window unit
// per point, and small enough for 800 points across either way.
double fitted(const SDL_Rect& usable) {
  // For a usable area of 1024 x 768 this is min(1, 768 / 800) = 0.96. The smaller side decides, so
  // one zoom serves both orientations.
  return std::min(1.0, std::min(usable.w, usable.h) / 800.0);
}

TEST_F(SdlRuntimeTest, PortraitWindowAndPlatformFacts) {
  EXPECT_EQ(rt->stageSize().width, 480);
  EXPECT_EQ(rt->stageSize().height, 800);
  EXPECT_DOUBLE_EQ(rt->contentScale(), 1);
  EXPECT_EQ(rt->platformName(), "LNX");
  EXPECT_FALSE(rt->deviceLocale().empty());
  EXPECT_EQ(rt->orientation(), Orientation::Portrait);
}

TEST_F(SdlRuntimeTest, OrientationLockSwapsTheWindow) {
  std::vector<StageSize> sizes;
  int turns = 0;
  auto a = rt->resized.connect([&](StageSize s) { sizes.push_back(s); });
  auto b = rt->orientationChanged.connect([&](int) { ++turns; });
  rt->setOrientation(Orientation::Landscape);
  // Asking for the orientation already held must send neither signal, hence one turn and one size
  // below.
  rt->setOrientation(Orientation::Landscape);
  EXPECT_EQ(turns, 1);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].width, 800);
  EXPECT_EQ(sizes[0].height, 480);
  rt->setOrientation(Orientation::Portrait);
  EXPECT_EQ(rt->stageSize().width, 480);
}

// Escape and the Android back key each count once, the repeated Escape is dropped, and the letter
// goes to keyDown alone. With the press marked as consumed, no quit is requested.
TEST_F(SdlRuntimeTest, EscapeIsTheBackKeyOtherKeysPassThrough) {
  int backs = 0;
  std::vector<int> keys;
  auto a = rt->backKey.connect([&](bool& consumed) {
    ++backs;
    consumed = true;
  });
  auto b = rt->keyDown.connect([&](int k) { keys.push_back(k); });
  key(SDLK_ESCAPE);
  key(SDLK_AC_BACK);
  key(SDLK_ESCAPE, true);  // held down: once is enough
  key(SDLK_a);
  EXPECT_EQ(backs, 2);
  EXPECT_EQ(keys, std::vector<int>{SDLK_a});
  EXPECT_FALSE(rt->quitRequested());
}

// Six device keys raise the count to 6. The typing keys and Escape must leave it there, and Escape
// still goes to the back signal.
TEST_F(SdlRuntimeTest, TheDevicesOwnKeysAreToldApartFromTypingKeys) {
  int deviceKeys = 0, backs = 0;
  auto a = rt->deviceKey.connect([&] { ++deviceKeys; });
  auto b = rt->backKey.connect([&](bool&) { ++backs; });
  for (SDL_Keycode k :
       {SDLK_MENU, SDLK_AC_SEARCH, SDLK_AC_HOME, SDLK_VOLUMEUP, SDLK_VOLUMEDOWN, SDLK_AUDIOMUTE})
    key(k);
  EXPECT_EQ(deviceKeys, 6);
  for (SDL_Keycode k : {SDLK_a, SDLK_SPACE, SDLK_RETURN, SDLK_LSHIFT, SDLK_TAB}) key(k);
  key(SDLK_ESCAPE);
  EXPECT_EQ(deviceKeys, 6);
  EXPECT_EQ(backs, 1);
}

TEST_F(SdlRuntimeTest, FocusAndAppEventsBecomeLifecycle) {
  window(SDL_WINDOWEVENT_FOCUS_LOST);
  window(SDL_WINDOWEVENT_MINIMIZED);  // already inactive
  window(SDL_WINDOWEVENT_FOCUS_GAINED);
  // The runtime is active again at this point, and going to the background gives Suspend alone,
  // with no Deactivate before it.
  SDL_Event bg{};
  bg.type = SDL_APP_DIDENTERBACKGROUND;
  push(bg);
  EXPECT_EQ(events,
            (std::vector<LifecycleEvent>{LifecycleEvent::Deactivate, LifecycleEvent::Activate,
                                         LifecycleEvent::Suspend}));
}

TEST_F(SdlRuntimeTest, UserIdleAfterTheThresholdAndPresentOnInput) {
  // The threshold is in seconds while the clock advances in milliseconds: nothing is sent at
  // 19000, and UserIdle comes at 20000.
  rt->setUserIdleThreshold(20);
  clock.advance(19000);
  rt->pumpEvents();
  EXPECT_TRUE(events.empty());
  clock.advance(1000);
  rt->pumpEvents();
  // A second pump with the user still idle must not send UserIdle again.
  rt->pumpEvents();
  EXPECT_EQ(events, std::vector<LifecycleEvent>{LifecycleEvent::UserIdle});
  key(SDLK_b);
  EXPECT_EQ(events.back(), LifecycleEvent::UserPresent);
  clock.advance(19000);
  rt->pumpEvents();
  EXPECT_EQ(events.size(), 2u);  // the count starts again at the last input
}

TEST_F(SdlRuntimeTest, MouseBecomesPointerInStagePoints) {
  std::vector<PointerEvent> got;
  auto s = rt->pointer.connect([&](const PointerEvent& p) { got.push_back(p); });
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 10;
  e.motion.y = 20;
  push(e);
  // SDL_Event is a union, so the event is cleared before each reuse; otherwise the motion's fields
  // would show through in the button's.
  e = SDL_Event{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 30;
  e.button.y = 40;
  push(e);
  e = SDL_Event{};
  // The motion's own button state stays 0, as in the first event, so Move instead of Hover can
  // come only from the runtime remembering the press.
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 35;
  e.motion.y = 45;
  push(e);
  e = SDL_Event{};
  e.type = SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 35;
  e.button.y = 45;
  push(e);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].phase, PointerEvent::Phase::Hover);
  EXPECT_EQ(got[1].phase, PointerEvent::Phase::Down);
  EXPECT_DOUBLE_EQ(got[1].x, 30);
  EXPECT_EQ(got[2].phase, PointerEvent::Phase::Move);
  EXPECT_EQ(got[3].phase, PointerEvent::Phase::Up);
}

TEST_F(SdlRuntimeTest, TypedTextAndWheelReachTheirSignals) {
  std::vector<std::string> typed;
  auto t = rt->textInput.connect([&](const std::string& s) { typed.push_back(s); });
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // The event holds its text in a fixed array, so the copy is bounded by that array's size. The
  // two Cyrillic letters check that UTF-8 passes through whole.
  std::snprintf(e.text.text, sizeof e.text.text, "%s", "Жё");
  push(e);
  EXPECT_EQ(typed, (std::vector<std::string>{"Жё"}));

  double dy = 0;
  auto w = rt->wheel.connect([&](double, double, double, double down) { dy = down; });
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 1;  // away from the user: scroll up
  push(wheel);
  // The sign turns over on the way: SDL counts scrolling up as positive, while the signal's last
  // argument grows downwards.
  EXPECT_DOUBLE_EQ(dy, -1);
}

TEST_F(SdlRuntimeTest, WindowCloseExitsAndQuits) {
  int quits = 0;
  rt->onQuit = [&] { ++quits; };
  SDL_Event e{};
  e.type = SDL_QUIT;
  push(e);
  EXPECT_EQ(events, std::vector<LifecycleEvent>{LifecycleEvent::Exiting});
  EXPECT_TRUE(rt->quitRequested());
  // Quitting again after the close event must not run the handler a second time.
  rt->quit();
  EXPECT_EQ(quits, 1);
}

class SdlRuntimeFittedTest : public SdlRuntimeTest {
  SdlRuntime::Options opts() override {
    auto o = SdlRuntimeTest::opts();
    // Zero leaves the scale to the runtime, which then fits the window to the display.
    o.contentScale = 0;
    return o;
  }
};

TEST_F(SdlRuntimeFittedTest, TheWindowFitsTheUsableAreaWithItsAspectKept) {
  // The dummy display is 1024 x 768: a 480 x 800 window would not fit.
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  // Without this the full-size window would fit in height, and the test would prove nothing about
  // shrinking.
  ASSERT_LT(usable.h, 800);
  for (const Orientation o : {Orientation::Portrait, Orientation::Landscape}) {
    rt->setOrientation(o);
    int w = 0, h = 0;
    SDL_GetWindowSize(rt->window(), &w, &h);
    const bool portrait = o == Orientation::Portrait;
    EXPECT_LE(w, usable.w);
    EXPECT_LE(h, usable.h);
    // The long side is checked exactly: with a usable height of 768 the zoom is 0.96 and the side
    // is 800 x 0.96 = 768.
    EXPECT_EQ(portrait ? h : w, static_cast<int>(std::lround(800 * fitted(usable))));
    // Window sides are whole units, so the ratio is slightly off: 480 x 0.96 = 460.8 becomes 460
    // or 461, and 461 / 768 is 0.6003 against 0.6.
    EXPECT_NEAR(static_cast<double>(portrait ? w : h) / (portrait ? h : w), 480.0 / 800, 0.003);
    // The stage keeps its points; only the window's pixels per point shrink.
    EXPECT_EQ(rt->stageSize().width, portrait ? 480 : 800);
    EXPECT_EQ(rt->stageSize().height, portrait ? 800 : 480);
  }
}

// Covers refusals alone, so running the test opens no browser. "http:/x" has a web scheme but
// lacks the second slash and is refused too.
TEST_F(SdlRuntimeTest, OnlyWebAddressesGoToTheBrowser) {
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b", "", "http:/x",
                          "/usr/bin/xterm", "smb://host/share"})
    EXPECT_FALSE(rt->openURL(bad)) << bad;
}

class SdlRuntimeScaledTest : public SdlRuntimeTest {
  SdlRuntime::Options opts() override {
    auto o = SdlRuntimeTest::opts();
    o.contentScale = 2;
    return o;
  }
};

TEST_F(SdlRuntimeScaledTest, ScaleSettingKeepsTheStageInPoints) {
  EXPECT_DOUBLE_EQ(rt->contentScale(), 2);
  EXPECT_EQ(rt->stageSize().width, 480);
  EXPECT_EQ(rt->stageSize().height, 800);
  int w = 0, h = 0;
  // The renderer's size is in pixels, not points: 480 points at scale 2 give 960.
  SDL_GetRendererOutputSize(rt->renderer(), &w, &h);
  EXPECT_EQ(w, 960);
}

}  // namespace
}  // namespace vomp::platform
