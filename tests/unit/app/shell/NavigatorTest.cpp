#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ShellHarness.h"
#include "app/screens/BrowserView.h"
#include "app/screens/HelpView.h"
#include "app/screens/LanguageView.h"

namespace {

using vomp::app::BrowserView;
using vomp::app::Constants;
using vomp::app::HelpView;
using vomp::app::Main;
using vomp::app::StageOrientation;
using vomp::app::test::Shell;
using Strings = std::vector<std::string>;

std::shared_ptr<BrowserView> activeBrowser(Shell& s) {
  s.frame();
  return std::dynamic_pointer_cast<BrowserView>(s.nav().activeScreen());
}

TEST(Navigator, RegistersEveryScreenId) {
  Shell s("en");
  s.start();
  for (const char* id : {Main::MAIN_VIEW, Main::HELP_VIEW, Main::PROBLEM_VIEW, Main::SETTINGS_VIEW,
                         Main::GAME_VIEW, Main::LOGIN_VIEW, Main::BROWSER_VIEW, Main::RESTORE_VIEW,
                         Main::CABINET_VIEW, Main::SHOP_VIEW, Main::CREATE_VIEW, Main::LANG_VIEW,
                         Main::NOTIFY_CASH_VIEW, Main::NOTIFY_CASHCHECK_VIEW}) {
    EXPECT_TRUE(s.nav().hasScreen(id)) << id;
  }
  EXPECT_EQ(s.nav().activeScreen(), s.main().lobby);
  // The background lies under everything, at least as large as the stage.
  ASSERT_TRUE(s.main().background());
  EXPECT_EQ(s.main().getChildIndex(s.main().background().get()), 0);
  s.app->root()->validateNow();
  EXPECT_GE(s.main().background()->width(), 480);
  EXPECT_GE(s.main().background()->height(), 800);
}

TEST(Navigator, MarginFollowsTheOrientation) {
  Shell s("en", 1, {360, 760});  // margin 40
  s.start();
  auto& nav = s.nav();
  struct Case {
    StageOrientation o;
    double top, left, right;
  };
  const Case cases[] = {{StageOrientation::RotatedLeft, 0, 40, 40},
                        {StageOrientation::RotatedRight, 0, 40, 40},
                        {StageOrientation::Default, 40, 0, 0},
                        {StageOrientation::UpsideDown, 40, 0, 0},
                        {StageOrientation::Unknown, 40, 0, 0}};
  // Until the first change the start-up anchors hold: margin on both sides.
  EXPECT_EQ(nav.layoutData().left, 40);
  EXPECT_EQ(nav.layoutData().top, 0);
  for (const auto& c : cases) {
    s.main().refreshPaddigs(c.o);
    EXPECT_EQ(nav.layoutData().top, c.top);
    EXPECT_EQ(nav.layoutData().left, c.left);
    EXPECT_EQ(nav.layoutData().right, c.right);
    EXPECT_EQ(nav.layoutData().bottom, 0);
  }
  // The runtime's landscape lock reaches the navigator through the mediator.
  s.runtime.setOrientation(vomp::platform::Orientation::Landscape);
  s.app->root()->validateNow();
  EXPECT_EQ(nav.layoutData().left, 40);
  EXPECT_EQ(nav.x(), 40);
  EXPECT_EQ(nav.y(), 0);
}

TEST(Navigator, PageRequestFlagsPerOpeningFunction) {
  Shell s("en");
  s.start();
  auto& m = s.main();
  m.startCashLogin("https://pellix.test/login?x=1");
  auto forced = activeBrowser(s);
  ASSERT_TRUE(forced);
  auto* forcedView = s.webViews.last();
  ASSERT_TRUE(forcedView);
  EXPECT_EQ(forcedView->opened, Strings{"https://pellix.test/login?x=1"});
  EXPECT_EQ(m.browserData()->noheader, 1);
  EXPECT_TRUE(m.browserData()->closeBlocked);
  // No header: the page takes the whole window.
  EXPECT_EQ(forcedView->rect.y, 0);
  EXPECT_EQ(forcedView->rect.height, 800);
  // Closing is blocked: the back key is kept and the page stays.
  EXPECT_TRUE(s.runtime.fireBackKey());
  EXPECT_EQ(s.nav().activeScreenID(), Main::BROWSER_VIEW);
  // After a followed link the key goes back one page.
  forcedView->finish("https://pellix.test/login?x=1");
  forcedView->finish("https://pellix.test/help");
  EXPECT_TRUE(s.runtime.fireBackKey());
  EXPECT_EQ(forcedView->backs, 1);
  EXPECT_EQ(forcedView->currentUrl(), "https://pellix.test/login?x=1");
  EXPECT_TRUE(s.runtime.fireBackKey());
  EXPECT_EQ(forcedView->backs, 1);
  EXPECT_EQ(s.nav().activeScreenID(), Main::BROWSER_VIEW);

  // The social page after the forced one has its header and can be closed.
  m.startLogin("https://social.test/oauth");
  EXPECT_EQ(m.browserData()->noheader, 0);
  EXPECT_FALSE(m.browserData()->closeBlocked);
  auto social = activeBrowser(s);
  ASSERT_TRUE(social);
  ASSERT_TRUE(social->closeButton());
  EXPECT_EQ(social->closeButton()->label(), vomp::app::LangProxy::getString("ltolobby"));
  ASSERT_NE(s.webViews.last(), forcedView);
  EXPECT_GT(s.webViews.last()->rect.y, 0);

  int closed = 0;
  auto id = m.addEventListener(Main::BROWSER_CLOSED, [&](vomp::display::Event&) { ++closed; });
  social->closeButton()->trigger();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(s.webViews.last()->destroyed);
  EXPECT_EQ(s.nav().stackIDs(), (Strings{Main::MAIN_VIEW, Main::BROWSER_VIEW}));

  // Removed by the log-in controller: no "browser_closed".
  m.hideBrowserLogin();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(s.nav().stackIDs(), Strings{Main::MAIN_VIEW});
  EXPECT_TRUE(forcedView->destroyed);

  m.openBrowserProfile("https://pellix.test/profile?a=1");
  EXPECT_EQ(m.browserData()->noheader, 0);
  EXPECT_FALSE(m.browserData()->closeBlocked);
  activeBrowser(s);
  EXPECT_TRUE(s.runtime.fireBackKey());
  EXPECT_EQ(closed, 2);
  m.removeEventListener(Main::BROWSER_CLOSED, id);
}

TEST(Navigator, OnlyTheNewestSilentCheckReports) {
  Shell s("en");
  s.start();
  auto& m = s.main();
  Strings seen;
  m.addEventListener(Main::LOCATION_CHANGE,
                     [&](vomp::display::Event& e) { seen.push_back(e.data().asString()); });
  m.startCheckLogin("https://a.test/check");
  auto first = m.browser_view;
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->parent());
  auto* firstView = s.webViews.last();
  EXPECT_EQ(firstView->rect.width, 1);
  EXPECT_EQ(firstView->rect.height, 1);
  EXPECT_FALSE(vomp::core::truthy(m.browserData()->fullscreen));
  m.startCheckLogin("https://b.test/check");
  auto second = m.browser_view;
  ASSERT_NE(first, second);
  EXPECT_TRUE(firstView->destroyed);
  auto* secondView = s.webViews.last();
  firstView->finish("https://a.test/done?hinfo=1");
  secondView->finish("https://b.test/done?hinfo=2");
  EXPECT_EQ(seen, Strings{"https://b.test/done?hinfo=2"});
  EXPECT_EQ(m.browserData()->url, "https://b.test/check");
  EXPECT_EQ(secondView->opened, Strings{"https://b.test/check"});
  // The next visible start makes the request visible again.
  m.startLogin("https://social.test/oauth");
  activeBrowser(s);
  EXPECT_TRUE(vomp::core::truthy(m.browserData()->fullscreen));
  m.hideBrowserLogin();
  EXPECT_FALSE(m.browser_view);
  EXPECT_TRUE(secondView->destroyed);
}

TEST(Navigator, ShowLoginClosesTheForcedPageFirst) {
  Shell s("en");
  s.start();
  auto& m = s.main();
  m.startCashLogin("https://pellix.test/login");
  activeBrowser(s);
  auto* forced = s.webViews.last();
  m.flag_use1 = vomp::core::Value::object({{"ok", 1}});
  m.savedGuestData = vomp::app::GuestData{"Гость", "http://img.test/a.png"};
  m.showLogin();
  EXPECT_TRUE(forced->destroyed);
  EXPECT_EQ(s.nav().stackIDs(), (Strings{Main::MAIN_VIEW, Main::LOGIN_VIEW}));
  auto login = s.nav().activeScreen();
  EXPECT_EQ(vomp::core::toInt(login->properties().get("use1").get("ok")), 1);
  EXPECT_EQ(login->properties().get("savedGuestData").get("name").asString(), "Гость");
  EXPECT_EQ(vomp::core::toInt(m.browserData()->fullscreen), 1);
  // The log-in screen keeps the key and does nothing with it.
  EXPECT_TRUE(s.runtime.fireBackKey());
  EXPECT_EQ(s.nav().activeScreenID(), Main::LOGIN_VIEW);
  // Recovery pops only while it is the active screen.
  m.hideRestore();
  EXPECT_EQ(s.nav().activeScreenID(), Main::LOGIN_VIEW);
  login->dispatchEventWith("show_restore");
  EXPECT_EQ(s.nav().activeScreenID(), Main::RESTORE_VIEW);
  m.hideRestore();
  EXPECT_EQ(s.nav().activeScreenID(), Main::LOGIN_VIEW);
  m.hideLogin();
  EXPECT_EQ(s.nav().stackIDs(), Strings{Main::MAIN_VIEW});
}

TEST(Navigator, HelpPageAddressAndBackKeyOfSimpleScreens) {
  EXPECT_EQ(HelpView::helpUrl("http://host.test", "ru", "kesta"),
            "http://host.test/mobile/help?l=ru&g=kesta");
  Shell s("en");
  s.start();
  s.main().lobby->dispatchEventWith(Main::SHOW_HELP, true);
  auto help = std::dynamic_pointer_cast<HelpView>(s.nav().activeScreen());
  ASSERT_TRUE(help);
  EXPECT_EQ(help->requestedUrl(), "http://127.0.0.1:9/mobile/help?l=en&g=vomp");
  EXPECT_EQ(help->header()->title(), vomp::app::LangProxy::getString("lhelpmenu"));
  // The page opens in the web view under the header once the screen is drawn.
  s.frame();
  auto* page = s.webViews.last();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->opened, Strings{"http://127.0.0.1:9/mobile/help?l=en&g=vomp"});
  EXPECT_GT(page->rect.y, 0);
  EXPECT_TRUE(s.runtime.fireBackKey());
  EXPECT_EQ(s.nav().activeScreenID(), Main::MAIN_VIEW);
  EXPECT_TRUE(page->destroyed);
  for (const char* id : {Main::SETTINGS_VIEW, Main::SHOP_VIEW, Main::CABINET_VIEW}) {
    s.nav().pushScreen(id);
    EXPECT_TRUE(s.runtime.fireBackKey()) << id;
    EXPECT_EQ(s.nav().activeScreenID(), Main::MAIN_VIEW) << id;
  }
  // A language screen opened with a way back leaves by its back key.
  s.main().showLanguageSelect(vomp::app::LangProxy::availableLangs(), "en", true);
  auto lang = std::dynamic_pointer_cast<vomp::app::LanguageView>(s.nav().activeScreen());
  ASSERT_TRUE(lang);
  EXPECT_TRUE(lang->backButton());
  EXPECT_TRUE(s.runtime.fireBackKey());
  EXPECT_EQ(s.nav().activeScreenID(), Main::MAIN_VIEW);
}

}  // namespace

// A desktop window's page covers the window below the header as it is, and follows it when the
// window is turned; a device's native stage keeps its portrait sides.
TEST(Navigator, APageCoversTheWindowBelowItsHeaderAndFollowsIt) {
  for (const std::string platform : {"LNX", "AND"}) {
    SCOPED_TRACE(platform);
    Shell s("en", 1, {480, 800}, platform);
    s.start();
    s.main().openBrowserProfile("https://pellix.test/profile?a=1");
    auto page = activeBrowser(s);
    ASSERT_TRUE(page);
    s.frame();
    auto* view = s.webViews.last();
    ASSERT_TRUE(view);
    const int header = view->rect.y;
    EXPECT_GT(header, 0);
    EXPECT_EQ(view->rect.x, 0);
    EXPECT_EQ(view->rect.width, 480);
    EXPECT_EQ(view->rect.height, 800 - header);
    s.runtime.fireResize(800, 480);
    s.frame();
    EXPECT_EQ(view->opened.size(), 1u);  // moved, not loaded again
    if (platform == "LNX") {
      EXPECT_EQ(view->moves, 1);
      EXPECT_EQ(view->rect.width, 800);
      EXPECT_EQ(view->rect.height, 480 - view->rect.y);
    } else {
      EXPECT_EQ(view->rect.width, 480);
      EXPECT_EQ(view->rect.height, 800 - view->rect.y);
    }
  }
}

// A desktop window fitted to the screen shows the same stage points in fewer pixels: the page
// is placed again in the window's pixels, though the stage kept its size.
TEST(Navigator, APageFollowsTheWindowsPixelsWhenTheStageKeepsItsPoints) {
  struct Case {
    const char* what;
    std::function<void(Main&)> open;
  };
  const Case cases[] = {
      {"forced page", [](Main& m) { m.startCashLogin("https://pellix.test/login?x=1"); }},
      {"profile page", [](Main& m) { m.openBrowserProfile("https://pellix.test/profile?a=1"); }},
      {"help page", [](Main& m) { m.lobby->dispatchEventWith(Main::SHOW_HELP, true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shell s("en", 1, {480, 800}, "LNX");
    s.start();
    c.open(s.main());
    s.frame();
    auto* view = s.webViews.last();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->opened.size(), 1u);
    const int header = view->rect.y;  // header units: one pixel per point so far
    EXPECT_EQ(view->rect.height, 800 - header);
    s.runtime.fireNativeResize(465, 775);
    s.frame();
    EXPECT_EQ(s.stage->stageWidth(), 480);
    EXPECT_EQ(view->opened.size(), 1u);  // moved, not loaded again
    EXPECT_EQ(view->moves, 1);
    const int headerPx = header * 775 / 800;
    EXPECT_EQ(view->rect.x, 0);
    EXPECT_EQ(view->rect.y, headerPx);
    EXPECT_EQ(view->rect.width, 465);
    EXPECT_EQ(view->rect.height, 775 - headerPx);
  }
}
