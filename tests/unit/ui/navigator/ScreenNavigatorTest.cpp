/*
 * Drives a ScreenNavigator through pushing, popping, event wiring and the back key, and checks
 * which screen is on the stage and which ones have been disposed. The fixture registers one shared
 * root screen and two that a factory makes anew for each push; the screens write what happens to
 * them into a common log. Registration comes before the root is set, because the root is looked up
 * by its id and shown at once. A last test lays out a PanelScreen inside a navigator of its own.
 */
#include "ui/ScreenNavigator.h"

#include <gtest/gtest.h>

#include "platform/HeadlessRuntime.h"
#include "ui/Button.h"
#include "ui/PanelScreen.h"
#include "ui/UiEvents.h"
#include "unit/ui/support/UiHarness.h"

namespace vomp::ui {
namespace {

// A screen that records what the navigator did to it.
class ProbeScreen : public Screen {
 public:
  static std::shared_ptr<ProbeScreen> make(std::vector<std::string>* log) {
    auto s = std::shared_ptr<ProbeScreen>(new ProbeScreen());
    s->log_ = log;
    return s;
  }
  // Notes whether the screen is on stage at the moment of the call, so the log proves the order of
  // setting properties and showing.
  void setScreenProperty(const std::string& name, const core::Value& value) override {
    Screen::setScreenProperty(name, value);
    // Properties arrive before the screen is on the display.
    if (log_) log_->push_back("prop " + name + (onStage() ? " on stage" : " off stage"));
  }
  // Logs after the base class has run, so the entry also shows that the screen still knows its id
  // by then.
  void dispose() override {
    Screen::dispose();
    if (log_) log_->push_back("dispose " + screenID());
  }

 private:
  std::vector<std::string>* log_ = nullptr;
};

struct NavigatorFixture : ::testing::Test {
  // Outlives the screens, which write to it when they are disposed.
  std::vector<std::string> log;
  testing::UiHarness h;
  ScreenNavigatorPtr nav = ScreenNavigator::create();
  std::shared_ptr<ProbeScreen> lobby = ProbeScreen::make(&log);
  // Weak pointers, so that keeping track of the screens does not keep them alive; an expired one
  // proves that the navigator let go.
  std::vector<std::weak_ptr<Screen>> made;

  // Covers both kinds of item: fromInstance hands out the same lobby again and again, fromFactory
  // calls its function for each push. Only lang_view carries properties of its own.
  void SetUp() override {
    h.root->addChild(nav);
    nav->addScreen("main_view", ScreenNavigatorItem::fromInstance(lobby));
    auto help = ScreenNavigatorItem::fromFactory([this] {
      auto s = ProbeScreen::make(&log);
      made.push_back(s);
      return s;
    });
    nav->addScreen("help_view", help);
    auto lang = ScreenNavigatorItem::fromFactory(
        [this] {
          auto s = ProbeScreen::make(&log);
          made.push_back(s);
          return s;
        },
        core::Value::object({{"ldata", core::Value::object({{"back", true}})}}));
    nav->addScreen("lang_view", lang);
    // Maps an event type to the id of the screen to push when the root screen sends it.
    nav->getScreen("main_view")->pushEvents["showHelp"] = "help_view";
    nav->setRootScreenID("main_view");
    h.layout();
  }
};

TEST_F(NavigatorFixture, RootIsShownAtOnceAndFillsTheNavigator) {
  EXPECT_EQ(nav->activeScreenID(), "main_view");
  EXPECT_EQ(nav->activeScreen(), lobby);
  EXPECT_TRUE(lobby->onStage());
  EXPECT_DOUBLE_EQ(lobby->actualWidth(), 480);
  EXPECT_DOUBLE_EQ(lobby->actualHeight(), 800);
}

// Properties registered with the item arrive first and those given with the push follow, both
// before the screen reaches the stage.
TEST_F(NavigatorFixture, PushSetsPropertiesBeforeTheScreenIsShown) {
  auto s = nav->pushScreen("lang_view", core::Value::object({{"extra", 1}}));
  ASSERT_TRUE(s);
  EXPECT_EQ(log, (std::vector<std::string>{"prop ldata off stage", "prop extra off stage"}));
  EXPECT_TRUE(core::truthy(s->properties().get("ldata").get("back")));
  EXPECT_EQ(nav->stackIDs(), (std::vector<std::string>{"main_view", "lang_view"}));
  // The screen underneath stays alive but leaves the display.
  EXPECT_FALSE(lobby->onStage());
  EXPECT_TRUE(s->onStage());
}

TEST_F(NavigatorFixture, PerPushScreensAreNewEachTimeAndDisposedOnPop) {
  auto first = nav->pushScreen("help_view");
  std::weak_ptr<Screen> weakFirst = first;
  // Drops the test's own reference, which would otherwise keep the screen alive after the pop.
  first.reset();
  ASSERT_TRUE(nav->popScreen());
  EXPECT_TRUE(weakFirst.expired());
  EXPECT_EQ(log.back(), "dispose help_view");
  auto second = nav->pushScreen("help_view");
  EXPECT_EQ(made.size(), 2u);
  EXPECT_EQ(nav->activeScreen(), second);
  EXPECT_TRUE(lobby->onStage() == false);
}

// The same complete event pops a pushed screen but leaves the root in place, since the stack must
// not become empty.
TEST_F(NavigatorFixture, CompleteEventPopsAndRootStays) {
  auto help = nav->pushScreen("help_view");
  help->dispatchComplete();
  EXPECT_EQ(nav->activeScreenID(), "main_view");
  EXPECT_TRUE(lobby->onStage());
  // The root never pops, and a single-instance screen is not disposed.
  lobby->dispatchComplete();
  EXPECT_EQ(nav->stackSize(), 1u);
  EXPECT_FALSE(lobby->isDisposed());
}

TEST_F(NavigatorFixture, PopToRootDisposesEveryPerPushScreen) {
  nav->pushScreen("lang_view");
  nav->pushScreen("help_view");
  ASSERT_EQ(nav->stackSize(), 3u);
  nav->popToRootScreen();
  EXPECT_EQ(nav->stackIDs(), (std::vector<std::string>{"main_view"}));
  for (auto& w : made) EXPECT_TRUE(w.expired());
  int disposed = 0;
  // The rfind call is true only if the entry starts with the word, and it adds 0 or 1. The filter
  // is needed because the log also holds the property that lang_view received.
  for (auto& l : log) disposed += l.rfind("dispose", 0) == 0;
  EXPECT_EQ(disposed, 2);
  EXPECT_TRUE(lobby->onStage());
}

TEST_F(NavigatorFixture, ScreenEventsPushAndRunFunctionsOnlyWhileOnTop) {
  int ran = 0;
  // Added after registration but before the push, so the item is still open to changes until its
  // screen is shown.
  nav->getScreen("help_view")->functionEvents["ping"] = [&](display::Event&) { ++ran; };
  // A bubbling event from deep inside the root screen pushes the help screen.
  auto inner = Screen::create();
  lobby->addChild(inner);
  // The event has to bubble, because it starts at a child and the navigator's mapping belongs to
  // the screen above it.
  inner->dispatchEventWith("showHelp", true);
  EXPECT_EQ(nav->activeScreenID(), "help_view");
  nav->activeScreen()->dispatchEventWith("ping");
  EXPECT_EQ(ran, 1);
  // The lobby, now under the help screen, no longer pushes.
  lobby->dispatchEventWith("showHelp");
  EXPECT_EQ(nav->stackSize(), 2u);
}

// No mapping exists for this type, so the event passes the navigator and reaches a listener on the
// root.
TEST_F(NavigatorFixture, EventsBubbleOnThroughTheNavigator) {
  std::string heard;
  h.root->addEventListener("show_settings", [&](display::Event& e) { heard = e.type(); });
  lobby->dispatchEventWith("show_settings", true);
  EXPECT_EQ(heard, "show_settings");
}

// An unknown id gives null and leaves the stack as it was, so the root stays active.
TEST_F(NavigatorFixture, UnknownIdPushesNothing) {
  EXPECT_EQ(nav->pushScreen("nope"), nullptr);
  EXPECT_EQ(nav->stackSize(), 1u);
}

// fireBackKey returns whether the key was used. The root without a handler gives false, help uses
// the key to complete and is popped, and the root with a handler uses it without leaving the
// stack.
TEST_F(NavigatorFixture, BackKeyIsConsumedOnlyByAScreenWithAHandler) {
  platform::HeadlessRuntime runtime;
  auto sub = nav->bindBackKey(runtime);
  // No handler on the root: the key falls through to the platform.
  EXPECT_FALSE(runtime.fireBackKey());
  auto help = nav->pushScreen("help_view");
  help->setBackButtonHandler([help] { help->dispatchComplete(); });
  EXPECT_TRUE(runtime.fireBackKey());
  EXPECT_EQ(nav->activeScreenID(), "main_view");
  int backs = 0;
  lobby->setBackButtonHandler([&] { ++backs; });
  EXPECT_TRUE(runtime.fireBackKey());
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(nav->stackSize(), 1u);
}

// The body takes what the header leaves of the 800, and all of it once the header's height is set
// to 0.
TEST(PanelScreenTest, HeaderOnTopAndBodyBelowAndHeightZeroCollapses) {
  testing::UiHarness h;
  auto nav = ScreenNavigator::create();
  h.root->addChild(nav);
  auto panel = PanelScreen::create();
  auto back = Button::create("back");
  back->setSize(60, 30);
  panel->header()->setLeftItems({back});
  panel->header()->setTitle("Help");
  nav->addScreen("help", ScreenNavigatorItem::fromInstance(panel));
  nav->setRootScreenID("help");
  h.layout();
  // Read from the panel and not written as a number, because it depends on the header's content;
  // it only has to exceed the button's 30.
  const double hh = panel->header()->actualHeight();
  EXPECT_GT(hh, 30);
  EXPECT_DOUBLE_EQ(panel->content()->y(), hh);
  EXPECT_DOUBLE_EQ(panel->content()->actualHeight(), 800 - hh);
  EXPECT_LT(back->x(), panel->header()->titleLabel()->x());
  panel->setHeaderHeight(0);
  h.layout();
  EXPECT_FALSE(panel->header()->visible());
  EXPECT_DOUBLE_EQ(panel->content()->y(), 0);
  EXPECT_DOUBLE_EQ(panel->content()->actualHeight(), 800);
}

}  // namespace
}  // namespace vomp::ui
